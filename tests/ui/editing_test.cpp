// Editing on the real main window through the mouse and the keyboard: painting strokes and their
// undo, the coordinate read-out and the hints, pens and colours, the mode switch, choosing the
// sprite, the twelve image buttons and the Edit menu shortcuts on either page.
#include "../model/model_test_support.h"
#include "button_faces.h"
#include "model/transforms.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>
#include <vector>

using namespace vellumite;
using namespace vellumite::ui;
using namespace vellumite::ui::testing;
namespace support = vellumite::testing;

namespace {

// Palette indices: a transparent pair shows Blue, a pair in the sprite colour shows Grey, until a
// test picks other colours.
constexpr std::uint8_t Blue = 6, Grey = 12; // the start-up background and sprite colour

// Fixture for tests that work the real window with simulated mouse and key events. Its helpers
// turn cells, arrows and colours into widget positions; the tests then compare the model's record
// and undo count with what the widgets show.
class EditingTest : public WindowTest {
protected:
    // Returned by value, so a record kept from before an edit can be compared with the one after
    // it.
    SpriteRecord current() const { return support::copyOf(window.model().currentRecord()); }
    int snapshots() const { return window.model().undoStack().count(); }

    // Gives the current sprite a picture without symmetry; the editor shows it, undo stays as it
    // was (the sprite does not change).
    void drawPicture(unsigned seed) {
        editCurrentRecord(window, [&](RecordView record) { support::fillPicture(record, seed); });
    }

    // A press on the first cell, a drag with the button held over the others, a release on the
    // last: one painting stroke. Cells are given as (column, row).
    void stroke(const std::vector<QPoint>& cells, Qt::MouseButton button = Qt::LeftButton) {
        // Cells hold the column in x and the row in y while editorCell takes the row first, hence
        // the swapped arguments. The list must not be empty, since front and back are read
        // unchecked.
        press(named<PictureBox>(window, "Image1"), button,
              editorCell(cells.front().y(), cells.front().x()));
        // The loop starts with the first cell again, so even a stroke of one cell has a move
        // between its press and its release.
        for (const QPoint& cell : cells)
            drag(named<PictureBox>(window, "Image1"), editorCell(cell.y(), cell.x()), button);
        release(named<PictureBox>(window, "Image1"), button,
                editorCell(cells.back().y(), cells.back().x()));
    }

    // A click on the check box's indicator or the radio button's circle, where a user clicks.
    static void clickBox(QWidget* box) { click(box, Qt::LeftButton, QPoint(6, box->height() / 2)); }

    // The scroll bar's increase and decrease arrows, clicked.
    static void arrowDown(QScrollBar* bar) {
        // Six pixels in from the bottom end lies on the increase arrow; arrowUp uses the same
        // distance from the top.
        click(bar, Qt::LeftButton, QPoint(bar->width() / 2, bar->height() - 6));
    }
    static void arrowUp(QScrollBar* bar) {
        click(bar, Qt::LeftButton, QPoint(bar->width() / 2, 6));
    }

    // A colour strip cell picked with the button given.
    void pick(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        click(named<PictureBox>(window, "Image4"), button, at);
    }
    // The strip has two columns of eight cells, each 8 pixels square, numbered downwards; the 3
    // lands inside the cell. Colour 5 is clicked at (3, 43), colour 12 at (11, 35).
    void pickColour(int k) { pick(QPoint(8 * (k / 8) + 3, 8 * (k % 8) + 3)); }

    // Expects the box to be checked, as it is at start-up: the click toggles it. A failed ASSERT
    // leaves this helper but not the test that called it.
    void useHires() {
        clickBox(named<QCheckBox>(window, "MCToggle"));
        ASSERT_FALSE(named<QCheckBox>(window, "MCToggle")->isChecked());
    }
};

// --- painting strokes ---

TEST_F(EditingTest, EachStrokeTakesOneSnapshotAndUndoRestoresWhatWasShown) {
    // A picture without symmetry makes a pixel that undo fails to restore show up in the
    // comparison.
    drawPicture(3);
    const SpriteRecord original = current();
    const QImage originalPicture = shown(named<PictureBox>(window, "Image1"));

    // Five cells but a single press, so one snapshot. Columns 2 and 3 are the two halves of pair
    // 1, which is why the loop below looks at pair 1 in rows 2 and 3.
    stroke({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 3}});
    EXPECT_EQ(snapshots(), 1);
    ASSERT_NE(current(), original);
    for (int row : {2, 3})
        EXPECT_EQ(ReadMulticolourPixel(window.model().currentRecord(), row, 1), PenSpriteColour);
    EXPECT_EQ(editorShows(2, 3), paletteColour(Grey));
    const SpriteRecord afterFirst = current();
    const QImage afterFirstPicture = shown(named<PictureBox>(window, "Image1"));

    // The release re-armed the stroke: the next one takes its own snapshot.
    clickBox(named<QRadioButton>(window, "RadioButton1"));
    // The first stroke used the sprite-colour pen; this one uses the transparent pen, so the two
    // strokes leave different marks to take back.
    stroke({{10, 10}, {11, 10}, {12, 11}});
    EXPECT_EQ(snapshots(), 2);
    ASSERT_NE(current(), afterFirst);

    // Ctrl+Z takes back the second stroke, the undo button the first.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(current(), afterFirst);
    EXPECT_EQ(shown(named<PictureBox>(window, "Image1")), afterFirstPicture);
    press(named<ImageButton>(window, "Btn_Undo"), Qt::LeftButton);
    release(named<ImageButton>(window, "Btn_Undo"), Qt::LeftButton);
    EXPECT_EQ(current(), original);
    EXPECT_EQ(shown(named<PictureBox>(window, "Image1")), originalPicture);
    // With both strokes taken back the stack is empty, and the button must be disabled along with
    // it.
    EXPECT_EQ(snapshots(), 0);
    EXPECT_FALSE(named<ImageButton>(window, "Btn_Undo")->isEnabled());
}

TEST_F(EditingTest, MiddleButtonSnapshotsWithoutPaintingAndDisarmsUntilTheRelease) {
    drawPicture(4);
    const SpriteRecord original = current();
    // The press alone takes the snapshot; neither it nor the drag may alter a pixel.
    press(named<PictureBox>(window, "Image1"), Qt::MiddleButton, editorCell(5, 5));
    drag(named<PictureBox>(window, "Image1"), editorCell(6, 8), Qt::MiddleButton);
    EXPECT_EQ(snapshots(), 1);
    EXPECT_EQ(current(), original);

    // A left press during the same stroke paints but takes no second snapshot.
    press(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(9, 0));
    EXPECT_EQ(ReadMulticolourPixel(window.model().currentRecord(), 9, 0), PenSpriteColour);
    EXPECT_EQ(snapshots(), 1);
    release(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(9, 0));
    release(named<PictureBox>(window, "Image1"), Qt::MiddleButton, editorCell(9, 0));

    // Both buttons are up again, so this press starts a new stroke and takes the second snapshot,
    // still without painting.
    press(named<PictureBox>(window, "Image1"), Qt::MiddleButton, editorCell(5, 5));
    release(named<PictureBox>(window, "Image1"), Qt::MiddleButton, editorCell(5, 5));
    EXPECT_EQ(snapshots(), 2);
}

TEST_F(EditingTest, BothButtonsHeldErase) {
    // Every pair code 3 (multi-colour 2, black), so painting with the sprite-colour pen and
    // erasing both show.
    editCurrentRecord(window,
                      [](RecordView record) { std::fill_n(record.begin(), PixelByteCount, 0xFF); });

    // The events fall on columns 0, 4, 8 and 12, which are pairs 0, 2, 4 and 6. The left button
    // alone paints the first of them; the right button is involved in the other three.
    press(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(0, 0)); // paints
    press(named<PictureBox>(window, "Image1"), Qt::RightButton,
          editorCell(0, 4)); // paints, then erases
    drag(named<PictureBox>(window, "Image1"), editorCell(0, 8), Qt::LeftButton | Qt::RightButton);
    release(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(0, 8));
    drag(named<PictureBox>(window, "Image1"), editorCell(0, 12),
         Qt::RightButton); // the right button alone erases
    release(named<PictureBox>(window, "Image1"), Qt::RightButton, editorCell(0, 12));

    const ConstRecordView record = window.model().currentRecord();
    EXPECT_EQ(ReadMulticolourPixel(record, 0, 0), PenSpriteColour);
    EXPECT_EQ(editorShows(0, 0), paletteColour(Grey));
    // Pair p starts at column 2 * p, so pairs 2, 4 and 6 are seen in the editor at columns 4, 8
    // and 12.
    for (int pair : {2, 4, 6}) {
        SCOPED_TRACE(pair);
        EXPECT_EQ(ReadMulticolourPixel(record, 0, pair), PenTransparent);
        EXPECT_EQ(editorShows(0, 2 * pair), paletteColour(Blue));
    }
    // No event fell on pair 1, so it keeps code 3 and shows colour 0: the pointer erases where it
    // is reported, not on the way there.
    EXPECT_EQ(ReadMulticolourPixel(record, 0, 1), PenMulticolour2);
    EXPECT_EQ(editorShows(0, 2), paletteColour(0));
    // The right press came while the left button was still held, so it belongs to the same stroke
    // and adds no snapshot.
    EXPECT_EQ(snapshots(), 1);
}

// In hi-res a pixel is one bit: the left button with the sprite-colour pen sets it, and the other
// three combinations clear it.
TEST_F(EditingTest, HiresPensSetOrClearThePixel) {
    struct Case {
        const char* pen;
        const char* radio;
        Qt::MouseButton button;
        int expected;
    };
    const Case cases[] = {
        {"Transparent, left", "RadioButton1", Qt::LeftButton, 0},
        {"Sprite colour, left", "RadioButton2", Qt::LeftButton, 1},
        {"Sprite colour, right", "RadioButton2", Qt::RightButton, 0},
        {"Transparent, right", "RadioButton1", Qt::RightButton, 0},
    };
    useHires();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        // Row 4 set, row 5 clear: each pen is tried on a set and on a clear pixel.
        editCurrentRecord(window, [](RecordView record) {
            std::fill_n(record.begin(), PixelByteCount, 0);
            // A row takes three bytes, so row 4 starts at byte 12 and these three bytes set its 24
            // pixels. The fill before cleared everything else, whatever the last case painted.
            std::fill_n(record.begin() + 12, 3, 0xFF);
        });
        clickBox(named<QRadioButton>(window, c.radio));
        // Column 9 is the second bit of a row's second byte. Trying it set and clear tells a pen
        // that writes a value from one that toggles or does nothing.
        for (int row : {4, 5}) {
            press(named<PictureBox>(window, "Image1"), c.button, editorCell(row, 9));
            release(named<PictureBox>(window, "Image1"), c.button, editorCell(row, 9));
            EXPECT_EQ(ReadHiresPixel(window.model().currentRecord(), row, 9), c.expected);
            EXPECT_EQ(editorShows(row, 9), paletteColour(c.expected ? Grey : Blue));
        }
    }
}

// Cells are 8 pixels wide and high, so (191, 87) is the last pixel of column 23, row 10.
// Multi-colour counts in pairs and reads out 23 / 2 = 11; hi-res reads out 23.
TEST_F(EditingTest, LastColumnReadsOutAndPaintsInBothModes) {
    struct Case {
        bool multicolour;
        const char* readOut;
    };
    for (const Case c : {Case{true, "11,10"}, Case{false, "23,10"}}) {
        SCOPED_TRACE(c.readOut);
        // A click toggles the box, so it is clicked just when the mode is not yet the wanted one.
        if (named<QCheckBox>(window, "MCToggle")->isChecked() != c.multicolour)
            clickBox(named<QCheckBox>(window, "MCToggle"));
        hover(named<PictureBox>(window, "Image1"), QPoint(191, 87));
        EXPECT_EQ(named<StatusPanel>(window, "StatusBar1")->simpleText(), c.readOut);
        // Moving without a button updates the read-out but must not paint. This relies on the
        // sprite being blank at the start of each case.
        EXPECT_TRUE(window.model().isBlankSprite(0));

        // The stroke starts elsewhere, so the last column is reached by dragging and the read-out
        // has to follow the drag.
        press(named<PictureBox>(window, "Image1"), Qt::LeftButton, QPoint(100, 100));
        drag(named<PictureBox>(window, "Image1"), QPoint(191, 87), Qt::LeftButton);
        release(named<PictureBox>(window, "Image1"), Qt::LeftButton, QPoint(191, 87));
        EXPECT_EQ(named<StatusPanel>(window, "StatusBar1")->simpleText(), c.readOut);
        const ConstRecordView record = window.model().currentRecord();
        // The sprite-colour pen writes pair code 2 in multi-colour and a set bit, 1, in hi-res.
        EXPECT_EQ(c.multicolour ? ReadMulticolourPixel(record, 10, 11)
                                : ReadHiresPixel(record, 10, 23),
                  c.multicolour ? 2 : 1);
        EXPECT_EQ(editorShows(10, 23), paletteColour(Grey));
        // Clears the stroke again, or the blank-sprite check would fail in the second case.
        editCurrentRecord(
            window, [](RecordView record) { std::fill_n(record.begin(), PixelByteCount, 0); });
    }
}

TEST_F(EditingTest, MovesPastTheEdgeWhileThePressHoldsChangeNothing) {
    press(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(10, 10));
    // Gives the read-out a known cell inside the picture, which the moves outside must leave
    // standing.
    drag(named<PictureBox>(window, "Image1"), QPoint(100, 100), Qt::LeftButton);
    const SpriteRecord before = current();
    const QString readOut = named<StatusPanel>(window, "StatusBar1")->simpleText();
    const QImage picture = shown(named<PictureBox>(window, "Image1"));
    // The picture is 24 * 8 = 192 pixels wide and 21 * 8 = 168 high, so 192 and 168 are the first
    // positions outside it and -1 the last before it. Clamping a position to the edge would paint
    // there and fail the test.
    for (const QPoint at : {QPoint(192, 50), QPoint(50, 168), QPoint(192, 168), QPoint(-1, 50),
                            QPoint(50, -1), QPoint(300, 20)}) {
        SCOPED_TRACE(QString("%1,%2").arg(at.x()).arg(at.y()).toStdString());
        drag(named<PictureBox>(window, "Image1"), at, Qt::LeftButton);
        EXPECT_EQ(current(), before);
        EXPECT_EQ(named<StatusPanel>(window, "StatusBar1")->simpleText(), readOut);
        EXPECT_EQ(shown(named<PictureBox>(window, "Image1")), picture);
    }
    // The stroke also ends outside the picture; its one snapshot must remain the only one.
    release(named<PictureBox>(window, "Image1"), Qt::LeftButton, QPoint(192, 50));
    EXPECT_EQ(snapshots(), 1);
}

TEST_F(EditingTest, FastDragPaintsOnlyUnderReportedPositions) {
    useHires();
    // Three positions far apart in row 3, whose bytes are 9 to 11. Columns 0, 12 and 23 are bit 7
    // of byte 9, bit 3 of byte 10 and bit 0 of byte 11.
    stroke({{0, 3}, {12, 3}, {23, 3}});
    const ConstRecordView record = window.model().currentRecord();
    EXPECT_EQ(record[9], 0x80);
    EXPECT_EQ(record[10], 0x08);
    EXPECT_EQ(record[11], 0x01);
    EXPECT_EQ(editorShows(3, 12), paletteColour(Grey));
    // Columns 6 and 18 lie between the reported positions and stay unpainted: the editor draws no
    // line from one position to the next.
    EXPECT_EQ(editorShows(3, 6), paletteColour(Blue));
    EXPECT_EQ(editorShows(3, 18), paletteColour(Blue));
}

// --- the status line ---

TEST_F(EditingTest, BareWindowSurfaceClearsTheStatusLine) {
    for (const QPoint bare : {QPoint(200, 293), QPoint(200, 310), QPoint(2, 318)}) {
        SCOPED_TRACE(QString("%1,%2").arg(bare.x()).arg(bare.y()).toStdString());
        // Puts a text into the status line first, so that finding it empty afterwards is the work
        // of the move onto the bare surface. Position (40, 16) is column 5, row 2, read out as
        // pair 2.
        hover(named<PictureBox>(window, "Image1"), QPoint(40, 16));
        ASSERT_EQ(named<StatusPanel>(window, "StatusBar1")->simpleText(), "2,2");
        hover(named<QWidget>(window, "ClientArea"), bare);
        EXPECT_EQ(named<StatusPanel>(window, "StatusBar1")->simpleText(), "");
    }
}

TEST_F(EditingTest, HintOfTheWidgetUnderThePointerShowsInTheStatusLine) {
    struct Case {
        QWidget* widget;
        const char* hint;
    };
    const Case cases[] = {
        {named<ImageButton>(window, "Btn_Cut"), "cut"},
        {named<ImageButton>(window, "Btn_Copy"), "copy"},
        {named<ImageButton>(window, "Btn_Paste"), "paste"},
        {named<ImageButton>(window, "Btn_Undo"), "undo"},
        {named<ImageButton>(window, "Btn_Up"), "nudge up"},
        {named<ImageButton>(window, "Btn_FlipY"), "flip horizontally"},
        {named<ImageButton>(window, "Btn_SymmX"), "symmetry top to bottom"},
        {named<QCheckBox>(window, "GridToggle"), "toggle the grid on/off..."},
        {named<QCheckBox>(window, "UpperSet"), "toggle upper/lower 128 sprites..."},
        {named<QCheckBox>(window, "MCToggle"), "toggle multi-colour mode..."},
        {named<QScrollBar>(window, "ScrollBar1"), "scroll through available images..."},
        {named<PictureBox>(window, "Image4"), "select a colour for the current pen"},
        {named<QRadioButton>(window, "RadioButton1"), "select transparent pen ($D021)"},
        {named<QRadioButton>(window, "RadioButton2"), "select sprite colour pen"},
        {named<QRadioButton>(window, "RadioButton3"), "select multi-colour 1 pen ($D025)"},
        {named<QRadioButton>(window, "RadioButton4"), "select multi-colour 2 pen ($D026)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        // Clears the line before each widget, so a hint left over from the case before cannot pass
        // for the new one.
        hover(named<QWidget>(window, "ClientArea"), QPoint(200, 310));
        ASSERT_EQ(named<StatusPanel>(window, "StatusBar1")->simpleText(), "");
        hover(c.widget, c.widget->rect().center());
        EXPECT_EQ(named<StatusPanel>(window, "StatusBar1")->simpleText(), c.hint);
    }
}

// --- pens and colours ---

TEST_F(EditingTest, RadioButtonsAndPanelsSelectTheirPen) {
    struct Case {
        const char* name;
        QWidget* target;
        std::uint8_t pen;
        QRadioButton* checked;
    };
    // The pens are pair codes, so RadioButton4 stands for 3 and RadioButton2 for 2. In this order
    // each click asks for a pen other than the current one, starting from the sprite-colour pen,
    // so a click without effect is noticed.
    const Case cases[] = {
        {"RadioButton1", named<QRadioButton>(window, "RadioButton1"), 0,
         named<QRadioButton>(window, "RadioButton1")},
        {"RadioButton3", named<QRadioButton>(window, "RadioButton3"), 1,
         named<QRadioButton>(window, "RadioButton3")},
        {"RadioButton4", named<QRadioButton>(window, "RadioButton4"), 3,
         named<QRadioButton>(window, "RadioButton4")},
        {"RadioButton2", named<QRadioButton>(window, "RadioButton2"), 2,
         named<QRadioButton>(window, "RadioButton2")},
        {"Panel1", named<ColourPanel>(window, "Panel1"), 0,
         named<QRadioButton>(window, "RadioButton1")},
        {"Panel3", named<ColourPanel>(window, "Panel3"), 1,
         named<QRadioButton>(window, "RadioButton3")},
        {"Panel4", named<ColourPanel>(window, "Panel4"), 3,
         named<QRadioButton>(window, "RadioButton4")},
        {"Panel2", named<ColourPanel>(window, "Panel2"), 2,
         named<QRadioButton>(window, "RadioButton2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A radio button is clicked on its circle, a colour panel at the default position of
        // click.
        if (qobject_cast<QRadioButton*>(c.target))
            clickBox(c.target);
        else
            click(c.target);
        EXPECT_EQ(window.model().currentPen(), c.pen);
        // Looks at all four buttons, so a second one left checked fails as well.
        for (QRadioButton* radio : {named<QRadioButton>(window, "RadioButton1"),
                                    named<QRadioButton>(window, "RadioButton2"),
                                    named<QRadioButton>(window, "RadioButton3"),
                                    named<QRadioButton>(window, "RadioButton4")})
            EXPECT_EQ(radio->isChecked(), radio == c.checked) << radio->objectName().toStdString();
    }
}

TEST_F(EditingTest, ColourStripPicksByCellWithAnyButton) {
    struct Case {
        QPoint at;
        Qt::MouseButton button;
        std::uint8_t colour;
    };
    // The colour is 8 * (x / 8) + y / 8 in whole numbers: (12, 5) gives 8 and (3, 60) gives 7. The
    // other positions test cell borders, such as (7, 8) for 1 and (8, 56) for 15.
    const Case cases[] = {
        {{12, 5}, Qt::LeftButton, 8},  {{3, 60}, Qt::LeftButton, 7},
        {{12, 5}, Qt::RightButton, 8}, {{3, 60}, Qt::MiddleButton, 7},
        {{1, 0}, Qt::LeftButton, 0},   {{15, 63}, Qt::RightButton, 15},
        {{7, 8}, Qt::LeftButton, 1},   {{8, 56}, Qt::LeftButton, 15},
        {{0, 7}, Qt::LeftButton, 0},
    };
    // The sprite-colour pen is selected at start: the pick recolours the sprite.
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1,%2").arg(c.at.x()).arg(c.at.y()).toStdString());
        pick(c.at, c.button);
        // The sprite's colour sits in the low four bits of its attribute and the multi-colour mode
        // in bit 7, so colour 15 gives 0x8F.
        EXPECT_EQ(window.model().currentAttribute(), 0x80 + c.colour);
        EXPECT_EQ(window.model().penColours().spriteColour(), c.colour);
        EXPECT_EQ(named<ColourPanel>(window, "Panel2")->colour(), paletteColour(c.colour));
    }
}

// One shared pen with its radio button and panel. The code serves both as the pair code in the
// pixels and as the index into the model's pen colours.
struct SharedPenCase {
    const char* pen;
    const char* radio;
    const char* panel;
    std::uint8_t code;
};

// GoogleTest finds this overload through the argument's type and prints the pen's name instead of
// the raw bytes of the struct.
void PrintTo(const SharedPenCase& c, std::ostream* out) {
    *out << c.pen;
}

class SharedColourPickTest : public EditingTest,
                             public ::testing::WithParamInterface<SharedPenCase> {};

TEST_P(SharedColourPickTest, RecoloursEverySpriteWithoutSnapshot) {
    const SharedPenCase& c = GetParam();
    constexpr int Red = 2;
    // Sprite 1 holds a pair of every code, so its thumbnail shows all four colours.
    editBank(window, [](SpriteBank& bank) { bank.SpriteRecordAt(1)[0] = 0b00011011; });
    clickBox(named<QRadioButton>(window, c.radio));
    // One painted cell gives the undo stack a snapshot, and the editor a spot in this pen that
    // must change colour with the pick.
    press(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(2, 2));
    release(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(2, 2));
    ASSERT_EQ(snapshots(), 1);
    // Copied after the painting, so the comparison below is about the colour pick alone.
    const SpriteBank bank = window.model().bank();

    pickColour(Red);
    EXPECT_EQ(window.model().penColours()[c.code], Red);
    EXPECT_EQ(named<ColourPanel>(window, c.panel)->colour(), paletteColour(Red));
    // A shared colour is not part of a sprite: the pick leaves the count at 1 and the bank's bytes
    // as they were, yet both pages show the new colour.
    EXPECT_EQ(snapshots(), 1);
    EXPECT_EQ(window.model().bank().bytes, bank.bytes);
    EXPECT_EQ(editorShows(2, 2), paletteColour(Red));
    turnToPage(1);
    // Thumbnail pairs are 4 pixels wide and those of sprite 1 start at x = 49, so code 3 is looked
    // up at 49 + 12 + 1 = 62.
    EXPECT_EQ(shown(named<PictureBox>(window, "Image2")).pixelColor(49 + 4 * c.code + 1, 1),
              paletteColour(Red));
}

// The sprite-colour pen is not among these values: its colour belongs to one sprite and its pick
// takes a snapshot, as the next test shows.
INSTANTIATE_TEST_SUITE_P(
    Pens, SharedColourPickTest,
    ::testing::Values(SharedPenCase{"Transparent", "RadioButton1", "Panel1", PenTransparent},
                      SharedPenCase{"Multicolour1", "RadioButton3", "Panel3", PenMulticolour1},
                      SharedPenCase{"Multicolour2", "RadioButton4", "Panel4", PenMulticolour2}),
    [](const auto& info) { return std::string(info.param.pen); });

TEST_F(EditingTest, SpriteColourPickKeepsTheModeBitTakesASnapshotAndUndoes) {
    // 0xF3 is the mode bit, bits 4 to 6 and colour 3. Picking colour 5 keeps the mode bit and
    // clears bits 4 to 6, giving 0x85; undo has to bring back all of 0xF3.
    editBank(window, [](SpriteBank& bank) { bank.attributeOf(0) = 0xF3; });
    ASSERT_EQ(named<ColourPanel>(window, "Panel2")->colour(), paletteColour(3));
    press(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(1, 1));
    release(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(1, 1));

    pickColour(5);
    EXPECT_EQ(window.model().currentAttribute(), 0x85);
    // One snapshot from the painted cell and one from the pick.
    EXPECT_EQ(snapshots(), 2);
    EXPECT_EQ(named<ColourPanel>(window, "Panel2")->colour(), paletteColour(5));
    EXPECT_EQ(editorShows(1, 1), paletteColour(5));

    press(named<ImageButton>(window, "Btn_Undo"), Qt::LeftButton);
    release(named<ImageButton>(window, "Btn_Undo"), Qt::LeftButton);
    EXPECT_EQ(window.model().currentAttribute(), 0xF3);
    EXPECT_EQ(window.model().penColours().spriteColour(), 3);
    EXPECT_EQ(named<ColourPanel>(window, "Panel2")->colour(), paletteColour(3));
    // The undo took back the pick but not the stroke before it, so the cell is still painted and
    // shows the old colour 3.
    EXPECT_EQ(editorShows(1, 1), paletteColour(3));
}

// --- the mode switch ---

TEST_F(EditingTest, ModeSwitchHidesMulticolourPensAndKeepsThePixels) {
    struct Case {
        const char* pen;
        const char* radio;
        std::uint8_t penAfter;
    };
    // Hi-res has no use for the two multi-colour pens, so switching while one is selected falls
    // back to the sprite-colour pen. The other two pens stay selected.
    const Case cases[] = {
        {"Transparent", "RadioButton1", PenTransparent},
        {"Sprite colour", "RadioButton2", PenSpriteColour},
        {"Multi-colour 1", "RadioButton3", PenSpriteColour},
        {"Multi-colour 2", "RadioButton4", PenSpriteColour},
    };
    // Bits 4-6 set: the switch leaves them alone.
    editBank(window, [](SpriteBank& bank) { bank.attributeOf(0) = 0xF3; });
    drawPicture(9);
    const SpriteRecord original = current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        clickBox(named<QRadioButton>(window, c.radio));

        clickBox(named<QCheckBox>(window, "MCToggle"));
        EXPECT_FALSE(named<QCheckBox>(window, "MCToggle")->isChecked());
        EXPECT_EQ(window.model().currentPen(), c.penAfter);
        EXPECT_EQ(named<QRadioButton>(window, "RadioButton2")->isChecked(),
                  c.penAfter == PenSpriteColour);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 named<QRadioButton>(window, "RadioButton3"),
                 named<QRadioButton>(window, "RadioButton4"), named<ColourPanel>(window, "Panel3"),
                 named<ColourPanel>(window, "Panel4")})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        // Bit 7 alone is cleared: 0xF3 becomes 0x73.
        EXPECT_EQ(window.model().currentAttribute(), 0x73);
        // Compares the pixel bytes alone, since the attribute byte has just changed.
        EXPECT_TRUE(std::equal(original.begin(), original.begin() + PixelByteCount,
                               window.model().currentRecord().begin()));

        clickBox(named<QCheckBox>(window, "MCToggle"));
        EXPECT_TRUE(named<QCheckBox>(window, "MCToggle")->isChecked());
        // Switching back shows the hidden pens again but does not reselect the one that was given
        // up.
        EXPECT_EQ(window.model().currentPen(), c.penAfter);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 named<QRadioButton>(window, "RadioButton3"),
                 named<QRadioButton>(window, "RadioButton4"), named<ColourPanel>(window, "Panel3"),
                 named<ColourPanel>(window, "Panel4")})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        // After two switches the record is back to its old state, attribute included, which also
        // gives the next case the same start.
        EXPECT_EQ(current(), original);
        EXPECT_EQ(snapshots(), 0);
    }
}

// --- choosing the sprite ---

TEST_F(EditingTest, ScrollBarAndUpperHalfChooseTheSpriteAndEmptyUndo) {
    struct Step {
        const char* action;
        std::function<void()> run;
        int sprite;
    };
    QScrollBar* bar = named<QScrollBar>(window, "ScrollBar1");
    const auto endKey = [bar] {
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_End);
    };
    const auto homeKey = [bar] {
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Home);
    };
    // The steps run in this order, each from the sprite the last one left. Switching the half
    // keeps the position within it: 5 becomes 133 with the upper half on, and 255 becomes 127 with
    // it off.
    const Step steps[] = {
        {"down arrow", [bar] { arrowDown(bar); }, 1},
        {"down arrow x4",
         [bar] {
             for (int i = 0; i < 4; ++i)
                 arrowDown(bar);
         },
         5},
        {"Upper 128 on", [this] { clickBox(named<QCheckBox>(window, "UpperSet")); }, 133},
        {"up arrow", [bar] { arrowUp(bar); }, 132},
        {"End key", endKey, 255},
        {"Upper 128 off", [this] { clickBox(named<QCheckBox>(window, "UpperSet")); }, 127},
        {"Home key", homeKey, 0},
        {"Upper 128 on", [this] { clickBox(named<QCheckBox>(window, "UpperSet")); }, 128},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        // A painted cell fills the undo stack before each step, or there would be nothing for the
        // change of sprite to empty.
        press(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(0, 0));
        release(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(0, 0));
        ASSERT_EQ(snapshots(), 1);
        ASSERT_TRUE(named<ImageButton>(window, "Btn_Undo")->isEnabled());

        step.run();
        EXPECT_EQ(window.model().currentSprite(), step.sprite);
        // The bar covers the 128 sprites of one half, so sprite 133 is the upper half with the bar
        // at 5.
        EXPECT_EQ(window.model().currentSprite(), window.model().upperHalf() * 128 + bar->value());
        EXPECT_EQ(named<QCheckBox>(window, "UpperSet")->isChecked(), step.sprite >= 128);
        // Three digits with leading zeros and a space behind: sprite 5 reads "005 ".
        EXPECT_EQ(named<KeptLabel>(window, "Label1")->text(),
                  QString::asprintf("%03d ", step.sprite));
        EXPECT_EQ(snapshots(), 0);
        EXPECT_FALSE(named<ImageButton>(window, "Btn_Undo")->isEnabled());
    }
}

TEST_F(EditingTest, RefreshEditorAgainChangesNothingAndKeepsUndo) {
    window.model().showSprite(133);
    editBank(window, [](SpriteBank& bank) { bank.attributeOf(133) = 0x09; }); // hi-res, brown
    stroke({{3, 3}, {4, 4}});
    ASSERT_EQ(snapshots(), 1);
    // Gathers the model's state and what the window shows into one tuple, so a single comparison
    // covers them all.
    const auto state = [this] {
        return std::make_tuple(
            window.model().bank().bytes, window.model().currentSprite(), window.model().upperHalf(),
            window.model().penColours().entries, window.model().currentPen(), snapshots(),
            named<ImageButton>(window, "Btn_Undo")->isEnabled(),
            named<QCheckBox>(window, "MCToggle")->isChecked(),
            named<QCheckBox>(window, "UpperSet")->isChecked(),
            named<QScrollBar>(window, "ScrollBar1")->value(),
            named<QRadioButton>(window, "RadioButton3")->isVisible(),
            named<KeptLabel>(window, "Label1")->text(), shown(named<PictureBox>(window, "Image1")),
            shown(named<PictureBox>(window, "Image3")));
    };
    const auto before = state();
    // The notice is sent twice although the sprite is still 133. Unlike really choosing a sprite,
    // it must not empty the undo stack.
    window.redraws().changed(Change::ShownSprite, {});
    window.redraws().changed(Change::ShownSprite, {});
    EXPECT_TRUE(state() == before);
}

// --- the twelve commands: image buttons and Edit menu shortcuts ---

// One command as its image button and its Edit menu shortcut reach it. prepare runs first (by
// shortcut, so on either page); result gives the sprite expected from the one before prepare.
struct CommandCase {
    // Serves as the test's name too, so it holds nothing but letters: GoogleTest does not accept
    // spaces in a parameter name.
    const char* name;
    // The pressed face of the same button lies 12 places further on.
    int face; // the button's place in the image list
    const char* button;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<void(MainWindow&)> prepare;
    std::function<SpriteRecord(SpriteRecord)> result;
    // The undo count after the command, with what prepare added: Undo uses up the snapshot of its
    // nudge and ends at 0, while Paste ends at 1 because copying takes none.
    int snapshots;
    // Whether a sprite is on the clipboard afterwards, which decides whether the Paste action is
    // enabled.
    bool fillsClipboard;
};

// What Cut leaves: zero pixels and the default attribute, whatever the sprite was before, so the
// argument is not used.
SpriteRecord cleared(SpriteRecord) {
    SpriteRecord blank{};
    blank[AttributeOffset] = DefaultAttribute;
    return blank;
}

SpriteRecord unchanged(SpriteRecord record) {
    return record;
}

// Wraps a transform as a result function. It works on its own copy of the record and takes the
// mode from that record's attribute byte, since a multi-colour pixel is two bits wide.
std::function<SpriteRecord(SpriteRecord)> transformed(Transform transform) {
    return [transform](SpriteRecord record) {
        applyTransform(transform, record, IsMulticolour(record[AttributeOffset]));
        return record;
    };
}

void nothing(MainWindow&) {}

// Copies the sprite, then scribbles over it behind the window's back: Paste must bring it back.
void copyThenChange(MainWindow& window) {
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    // Ten bytes are rows 0 to 2 and the first byte of row 3. The edit takes no snapshot, so the
    // one counted after Paste is Paste's own.
    editCurrentRecord(window, [](RecordView record) { std::fill_n(record.begin(), 10, 0x55); });
}

// One nudge up with its snapshot: Undo must take it back.
void nudgeFirst(MainWindow& window) {
    QTest::keyClick(&window, Qt::Key_U, Qt::ControlModifier);
}

const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers NoKeys = Qt::NoModifier;

// Shared by the button tests and the shortcut tests. Cut is the one command on a plain key,
// Delete. The X buttons work from top to bottom and the Y buttons from left to right.
const CommandCase commandCases[] = {
    {"Cut", 0, "Btn_Cut", Qt::Key_Delete, NoKeys, nothing, cleared, 1, true},
    {"Copy", 1, "Btn_Copy", Qt::Key_C, Ctrl, nothing, unchanged, 0, true},
    {"Paste", 2, "Btn_Paste", Qt::Key_V, Ctrl, copyThenChange, unchanged, 1, true},
    {"NudgeUp", 3, "Btn_Up", Qt::Key_U, Ctrl, nothing, transformed(Transform::NudgeUp), 1, false},
    {"NudgeDown", 4, "Btn_Down", Qt::Key_D, Ctrl, nothing, transformed(Transform::NudgeDown), 1,
     false},
    {"NudgeLeft", 5, "Btn_Left", Qt::Key_L, Ctrl, nothing, transformed(Transform::NudgeLeft), 1,
     false},
    {"NudgeRight", 6, "Btn_Right", Qt::Key_R, Ctrl, nothing, transformed(Transform::NudgeRight), 1,
     false},
    {"FlipTopToBottom", 7, "Btn_FlipX", Qt::Key_F, Ctrl, nothing,
     transformed(Transform::FlipTopToBottom), 1, false},
    {"FlipLeftToRight", 8, "Btn_FlipY", Qt::Key_G, Ctrl, nothing,
     transformed(Transform::FlipLeftToRight), 1, false},
    {"SymmetrizeTopToBottom", 9, "Btn_SymmX", Qt::Key_H, Ctrl, nothing,
     transformed(Transform::SymmetrizeTopToBottom), 1, false},
    {"SymmetrizeLeftToRight", 10, "Btn_SymmY", Qt::Key_J, Ctrl, nothing,
     transformed(Transform::SymmetrizeLeftToRight), 1, false},
    {"Undo", 11, "Btn_Undo", Qt::Key_Z, Ctrl, nudgeFirst, unchanged, 0, false},
};

std::string caseName(const CommandCase& c) {
    return c.name;
}

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

// The colour each pair code of a multicolour sprite shows with the start-up shared colours.
QColor colourOfCode(int code, std::uint8_t attribute) {
    // Indexed by pair code: 0, 1 and 3 are shared by all sprites, while 2 comes from the attribute
    // of the sprite itself.
    const int colours[4] = {Blue, 1, SpriteColourOf(attribute), 0};
    return paletteColour(colours[code]);
}

// Checks that picture shows a multicolour record from firstRow down: pair (r, p) is sampled at
// origin + (p * pairWidth, r * rowHeight).
void expectShowsRecord(const QImage& picture, QPoint origin, int pairWidth, int rowHeight,
                       const SpriteRecord& record, int firstRow = 0) {
    // In the editor, with origin (3, 3), pairs 16 wide and rows 8 high, pair 5 of row 4 is sampled
    // at (83, 35). The first wrong pixel ends this helper, but not the test that called it.
    for (int r = firstRow; r < SpriteRows; ++r)
        for (int p = 0; p < MulticolourPairs; ++p) {
            const QColor expected =
                colourOfCode(ReadMulticolourPixel(record, r, p), record[AttributeOffset]);
            ASSERT_EQ(picture.pixelColor(origin + QPoint(p * pairWidth, r * rowHeight)), expected)
                << "row " << r << ", pair " << p;
        }
}

// The faces the window draws its buttons from.
QImage faceImage(const MainWindow&, int index) {
    // The list is built at the first call and kept for the later ones.
    static const ImageList faces = editorButtonFaces();
    // QImage compares the format as well as the pixels, so the faces are brought to one fixed
    // format.
    return faces.image(index).toImage().convertToFormat(QImage::Format_RGB32);
}

class ImageButtonTest : public EditingTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ImageButtonTest, RunsItsCommandOnPressBetweenThePressedAndReleasedFaces) {
    const CommandCase& c = GetParam();
    drawPicture(11);
    // Taken before prepare, because Paste and Undo are expected to bring back the sprite as it was
    // before prepare changed it.
    const SpriteRecord original = current();
    c.prepare(window);
    ImageButton* button = named<ImageButton>(window, c.button);
    ASSERT_EQ(shown(button), faceImage(window, c.face));

    // The command has to be complete after the press; the checks up to the release find both its
    // result and the pressed face.
    press(button, Qt::LeftButton);
    const SpriteRecord expected = c.result(original);
    EXPECT_EQ(current(), expected);
    EXPECT_EQ(snapshots(), c.snapshots);
    EXPECT_EQ(shown(button), faceImage(window, c.face + 12));
    expectShowsRecord(shown(named<PictureBox>(window, "Image1")), {3, 3}, 16, 8, expected);
    EXPECT_EQ(named<QAction>(window, "Paste1")->isEnabled(), c.fillsClipboard);
    if (c.fillsClipboard) {
        // Cut, Copy and Paste all end with the original on the clipboard, even where the sprite
        // itself has been cleared.
        EXPECT_EQ(window.model().spriteClipboard(), original);
    }

    release(button, Qt::LeftButton);
    EXPECT_EQ(shown(button), faceImage(window, c.face));
    // The release changes the face back and must not run the command a second time.
    EXPECT_EQ(current(), expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ImageButtonTest, ::testing::ValuesIn(commandCases),
                         [](const auto& info) { return caseName(info.param); });

class EditShortcutTest : public EditingTest,
                         public ::testing::WithParamInterface<std::tuple<CommandCase, int>> {};

// On the Browser page the browser shows the command's result at once; behind the Editor page it is
// not drawn until its page comes to the front, and then it is drawn afresh.
TEST_P(EditShortcutTest, RunsItsCommandAndTheBrowserShowsItOnEitherPage) {
    // Page 0 is the editor and page 1 the browser.
    const auto& [c, page] = GetParam();
    buildBrowserPage(window);
    turnToPage(page);
    drawPicture(11);
    const SpriteRecord original = current();
    c.prepare(window);
    // Sprite 1 turned solid yellow behind the browser's back: only a browser drawn afresh shows
    // it.
    constexpr int Yellow = 7;
    // The window is not told of this edit, so the browser goes on showing the old sprite 1.
    editBankQuietly(window, [](SpriteBank& bank) {
        std::fill_n(bank.SpriteRecordAt(1).begin(), PixelByteCount, 0xFF);
        bank.attributeOf(1) = Yellow;
    });
    const QPoint insideSprite1(49 + 30, 30);
    // Makes sure the yellow is not visible yet; otherwise finding it later would prove nothing.
    ASSERT_NE(shown(named<PictureBox>(window, "Image2")).pixelColor(insideSprite1),
              paletteColour(Yellow));

    QTest::keyClick(&window, c.key, c.modifiers);
    const SpriteRecord expected = c.result(original);
    EXPECT_EQ(current(), expected);
    EXPECT_EQ(snapshots(), c.snapshots);
    EXPECT_EQ(named<QAction>(window, "Paste1")->isEnabled(), c.fillsClipboard);
    expectShowsRecord(shown(named<PictureBox>(window, "Image1")), {3, 3}, 16, 8, expected);
    if (page == 0) {
        // Read after the command and before the page is turned, so the difference of 1 is the
        // single drawing caused by turning to the browser.
        const unsigned drawn = window.redraws().counts().browser;
        turnToPage(1);
        EXPECT_EQ(window.redraws().counts().browser, drawn + 1);
        EXPECT_EQ(shown(named<PictureBox>(window, "Image2")).pixelColor(insideSprite1),
                  paletteColour(Yellow));
    }
    // Sprite 0's thumbnail below the number in its corner.
    expectShowsRecord(shown(named<PictureBox>(window, "Image2")), {1, 1}, 4, 2, expected, 11);
}

// Runs the twelve commands on both pages, 24 tests in all.
INSTANTIATE_TEST_SUITE_P(Shortcuts, EditShortcutTest,
                         ::testing::Combine(::testing::ValuesIn(commandCases),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                             // Adds the page to the command's name, as in "Cut_OnEditor", since
                             // the names within a suite must differ.
                             return caseName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == 0 ? "_OnEditor" : "_OnBrowser");
                         });

TEST_F(EditingTest, PasteAndUndoWithNothingToDoChangeNothingAndShowNoPressedFace) {
    struct Case {
        const char* name;
        ImageButton* button;
        int face;
        std::function<void()> prepare;
    };
    // The cases run in this order on one window. The third chooses another sprite just before its
    // press, which disables the undo button.
    const Case cases[] = {
        {"Paste before any cut or copy", named<ImageButton>(window, "Btn_Paste"), 2, [] {}},
        {"Undo at start-up", named<ImageButton>(window, "Btn_Undo"), 11, [] {}},
        {"Undo disabled after choosing a sprite", named<ImageButton>(window, "Btn_Undo"), 11,
         [this] { arrowDown(named<QScrollBar>(window, "ScrollBar1")); }},
    };
    drawPicture(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Copied after prepare, so the comparison covers the press alone.
        const SpriteBank bank = window.model().bank();
        press(c.button, Qt::LeftButton);
        // The button is held down here but still shows its released face, because there is nothing
        // for its command to do.
        EXPECT_EQ(shown(c.button), faceImage(window, c.face));
        EXPECT_EQ(window.model().bank().bytes, bank.bytes);
        EXPECT_EQ(snapshots(), 0);
        release(c.button, Qt::LeftButton);
        EXPECT_EQ(shown(c.button), faceImage(window, c.face));
    }
    EXPECT_FALSE(named<ImageButton>(window, "Btn_Undo")->isEnabled());
}

TEST_F(EditingTest, PasteShortcutBeforeAnyCutOrCopyDoesNothing) {
    buildBrowserPage(window);
    drawPicture(6);
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        turnToPage(page);
        // Bank and browser picture are taken afresh on each page, after the turn, so drawing the
        // page does not count as a change.
        const SpriteBank bank = window.model().bank();
        const QImage browser = shown(named<PictureBox>(window, "Image2"));
        EXPECT_FALSE(named<QAction>(window, "Paste1")->isEnabled());
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(window.model().bank().bytes, bank.bytes);
        EXPECT_EQ(snapshots(), 0);
        EXPECT_EQ(shown(named<PictureBox>(window, "Image2")), browser);
    }
    // The cut button is the first to fill the clipboard.
    const SpriteRecord original = current();
    // Cut clears the sprite and puts it on the clipboard, so getting the original back at the end
    // can only come from the paste.
    press(named<ImageButton>(window, "Btn_Cut"), Qt::LeftButton);
    release(named<ImageButton>(window, "Btn_Cut"), Qt::LeftButton);
    EXPECT_TRUE(named<QAction>(window, "Paste1")->isEnabled());
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(current(), original);
}

} // namespace
