// The Browser page on the real main window: which sprite each of the 25 cells shows at a scroll
// position, the seams between them, the number on the current sprite's thumbnail, the hit test
// under a pointer moved by the window system, and selecting by click and double click.
#include "browser_page.h"
#include "pictures/sprite_pictures.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include <optional>
#include <vector>

using namespace vellumite;
using namespace vellumite::ui;
using namespace vellumite::ui::testing;

namespace {

constexpr int Black = 0, White = 1, Green = 5, Blue = 6;
constexpr int CellPitchX = vellumite::ui::pictures::BrowserCellPitchX;
constexpr int CellPitchY = vellumite::ui::pictures::BrowserCellPitchY;

class BrowserTest : public WindowTest {
protected:
    // Every sprite hi-res green on the blue background, with its own number written in binary
    // along the bottom row (bit 7 leftmost) and column 23 of that row always set: each thumbnail
    // tells which sprite it is, and none holds black or white.
    void numberEverySprite() {
        editBank(window, [](SpriteBank& bank) {
            for (int n = 0; n < SpriteCount; ++n) {
                RecordView record = bank.SpriteRecordAt(n);
                std::fill(record.begin(), record.end(), 0);
                record[60] = static_cast<std::uint8_t>(n);
                record[62] = 0x01;
                record[AttributeOffset] = Green;
            }
        });
    }

    // The sprite the thumbnail in view cell (row, column) shows, read back from its bottom row;
    // nothing when the cell does not hold a numbered sprite.
    static std::optional<int> spriteShownIn(const QImage& browser, int row, int column) {
        const int left = CellPitchX * column, bottomRow = CellPitchY * row + 40;
        const auto bit = [&](int c) -> std::optional<int> {
            const QColor colour = browser.pixelColor(left + 2 * c + 1, bottomRow + 1);
            if (colour == paletteColour(Green))
                return 1;
            if (colour == paletteColour(Blue))
                return 0;
            return std::nullopt;
        };
        if (bit(23) != 1)
            return std::nullopt;
        int n = 0;
        for (int c = 0; c < 8; ++c) {
            const auto b = bit(c);
            if (!b)
                return std::nullopt;
            n = 2 * n + *b;
        }
        return n;
    }

    // The widest extent of black and white in the top-left corner of a thumbnail (0 when none):
    // the current sprite's number, drawn black on white.
    static int numberWidthIn(const QImage& browser, int row, int column) {
        int width = 0;
        bool black = false, white = false;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 48; ++x) {
                const QColor colour =
                    browser.pixelColor(CellPitchX * column + x, CellPitchY * row + y);
                black = black || colour == paletteColour(Black);
                white = white || colour == paletteColour(White);
                if (colour == paletteColour(Black) || colour == paletteColour(White))
                    width = std::max(width, x + 1);
            }
        return black && white ? width : 0;
    }

    // The scroll bar moved to position by its keys and arrows, as a user moves it.
    static void scrollTo(QScrollBar* bar, int position) {
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Home);
        const QPoint increase = bar->orientation() == Qt::Vertical
                                    ? QPoint(bar->width() / 2, bar->height() - 6)
                                    : QPoint(bar->width() - 6, bar->height() / 2);
        for (int i = 0; i < position; ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, increase);
        ASSERT_EQ(bar->value(), position);
    }

    void scrollView(int vpos, int hpos) {
        scrollTo(named<QScrollBar>(window, "ScrollBar2"), vpos);
        scrollTo(named<QScrollBar>(window, "ScrollBar3"), hpos);
    }

    static QPoint cellCentre(int row, int column) {
        return {CellPitchX * column + 24, CellPitchY * row + 21};
    }

    // Sprite n current and marked among the thumbnails, wherever the browser is scrolled.
    void showCurrent(int n) { window.model().markSprite(n); }

    // The sprite under the pointer as the browser last saw it move.
    int hoveredSprite() const { return named<BrowserPage>(window, "TabSheet2")->hoveredSprite(); }

    // A stroke on the editor picture: one snapshot of the current sprite.
    void paintOnEditor(int row, int column) {
        const QPoint at = editorCell(row, column);
        press(named<PictureBox>(window, "Image1"), Qt::LeftButton, at);
        release(named<PictureBox>(window, "Image1"), Qt::LeftButton, at);
    }

    int snapshots() const { return window.model().undoStack().count(); }
};

// The page is made when it first shows, and then shows what changed before, with its keys.
TEST_F(BrowserTest, IsMadeOnItsFirstShowingInStepWithTheModel) {
    for (const char* part : {"Image2", "Label2", "ScrollBar2", "ScrollBar3"})
        EXPECT_EQ(window.findChild<QWidget*>(part), nullptr) << part;
    numberEverySprite();
    window.model().scrollBrowser(2, 5);
    showCurrent(37);
    const RedrawOwner::Counts before = window.redraws().counts();

    turnToPage(1);
    // Drawn by the owner once, as any showing of the page is.
    EXPECT_EQ(window.redraws().counts().browser - before.browser, 1u);
    for (const char* part : {"Image2", "Label2", "ScrollBar2", "ScrollBar3"})
        EXPECT_TRUE(named<QWidget>(window, part)->isVisible()) << part;
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar2")->value(), 2);
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar3")->value(), 5);
    const QImage browser = shown(named<PictureBox>(window, "Image2"));
    EXPECT_EQ(spriteShownIn(browser, 0, 0), 37);
    EXPECT_EQ(spriteShownIn(browser, 4, 4), 105);
    EXPECT_GT(numberWidthIn(browser, 0, 0), 0);
    EXPECT_EQ(numberWidthIn(browser, 1, 1), 0);

    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_EQ(window.model().currentSprite(), 38);
}

TEST_F(BrowserTest, CellsShowTheSpritesOfTheScrolledFiveByFiveWindow) {
    struct Case {
        int vpos, hpos, topLeft, bottomRight;
    };
    numberEverySprite();
    turnToPage(1);
    for (const Case c : {Case{0, 0, 0, 68}, Case{11, 11, 187, 255}, Case{2, 5, 37, 105},
                         Case{0, 11, 11, 79}, Case{11, 0, 176, 244}}) {
        SCOPED_TRACE(QString("%1/%2").arg(c.vpos).arg(c.hpos).toStdString());
        scrollView(c.vpos, c.hpos);
        const QImage browser = shown(named<PictureBox>(window, "Image2"));
        EXPECT_EQ(spriteShownIn(browser, 0, 0), c.topLeft);
        EXPECT_EQ(spriteShownIn(browser, 4, 4), c.bottomRight);
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 5; ++col)
                EXPECT_EQ(spriteShownIn(browser, r, col), (c.vpos + r) * 16 + c.hpos + col)
                    << "cell " << r << "," << col;
    }
}

TEST_F(BrowserTest, SeamsKeepTheButtonFaceAndThumbnailsReachTheEdges) {
    numberEverySprite();
    turnToPage(1);
    scrollView(3, 4);
    const QImage browser = shown(named<PictureBox>(window, "Image2"));
    const QColor face = window.palette().color(QPalette::Window);
    ASSERT_EQ(browser.size(), QSize(244, 214));
    for (int x : {48, 97, 146, 195})
        for (int y = 0; y < browser.height(); ++y)
            ASSERT_EQ(browser.pixelColor(x, y), face) << x << "," << y;
    for (int y : {42, 85, 128, 171})
        for (int x = 0; x < browser.width(); ++x)
            ASSERT_EQ(browser.pixelColor(x, y), face) << x << "," << y;
    // Beside each seam, and along the right and bottom edges, lies a thumbnail.
    for (int x : {47, 49, 96, 98, 145, 147, 194, 196, 243})
        EXPECT_NE(browser.pixelColor(x, 30), face) << "x " << x;
    for (int y : {41, 43, 84, 86, 127, 129, 170, 172, 213})
        EXPECT_NE(browser.pixelColor(30, y), face) << "y " << y;
}

TEST_F(BrowserTest, OnlyTheCurrentSpritesThumbnailCarriesItsNumber) {
    struct Case {
        int current, vpos, hpos;
        std::optional<QPoint> markedCell; // (column, row)
    };
    const Case cases[] = {
        {18, 0, 0, QPoint(2, 1)},    {7, 0, 3, QPoint(4, 0)},
        {7, 0, 0, std::nullopt}, // outside the window: nothing marked
        {255, 11, 11, QPoint(4, 4)}, {187, 11, 11, QPoint(0, 0)},
    };
    numberEverySprite();
    turnToPage(1);
    std::vector<int> widthByDigits(4, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        scrollView(c.vpos, c.hpos);
        showCurrent(c.current);
        const QImage browser = shown(named<PictureBox>(window, "Image2"));
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 5; ++col) {
                const bool marked = c.markedCell == QPoint(col, r);
                const int width = numberWidthIn(browser, r, col);
                EXPECT_EQ(width > 0, marked) << "cell " << r << "," << col;
                if (marked)
                    widthByDigits[QString::number(c.current).size()] = width;
                // The number leaves the rest of the thumbnail as it was.
                EXPECT_EQ(spriteShownIn(browser, r, col), (c.vpos + r) * 16 + c.hpos + col);
            }
    }
    // No leading zeros: "7" is narrower than "18", which is narrower than "255".
    EXPECT_LT(widthByDigits[1], widthByDigits[2]);
    EXPECT_LT(widthByDigits[2], widthByDigits[3]);
    EXPECT_GT(widthByDigits[1], 0);
}

TEST_F(BrowserTest, PointerMovesPickTheCellUnderThePointer) {
    struct Case {
        int vpos, hpos;
        QPoint at;
        int sprite;
    };
    const Case cases[] = {
        {0, 0, {60, 60}, 17},      {0, 0, {48, 10}, 0},   {0, 0, {49, 10}, 1},
        {0, 0, {243, 10}, 4},      {0, 0, {10, 42}, 0},   {0, 0, {10, 43}, 16},
        {0, 0, {10, 213}, 64},     {0, 0, {1, 1}, 0},     {0, 1, {200, 10}, 5},
        {2, 3, {48, 42}, 35},      {2, 3, {49, 43}, 52},  {2, 3, {243, 213}, 103},
        {11, 11, {243, 213}, 255}, {11, 11, {1, 1}, 187},
    };
    turnToPage(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1,%2 at %3/%4")
                         .arg(c.at.x())
                         .arg(c.at.y())
                         .arg(c.vpos)
                         .arg(c.hpos)
                         .toStdString());
        scrollView(c.vpos, c.hpos);
        hover(named<PictureBox>(window, "Image2"), c.at);
        EXPECT_EQ(hoveredSprite(), c.sprite);
        EXPECT_EQ(named<StatusPanel>(window, "StatusBar1")->simpleText(),
                  QString::asprintf("sprite number :%03d", c.sprite));
    }
}

TEST_F(BrowserTest, PointerOnColumnZeroOrRowZeroIsIgnored) {
    turnToPage(1);
    hover(named<PictureBox>(window, "Image2"), cellCentre(1, 1));
    ASSERT_EQ(hoveredSprite(), 17);
    for (const QPoint at : {QPoint(0, 100), QPoint(100, 0), QPoint(0, 0), QPoint(0, 213)}) {
        SCOPED_TRACE(QString("%1,%2").arg(at.x()).arg(at.y()).toStdString());
        hover(named<PictureBox>(window, "Image2"), at);
        EXPECT_EQ(hoveredSprite(), 17);
        EXPECT_EQ(named<StatusPanel>(window, "StatusBar1")->simpleText(), "sprite number :017");
    }
    // A click there selects the sprite of the last accepted move.
    click(named<PictureBox>(window, "Image2"), Qt::LeftButton, QPoint(0, 100));
    EXPECT_EQ(window.model().currentSprite(), 17);
}

TEST_F(BrowserTest, ClickBeforeAnyPointerMoveSelectsSpriteZero) {
    showCurrent(37);
    turnToPage(1);
    click(named<PictureBox>(window, "Image2"), Qt::LeftButton, cellCentre(3, 3));
    EXPECT_EQ(window.model().currentSprite(), 0);
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar1")->value(), 0);
    EXPECT_EQ(named<KeptLabel>(window, "Label1")->text(), "000 ");
}

TEST_F(BrowserTest, ClickAfterScrollingByKeyboardSelectsTheSpriteHoveredBefore) {
    numberEverySprite();
    turnToPage(1);
    hover(named<PictureBox>(window, "Image2"), cellCentre(1, 1)); // sprite 17
    named<QScrollBar>(window, "ScrollBar2")->setFocus();
    QTest::keyClick(named<QScrollBar>(window, "ScrollBar2"), Qt::Key_Down);
    QTest::keyClick(named<QScrollBar>(window, "ScrollBar2"), Qt::Key_Down);
    ASSERT_EQ(named<QScrollBar>(window, "ScrollBar2")->value(), 2);
    ASSERT_EQ(spriteShownIn(shown(named<PictureBox>(window, "Image2")), 1, 1), 49);
    EXPECT_EQ(named<StatusPanel>(window, "StatusBar1")->simpleText(), "sprite number :017");

    click(named<PictureBox>(window, "Image2"), Qt::LeftButton, cellCentre(1, 1));
    EXPECT_EQ(window.model().currentSprite(), 17);
    // Sprite 17 is no longer in view: no thumbnail carries a number.
    const QImage browser = shown(named<PictureBox>(window, "Image2"));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(numberWidthIn(browser, r, c), 0) << r << "," << c;
}

struct SelectCase {
    const char* name;
    bool doubleClick;
    int vpos, hpos, row, column;
    int sprite;
};

void PrintTo(const SelectCase& c, std::ostream* out) {
    *out << c.name;
}

class BrowserSelectTest : public BrowserTest, public ::testing::WithParamInterface<SelectCase> {};

// The sprite chosen is sprite 0 (the one being edited, with a snapshot to undo) or sprite 200,
// hi-res brown in the upper half, while a multicolour pen is selected.
TEST_P(BrowserSelectTest, SelectsTheSpriteAndBringsTheEditorInStep) {
    const SelectCase& c = GetParam();
    constexpr int Brown = 9;
    editBank(window, [](SpriteBank& bank) {
        bank.attributeOf(200) = Brown;
        bank.SpriteRecordAt(200)[0] = 0x80;
    });
    QTest::mouseClick(named<QRadioButton>(window, "RadioButton3"), Qt::LeftButton, {},
                      QPoint(6, 8));
    ASSERT_EQ(window.model().currentPen(), PenMulticolour1);
    paintOnEditor(5, 5);
    ASSERT_EQ(snapshots(), 1);
    const bool same = c.sprite == 0;

    turnToPage(1);
    scrollView(c.vpos, c.hpos);
    hover(named<PictureBox>(window, "Image2"), cellCentre(c.row, c.column));
    ASSERT_EQ(hoveredSprite(), c.sprite);
    click(named<PictureBox>(window, "Image2"), Qt::LeftButton, cellCentre(c.row, c.column));
    if (c.doubleClick) {
        QTest::mouseDClick(named<PictureBox>(window, "Image2"), Qt::LeftButton, {},
                           cellCentre(c.row, c.column));
        release(named<PictureBox>(window, "Image2"), Qt::LeftButton, cellCentre(c.row, c.column));
    }

    EXPECT_EQ(window.model().currentSprite(), c.sprite);
    EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
              c.doubleClick ? named<QWidget>(window, "TabSheet1")
                            : named<QWidget>(window, "TabSheet2"));
    EXPECT_EQ(snapshots(), same ? 1 : 0);
    EXPECT_EQ(named<ImageButton>(window, "Btn_Undo")->isEnabled(), same);
    EXPECT_EQ(named<KeptLabel>(window, "Label1")->text(), QString::asprintf("%03d ", c.sprite));
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar1")->value(), c.sprite & 127);
    EXPECT_EQ(named<QCheckBox>(window, "UpperSet")->isChecked(), c.sprite >= 128);
    EXPECT_EQ(window.model().upperHalf(), c.sprite >= 128 ? 1 : 0);
    EXPECT_EQ(named<QCheckBox>(window, "MCToggle")->isChecked(), same);
    EXPECT_EQ(named<ColourPanel>(window, "Panel2")->colour(), paletteColour(same ? 12 : Brown));
    EXPECT_EQ(named<QRadioButton>(window, "RadioButton3")
                  ->isVisibleTo(named<QWidget>(window, "TabSheet1")),
              same);
    EXPECT_EQ(window.model().currentPen(), same ? PenMulticolour1 : PenSpriteColour);
    // The editor picture shows the chosen sprite: sprite 200's one pixel at the top left.
    const QImage editor = shown(named<PictureBox>(window, "Image1"));
    EXPECT_EQ(editor.pixelColor(editorCell(0, 0)), paletteColour(same ? Blue : Brown));
    // The number moved to the chosen sprite's thumbnail.
    const QImage browser = shown(named<PictureBox>(window, "Image2"));
    EXPECT_GT(numberWidthIn(browser, c.row, c.column), 0);
    if (!same && c.vpos == 0 && c.hpos == 0) {
        EXPECT_EQ(numberWidthIn(browser, 0, 0), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Selections, BrowserSelectTest,
                         ::testing::Values(SelectCase{"ClickOther", false, 11, 8, 1, 0, 200},
                                           SelectCase{"DoubleClickOther", true, 11, 8, 1, 0, 200},
                                           SelectCase{"ClickSame", false, 0, 0, 0, 0, 0},
                                           SelectCase{"DoubleClickSame", true, 0, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrowserTest, TurningToTheBrowserAfterPaintingShowsThePaintedPixels) {
    turnToPage(1);
    const QPoint thumbnailPixel(2 * 20 + 1, 2 * 15 + 1); // sprite 0, row 15, column 20
    ASSERT_EQ(shown(named<PictureBox>(window, "Image2")).pixelColor(thumbnailPixel),
              paletteColour(Blue));
    turnToPage(0);
    paintOnEditor(15, 20);
    ASSERT_EQ(editorShows(15, 20), paletteColour(12));
    // Painting redraws the editor only; the browser catches up when its page is turned to.
    EXPECT_EQ(named<PictureBox>(window, "Image2")->canvas().pixelColor(thumbnailPixel),
              paletteColour(Blue));
    turnToPage(1);
    EXPECT_EQ(shown(named<PictureBox>(window, "Image2")).pixelColor(thumbnailPixel),
              paletteColour(12));
}

} // namespace
