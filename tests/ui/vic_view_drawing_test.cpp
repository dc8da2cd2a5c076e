// Drawing in the VIC-II view through real input: strokes across sprite boundaries, the overlay
// pens, the tools and their keys, the block moves, the view's undo and redo, the status line,
// and a window that fits. Its settings live in a temporary folder, never in the user's own.
#include "../model/model_test_support.h"
#include "vic_view/vic_view.h"
#include "vic_view/vic_view_status_line.h"
#include "vic_view_settings.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <vector>

using namespace vellumite;
using namespace vellumite::ui;
using namespace vellumite::ui::testing;

namespace {

std::string text(QRect r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

QWidget* canvasOf(const VicView& view) {
    return named<QWidget>(view, "canvas");
}

constexpr std::uint8_t Hires = 0x00;
constexpr std::uint8_t Multicolour = 0x80;

class VicViewDrawingTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        WindowTest::SetUp();
    }

    // The view opened on an empty bank whose sprites all have the given attribute, with a block
    // of across x down sprites (set with the arrow keys of its boxes).
    VicView* openView(std::uint8_t attribute, int across, int down) {
        editBank(window, [&](SpriteBank& bank) {
            bank.clear();
            for (int sprite = 0; sprite < SpriteCount; ++sprite)
                bank.attributeOf(sprite) = static_cast<std::uint8_t>(attribute | (sprite % 16));
        });
        named<QAction>(window, "vicViewItem")->trigger();
        VicView* view = window.vicView();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        for (int k = 1; k < across; ++k)
            QTest::keyClick(named<QSpinBox>(*view, "acrossBox"), Qt::Key_Up);
        for (int k = 1; k < down; ++k)
            QTest::keyClick(named<QSpinBox>(*view, "downBox"), Qt::Key_Up);
        return view;
    }

    // The centre of block pixel (x, y) on the canvas at the view's zoom (square pixels).
    static QPoint at(const VicView& view, int x, int y) {
        const int zoom = view.settings().zoom;
        return {x * zoom + zoom / 2, y * zoom + zoom / 2};
    }

    int hiresPixel(int sprite, int row, int column) const {
        return ReadHiresPixel(window.model().bank().SpriteRecordAt(sprite), row, column);
    }
    int pair(int sprite, int row, int index) const {
        return ReadMulticolourPixel(window.model().bank().SpriteRecordAt(sprite), row, index);
    }

    void expectInStep(const VicView& view) {
        EXPECT_EQ(painted(canvasOf(view)),
                  drawVicView(window.model().bank(), window.model().currentSprite(),
                              window.model().penColours(), view.settings(), view.onionSkin()));
    }

    QTemporaryDir settingsFolder;
};

// One fast move across the corner of a 2 x 2 block: a continuous line through all four sprites,
// shown at once in the view and in the main editor, and one snapshot on the main undo stack.
TEST_F(VicViewDrawingTest, ADragAcrossTheBlockBoundaryWritesEverySpriteOnTheWay) {
    VicView* view = openView(Hires, 2, 2);
    press(canvasOf(*view), Qt::LeftButton, at(*view, 20, 17));
    drag(canvasOf(*view), at(*view, 27, 24), Qt::LeftButton);
    release(canvasOf(*view), Qt::LeftButton, at(*view, 27, 24));
    for (int k = 0; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const int x = 20 + k, y = 17 + k;
        const int sprite = (y >= 21 ? 2 : 0) + (x >= 24 ? 1 : 0);
        EXPECT_EQ(hiresPixel(sprite, y % 21, x % 24), 1);
    }
    expectInStep(*view);
    EXPECT_EQ(editorShows(17, 20), paletteColour(0)); // sprite 0's own colour
    EXPECT_EQ(window.model().undoStack().count(), 1);

    // The main editor's Undo takes back its own sprite; the others keep the stroke.
    window.activateWindow();
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(hiresPixel(0, 17, 20), 0);
    EXPECT_EQ(hiresPixel(3, 3, 27 - 24), 1);
    expectInStep(*view);
}

// One input event, one report: a move with both buttons held paints and then erases the line
// from the last position, across the seam, and the main window and the view hear it once, naming
// the sprites it changed.
TEST_F(VicViewDrawingTest, AMoveWithBothButtonsIsOneReportNamingItsSprites) {
    VicView* view = openView(Hires, 2, 1);
    click(canvasOf(*view), Qt::LeftButton, at(*view, 22, 5)); // something for the erase to take
    std::vector<ChangedSprites> heard;
    QObject::connect(&window.redraws(), &RedrawOwner::redrawn,
                     [&](Changes, const ChangedSprites& sprites) { heard.push_back(sprites); });
    press(canvasOf(*view), Qt::LeftButton, at(*view, 20, 5));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], spritesFrom(0, 1));
    press(canvasOf(*view), Qt::RightButton, at(*view, 20, 5));
    drag(canvasOf(*view), at(*view, 28, 5), Qt::LeftButton | Qt::RightButton);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], spritesFrom(0, 2));
    release(canvasOf(*view), Qt::RightButton, at(*view, 28, 5));
    release(canvasOf(*view), Qt::LeftButton, at(*view, 28, 5));
    EXPECT_EQ(heard.size(), 2u); // the release writes nothing
    for (int x = 20; x <= 28; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(hiresPixel(x / 24, 5, x % 24), 0); // painted, then erased
    }
    expectInStep(*view);
}

TEST_F(VicViewDrawingTest, EachSpriteTakesThePenInItsOwnModeAndTheRightButtonErases) {
    VicView* view = openView(Hires, 2, 1);
    editBank(window, [](SpriteBank& bank) { bank.attributeOf(1) = WithMulticolour(4); });
    click(named<QRadioButton>(window, "RadioButton3")); // multicolour 1: sprite 0 is current
    press(canvasOf(*view), Qt::LeftButton, at(*view, 22, 2));
    drag(canvasOf(*view), at(*view, 26, 2), Qt::LeftButton);
    release(canvasOf(*view), Qt::LeftButton, at(*view, 26, 2));
    EXPECT_EQ(hiresPixel(0, 2, 23), 1);
    EXPECT_EQ(pair(1, 2, 0), PenMulticolour1);
    EXPECT_EQ(pair(1, 2, 1), PenMulticolour1);
    EXPECT_EQ(pair(1, 2, 2), PenTransparent);
    click(canvasOf(*view), Qt::RightButton, at(*view, 25, 2));
    EXPECT_EQ(pair(1, 2, 0), PenTransparent);
    expectInStep(*view);
}

TEST_F(VicViewDrawingTest, UndoAndRedoInTheViewDropAStepOverChangedSprites) {
    VicView* view = openView(Hires, 2, 1);
    const SpriteBank start = window.model().bank();
    click(canvasOf(*view), Qt::LeftButton, at(*view, 30, 1)); // sprite 1
    const SpriteBank afterFirst = window.model().bank();
    click(canvasOf(*view), Qt::LeftButton, at(*view, 2, 4)); // sprite 0, the current one
    const SpriteBank afterSecond = window.model().bank();

    QTest::keyClick(canvasOf(*view), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.model().bank().bytes, afterFirst.bytes);
    QTest::keyClick(canvasOf(*view), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window.model().bank().bytes, afterSecond.bytes);
    expectInStep(*view);

    // The main editor paints sprite 0: the view's step over it is dropped, not replayed.
    window.activateWindow();
    click(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(10, 10));
    const SpriteBank edited = window.model().bank();
    view->activateWindow();
    QTest::keyClick(canvasOf(*view), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.model().bank().bytes, edited.bytes);
    EXPECT_TRUE(named<VicViewStatusLine>(*view, "statusLine")->text().contains("dropped"))
        << named<VicViewStatusLine>(*view, "statusLine")->text().toStdString();
    // The older step, over sprite 1 alone, still undoes.
    QTest::keyClick(canvasOf(*view), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(hiresPixel(1, 1, 6), 0);
    EXPECT_EQ(hiresPixel(0, 10, 10), 1);
    QTest::keyClick(canvasOf(*view), Qt::Key_Z, Qt::ControlModifier); // nothing left
    EXPECT_EQ(hiresPixel(0, 10, 10), 1);
    EXPECT_NE(window.model().bank().bytes, start.bytes);
    expectInStep(*view);
}

// The view's own pens and the block's colours, with the Browser page in front of the main
// window: one pick colours every sprite of a 2 x 2 block, one step of the view's undo; the strip
// says "mixed" where the sprites disagree; the mode goes to the whole block; the shared colours
// change from the view too.
TEST_F(VicViewDrawingTest, OnePickColoursTheWholeBlock) {
    VicView* view = openView(Multicolour, 2, 2); // sprite n has colour n
    window.activateWindow();
    turnToPage(1);
    const auto pen = [&](const char* name) { return named<QToolButton>(*view, name); };
    const auto colours = [&] {
        std::vector<int> own;
        for (int sprite = 0; sprite < 4; ++sprite)
            own.push_back(SpriteColourOf(window.model().bank().attributeOf(sprite)));
        return own;
    };
    EXPECT_EQ(pen("lowerSpritePen")->text(), "Sprite mixed");
    EXPECT_EQ(pen("backgroundPen")->text(), "Transparent");
    EXPECT_FALSE(pen("upperSpritePen")->isVisible()); // no overlay, no upper layer
    EXPECT_TRUE(pen("lowerSpritePen")->isChecked());  // as the editor's pen

    const unsigned browserDrawn = window.redraws().counts().browser;
    click(named<QToolButton>(*view, "blockColour7"));
    EXPECT_EQ(colours(), (std::vector<int>{7, 7, 7, 7}));
    EXPECT_EQ(pen("lowerSpritePen")->text(), "Sprite");
    EXPECT_EQ(window.model().bank().attributeOf(4), WithMulticolour(4)); // past the block
    EXPECT_EQ(window.model().currentSprite(), 0); // the browser's click chose no sprite
    EXPECT_EQ(window.redraws().counts().browser, browserDrawn + 1); // drawn once, in front
    expectInStep(*view);

    auto* multicolour = named<QCheckBox>(*view, "blockMulticolourBox");
    EXPECT_EQ(multicolour->checkState(), Qt::Checked);
    click(multicolour);
    for (int sprite = 0; sprite < 4; ++sprite)
        EXPECT_FALSE(IsMulticolour(window.model().bank().attributeOf(sprite))) << sprite;
    EXPECT_TRUE(IsMulticolour(window.model().bank().attributeOf(4)));
    // Each pick one step back in the view's undo: the mode, then the colour.
    QTest::keyClick(canvasOf(*view), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(colours(), (std::vector<int>{7, 7, 7, 7}));
    EXPECT_EQ(multicolour->checkState(), Qt::Checked);
    QTest::keyClick(canvasOf(*view), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(colours(), (std::vector<int>{0, 1, 2, 3}));

    editBank(window, [](SpriteBank& bank) { bank.attributeOf(2) = WithoutMulticolour(2); });
    EXPECT_EQ(multicolour->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(multicolour->text(), "Multi-colour mixed");
    click(multicolour); // from mixed: all multi-colour
    EXPECT_EQ(multicolour->checkState(), Qt::Checked);
    EXPECT_EQ(multicolour->text(), "Multi-colour");
    for (int sprite = 0; sprite < 4; ++sprite)
        EXPECT_TRUE(IsMulticolour(window.model().bank().attributeOf(sprite))) << sprite;

    // A shared colour from the view: the pen chosen, then its colour.
    click(pen("multicolour1Pen"));
    EXPECT_TRUE(pen("multicolour1Pen")->isChecked());
    EXPECT_FALSE(pen("lowerSpritePen")->isChecked());
    click(named<QToolButton>(*view, "blockColour9"));
    EXPECT_EQ(window.model().penColours().multicolour1(), 9);
    EXPECT_EQ(colours(), (std::vector<int>{0, 1, 2, 3}));
    expectInStep(*view);
}

// A 3-frame animation of a 2 x 1 block (frames at sprites 0, 2 and 4) played at 50 Hz on the
// animator's clock, looping and ping-pong, the main window following each frame's first sprite;
// stopped, the frame keys step it and a stroke edits the frame shown.
TEST_F(VicViewDrawingTest, ACharacterPlaysAndStepsFrameByFrame) {
    VicView* view = openView(Hires, 2, 1);
    auto* first = named<QSpinBox>(*view, "firstFrameBox");
    auto* last = named<QSpinBox>(*view, "lastFrameBox");
    first->setValue(0);
    last->setValue(5); // inside the third frame: it plays to its start
    named<QComboBox>(*view, "frameRateBox")->setCurrentIndex(0);
    auto* timer = named<QTimer>(*view, "playTimer");

    std::vector<int> shownStarts;
    QObject::connect(&window.redraws(), &RedrawOwner::redrawn, [&](Changes changes) {
        if (changes.has(Change::ShownSprite))
            shownStarts.push_back(window.model().currentSprite());
    });
    const auto playFor = [&](std::size_t frames) {
        shownStarts.clear();
        click(named<QToolButton>(*view, "playButton"));
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 20);
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
        EXPECT_FALSE(named<QToolButton>(*view, "playButton")->isEnabled());
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownStarts.size() >= frames; }, 5000));
        click(named<QToolButton>(*view, "stopButton"));
        EXPECT_FALSE(timer->isActive());
        shownStarts.resize(frames);
        return shownStarts;
    };
    EXPECT_EQ(playFor(6), (std::vector<int>{2, 4, 0, 2, 4, 0}));
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar1")->value(), window.model().currentSprite());
    expectInStep(*view);
    click(named<QCheckBox>(*view, "pingPongBox"));
    showSprite(0);
    EXPECT_EQ(playFor(8), (std::vector<int>{2, 4, 4, 2, 0, 0, 2, 4}));

    // Stopped: the frame keys, the frame shown drawn in.
    showSprite(2);
    view->activateWindow();
    const struct {
        Qt::Key key;
        int start;
    } keys[] = {{Qt::Key_PageDown, 4}, {Qt::Key_PageDown, 6}, {Qt::Key_PageUp, 4},
                {Qt::Key_Home, 0},     {Qt::Key_PageUp, 0},   {Qt::Key_End, 4}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.start);
        QTest::keyClick(canvasOf(*view), k.key);
        EXPECT_EQ(window.model().currentSprite(), k.start);
    }
    click(canvasOf(*view), Qt::LeftButton, at(*view, 30, 2));
    EXPECT_EQ(hiresPixel(5, 2, 6), 1); // the second sprite of the frame at 4
    expectInStep(*view);
}

// The onion skin shows the frame before over the frame's own pixels too (a tint), and with "Next
// frame too" the frame after; it is shown only, never drawn into.
TEST_F(VicViewDrawingTest, TheOnionSkinTintsTheFrameWhereTheFramesBesideDiffer) {
    VicView* view = openView(Hires, 1, 1); // sprite n has colour n
    editBank(window, [](SpriteBank& bank) {
        PaintPixel(bank.SpriteRecordAt(0), 0, 0, PenSpriteColour, false, false); // before
        PaintPixel(bank.SpriteRecordAt(1), 0, 0, PenSpriteColour, false, false); // the frame
        PaintPixel(bank.SpriteRecordAt(2), 0, 1, PenSpriteColour, false, false); // after
    });
    showSprite(1);
    const QPoint own = at(*view, 0, 0), after = at(*view, 1, 0);
    EXPECT_EQ(painted(canvasOf(*view)).pixelColor(own), paletteColour(1));
    click(named<QCheckBox>(*view, "onionSkinBox"));
    const QColor tinted = painted(canvasOf(*view)).pixelColor(own);
    EXPECT_NE(tinted, paletteColour(1)); // the frame before's colour 0 over it
    EXPECT_EQ(painted(canvasOf(*view)).pixelColor(after), paletteColour(6)); // not yet
    click(named<QCheckBox>(*view, "onionNextBox"));
    EXPECT_NE(painted(canvasOf(*view)).pixelColor(after), paletteColour(6));
    EXPECT_EQ(painted(canvasOf(*view)),
              drawVicView(window.model().bank(), 1, window.model().penColours(), view->settings(),
                          true, true));
    EXPECT_EQ(openUserSettings()->value("VicView/onionNext").toBool(), true);
    const SpriteBank before = window.model().bank();
    click(named<QToolButton>(*view, "fillTool"));
    click(canvasOf(*view), Qt::LeftButton, at(*view, 5, 5));
    EXPECT_EQ(hiresPixel(1, 0, 1), 1); // the fill took the background there, as shown
    EXPECT_EQ(window.model().bank().SpriteRecordAt(0)[0], before.SpriteRecordAt(0)[0]);
    EXPECT_EQ(window.model().bank().SpriteRecordAt(2)[0], before.SpriteRecordAt(2)[0]);
}

// With overlay, the pen strip's colour picks the sprite: the upper colour the hi-res sprite, a
// lower colour the multicolour sprite beneath (clearing the upper pixels there), the background
// both.
TEST_F(VicViewDrawingTest, OverlayPensPickTheLayer) {
    VicView* view = openView(Hires, 1, 1);
    editBank(window, [](SpriteBank& bank) {
        bank.attributeOf(0) = WithMulticolour(3); // cyan below
        bank.attributeOf(1) = 7;                  // yellow above
        for (int column = 0; column < SpriteColumns; ++column)
            PaintPixel(bank.SpriteRecordAt(1), 0, column, PenSpriteColour, false, false);
    });
    click(named<QCheckBox>(*view, "overlayBox"));
    ASSERT_TRUE(named<QWidget>(*view, "overlayPens")->isVisible());
    const struct {
        const char* pen;
        int column;
        int lowerCode; // the pair under the column afterwards
        int upperLeft; // the upper sprite's two pixels of that pair
        int upperRight;
        int shownColour;
    } steps[] = {
        {"lowerSpritePen", 4, PenSpriteColour, 0, 0, 3},
        {"multicolour1Pen", 6, PenMulticolour1, 0, 0, 1},
        {"upperSpritePen", 4, PenSpriteColour, 1, 0, 7},
        {"backgroundPen", 4, PenTransparent, 0, 0, 6},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pen);
        click(named<QToolButton>(*view, step.pen));
        click(canvasOf(*view), Qt::LeftButton, at(*view, step.column, 0));
        EXPECT_EQ(pair(0, 0, step.column / 2), step.lowerCode);
        EXPECT_EQ(hiresPixel(1, 0, step.column & ~1), step.upperLeft);
        EXPECT_EQ(hiresPixel(1, 0, (step.column & ~1) + 1), step.upperRight);
        EXPECT_EQ(painted(canvasOf(*view)).pixelColor(at(*view, step.column, 0)),
                  paletteColour(step.shownColour));
        expectInStep(*view);
    }
    EXPECT_EQ(hiresPixel(1, 0, 10), 1); // untouched elsewhere
}

// The tools by their keys: a line and a rectangle show while the button is held and are written
// on release; the fill spreads over the colour shown, across sprites.
TEST_F(VicViewDrawingTest, ToolsByTheirKeysPreviewShapesAndWriteOnRelease) {
    VicView* view = openView(Hires, 2, 1);
    const SpriteBank empty = window.model().bank();
    QTest::keyClick(canvasOf(*view), Qt::Key_L);
    EXPECT_TRUE(named<QToolButton>(*view, "lineTool")->isChecked());
    press(canvasOf(*view), Qt::LeftButton, at(*view, 10, 3));
    drag(canvasOf(*view), at(*view, 40, 3), Qt::LeftButton);
    EXPECT_EQ(window.model().bank().bytes, empty.bytes); // only a preview so far
    EXPECT_EQ(painted(canvasOf(*view)).pixelColor(at(*view, 30, 3)), paletteColour(1));
    drag(canvasOf(*view), at(*view, 30, 8), Qt::LeftButton);
    release(canvasOf(*view), Qt::LeftButton, at(*view, 30, 8));
    EXPECT_EQ(hiresPixel(0, 3, 10), 1);
    EXPECT_EQ(hiresPixel(1, 8, 6), 1);
    EXPECT_EQ(hiresPixel(1, 3, 16), 0); // the first preview's end is gone
    expectInStep(*view);

    QTest::keyClick(canvasOf(*view), Qt::Key_B);
    EXPECT_TRUE(named<QToolButton>(*view, "filledRectangleTool")->isChecked());
    press(canvasOf(*view), Qt::LeftButton, at(*view, 22, 12));
    drag(canvasOf(*view), at(*view, 25, 14), Qt::LeftButton);
    release(canvasOf(*view), Qt::LeftButton, at(*view, 25, 14));
    EXPECT_EQ(hiresPixel(0, 13, 23), 1);
    EXPECT_EQ(hiresPixel(1, 13, 0), 1);

    QTest::keyClick(canvasOf(*view), Qt::Key_F);
    EXPECT_TRUE(named<QToolButton>(*view, "fillTool")->isChecked());
    QTest::keyClick(canvasOf(*view), Qt::Key_D);
    EXPECT_TRUE(named<QToolButton>(*view, "freehandTool")->isChecked());
    click(named<QToolButton>(*view, "fillTool"));
    EXPECT_TRUE(named<QToolButton>(*view, "fillTool")->isChecked());
    click(canvasOf(*view), Qt::LeftButton, at(*view, 0, 20));
    // Everything that showed the background is set: the whole block.
    for (int sprite = 0; sprite < 2; ++sprite)
        for (int row = 0; row < SpriteRows; ++row)
            for (int column = 0; column < SpriteColumns; ++column)
                ASSERT_EQ(hiresPixel(sprite, row, column), 1);
    // One Ctrl+Z takes the whole fill back.
    QTest::keyClick(canvasOf(*view), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(hiresPixel(0, 0, 0), 0);
    EXPECT_EQ(hiresPixel(0, 13, 23), 1);
}

TEST_F(VicViewDrawingTest, BlockMovesNeedOneModeAndSayWhyNot) {
    VicView* view = openView(Hires, 2, 1);
    editBank(window, [](SpriteBank& bank) {
        bank.attributeOf(1) = Multicolour;
        PaintPixel(bank.SpriteRecordAt(0), 0, 23, PenSpriteColour, false, false);
    });
    auto* right = named<QToolButton>(*view, "shiftRightButton");
    EXPECT_FALSE(right->isEnabled());
    EXPECT_EQ(right->toolTip(), "Every sprite of the block must be in the same mode to move it");
    editBank(window, [](SpriteBank& bank) { bank.attributeOf(1) = Hires; });
    EXPECT_TRUE(right->isEnabled());
    click(right);
    EXPECT_EQ(hiresPixel(0, 0, 23), 0);
    EXPECT_EQ(hiresPixel(1, 0, 0), 1);
    click(named<QToolButton>(*view, "flipLeftRightButton"));
    EXPECT_EQ(hiresPixel(0, 0, 23), 1);
    expectInStep(*view);
    // A block that runs past sprite 255 is not moved either.
    showSprite(255);
    EXPECT_FALSE(right->isEnabled());
    EXPECT_EQ(right->toolTip(), "The block runs past sprite 255");
}

TEST_F(VicViewDrawingTest, TheStatusLineNamesSpritePixelAndColour) {
    // The pointer goes to whichever window is under it: the main window out of the view's way.
    window.move(window.screen()->availableGeometry().topLeft());
    VicView* view = openView(Multicolour, 2, 1);
    editBank(window, [](SpriteBank& bank) {
        PaintPixel(bank.SpriteRecordAt(1), 3, 2, PenMulticolour1, false, true);
    });
    hover(canvasOf(*view), at(*view, 27, 3));
    EXPECT_EQ(named<VicViewStatusLine>(*view, "statusLine")->text(),
              "Sprite 1  pixel 1,3  colour 1");
    hover(canvasOf(*view), at(*view, 5, 20));
    EXPECT_EQ(named<VicViewStatusLine>(*view, "statusLine")->text(),
              "Sprite 0  pixel 2,20  colour 6");
}

// "Fit" takes the largest whole zoom at which the block fits the window, and follows a resize.
TEST_F(VicViewDrawingTest, FitFollowsTheWindowSize) {
    VicView* view = openView(Hires, 2, 1);
    QTest::keyClick(named<QSpinBox>(*view, "zoomBox"), Qt::Key_Down);
    QTest::keyClick(named<QSpinBox>(*view, "zoomBox"), Qt::Key_Down);
    EXPECT_EQ(named<QSpinBox>(*view, "zoomBox")->text(), "Fit");
    EXPECT_EQ(named<QSpinBox>(*view, "zoomBox")->value(), 0);
    const QRect room = view->screen()->availableGeometry();
    std::vector<int> zooms;
    // Sizes from the least the window's controls leave room for.
    const QSize least = view->minimumSizeHint();
    for (const QSize size : {least + QSize(100, 60), least + QSize(300, 260), least}) {
        SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height());
        view->resize(size.boundedTo(room.size()));
        QCoreApplication::processEvents();
        const QSize space = named<QScrollArea>(*view, "canvasArea")->maximumViewportSize();
        BlockSettings larger = view->settings();
        larger.zoom += 1;
        EXPECT_LE(canvasOf(*view)->width(), space.width());
        EXPECT_LE(canvasOf(*view)->height(), space.height());
        if (view->settings().zoom < BlockSettings::MaxZoom) {
            const QSize next = vicViewPictureSize(larger);
            EXPECT_TRUE(next.width() > space.width() || next.height() > space.height());
        }
        EXPECT_EQ(canvasOf(*view)->size(), vicViewPictureSize(view->settings()));
        expectInStep(*view);
        zooms.push_back(view->settings().zoom);
    }
    EXPECT_GT(zooms[1], zooms[0]);
    EXPECT_LT(zooms[2], zooms[0]);
    EXPECT_EQ(openUserSettings()->value("VicView/zoomFit").toBool(), true);
}

// Beyond the window the canvas scrolls: a 4 x 4 block at zoom 32 in a small window has both
// scroll bars, and moving them moves the canvas under the window's place for it.
TEST_F(VicViewDrawingTest, ALargeCanvasScrollsInASmallWindow) {
    VicView* view = openView(Hires, 4, 4);
    editBank(window, [](SpriteBank& bank) { // a pixel to find far inside the block
        PaintPixel(bank.SpriteRecordAt(15), 20, 20, PenSpriteColour, false, false);
    });
    named<QSpinBox>(*view, "zoomBox")->setValue(BlockSettings::MaxZoom);
    view->resize(400, 300);
    settle();
    auto* area = named<QScrollArea>(*view, "canvasArea");
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    ASSERT_EQ(view->settings().zoom, BlockSettings::MaxZoom);
    EXPECT_EQ(canvasOf(*view)->size(), vicViewPictureSize(view->settings()));
    EXPECT_TRUE(across->isVisible());
    EXPECT_TRUE(down->isVisible());
    EXPECT_EQ(across->maximum(), canvasOf(*view)->width() - area->viewport()->width());
    EXPECT_EQ(down->maximum(), canvasOf(*view)->height() - area->viewport()->height());
    // To the far corner, as a user drags the bars there.
    across->triggerAction(QAbstractSlider::SliderToMaximum);
    down->triggerAction(QAbstractSlider::SliderToMaximum);
    settle();
    EXPECT_EQ(canvasOf(*view)->mapTo(area->viewport(), QPoint(0, 0)),
              QPoint(-across->maximum(), -down->maximum()));
    // The last sprite's pixel is in the window now, where the picture has it.
    const QPoint pixel = at(*view, 3 * 24 + 20, 3 * 21 + 20);
    const QPoint inWindow = canvasOf(*view)->mapTo(area->viewport(), pixel);
    ASSERT_TRUE(area->viewport()->rect().contains(inWindow));
    EXPECT_EQ(shown(area->viewport()).pixelColor(inWindow), paletteColour(15));
    across->triggerAction(QAbstractSlider::SliderPageStepSub);
    settle();
    EXPECT_EQ(canvasOf(*view)->mapTo(area->viewport(), QPoint(0, 0)).x(),
              -across->maximum() + across->pageStep());
}

// Ctrl and the wheel zoom a step a notch about the pointer: the block pixel under it stays
// under it while the canvas scrolls in the window, which keeps its size; the plain wheel scrolls.
TEST_F(VicViewDrawingTest, CtrlWheelZoomsAboutThePointer) {
    VicView* view = openView(Hires, 2, 2);
    auto* area = named<QScrollArea>(*view, "canvasArea");
    const QSize windowSize = view->size();
    const auto wheel = [&](QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(at), QPointF(canvasOf(*view)->mapToGlobal(at)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(canvasOf(*view), &event);
    };
    // Where the canvas is larger than the scrolled place, the pixel under the pointer stays;
    // where it is not, there is nothing to scroll.
    QPoint at = this->at(*view, 30, 25);
    const QPoint inView = canvasOf(*view)->mapTo(area->viewport(), at);
    for (const int zoom : {3, 4, 8, 12, 16}) {
        SCOPED_TRACE(zoom);
        const BlockPixel before = *blockPixelAt(view->settings(), at.x(), at.y());
        wheel(at, zoom - view->settings().zoom, Qt::ControlModifier);
        EXPECT_EQ(view->settings().zoom, zoom);
        EXPECT_EQ(named<QSpinBox>(*view, "zoomBox")->value(), zoom);
        EXPECT_EQ(view->size(), windowSize);
        at = canvasOf(*view)->mapFrom(area->viewport(), inView);
        const std::optional<BlockPixel> under = blockPixelAt(view->settings(), at.x(), at.y());
        ASSERT_TRUE(under.has_value());
        const QSize room = area->viewport()->size();
        if (canvasOf(*view)->width() > room.width()) {
            EXPECT_EQ(under->x, before.x);
        }
        if (canvasOf(*view)->height() > room.height()) {
            EXPECT_EQ(under->y, before.y);
        }
    }
    EXPECT_GT(canvasOf(*view)->width(), area->viewport()->width()); // both held at the end
    EXPECT_GT(canvasOf(*view)->height(), area->viewport()->height());
    expectInStep(*view);
    const int scrolled = area->verticalScrollBar()->value();
    wheel(at, 1, Qt::NoModifier);
    EXPECT_EQ(view->settings().zoom, 16);
    EXPECT_LT(area->verticalScrollBar()->value(), scrolled);
    wheel(at, -20, Qt::ControlModifier);
    EXPECT_EQ(view->settings().zoom, 1);
}

// The pixel grid is drawn over the picture, never into it, from zoom 4 on; it is remembered.
TEST_F(VicViewDrawingTest, ThePixelGridLiesOverThePictureFromZoom4) {
    VicView* view = openView(Hires, 2, 1);
    auto* gridBox = named<QCheckBox>(*view, "pixelGridBox");
    click(gridBox);
    EXPECT_EQ(painted(canvasOf(*view)), view->picture()); // zoom 2: no room for lines
    named<QSpinBox>(*view, "zoomBox")->setValue(4);
    const QImage withGrid = painted(canvasOf(*view));
    EXPECT_NE(withGrid, view->picture());
    EXPECT_EQ(view->picture(), // the picture itself has no grid
              drawVicView(window.model().bank(), 0, window.model().penColours(), view->settings()));
    // A line on the first picture column of each pixel, none inside a pixel.
    const QColor background = view->picture().pixelColor(6, 6);
    EXPECT_NE(withGrid.pixelColor(4, 6), background);
    EXPECT_EQ(withGrid.pixelColor(5, 6), background);
    EXPECT_NE(withGrid.pixelColor(6, 4), background);
    EXPECT_EQ(openUserSettings()->value("VicView/pixelGrid").toBool(), true);
    click(gridBox);
    EXPECT_EQ(painted(canvasOf(*view)), view->picture());
}

// The seams between the block's sprites are always on the screen, one thin line on the first
// picture column (row) of each sprite but the first; every other pixel is the picture's, and the
// picture the exports read has no seam.
TEST_F(VicViewDrawingTest, TheSpriteSeamsAreMarkedOnTheScreenOnly) {
    const struct {
        const char* name;
        int across, down, zoom;
        bool expandX, palAspect;
    } cases[] = {
        {"one sprite: no seam", 1, 1, 2, false, false},
        {"2 x 2 at zoom 2", 2, 2, 2, false, false},
        {"3 x 1 expanded, PAL pixels, zoom 3", 3, 1, 3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VicView* view = openView(Hires, 1, 1);
        named<QSpinBox>(*view, "acrossBox")->setValue(c.across);
        named<QSpinBox>(*view, "downBox")->setValue(c.down);
        named<QSpinBox>(*view, "zoomBox")->setValue(c.zoom);
        named<QCheckBox>(*view, "expandXBox")->setChecked(c.expandX);
        named<QCheckBox>(*view, "palAspectBox")->setChecked(c.palAspect);
        const BlockSettings settings = view->settings();
        ASSERT_EQ(settings.zoom, c.zoom);
        const QImage picture = view->picture();
        EXPECT_EQ(picture, drawVicView(window.model().bank(), window.model().currentSprite(),
                                       window.model().penColours(), settings));
        const QImage screen = shown(canvasOf(*view));
        ASSERT_EQ(screen.size(), picture.size());
        std::vector<bool> seamColumn(std::size_t(picture.width())),
            seamRow(std::size_t(picture.height()));
        for (int k = 1; k < c.across; ++k)
            seamColumn[std::size_t(blockColumnStart(settings, k * (c.expandX ? 48 : 24)))] = true;
        for (int k = 1; k < c.down; ++k)
            seamRow[std::size_t(k * 21 * blockLineHeight(settings))] = true;
        int marked = 0, changedElsewhere = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool same = screen.pixel(x, y) == picture.pixel(x, y);
                if (seamColumn[std::size_t(x)] || seamRow[std::size_t(y)])
                    marked += same ? 0 : 1;
                else
                    changedElsewhere += same ? 0 : 1;
            }
        const int seamPixels = (c.across - 1) * picture.height() + (c.down - 1) * picture.width() -
                               (c.across - 1) * (c.down - 1);
        EXPECT_EQ(marked, seamPixels);
        EXPECT_EQ(changedElsewhere, 0);
        view->close();
        settle();
    }
}

// The largest block at the largest zoom opens no larger than the screen's room, and a place
// that no screen shows any more is brought onto one.
TEST_F(VicViewDrawingTest, TheWindowStaysOnTheScreen) {
    QRect room;
    {
        VicView* view = openView(Hires, 4, 4);
        for (QCheckBox* box :
             {named<QCheckBox>(*view, "expandXBox"), named<QCheckBox>(*view, "expandYBox")})
            click(box);
        named<QSpinBox>(*view, "zoomBox")->setFocus();
        for (int k = 0; k < 3; ++k) // ten zoom steps each
            QTest::keyClick(named<QSpinBox>(*view, "zoomBox"), Qt::Key_PageUp);
        EXPECT_EQ(view->settings().zoom, BlockSettings::MaxZoom);
        room = view->screen()->availableGeometry();
        EXPECT_TRUE(room.contains(view->frameGeometry()))
            << text(view->frameGeometry()) << " in " << text(room);
        view->close();
    }
    // Opened again from a place kept off every screen, past an edge, or with the title bar
    // above the top: the whole frame, title bar included, lies inside the screen's room.
    const struct {
        const char* name;
        QPoint place;
    } places[] = {
        {"off every screen", room.bottomRight() + QPoint(5000, 5000)},
        {"past the right and bottom edges", room.bottomRight() - QPoint(40, 30)},
        {"above the top", QPoint(room.left() + 10, room.top() - 1)},
        {"left of the left edge", QPoint(room.left() - 60, room.top() + 20)},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        {
            MainWindow first{QStringList{}};
            first.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
            named<QAction>(first, "vicViewItem")->trigger();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(first.vicView()));
            first.vicView()->move(p.place);
            first.vicView()->close();
        }
        MainWindow second{QStringList{}};
        second.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
        named<QAction>(second, "vicViewItem")->trigger();
        VicView* view = second.vicView();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        EXPECT_TRUE(room.contains(view->frameGeometry()))
            << text(view->frameGeometry()) << " in " << text(room);
        EXPECT_GT(view->frameGeometry().height(), view->height()); // the frame is counted
        view->close();
    }
}

TEST_F(VicViewDrawingTest, OnionSkinShowsThePreviousBlockAndIsNeverDrawnInto) {
    VicView* view = openView(Hires, 1, 1);
    editBank(window, [](SpriteBank& bank) {
        PaintPixel(bank.SpriteRecordAt(0), 0, 0, PenSpriteColour, false, false);
    });
    showSprite(1);
    const QImage plain = painted(canvasOf(*view));
    click(named<QCheckBox>(*view, "onionSkinBox"));
    const QImage onion = painted(canvasOf(*view));
    EXPECT_NE(onion, plain);
    expectInStep(*view);
    click(canvasOf(*view), Qt::LeftButton, at(*view, 5, 5));
    EXPECT_EQ(hiresPixel(1, 5, 5), 1);
    EXPECT_EQ(window.model().bank().SpriteRecordAt(0)[15], 0); // sprite 0 row 5 untouched
    EXPECT_EQ(openUserSettings()->value("VicView/onionSkin").toBool(), true);
}

} // namespace

namespace {

// Changes that come faster than the display are gathered: the first is painted at once, the
// rest together when the next frame is due, so the screen ends up showing the last one.
TEST_F(VicViewDrawingTest, QuickChangesArePaintedTogetherAtTheNextFrame) {
    VicView* view = openView(Hires, 1, 1);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::qWait(40); // no frame due
    PaintCounter paints(canvasOf(*view));
    auto* editor = named<PictureBox>(window, "Image1");
    // Moves delivered one after another, with no turn of the event loop between them.
    press(editor, Qt::LeftButton, editorCell(0, 0));
    EXPECT_EQ(paints.count(), 1);
    drag(editor, editorCell(1, 1), Qt::LeftButton);
    drag(editor, editorCell(2, 2), Qt::LeftButton);
    EXPECT_EQ(paints.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count() == 2; }, 1000));
    QTest::qWait(40);
    EXPECT_EQ(paints.count(), 2); // the gathered changes, once
    release(editor, Qt::LeftButton, editorCell(2, 2));
    expectInStep(*view);
}

} // namespace

TEST_F(VicViewDrawingTest, ASelectionMovesAcrossTheSeamAndCutsAndPastes) {
    VicView* view = openView(Hires, 2, 1);
    editBank(window, [](SpriteBank& bank) {
        PaintPixel(bank.SpriteRecordAt(0), 3, 22, PenSpriteColour, false, false);
    });
    QWidget* canvas = canvasOf(*view);
    QTest::keyClick(canvas, Qt::Key_S);
    ASSERT_TRUE(named<QToolButton>(*view, "selectTool")->isChecked());
    press(canvas, Qt::LeftButton, at(*view, 20, 2));
    drag(canvas, at(*view, 23, 4), Qt::LeftButton);
    release(canvas, Qt::LeftButton, at(*view, 23, 4));
    EXPECT_EQ(hiresPixel(0, 3, 22), 1); // drawing it wrote nothing
    EXPECT_EQ(window.model().blockHistory().undoCount(), 0);
    // The outline lies over the selection's pixels, a layer of its own, not in the picture.
    const int zoom = view->settings().zoom;
    EXPECT_EQ(named<QWidget>(*view, "selectionOutline")->geometry(),
              QRect(20 * zoom, 2 * zoom, 4 * zoom, 3 * zoom));
    EXPECT_TRUE(named<QWidget>(*view, "selectionOutline")->isVisible());
    expectInStep(*view);

    // A drag inside it carries the pixel over the seam into sprite 1.
    const int steps = window.model().blockHistory().undoCount();
    press(canvas, Qt::LeftButton, at(*view, 21, 3));
    drag(canvas, at(*view, 23, 3), Qt::LeftButton);
    drag(canvas, at(*view, 25, 3), Qt::LeftButton);
    release(canvas, Qt::LeftButton, at(*view, 25, 3));
    EXPECT_EQ(hiresPixel(0, 3, 22), 0);
    EXPECT_EQ(hiresPixel(1, 3, 2), 1);
    EXPECT_EQ(window.model().blockHistory().undoCount(), steps + 1);
    // An arrow key moves it one pixel more.
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(hiresPixel(1, 3, 2), 0);
    EXPECT_EQ(hiresPixel(1, 3, 3), 1);
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(hiresPixel(0, 3, 22), 1);
    EXPECT_EQ(hiresPixel(1, 3, 2), 0);
    expectInStep(*view);

    // Cut, then paste at a new selection's corner.
    press(canvas, Qt::LeftButton, at(*view, 18, 1));
    drag(canvas, at(*view, 23, 4), Qt::LeftButton);
    release(canvas, Qt::LeftButton, at(*view, 23, 4));
    QTest::keyClick(canvas, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(hiresPixel(0, 3, 22), 0);
    // The desktop has it as a picture in the colours shown: the set pixel unlike the rest.
    const QImage put = QGuiApplication::clipboard()->image();
    ASSERT_EQ(put.size(), QSize(6, 4));
    EXPECT_NE(put.pixelColor(4, 2), put.pixelColor(0, 0));
    EXPECT_EQ(put.pixelColor(3, 2), put.pixelColor(0, 0));
    click(canvas, Qt::LeftButton, at(*view, 30, 10));
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(hiresPixel(1, 12, 10), 1); // (30 + 4, 10 + 2)
    // Flipped left to right in its six columns: column 4 of 6 goes to 1.
    QTest::keyClick(canvas, Qt::Key_H);
    EXPECT_EQ(hiresPixel(1, 12, 10), 0);
    EXPECT_EQ(hiresPixel(1, 12, 7), 1);
    expectInStep(*view);
}
