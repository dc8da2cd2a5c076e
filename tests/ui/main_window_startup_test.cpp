// The main window at start-up: its state, its fixed size, and the pictures of the Editor page.
#include "About.h"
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
    TForm1& window = start();
    EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr");
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet1);
    EXPECT_EQ(window.PageControl1->tabText(0), "Editor");
    EXPECT_EQ(window.PageControl1->tabText(1), "Browser");
    EXPECT_FALSE(window.Paste1->isEnabled());
    EXPECT_FALSE(window.PasteRange1->isEnabled());
    EXPECT_TRUE(window.Btn_Undo->isEnabled()) << "enabled at start, with nothing to undo";
    EXPECT_TRUE(dialogs.shownBoxes.empty());

    EXPECT_EQ(window.model.currentSprite, 0);
    for (int i = 0; i < SpriteCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(window.model.isBlankSprite(i));
        EXPECT_EQ(window.model.bank.attributeOf(i), DefaultAttribute);
    }
    EXPECT_TRUE(window.GridToggle->isChecked());
    EXPECT_TRUE(window.MCToggle->isChecked());
    EXPECT_FALSE(window.UpperSet->isChecked());
    EXPECT_TRUE(window.RadioButton2->isChecked());
    EXPECT_EQ(window.Panel1->colour(), paletteColour(6));
    EXPECT_EQ(window.Panel2->colour(), paletteColour(12));
    EXPECT_EQ(window.Panel3->colour(), paletteColour(1));
    EXPECT_EQ(window.Panel4->colour(), paletteColour(0));
}

TEST_F(MainWindowTest, WindowHasAFixedClientAreaAndNoMaximiseBox) {
    TForm1& window = start();
    EXPECT_EQ(window.centralWidget(), window.ClientArea);
    EXPECT_EQ(window.ClientArea->size(), QSize(306, 342));
    EXPECT_EQ(window.ClientArea->y(), window.menuBar()->height());
    EXPECT_EQ(window.height(), 342 + window.menuBar()->height());
    EXPECT_EQ(window.width(), 306);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
}

// --- pictures ---

TEST_F(MainWindowTest, BlankSpriteShowsBlueWithTheMulticolourGrid) {
    TForm1& window = start();
    expectEditor(window, blankEditor(16, true));
    const QImage& canvas = window.Image1->canvas();
    EXPECT_EQ(canvas.pixel(15, 0) & RGB_MASK, GridColour & RGB_MASK);
    EXPECT_EQ(canvas.pixel(14, 0) & RGB_MASK, Blue & RGB_MASK);
    EXPECT_EQ(canvas.pixel(0, 7) & RGB_MASK, GridColour & RGB_MASK);
    EXPECT_EQ(canvas.pixel(191, 167) & RGB_MASK, GridColour & RGB_MASK);
    EXPECT_EQ(canvas.pixel(0, 0) & RGB_MASK, Blue & RGB_MASK);

    expectPreview(window, [](int, int) { return Blue; });
    EXPECT_EQ(window.Label1->text(), "000 ");
}

TEST_F(MainWindowTest, GridBoxRemovesAndRestoresTheLines) {
    TForm1& window = start();
    QTest::mouseClick(window.GridToggle, Qt::LeftButton);
    ASSERT_FALSE(window.GridToggle->isChecked());
    expectEditor(window, blankEditor(16, false));

    QTest::mouseClick(window.GridToggle, Qt::LeftButton);
    ASSERT_TRUE(window.GridToggle->isChecked());
    expectEditor(window, blankEditor(16, true));
}

TEST_F(MainWindowTest, HiresSpriteShowsTwentyFourVerticalLines) {
    TForm1& window = start();
    QTest::mouseClick(window.MCToggle, Qt::LeftButton);
    ASSERT_FALSE(window.MCToggle->isChecked());
    ASSERT_FALSE(IsMulticolour(window.model.bank.attributeOf(0)));
    expectEditor(window, blankEditor(8, true));
    EXPECT_EQ(window.Image1->canvas().pixel(7, 0) & RGB_MASK, GridColour & RGB_MASK);
}

TEST_F(MainWindowTest, PaintedMulticolourPixelShowsInTheEditorAndThePreview) {
    TForm1& window = start();
    // Column 5 of row 2 lies in multicolour pair 2: hi-res columns 4 and 5, editor x 32-47.
    QTest::mousePress(window.Image1, Qt::LeftButton, {}, QPoint(40, 20));
    QTest::mouseRelease(window.Image1, Qt::LeftButton, {}, QPoint(40, 20));
    ASSERT_EQ(ReadMulticolourPixel(window.model.bank.SpriteRecordAt(0), 2, 2), PenSpriteColour);

    const auto grid = blankEditor(16, true);
    expectEditor(window, [&](int x, int y) {
        if (grid(x, y) == GridColour)
            return GridColour;
        return x >= 32 && x < 48 && y >= 16 && y < 24 ? Grey : Blue;
    });
    // Each sprite pixel is a 2 x 2 block of the preview, 10 pixels in from its edges.
    expectPreview(
        window, [](int x, int y) { return x >= 18 && x < 22 && y >= 14 && y < 16 ? Grey : Blue; });
}

TEST_F(MainWindowTest, PreviewKeepsABackgroundFrameRoundAFullSprite) {
    TForm1& window = start();
    // Every pixel code 3: multicolour 2, black by default.
    std::fill_n(window.model.currentRecord().begin(), PixelByteCount, std::uint8_t{0xFF});
    window.RefreshEditor();
    expectPreview(
        window, [](int x, int y) { return x >= 10 && x < 58 && y >= 10 && y < 52 ? Black : Blue; });
    const auto grid = blankEditor(16, true);
    expectEditor(window,
                 [&](int x, int y) { return grid(x, y) == GridColour ? GridColour : Black; });

    showSprite(window, 7);
    EXPECT_EQ(window.Label1->text(), "007 ");
}

} // namespace
