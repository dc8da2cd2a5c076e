// The main window at start-up: its state, its fixed size, and the pictures of the Editor page.
#include "about_box.h"
#include "main_window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vellumite;
using namespace vellumite::ui;
using namespace vellumite::ui::testing;
using vellumite::testing::Bytes;
using vellumite::testing::readBytes;
using vellumite::testing::writeBytes;

namespace {

// --- start-up ---

TEST_F(MainWindowTest, StartsOnTheEditorPageWithAnUntitledEmptyBank) {
    MainWindow& window = start();
    EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr");
    EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
              named<QWidget>(window, "TabSheet1"));
    EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->tabText(0), "Editor");
    EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->tabText(1), "Browser");
    EXPECT_FALSE(named<QAction>(window, "Paste1")->isEnabled());
    EXPECT_FALSE(named<QAction>(window, "PasteRange1")->isEnabled());
    EXPECT_TRUE(named<ImageButton>(window, "Btn_Undo")->isEnabled())
        << "enabled at start, with nothing to undo";
    EXPECT_TRUE(dialogs.shownBoxes.empty());

    EXPECT_EQ(window.model().currentSprite(), 0);
    // Each slot of the bank is checked, not just the one on show, and the trace adds the slot
    // number to a failure message.
    for (int i = 0; i < SpriteCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(window.model().isBlankSprite(i));
        EXPECT_EQ(window.model().bank().attributeOf(i), DefaultAttribute);
    }
    EXPECT_TRUE(named<QCheckBox>(window, "GridToggle")->isChecked());
    EXPECT_TRUE(named<QCheckBox>(window, "MCToggle")->isChecked());
    EXPECT_FALSE(named<QCheckBox>(window, "UpperSet")->isChecked());
    // The sprite colour pen is the one chosen at start. The painting test below clicks without
    // picking a pen first and relies on this when it expects PenSpriteColour in the record.
    EXPECT_TRUE(named<QRadioButton>(window, "RadioButton2")->isChecked());
    // Panels 1 to 4 show the background, the sprite colour, multicolour 1 and multicolour 2. The
    // picture tests expect these same defaults on the canvas, so a changed default breaks them as
    // well.
    EXPECT_EQ(named<ColourPanel>(window, "Panel1")->colour(), paletteColour(6));
    EXPECT_EQ(named<ColourPanel>(window, "Panel2")->colour(), paletteColour(12));
    EXPECT_EQ(named<ColourPanel>(window, "Panel3")->colour(), paletteColour(1));
    EXPECT_EQ(named<ColourPanel>(window, "Panel4")->colour(), paletteColour(0));
}

TEST_F(MainWindowTest, WindowHasAFixedClientAreaAndNoMaximiseBox) {
    MainWindow& window = start();
    EXPECT_EQ(window.centralWidget(), named<QWidget>(window, "ClientArea"));
    EXPECT_EQ(named<QWidget>(window, "ClientArea")->size(), QSize(306, 342));
    // The height of the menu bar depends on style and font, so it is read from the window; only
    // the 306 x 342 area below it is a fixed number.
    EXPECT_EQ(named<QWidget>(window, "ClientArea")->y(), window.menuBar()->height());
    EXPECT_EQ(window.height(), 342 + window.menuBar()->height());
    EXPECT_EQ(window.width(), 306);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
}

// --- pictures ---

TEST_F(MainWindowTest, BlankSpriteShowsBlueWithTheMulticolourGrid) {
    MainWindow& window = start();
    expectEditor(window, blankEditor(16, true));
    const QImage& canvas = named<PictureBox>(window, "Image1")->canvas();
    // These samples use literal coordinates, so they hold even if the formula in blankEditor is
    // changed. Column 15 ends the first 16-pixel cell, row 7 ends the first 8-pixel row, and (191,
    // 167) is the last pixel of the picture.
    EXPECT_EQ(canvas.pixel(15, 0) & RGB_MASK, GridColour & RGB_MASK);
    EXPECT_EQ(canvas.pixel(14, 0) & RGB_MASK, Blue & RGB_MASK);
    EXPECT_EQ(canvas.pixel(0, 7) & RGB_MASK, GridColour & RGB_MASK);
    EXPECT_EQ(canvas.pixel(191, 167) & RGB_MASK, GridColour & RGB_MASK);
    EXPECT_EQ(canvas.pixel(0, 0) & RGB_MASK, Blue & RGB_MASK);

    // The grid belongs to the editor alone: the preview must be plain background although the grid
    // box is checked.
    expectPreview(window, [](int, int) { return Blue; });
    EXPECT_EQ(named<KeptLabel>(window, "Label1")->text(), "000 ");
}

TEST_F(MainWindowTest, GridBoxRemovesAndRestoresTheLines) {
    MainWindow& window = start();
    QTest::mouseClick(named<QCheckBox>(window, "GridToggle"), Qt::LeftButton);
    // Stopping here tells a click that missed the box from a picture that was not redrawn.
    ASSERT_FALSE(named<QCheckBox>(window, "GridToggle")->isChecked());
    expectEditor(window, blankEditor(16, false));

    QTest::mouseClick(named<QCheckBox>(window, "GridToggle"), Qt::LeftButton);
    ASSERT_TRUE(named<QCheckBox>(window, "GridToggle")->isChecked());
    expectEditor(window, blankEditor(16, true));
}

TEST_F(MainWindowTest, HiresSpriteShowsTwentyFourVerticalLines) {
    MainWindow& window = start();
    QTest::mouseClick(named<QCheckBox>(window, "MCToggle"), Qt::LeftButton);
    ASSERT_FALSE(named<QCheckBox>(window, "MCToggle")->isChecked());
    // The box must change the attribute of the sprite itself, not only the look of the editor.
    ASSERT_FALSE(IsMulticolour(window.model().bank().attributeOf(0)));
    // Hi-res cells are 8 pixels wide, so lines fall on x = 7, 15 and so on up to 191, which makes
    // 192 / 8 = 24.
    expectEditor(window, blankEditor(8, true));
    EXPECT_EQ(named<PictureBox>(window, "Image1")->canvas().pixel(7, 0) & RGB_MASK,
              GridColour & RGB_MASK);
}

TEST_F(MainWindowTest, PaintedMulticolourPixelShowsInTheEditorAndThePreview) {
    MainWindow& window = start();
    // Column 5 of row 2 lies in multicolour pair 2: hi-res columns 4 and 5, editor x 32-47.
    QTest::mousePress(named<PictureBox>(window, "Image1"), Qt::LeftButton, {}, QPoint(40, 20));
    QTest::mouseRelease(named<PictureBox>(window, "Image1"), Qt::LeftButton, {}, QPoint(40, 20));
    // The click at (40, 20) hits column 40 / 8 = 5 and row 20 / 8 = 2; column 5 belongs to pair 5
    // / 2 = 2, hence pair 2 of row 2.
    ASSERT_EQ(ReadMulticolourPixel(window.model().bank().SpriteRecordAt(0), 2, 2), PenSpriteColour);

    const auto grid = blankEditor(16, true);
    expectEditor(window, [&](int x, int y) {
        // Grid lines lie over the paint, so x = 47 and y = 23 stay grid-coloured inside the
        // painted cell.
        if (grid(x, y) == GridColour)
            return GridColour;
        return x >= 32 && x < 48 && y >= 16 && y < 24 ? Grey : Blue;
    });
    // Each sprite pixel is a 2 x 2 block of the preview, 10 pixels in from its edges.
    expectPreview(
        window, [](int x, int y) { return x >= 18 && x < 22 && y >= 14 && y < 16 ? Grey : Blue; });
}

TEST_F(MainWindowTest, PreviewKeepsABackgroundFrameRoundAFullSprite) {
    MainWindow& window = start();
    // Every pixel code 3: multicolour 2, black by default.
    editCurrentRecord(window, [](RecordView record) {
        std::fill_n(record.begin(), PixelByteCount, std::uint8_t{0xFF});
    });
    // The sprite covers 24 * 2 = 48 by 21 * 2 = 42 preview pixels. Starting at 10, it ends before
    // x = 58 and y = 52, and the background must remain around it.
    expectPreview(
        window, [](int x, int y) { return x >= 10 && x < 58 && y >= 10 && y < 52 ? Black : Blue; });
    const auto grid = blankEditor(16, true);
    expectEditor(window,
                 [&](int x, int y) { return grid(x, y) == GridColour ? GridColour : Black; });

    // A one-digit number shows that the label pads to three digits and keeps its trailing space.
    showSprite(window, 7);
    EXPECT_EQ(named<KeptLabel>(window, "Label1")->text(), "007 ");
}

} // namespace
