// New, Remove Blanks and Copy Attributes To All on the real main window, with the confirmation
// boxes answered by the script.
#include "../model/model_test_support.h"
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
using vellumite::ui::testing::paletteColour;

namespace {

using BankCommandWindow = vellumite::ui::testing::WindowTest;

// Everything New may change or must leave alone, taken at one moment.
struct WindowState {
    SpriteBank bank;
    int currentSprite, upperHalf;
    PenColours pens;
    int currentPen;
    bool undoArmed;
    int undoCount;
    bool undoButton;
    bool grid, upper, multicolour;
    bool spriteColourPenChecked;
    QWidget* page;
    int scroll1, scroll2, scroll3;
    QString title;
    SpriteRecord clipboard;
    bool clipboardFull;
    SpriteBank rangeBuffer;
    int rangeSpan;
    bool paste, pasteRange;

    static WindowState of(const TForm1& w) {
        return {w.model.bank,
                w.model.currentSprite,
                w.model.upperHalf,
                w.model.penColours,
                w.model.currentPen,
                w.model.undoArmed,
                w.model.undoStack.count(),
                w.Btn_Undo->isEnabled(),
                w.GridToggle->isChecked(),
                w.UpperSet->isChecked(),
                w.MCToggle->isChecked(),
                w.RadioButton2->isChecked(),
                w.PageControl1->currentWidget(),
                w.ScrollBar1->value(),
                w.ScrollBar2->value(),
                w.ScrollBar3->value(),
                w.windowTitle(),
                w.model.spriteClipboard,
                w.model.clipboardFull,
                w.model.rangeBuffer,
                w.model.rangeSpan,
                w.Paste1->isEnabled(),
                w.PasteRange1->isEnabled()};
    }
};

class NewCommand : public BankCommandWindow {
protected:
    // A window far from its start-up state in every respect New resets, with a full clipboard and
    // range buffer that New must keep.
    void SetUp() override {
        BankCommandWindow::SetUp();
        vellumite::testing::fillBank(window.model.bank);
        window.model.bank.attributeOf(133) = 0x05; // hi-res, so New has to turn Multi-colour on
        showSprite(133);
        window.Copy1->trigger();
        window.NudgeUp1->trigger(); // one snapshot: Undo enabled
        window.model.copyRange(10, 13, false);
        window.PasteRange1->setEnabled(true);
        window.model.penColours.background() = 3;
        window.model.penColours.multicolour1() = 4;
        window.model.penColours.multicolour2() = 7;
        window.recolourPanels();
        QTest::mouseClick(window.RadioButton1, Qt::LeftButton);
        window.model.undoArmed = false;
        window.GridToggle->setChecked(false);
        window.PageControl1->setCurrentWidget(window.TabSheet2);
        window.ScrollBar2->setValue(4);
        window.ScrollBar3->setValue(7);
        window.setDocumentName("walkers.spr");
        before = WindowState::of(window);
        ASSERT_FALSE(before.multicolour);
        ASSERT_TRUE(before.upper);
        ASSERT_EQ(before.undoCount, 1);
        ASSERT_TRUE(before.paste);
    }

    WindowState before{};
};

TEST_F(NewCommand, AsksBeforeDestroyingAndNoKeepsEverything) {
    dialogs.answers = {Answer::No};
    window.New1->trigger();

    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].text, "This will destroy all existing data, proceed?");
    EXPECT_EQ(dialogs.shownBoxes[0].title, "Confirm");
    EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::YesNo);

    const WindowState after = WindowState::of(window);
    EXPECT_TRUE(after.bank.bytes == before.bank.bytes);
    EXPECT_EQ(after.currentSprite, 133);
    EXPECT_EQ(after.pens.entries, before.pens.entries);
    EXPECT_EQ(after.currentPen, PenTransparent);
    EXPECT_EQ(after.undoCount, 1);
    EXPECT_FALSE(after.undoArmed);
    EXPECT_FALSE(after.grid);
    EXPECT_TRUE(after.upper);
    EXPECT_FALSE(after.multicolour);
    EXPECT_EQ(after.page, window.TabSheet2);
    EXPECT_EQ(after.scroll1, 5);
    EXPECT_EQ(after.scroll2, 4);
    EXPECT_EQ(after.scroll3, 7);
    EXPECT_EQ(after.title, "Vellumite - walkers.spr");
}

TEST_F(NewCommand, YesResetsBankColoursPenAndWidgetsButKeepsClipboardAndRange) {
    dialogs.answers = {Answer::Yes};
    window.New1->trigger();
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);

    const WindowState after = WindowState::of(window);
    EXPECT_EQ(after.currentSprite, 0);
    EXPECT_EQ(after.upperHalf, 0);
    for (int i = 0; i < SpriteCount; ++i) {
        SCOPED_TRACE(i);
        const ConstRecordView record = after.bank.SpriteRecordAt(i);
        EXPECT_TRUE(window.model.isBlankSprite(i));
        EXPECT_EQ(record[AttributeOffset], DefaultAttribute);
    }
    // Shared colours back to their defaults, sprite colour that of sprite 0.
    EXPECT_EQ(after.pens.entries, (std::array<std::uint8_t, 4>{6, 1, 12, 0}));
    EXPECT_EQ(window.Panel1->colour(), paletteColour(6));
    EXPECT_EQ(window.Panel2->colour(), paletteColour(12));
    EXPECT_EQ(window.Panel3->colour(), paletteColour(1));
    EXPECT_EQ(window.Panel4->colour(), paletteColour(0));
    EXPECT_EQ(after.currentPen, PenSpriteColour);
    EXPECT_TRUE(after.spriteColourPenChecked);

    EXPECT_TRUE(after.undoArmed);
    EXPECT_EQ(after.undoCount, 0);
    EXPECT_FALSE(after.undoButton);

    EXPECT_TRUE(after.grid);
    EXPECT_FALSE(after.upper);
    EXPECT_TRUE(after.multicolour);
    // Multi-colour's handler ran: the multicolour pens are offered again.
    EXPECT_FALSE(window.RadioButton3->isHidden());
    EXPECT_FALSE(window.Panel4->isHidden());
    EXPECT_EQ(after.page, window.TabSheet1);
    EXPECT_EQ(after.scroll1, 0);
    EXPECT_EQ(after.scroll2, 0);
    EXPECT_EQ(after.scroll3, 0);
    EXPECT_EQ(after.title, "Vellumite - Untitled.spr");

    // Redrawn: the editor shows blank sprite 0 and the browser blank thumbnails.
    EXPECT_EQ(window.Label1->text(), "000 ");
    EXPECT_EQ(window.Image1->canvas().pixel(3, 3), vellumite::ui::pictures::displayColour(6));
    EXPECT_EQ(window.Image2->canvas().pixelColor(49 + 20, 43 + 20), paletteColour(6));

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
    for (int kept : {2, 7, 9}) {
        vellumite::testing::fillPicture(bank.SpriteRecordAt(kept), static_cast<unsigned>(kept));
        bank.attributeOf(kept) = static_cast<std::uint8_t>(0x80 + kept);
    }
    window.model.bank = bank;
    showSprite(1);
    window.NudgeDown1->trigger(); // a snapshot that Remove Blanks must leave in place
    const SpriteBank edited = window.model.bank;

    dialogs.answers = {Answer::Cancel};
    window.Takeoutblanks1->trigger();
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].text, "Warning : This operation cannot be undone. Proceed?");
    EXPECT_EQ(dialogs.shownBoxes[0].title, "Warning");
    EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::OkCancel);
    EXPECT_TRUE(window.model.bank.bytes == edited.bytes);

    dialogs.answers = {Answer::Ok};
    window.Takeoutblanks1->trigger();
    ASSERT_EQ(dialogs.shownBoxes.size(), 2u);
    const int moved[] = {2, 7, 9};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(vellumite::testing::sameRecord(window.model.bank.SpriteRecordAt(i),
                                                   edited.SpriteRecordAt(moved[i])))
            << "record " << i;
    for (int i = 3; i < SpriteCount; ++i)
        EXPECT_TRUE(vellumite::testing::allZero(window.model.bank.SpriteRecordAt(i)))
            << "record " << i;
    // Sprite 1 stays current and now shows what was record 7.
    EXPECT_EQ(window.model.currentSprite, 1);
    EXPECT_EQ(window.model.penColours.spriteColour(), 7);
    EXPECT_EQ(window.model.undoStack.count(), 1);
}

// Pixels of multicolour-1 white in the browser cell at view row 0, column 0.
int whitePixelsInFirstCell(const TForm1& window) {
    int white = 0;
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 48; ++x)
            white += window.Image2->canvas().pixelColor(x, y) == paletteColour(1);
    return white;
}

TEST_F(BankCommandWindow, CopyAttributesToAllOnOkAndCancelChangesNothing) {
    vellumite::testing::fillBank(window.model.bank);
    showSprite(5);                  // attribute 5: hi-res, colour 5
    window.ScrollBar2->setValue(8); // the browser starts at sprite 128, attribute 0x80: multicolour
    ASSERT_GT(whitePixelsInFirstCell(window), 0);
    const SpriteBank filled = window.model.bank;

    dialogs.answers = {Answer::Cancel};
    window.CopyCurrentSpriteAttributesToAll1->trigger();
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].text, "Warning : This operation cannot be undone. Proceed?");
    EXPECT_EQ(dialogs.shownBoxes[0].title, "Warning");
    EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::OkCancel);
    EXPECT_TRUE(window.model.bank.bytes == filled.bytes);

    dialogs.answers = {Answer::Ok};
    window.CopyCurrentSpriteAttributesToAll1->trigger();
    for (int i = 0; i < SpriteCount; ++i) {
        SCOPED_TRACE(i);
        const ConstRecordView record = window.model.bank.SpriteRecordAt(i);
        const ConstRecordView original = filled.SpriteRecordAt(i);
        EXPECT_EQ(record[AttributeOffset], 5);
        EXPECT_TRUE(std::equal(record.begin(), record.begin() + PixelByteCount, original.begin()));
    }
    // The browser was redrawn: sprite 128 is now hi-res colour 5 on blue, without white.
    EXPECT_EQ(whitePixelsInFirstCell(window), 0);
}

} // namespace
