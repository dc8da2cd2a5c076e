// New, Remove Blanks and Copy Attributes To All on the real main window, with the confirmation
// boxes answered by the script.
#include "../model/model_test_support.h"
#include "pictures/sprite_pictures.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vellumite;
using namespace vellumite::ui;
using vellumite::ui::testing::buildBrowserPage;
using vellumite::ui::testing::named;
using vellumite::ui::testing::paletteColour;

namespace {

using BankCommandWindow = vellumite::ui::testing::WindowTest;

// Everything New may change or must leave alone, taken at one moment.
struct WindowState {
    // Held by value, as are the clipboard and range buffer below, so a state taken earlier keeps
    // its old bytes while the model goes on changing.
    SpriteBank bank;
    // upperHalf is 1 for sprites 128 to 255 and 0 below, so sprite 133 gives 1.
    int currentSprite, upperHalf;
    PenColours pens;
    int currentPen;
    // Tells whether the next stroke will take a snapshot. It is separate from undoCount: in
    // mid-stroke the count is already 1 and this is false.
    bool undoArmed;
    int undoCount;
    bool undoButton;
    bool grid, upper, multicolour;
    bool spriteColourPenChecked;
    // Belongs to the window, so it serves only to compare which page is in front while that window
    // lives.
    QWidget* page;
    // ScrollBar1 holds the sprite's number within its half of the bank, ScrollBar2 the browser's
    // first row and ScrollBar3 its first column.
    int scroll1, scroll2, scroll3;
    QString title;
    SpriteRecord clipboard;
    bool clipboardFull;
    SpriteBank rangeBuffer;
    int rangeSpan;
    bool paste, pasteRange;

    // Model values and widget states are read side by side, so a command that updates one and
    // forgets the other shows up as a mismatch.
    static WindowState of(const MainWindow& w) {
        const EditorModel& m = w.model();
        // The initialisers are matched to the fields by position alone. Two neighbouring ints or
        // bools in the wrong order would still compile and then be compared under the wrong name,
        // so a new field needs its value at the same place here.
        return {m.bank(),
                m.currentSprite(),
                m.upperHalf(),
                m.penColours(),
                m.currentPen(),
                m.undoArmed(),
                m.undoStack().count(),
                named<ImageButton>(w, "Btn_Undo")->isEnabled(),
                named<QCheckBox>(w, "GridToggle")->isChecked(),
                named<QCheckBox>(w, "UpperSet")->isChecked(),
                named<QCheckBox>(w, "MCToggle")->isChecked(),
                named<QRadioButton>(w, "RadioButton2")->isChecked(),
                named<QTabWidget>(w, "PageControl1")->currentWidget(),
                named<QScrollBar>(w, "ScrollBar1")->value(),
                named<QScrollBar>(w, "ScrollBar2")->value(),
                named<QScrollBar>(w, "ScrollBar3")->value(),
                w.windowTitle(),
                m.spriteClipboard(),
                m.clipboardFull(),
                m.rangeBuffer(),
                m.rangeSpan(),
                named<QAction>(w, "Paste1")->isEnabled(),
                named<QAction>(w, "PasteRange1")->isEnabled()};
    }
};

// SetUp moves the window away from its defaults and records the result in before; each test then
// answers the box, triggers New and compares a second WindowState with that record or with the
// defaults.
class NewCommand : public BankCommandWindow {
protected:
    // A window far from its start-up state in every respect New resets, with a full clipboard and
    // range buffer that New must keep.
    void SetUp() override {
        // The base fixture goes first, because everything after it works on the window.
        BankCommandWindow::SetUp();
        SpriteBank bank = vellumite::testing::filledBank();
        bank.attributeOf(133) = 0x05; // hi-res, so New has to turn Multi-colour on
        window.model().replaceBank(bank);
        showSprite(133);
        // Copies the current sprite, so it has to follow showSprite(133); it also enables Paste.
        named<QAction>(window, "Copy1")->trigger();
        window.model().copyRange(10, 13, false); // enables Paste Range
        // All three differ from the defaults 6, 1 and 0 that New restores, so a colour left
        // unreset cannot pass unnoticed.
        window.model().setSharedColours({.background = 3, .multicolour1 = 4, .multicolour2 = 7});
        // Selects the transparent pen, whereas New ends on the sprite colour pen.
        click(named<QRadioButton>(window, "RadioButton1"));
        // A stroke pressed and not yet released: its one snapshot enables Undo, and it has left
        // the next stroke without one.
        press(editorPicture(), Qt::LeftButton, editorCell(0, 0));
        named<QCheckBox>(window, "GridToggle")->setChecked(false);
        named<QTabWidget>(window, "PageControl1")
            ->setCurrentWidget(named<QWidget>(window, "TabSheet2"));
        // With ScrollBar1 at 5 for sprite 133, the three bars stand at 5, 4 and 7: none is zero
        // and no two agree, so a bar left alone or mixed up with another is noticed.
        named<QScrollBar>(window, "ScrollBar2")->setValue(4);
        named<QScrollBar>(window, "ScrollBar3")->setValue(7);
        window.model().setDocumentName("walkers.spr");
        // Taken last, since any change made after it would look like the work of New.
        before = WindowState::of(window);
        // These check the starting point. If one fails, GoogleTest skips the test body but still
        // runs TearDown, so the pressed button is released all the same.
        ASSERT_FALSE(before.multicolour);
        ASSERT_TRUE(before.upper);
        ASSERT_EQ(before.undoCount, 1);
        ASSERT_TRUE(before.paste);
    }

    // The stroke's button comes up once the test has looked.
    void TearDown() override {
        // The release needs the window, so it comes before the base fixture's TearDown.
        release(editorPicture(), Qt::LeftButton, editorCell(0, 0));
        BankCommandWindow::TearDown();
    }

    PictureBox* editorPicture() { return named<PictureBox>(window, "Image1"); }

    WindowState before{};
};

TEST_F(NewCommand, AsksBeforeDestroyingAndNoKeepsEverything) {
    dialogs.answers = {Answer::No};
    named<QAction>(window, "New1")->trigger();

    // Fatal on failure, because the lines below index the first box.
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].text, "This will destroy all existing data, proceed?");
    EXPECT_EQ(dialogs.shownBoxes[0].title, "Confirm");
    EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::YesNo);

    const WindowState after = WindowState::of(window);
    // The comparison is made inside EXPECT_TRUE, so a failure says only that the banks differ, not
    // at which byte.
    EXPECT_TRUE(after.bank.bytes == before.bank.bytes);
    EXPECT_EQ(after.currentSprite, 133);
    EXPECT_EQ(after.pens.entries, before.pens.entries);
    EXPECT_EQ(after.currentPen, PenTransparent);
    EXPECT_EQ(after.undoCount, 1);
    EXPECT_FALSE(after.undoArmed);
    EXPECT_FALSE(after.grid);
    EXPECT_TRUE(after.upper);
    EXPECT_FALSE(after.multicolour);
    EXPECT_EQ(after.page, named<QWidget>(window, "TabSheet2"));
    // 133 is 128 + 5, and the bar counts within the upper half.
    EXPECT_EQ(after.scroll1, 5);
    EXPECT_EQ(after.scroll2, 4);
    EXPECT_EQ(after.scroll3, 7);
    // The asterisk after the name must survive a No; after a Yes the title has none.
    EXPECT_EQ(after.title, "Vellumite - walkers.spr*");
}

TEST_F(NewCommand, YesResetsBankColoursPenAndWidgetsButKeepsClipboardAndRange) {
    dialogs.answers = {Answer::Yes};
    named<QAction>(window, "New1")->trigger();
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);

    const WindowState after = WindowState::of(window);
    EXPECT_EQ(after.currentSprite, 0);
    EXPECT_EQ(after.upperHalf, 0);
    for (int i = 0; i < SpriteCount; ++i) {
        SCOPED_TRACE(i);
        const ConstRecordView record = after.bank.SpriteRecordAt(i);
        EXPECT_TRUE(window.model().isBlankSprite(i));
        EXPECT_EQ(record[AttributeOffset], DefaultAttribute);
    }
    // Shared colours back to their defaults, sprite colour that of sprite 0.
    EXPECT_EQ(after.pens.entries, (std::array<std::uint8_t, 4>{6, 1, 12, 0}));
    EXPECT_EQ(named<ColourPanel>(window, "Panel1")->colour(), paletteColour(6));
    EXPECT_EQ(named<ColourPanel>(window, "Panel2")->colour(), paletteColour(12));
    EXPECT_EQ(named<ColourPanel>(window, "Panel3")->colour(), paletteColour(1));
    EXPECT_EQ(named<ColourPanel>(window, "Panel4")->colour(), paletteColour(0));
    EXPECT_EQ(after.currentPen, PenSpriteColour);
    EXPECT_TRUE(after.spriteColourPenChecked);

    EXPECT_TRUE(after.undoArmed);
    EXPECT_EQ(after.undoCount, 0);
    EXPECT_FALSE(after.undoButton);

    EXPECT_TRUE(after.grid);
    EXPECT_FALSE(after.upper);
    EXPECT_TRUE(after.multicolour);
    // Multi-colour's handler ran: the multicolour pens are offered again.
    EXPECT_FALSE(named<QRadioButton>(window, "RadioButton3")->isHidden());
    EXPECT_FALSE(named<ColourPanel>(window, "Panel4")->isHidden());
    EXPECT_EQ(after.page, named<QWidget>(window, "TabSheet1"));
    EXPECT_EQ(after.scroll1, 0);
    EXPECT_EQ(after.scroll2, 0);
    EXPECT_EQ(after.scroll3, 0);
    EXPECT_EQ(after.title, "Vellumite - Untitled.spr");

    // Redrawn: the editor shows blank sprite 0 and the browser, when it comes to the front,
    // blank thumbnails.
    EXPECT_EQ(named<KeptLabel>(window, "Label1")->text(), "000 ");
    EXPECT_EQ(named<PictureBox>(window, "Image1")->canvas().pixel(3, 3),
              vellumite::ui::pictures::displayColour(6));
    turnToPage(1);
    EXPECT_EQ(named<PictureBox>(window, "Image2")->canvas().pixelColor(49 + 20, 43 + 20),
              paletteColour(6));

    // Left alone.
    EXPECT_EQ(after.clipboard, before.clipboard);
    EXPECT_TRUE(after.clipboardFull);
    EXPECT_TRUE(after.paste);
    EXPECT_TRUE(after.rangeBuffer.bytes == before.rangeBuffer.bytes);
    EXPECT_EQ(after.rangeSpan, 3);
    EXPECT_TRUE(after.pasteRange);
}

TEST_F(BankCommandWindow, RemoveBlanksCompactsOnOkAndCancelChangesNothing) {
    // Blank records carry attributes of their own: they must neither keep a record nor survive.
    SpriteBank bank;
    for (int i = 0; i < SpriteCount; ++i)
        bank.attributeOf(i) = static_cast<std::uint8_t>(i % 2 ? 0x8C : 0x5A);
    // The kept sprites get attributes 0x82, 0x87 and 0x89, so each can be told from the others and
    // from the blanks by its colour.
    for (int kept : {2, 7, 9}) {
        vellumite::testing::fillPicture(bank.SpriteRecordAt(kept), static_cast<unsigned>(kept));
        bank.attributeOf(kept) = static_cast<std::uint8_t>(0x80 + kept);
    }
    window.model().replaceBank(bank);
    showSprite(1);
    named<QAction>(window, "NudgeDown1")
        ->trigger(); // a snapshot that Remove Blanks must leave in place
    // A copy taken after the nudge, so both the Cancel and the Ok checks compare with the bank
    // exactly as Remove Blanks found it.
    const SpriteBank edited = window.model().bank();

    dialogs.answers = {Answer::Cancel};
    named<QAction>(window, "Takeoutblanks1")->trigger();
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].text, "Warning : This operation cannot be undone. Proceed?");
    EXPECT_EQ(dialogs.shownBoxes[0].title, "Warning");
    EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::OkCancel);
    EXPECT_TRUE(window.model().bank().bytes == edited.bytes);

    dialogs.answers = {Answer::Ok};
    named<QAction>(window, "Takeoutblanks1")->trigger();
    // The list of boxes keeps growing across triggers: one from Cancel and one from Ok.
    ASSERT_EQ(dialogs.shownBoxes.size(), 2u);
    // Records close up in their old order: 2 goes to 0, 7 to 1 and 9 to 2.
    const int moved[] = {2, 7, 9};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(vellumite::testing::sameRecord(window.model().bank().SpriteRecordAt(i),
                                                   edited.SpriteRecordAt(moved[i])))
            << "record " << i;
    // The blanks' attributes 0x5A and 0x8C must be gone too, since a freed record is zero
    // throughout.
    for (int i = 3; i < SpriteCount; ++i)
        EXPECT_TRUE(vellumite::testing::allZero(window.model().bank().SpriteRecordAt(i)))
            << "record " << i;
    // Sprite 1 stays current and now shows what was record 7.
    EXPECT_EQ(window.model().currentSprite(), 1);
    // The low four bits of record 7's attribute 0x87 give colour 7, so the pens were refreshed
    // although the current number did not change.
    EXPECT_EQ(window.model().penColours().spriteColour(), 7);
    EXPECT_EQ(window.model().undoStack().count(), 1);
}

// Pixels of multicolour-1 white in the browser cell at view row 0, column 0.
int whitePixelsInFirstCell(const MainWindow& window) {
    // Each matching pixel adds 1 through the bool result. The loops stop at 48 by 42, which leaves
    // out the seams.
    int white = 0;
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 48; ++x)
            white +=
                named<PictureBox>(window, "Image2")->canvas().pixelColor(x, y) == paletteColour(1);
    return white;
}

TEST_F(BankCommandWindow, CopyAttributesToAllOnOkAndCancelChangesNothing) {
    buildBrowserPage(window);
    window.model().replaceBank(vellumite::testing::filledBank());
    showSprite(5); // attribute 5: hi-res, colour 5
    turnToPage(1); // the thumbnails are drawn while their page is in front
    named<QScrollBar>(window, "ScrollBar2")
        ->setValue(8); // the browser starts at sprite 128, attribute 0x80: multicolour
    ASSERT_GT(whitePixelsInFirstCell(window), 0);
    const SpriteBank filled = window.model().bank();

    dialogs.answers = {Answer::Cancel};
    named<QAction>(window, "CopyCurrentSpriteAttributesToAll1")->trigger();
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].text, "Warning : This operation cannot be undone. Proceed?");
    EXPECT_EQ(dialogs.shownBoxes[0].title, "Warning");
    EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::OkCancel);
    EXPECT_TRUE(window.model().bank().bytes == filled.bytes);

    dialogs.answers = {Answer::Ok};
    named<QAction>(window, "CopyCurrentSpriteAttributesToAll1")->trigger();
    for (int i = 0; i < SpriteCount; ++i) {
        SCOPED_TRACE(i);
        const ConstRecordView record = window.model().bank().SpriteRecordAt(i);
        const ConstRecordView original = filled.SpriteRecordAt(i);
        EXPECT_EQ(record[AttributeOffset], 5);
        EXPECT_TRUE(std::equal(record.begin(), record.begin() + PixelByteCount, original.begin()));
    }
    // The browser was redrawn: sprite 128 is now hi-res colour 5 on blue, without white.
    EXPECT_EQ(whitePixelsInFirstCell(window), 0);
}

} // namespace
