// The main window as a user meets it: its start-up state and pictures, its widgets and menus, the
// open and save commands, the command line, quitting and the About box. Boxes and file choosers
// are answered by the script, except where a test answers the real Qt box on the screen.
#include "../files/file_test_support.h"
#include "About.h"
#include "Spritemain.h"
#include "scripted_dialogs.h"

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

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/resource.h>

using namespace vellumite;
using namespace vellumite::ui;
using vellumite::testing::Bytes;
using vellumite::testing::readBytes;
using vellumite::testing::writeBytes;
using vellumite::ui::testing::ScriptedDialogs;

namespace {

// The names stand for the palette entries that the default pens use, so the picture tests hold
// only while those defaults stay as they are. qRgb sets full alpha, which is why comparisons mask
// the alpha away first.
const QRgb Blue = qRgb(30, 0, 184); // colour 6, the default background
const QRgb GridColour = qRgb(64, 64, 64);
const QRgb Grey = qRgb(123, 123, 123); // colour 12, the default sprite colour
const QRgb Black = qRgb(0, 0, 0);      // colour 0, the default multicolour 2

// Turns a palette number into the colour a panel should report. The number must be a valid index
// into C64Palette; the tests pass numbers from 0 to 12.
QColor paletteColour(int colour) {
    const Rgb rgb = C64Palette[static_cast<std::size_t>(colour)];
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Gives a colour as #rrggbb for failure messages, so Blue reads #1e00b8. The alpha part is
// ignored, which lets callers pass values already masked with RGB_MASK.
std::string hex(QRgb colour) {
    return QColor(colour).name().toStdString();
}

// Where picture first differs from the expected colours, or "" when it matches everywhere.
std::string firstDifference(const QImage& picture, const std::function<QRgb(int, int)>& expected,
                            QSize size) {
    // The size is compared first, so the loops below never read outside the picture. Grabbed
    // pictures are measured in device pixels, so a display scale other than 1 would already show
    // up here.
    if (picture.size() != size)
        return "size " + std::to_string(picture.width()) + "x" + std::to_string(picture.height());
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Alpha is dropped on both sides, because a canvas and a grabbed widget may store it
            // differently while showing the same colour.
            const QRgb got = picture.pixel(x, y) & RGB_MASK;
            const QRgb want = expected(x, y) & RGB_MASK;
            if (got != want)
                return "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + hex(got) +
                       ", expected " + hex(want);
        }
    // An empty result means a match. Callers compare it with "" so that a mismatch prints its
    // first position, row by row from the top, instead of a bare false.
    return "";
}

// The blank editor picture: background with grid lines on the last column and row of each cell.
std::function<QRgb(int, int)> blankEditor(int cellWidth, bool grid) {
    // The captures are copies, since the returned function is used after this call has ended.
    return [=](int x, int y) {
        // Adding 1 puts the line on the last pixel of a cell: with cellWidth 16 the vertical lines
        // are x = 15, 31 and so on to 191, and the horizontal ones y = 7, 15 and so on to 167.
        if (grid && ((x + 1) % cellWidth == 0 || (y + 1) % 8 == 0))
            return GridColour;
        return Blue;
    };
}

// Waits, event by event, for a modal window to come up and hands it to act; it stops looking
// after a bounded number of turns of the event loop.
class ModalAnswerer {
public:
    // Create this before the call that opens the modal window, because that call does not return
    // until the window closes. The zero timer keeps firing inside the window's own event loop, and
    // that is where act gets to run.
    explicit ModalAnswerer(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        // The lambda holds this, so the object has to stay where it was made. The connection ends
        // with timer_, which is a member, so look() is not called on a destroyed answerer.
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(0);
    }
    // True once a modal window came up, whatever act then made of it. Tests assert this after the
    // blocking call, so a box that never appeared is reported.
    bool answered() const { return answered_; }

private:
    void look() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The timer stops before act runs, because a click inside act can process events and
            // would otherwise lead back into look() for the same window.
            timer_.stop();
            answered_ = true;
            act_(modal);
        } else if (++turns_ > 100000) {
            // Giving up leaves answered_ false, and the caller's assertion turns that into a
            // failure.
            timer_.stop();
        }
    }

    std::function<void(QWidget*)> act_;
    QTimer timer_;
    int turns_ = 0;
    bool answered_ = false;
};

// What a real message box showed.
struct SeenBox {
    QString text, title;
    // Starts as an icon the tests do not expect: they look for NoIcon, so a SeenBox that was never
    // filled cannot pass.
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
    QRect frame;
};

// Copies the values out while the box is still open, as the tests check them after it has closed.
// The order must match the fields of SeenBox; text and title are both strings, so swapping them
// would still compile.
SeenBox seen(QMessageBox* box) {
    return {box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
            box->frameGeometry()};
}

// Gives each test a scratch folder, scripted answers for boxes and choosers, and one window at a
// time. Tests build the window with start(), drive it through its widgets and actions, and read
// the results from the model, the folder and the dialogs object.
class MainWindowTest : public vellumite::testing::TempFolderTest {
protected:
    // Replaces the window of an earlier call, so a reference returned before is dead afterwards.
    // The new window is built before the old one is destroyed, and both exist for that moment.
    TForm1& start(const QStringList& arguments = {}) {
        window_ = std::make_unique<TForm1>(arguments);
        window_->show();
        // Waiting until the window is on the screen lets later clicks and grabs work on a laid-out
        // window. It is an EXPECT because ASSERT macros need a function that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }

    QString path(const std::string& name) const { return QString::fromStdString(at(name)); }

    // Makes sprite n current the way a user would: the Upper 128 box and the scroll bar.
    static void showSprite(TForm1& window, int n) {
        window.UpperSet->setChecked(n >= 128);
        // The bar holds the place within one half of the bank: sprite 200 checks the box and sets
        // the bar to 200 & 127 = 72. n must lie in 0-255.
        window.ScrollBar1->setValue(n & 127);
        // A failure here leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_EQ(window.model.currentSprite, n);
    }

    // Writes the background and the two multicolours straight into the model, past the widgets, so
    // the panels have to be recoloured by hand. The sprite colour is not among the shared colours
    // and stays as it is.
    static void setColours(TForm1& window, SharedColours colours) {
        setSharedColours(window.model.penColours, colours);
        window.recolourPanels();
    }

    // The editor picture three ways: the widget's surface, the widget as painted, and the same
    // rectangle of the painted window.
    static std::vector<std::pair<std::string, QImage>> editorPictures(TForm1& window) {
        // window.grab() takes window coordinates, so the picture's corner is mapped up from its
        // page. The Editor page must be the current one, or this rectangle shows the other page.
        const QRect onWindow(window.Image1->mapTo(&window, QPoint(0, 0)), window.Image1->size());
        return {{"canvas", window.Image1->canvas()},
                {"widget", window.Image1->grab().toImage()},
                {"window", window.grab(onWindow).toImage()}};
    }

    // Works as editorPictures does, for the small preview, and likewise needs the Editor page in
    // front.
    static std::vector<std::pair<std::string, QImage>> previewPictures(TForm1& window) {
        const QRect onWindow(window.Image3->mapTo(&window, QPoint(0, 0)), window.Image3->size());
        return {{"canvas", window.Image3->canvas()},
                {"widget", window.Image3->grab().toImage()},
                {"window", window.grab(onWindow).toImage()}};
    }

    static void expectEditor(TForm1& window, const std::function<QRgb(int, int)>& expected) {
        for (const auto& [how, picture] : editorPictures(window)) {
            // The trace names the failing view. If only "window" fails, the surface is right but
            // something else is drawn over it.
            SCOPED_TRACE(how);
            // 192 x 168 is a sprite of 24 x 21 pixels with each pixel drawn 8 x 8.
            EXPECT_EQ(firstDifference(picture, expected, QSize(192, 168)), "");
        }
    }

    static void expectPreview(TForm1& window, const std::function<QRgb(int, int)>& expected) {
        for (const auto& [how, picture] : previewPictures(window)) {
            SCOPED_TRACE(how);
            // 68 x 62 is 24 x 21 sprite pixels doubled to 48 x 42, plus a border of 10 on each
            // side.
            EXPECT_EQ(firstDifference(picture, expected, QSize(68, 62)), "");
        }
    }

    // Declared before window_, so it is destroyed after it: the window never outlives the object
    // that answers its boxes.
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> window_;
};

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
    // Start-up without arguments must not ask or report anything.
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
    // The sprite colour pen is chosen from the start, and the painting test counts on that, as it
    // clicks without choosing a pen.
    EXPECT_TRUE(window.RadioButton2->isChecked());
    // These are the defaults for background, sprite colour, multicolour 1 and multicolour 2, in
    // that order.
    EXPECT_EQ(window.Panel1->colour(), paletteColour(6));
    EXPECT_EQ(window.Panel2->colour(), paletteColour(12));
    EXPECT_EQ(window.Panel3->colour(), paletteColour(1));
    EXPECT_EQ(window.Panel4->colour(), paletteColour(0));
}

TEST_F(MainWindowTest, WindowHasAFixedClientAreaAndNoMaximiseBox) {
    TForm1& window = start();
    EXPECT_EQ(window.centralWidget(), window.ClientArea);
    EXPECT_EQ(window.ClientArea->size(), QSize(306, 342));
    // The client area begins right under the menu bar. The bar's height varies with style and
    // font, so it is measured and added to the fixed 342.
    EXPECT_EQ(window.ClientArea->y(), window.menuBar()->height());
    EXPECT_EQ(window.height(), 342 + window.menuBar()->height());
    EXPECT_EQ(window.width(), 306);
    // With both limits equal the user cannot drag the window to another size, and the missing
    // maximise button closes the other way to enlarge it.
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
    // Five fixed points check the picture without going through blankEditor, so an error in that
    // formula could not hide. Both neighbours of the first line are covered: x = 15 is grid, x =
    // 14 is background.
    EXPECT_EQ(canvas.pixel(15, 0) & RGB_MASK, GridColour & RGB_MASK);
    EXPECT_EQ(canvas.pixel(14, 0) & RGB_MASK, Blue & RGB_MASK);
    EXPECT_EQ(canvas.pixel(0, 7) & RGB_MASK, GridColour & RGB_MASK);
    EXPECT_EQ(canvas.pixel(191, 167) & RGB_MASK, GridColour & RGB_MASK);
    EXPECT_EQ(canvas.pixel(0, 0) & RGB_MASK, Blue & RGB_MASK);

    // No grid is expected here, although the grid box is checked at start.
    expectPreview(window, [](int, int) { return Blue; });
    EXPECT_EQ(window.Label1->text(), "000 ");
}

TEST_F(MainWindowTest, GridBoxRemovesAndRestoresTheLines) {
    TForm1& window = start();
    // A real mouse click goes through the same signals as a user's; calling setChecked could pass
    // even if the box ignored the mouse.
    QTest::mouseClick(window.GridToggle, Qt::LeftButton);
    ASSERT_FALSE(window.GridToggle->isChecked());
    expectEditor(window, blankEditor(16, false));

    // The second click must bring back exactly the first picture, so switching the grid leaves no
    // trace on the canvas.
    QTest::mouseClick(window.GridToggle, Qt::LeftButton);
    ASSERT_TRUE(window.GridToggle->isChecked());
    expectEditor(window, blankEditor(16, true));
}

TEST_F(MainWindowTest, HiresSpriteShowsTwentyFourVerticalLines) {
    TForm1& window = start();
    QTest::mouseClick(window.MCToggle, Qt::LeftButton);
    ASSERT_FALSE(window.MCToggle->isChecked());
    // The box works on the current sprite's attribute, so the model is checked before the picture
    // that depends on it.
    ASSERT_FALSE(IsMulticolour(window.model.bank.attributeOf(0)));
    // Without multicolour each sprite pixel has a cell of its own, 8 wide, so there are 192 / 8 =
    // 24 vertical lines where multicolour has 12.
    expectEditor(window, blankEditor(8, true));
    EXPECT_EQ(window.Image1->canvas().pixel(7, 0) & RGB_MASK, GridColour & RGB_MASK);
}

// Follows one click from the mouse to the record and on to both pictures. The point (40, 20) is
// column 5, row 2, and becomes pair 2. In the preview that pair starts at x = 10 + 4 * 2 = 18 and
// is 4 wide, while row 2 starts at y = 10 + 2 * 2 = 14 and is 2 high.
TEST_F(MainWindowTest, PaintedMulticolourPixelShowsInTheEditorAndThePreview) {
    TForm1& window = start();
    // Column 5 of row 2 lies in multicolour pair 2: hi-res columns 4 and 5, editor x 32-47.
    QTest::mousePress(window.Image1, Qt::LeftButton, {}, QPoint(40, 20));
    QTest::mouseRelease(window.Image1, Qt::LeftButton, {}, QPoint(40, 20));
    // The record is checked first, so a wrong picture after this point is a drawing error and not
    // a painting one.
    ASSERT_EQ(ReadMulticolourPixel(window.model.bank.SpriteRecordAt(0), 2, 2), PenSpriteColour);

    const auto grid = blankEditor(16, true);
    expectEditor(window, [&](int x, int y) {
        // The grid is tested before the paint because its lines stay visible over it: within the
        // painted cell, x = 47 and y = 23 remain grid-coloured.
        if (grid(x, y) == GridColour)
            return GridColour;
        return x >= 32 && x < 48 && y >= 16 && y < 24 ? Grey : Blue;
    });
    // Each sprite pixel is a 2 x 2 block of the preview, 10 pixels in from its edges.
    expectPreview(
        window, [](int x, int y) { return x >= 18 && x < 22 && y >= 14 && y < 16 ? Grey : Blue; });
}

// A fully set sprite makes the border of the preview visible: black fills x 10-57 and y 10-51, and
// the 10 pixels around it keep the background colour.
TEST_F(MainWindowTest, PreviewKeepsABackgroundFrameRoundAFullSprite) {
    TForm1& window = start();
    // Every pixel code 3: multicolour 2, black by default.
    std::fill_n(window.model.currentRecord().begin(), PixelByteCount, std::uint8_t{0xFF});
    // The bytes were written straight into the model, which no widget took part in, so the redraw
    // has to be asked for.
    window.RefreshEditor();
    expectPreview(
        window, [](int x, int y) { return x >= 10 && x < 58 && y >= 10 && y < 52 ? Black : Blue; });
    const auto grid = blankEditor(16, true);
    expectEditor(window,
                 [&](int x, int y) { return grid(x, y) == GridColour ? GridColour : Black; });

    showSprite(window, 7);
    EXPECT_EQ(window.Label1->text(), "007 ");
}

// --- widgets and menus ---

struct WidgetRow {
    const char* name;
    // The parent matters for the position too, because geometry is relative to it: the same
    // numbers on another page would be another place on the screen.
    const char* parent;
    QRect geometry;
    const char* caption; // text of a button or label; "" for none
    const char* hint;    // the status-line hint; "" for none
};

// Serves both the layout test and the status line test. Names are Qt object names and must match
// exactly. A row belongs here for each widget whose place, caption or hint should be held fixed.
const WidgetRow Widgets[] = {
    {"Bevel1", "ClientArea", {0, 0, 331, 21}, "", ""},
    {"PageControl1", "ClientArea", {0, 5, 306, 286}, "", ""},
    {"Btn_Cut", "ClientArea", {10, 296, 24, 24}, "", "cut"},
    {"Btn_Copy", "ClientArea", {37, 296, 24, 24}, "", "copy"},
    {"Btn_Paste", "ClientArea", {64, 296, 24, 24}, "", "paste"},
    {"Btn_Undo", "ClientArea", {91, 296, 24, 24}, "", "undo"},
    {"StatusBar1", "ClientArea", {0, 323, 306, 19}, "", ""},
    {"Image1", "TabSheet1", {5, 5, 192, 168}, "", ""},
    {"Shape1", "TabSheet1", {0, 87, 5, 3}, "", ""},
    {"Shape4", "TabSheet1", {196, 87, 15, 3}, "", ""},
    {"Shape2", "TabSheet1", {99, 0, 3, 6}, "", ""},
    {"Shape3", "TabSheet1", {99, 173, 3, 16}, "", ""},
    {"Image3", "TabSheet1", {205, 5, 68, 62}, "", ""},
    {"Label1", "TabSheet1", {230, 75, 22, 13}, "000 ", ""},
    {"GridToggle", "TabSheet1", {200, 141, 46, 15}, "Grid", "toggle the grid on/off..."},
    {"UpperSet", "TabSheet1", {200, 156, 71, 15}, "Upper 128", "toggle upper/lower 128 sprites..."},
    {"ScrollBar1", "TabSheet1", {280, 5, 16, 251}, "", "scroll through available images..."},
    {"Btn_Up", "TabSheet1", {6, 182, 24, 24}, "", "nudge up"},
    {"Btn_Down", "TabSheet1", {33, 182, 24, 24}, "", "nudge down"},
    {"Btn_Left", "TabSheet1", {60, 182, 24, 24}, "", "nudge left"},
    {"Btn_Right", "TabSheet1", {87, 182, 24, 24}, "", "nudge right"},
    {"Btn_FlipX", "TabSheet1", {6, 208, 24, 24}, "", "flip vertically"},
    {"Btn_FlipY", "TabSheet1", {33, 208, 24, 24}, "", "flip horizontally"},
    {"Btn_SymmX", "TabSheet1", {60, 208, 24, 24}, "", "symmetry top to bottom"},
    {"Btn_SymmY", "TabSheet1", {87, 208, 24, 24}, "", "symmetry left to right"},
    {"MCToggle", "TabSheet1", {6, 238, 76, 15}, "Multi-colour", "toggle multi-colour mode..."},
    {"Bevel2", "TabSheet1", {118, 180, 156, 76}, "", ""},
    {"Image4", "TabSheet1", {125, 186, 16, 64}, "", "select a colour for the current pen"},
    {"Panel1", "TabSheet1", {150, 188, 16, 16}, "", ""},
    {"Panel2", "TabSheet1", {150, 203, 16, 16}, "", ""},
    {"Panel3", "TabSheet1", {150, 218, 16, 16}, "", ""},
    {"Panel4", "TabSheet1", {150, 233, 16, 16}, "", ""},
    {"RadioButton1",
     "TabSheet1",
     {175, 188, 86, 17},
     "Transparent",
     "select transparent pen ($D021)"},
    {"RadioButton2", "TabSheet1", {175, 203, 86, 17}, "Sprite colour", "select sprite colour pen"},
    {"RadioButton3",
     "TabSheet1",
     {175, 218, 91, 17},
     "Multi-colour 1",
     "select multi-colour 1 pen ($D025)"},
    {"RadioButton4",
     "TabSheet1",
     {175, 233, 91, 17},
     "Multi-colour 2",
     "select multi-colour 2 pen ($D026)"},
    {"Image2", "TabSheet2", {5, 5, 244, 214}, "", ""},
    {"Label2",
     "TabSheet2",
     {5, 245, 240, 13},
     "double-click on a sprite image to select it for editing",
     ""},
    {"ScrollBar2", "TabSheet2", {255, 5, 16, 210}, "", ""},
    {"ScrollBar3", "TabSheet2", {5, 225, 246, 16}, "", ""},
};

// Check boxes, radio buttons and picture buttons are all abstract buttons, so one cast covers
// them. Other widgets give a null string, which compares equal to the "" in the table.
QString captionOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return {};
}

TEST_F(MainWindowTest, WidgetsStandAtTheirPlacesWithTheirCaptionsAndHints) {
    TForm1& window = start();
    for (const WidgetRow& row : Widgets) {
        SCOPED_TRACE(row.name);
        // The search goes down through all levels, so widgets on the tab pages are found from the
        // window.
        auto* widget = window.findChild<QWidget*>(row.name);
        // A misspelt or missing name ends the test here, before the pointer is used.
        ASSERT_NE(widget, nullptr);
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), row.parent);
        EXPECT_EQ(widget->geometry(), row.geometry);
        EXPECT_EQ(captionOf(widget), row.caption);
        EXPECT_EQ(widget->statusTip(), row.hint);
        // Nothing is cut off by the edge of its page (the top line is drawn wider on purpose).
        if (std::string(row.parent) != "ClientArea") {
            EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()))
                << "page is " << widget->parentWidget()->width() << "x"
                << widget->parentWidget()->height();
        }
    }
    // The order of the pages is fixed as well, with the Editor first and the Browser second.
    EXPECT_EQ(window.PageControl1->indexOf(window.TabSheet1), 0);
    EXPECT_EQ(window.PageControl1->indexOf(window.TabSheet2), 1);

    EXPECT_TRUE(window.Label1->font().bold());
    EXPECT_EQ(window.Label1->palette().color(QPalette::WindowText), QColor(57, 53, 106));
    // Each bar has its own range. ScrollBar1 stops at 127 because it covers one half of the bank,
    // 128 sprites, and the Upper 128 box picks the half.
    const struct {
        QScrollBar* bar;
        Qt::Orientation orientation;
        int maximum;
    } bars[] = {{window.ScrollBar1, Qt::Vertical, 127},
                {window.ScrollBar2, Qt::Vertical, 11},
                {window.ScrollBar3, Qt::Horizontal, 11}};
    for (const auto& bar : bars) {
        SCOPED_TRACE(bar.bar->objectName().toStdString());
        EXPECT_EQ(bar.bar->orientation(), bar.orientation);
        EXPECT_EQ(bar.bar->minimum(), 0);
        EXPECT_EQ(bar.bar->maximum(), bar.maximum);
        EXPECT_EQ(bar.bar->value(), 0);
    }

    // Hints only ever go to the status line.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_TRUE(widget->toolTip().isEmpty());
    }
}

// Moves the pointer onto each widget that has a hint and reads the status line while it is there.
// Rows of TabSheet2 are skipped, as that page is hidden while the Editor is in front.
TEST_F(MainWindowTest, PointerOverAWidgetShowsItsHintInTheStatusLine) {
    TForm1& window = start();
    for (const WidgetRow& row : Widgets) {
        if (std::string(row.hint).empty() || std::string(row.parent) == "TabSheet2")
            continue;
        SCOPED_TRACE(row.name);
        auto* widget = window.findChild<QWidget*>(row.name);
        ASSERT_NE(widget, nullptr);
        QTest::mouseMove(widget, widget->rect().center());
        EXPECT_EQ(window.StatusBar1->simpleText(), row.hint);
        // The point (200, 305) is right of the last button, which ends at x = 115, and lies
        // between the pages and the status bar. Leaving to bare ground makes the next row start
        // with a fresh entry.
        QTest::mouseMove(window.ClientArea, QPoint(200, 305)); // bare window: the hint goes
    }
}

struct MenuRow {
    const char* name;
    const char* caption; // "-" for a separator
    // An empty string makes an empty key sequence, which equals that of an action without a
    // shortcut, so rows without one can leave it out.
    const char* shortcut = "";
    // Only Paste1 and PasteRange1 override this: both are disabled until something has been copied
    // or cut.
    bool enabled = true;
};

struct MenuTable {
    // The object name of the QMenu, which need not resemble its title: View1 is shown as "Tools"
    // and Options1 as "Special".
    const char* name;
    const char* title;
    std::vector<MenuRow> items;
};

// Rows stand in display order, separators included, since the test compares by position. Save1
// occurs twice: as a row of the File menu and as a table of its own, because it is a submenu.
const MenuTable Menus[] = {
    {"File1",
     "File",
     {{"New1", "New", "Ctrl+N"},
      {"Open1", "Open...", "Ctrl+O"},
      {"N1", "-"},
      {"Save1", "Save..."},
      {"SaveAll1", "Save All (16k)...", "Ctrl+S"},
      {"Import1", "Import..."},
      {"Export1", "Export..."},
      {"N2", "-"},
      {"Exit1", "Exit"}}},
    {"Save1",
     "Save...",
     {{"First161k1", "First 16 (1k)..."},
      {"First322k1", "First 32 (2k)..."},
      {"First644k1", "First 64 (4k)..."},
      {"First1281", "First 128 (8k)..."},
      {"Specify1", "Up to Current..."}}},
    {"Edit1",
     "Edit",
     {{"Cut1", "Cut", "Del"},
      {"Copy1", "Copy", "Ctrl+C"},
      {"Paste1", "Paste", "Ctrl+V", false},
      {"N3", "-"},
      {"NudgeUp1", "Nudge Up", "Ctrl+U"},
      {"NudgeDown1", "Nudge Down", "Ctrl+D"},
      {"NudgeLeft1", "Nudge Left", "Ctrl+L"},
      {"NudgeRight1", "Nudge Right", "Ctrl+R"},
      {"N4", "-"},
      {"FlipHorizontal1", "Flip Top to Bottom", "Ctrl+F"},
      {"FlipVertical1", "Flip Left to Right", "Ctrl+G"},
      {"N5", "-"},
      {"SymmetrizeHorizontal1", "Symmetrize Top to Bottom", "Ctrl+H"},
      {"SymmetrizeVertical1", "Symmetrize Left to Right", "Ctrl+J"},
      {"N6", "-"},
      {"Undo1", "Undo", "Ctrl+Z"}}},
    {"View1",
     "Tools",
     {{"animator1", "Animator...", "Ctrl+A"},
      {"Viewtextdata1", "View Text Data..."},
      {"VicIIView1", "VIC-II View...", "Ctrl+K"}}},
    {"Options1",
     "Special",
     {{"CopyCurrentSpriteAttributesToAll1", "Copy Current Sprite Attributes To All"},
      {"Takeoutblanks1", "Remove Blanks"},
      {"N7", "-"},
      {"CutRange1", "Cut Range..."},
      {"CopyRange1", "Copy Range..."},
      {"PasteRange1", "Paste Range", "", false}}},
    {"Help1", "Help", {{"About1", "About..."}}},
};

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrderWithShortcuts) {
    TForm1& window = start();
    QStringList barMenus;
    // Joining name and title lets one list comparison check the names, the titles and their order
    // together.
    for (QAction* action : window.menuBar()->actions())
        barMenus << action->menu()->objectName() + "=" + action->text();
    EXPECT_EQ(barMenus, QStringList({"File1=File", "Edit1=Edit", "View1=Tools", "Options1=Special",
                                     "Help1=Help"}));

    for (const MenuTable& table : Menus) {
        SCOPED_TRACE(table.name);
        auto* menu = window.findChild<QMenu*>(table.name);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), table.title);
        const QList<QAction*> actions = menu->actions();
        // Equal lengths are required before the loop, as it indexes both lists with the same i.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(table.items.size()));
        for (std::size_t i = 0; i < table.items.size(); ++i) {
            const MenuRow& row = table.items[i];
            SCOPED_TRACE(row.name);
            const QAction* action = actions[static_cast<qsizetype>(i)];
            const QMenu* submenu = action->menu();
            // For a submenu the name sits on the QMenu, not on the action that opens it, so the
            // name is taken from whichever applies.
            EXPECT_EQ(submenu ? submenu->objectName() : action->objectName(), row.name);
            EXPECT_EQ(action->isSeparator(), std::string(row.caption) == "-");
            // A separator is recognised by its flag alone; the "-" in the table is only a marker
            // and is not compared with its text.
            if (!action->isSeparator()) {
                EXPECT_EQ(action->text(), row.caption);
            }
            EXPECT_EQ(action->shortcut(), QKeySequence(row.shortcut));
            EXPECT_EQ(action->isEnabled(), row.enabled);
        }
    }
    // Checks the key itself, where the table above only compares with whatever Qt reads from the
    // text "Del".
    EXPECT_EQ(window.Cut1->shortcut(), QKeySequence(Qt::Key_Delete));
}

// The item must show how many sprites would be saved at the moment the menu opens. Sprites count
// from 0, so sprites 0, 41 and 255 must give 1, 42 and 256.
TEST_F(MainWindowTest, OpeningTheFileMenuNamesHowManySpritesUpToCurrentSaves) {
    TForm1& window = start();
    QMenuBar* bar = window.menuBar();
    const QPoint fileTitle = bar->actionGeometry(window.File1->menuAction()).center();
    for (const int sprite : {0, 41, 255}) {
        SCOPED_TRACE(sprite);
        showSprite(window, sprite);
        // The click lands on the menu title in the bar, so the menu opens the way it does for a
        // user, and the caption is read only after that.
        QTest::mouseClick(bar, Qt::LeftButton, {}, fileTitle);
        ASSERT_TRUE(window.File1->isVisible());
        EXPECT_EQ(window.Specify1->text(), QString("Up to Current (%1)...").arg(sprite + 1));
        // An open menu would be closed by the next click on its title, so it is put away before
        // the next round.
        window.File1->hide();
    }
}

// --- saving ---

TEST_F(MainWindowTest, EverySaveCommandWritesTheStartOfTheBankAndTheColours) {
    TForm1& window = start();
    window.model.bank = vellumite::testing::bankOf(1);
    setColours(window, {3, 7, 9});

    const struct {
        const char* file;
        // A pointer to a member lets the table name the action, which is looked up in the window
        // when the row runs.
        QAction* TForm1::*command;
        int currentSprite;
        // Sizes are whole records of 64 bytes. "Up to Current" includes the current sprite, so
        // sprite 37 gives 38 records. The row for 32 sprites runs with sprite 200 current, to show
        // that the fixed sizes ignore it.
        std::size_t size;
    } rows[] = {
        {"all.spr", &TForm1::SaveAll1, 0, 16384},
        {"first16.spr", &TForm1::First161k1, 0, 1024},
        {"first32.spr", &TForm1::First322k1, 200, 2048},
        {"first64.spr", &TForm1::First644k1, 0, 4096},
        {"first128.spr", &TForm1::First1281, 0, 8192},
        {"upto37.spr", &TForm1::Specify1, 37, 64 * 38},
        {"upto0.spr", &TForm1::Specify1, 0, 64},
        {"upto255.spr", &TForm1::Specify1, 255, 16384},
    };
    // The dialog should propose the name of the last save, so each row expects the file of the row
    // before it.
    QString previousName = "Untitled.spr";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        showSprite(window, row.currentSprite);
        window.PageControl1->setCurrentWidget(window.TabSheet1);
        // Gives the history something to lose. It comes after showSprite because moving to another
        // sprite empties the history.
        window.model.PushUndo();
        const SpriteBank bankBefore = window.model.bank;
        const int undoBefore = window.model.undoStack.count();
        // Cleared for each row, so the list then holds exactly the names this one command
        // proposed.
        dialogs.proposedSaveNames.clear();
        dialogs.saveAnswers = {path(row.file)};

        (window.*row.command)->trigger();

        EXPECT_TRUE(dialogs.shownBoxes.empty());
        EXPECT_EQ(dialogs.proposedSaveNames, QStringList{previousName});
        const Bytes written = readBytes(at(row.file));
        ASSERT_EQ(written.size(), row.size);
        // The size was asserted above, so this compares no more bytes than the bank has.
        EXPECT_TRUE(std::equal(written.begin(), written.end(), window.model.bank.bytes.begin()));
        // The side-file takes the name of the sprite file plus ".inf" and holds three bytes:
        // background, multicolour 1 and multicolour 2.
        EXPECT_EQ(readBytes(at(std::string(row.file) + ".inf")), (Bytes{3, 7, 9}));
        EXPECT_EQ(window.windowTitle(), QString("Vellumite - ") + row.file);
        EXPECT_EQ(window.documentName, row.file);
        // Saving touches nothing of the model or the page.
        EXPECT_TRUE(window.model.bank.bytes == bankBefore.bytes);
        // The page, the current sprite and the history length must come through a save as they
        // went in.
        EXPECT_EQ(window.model.currentSprite, row.currentSprite);
        EXPECT_EQ(window.model.undoStack.count(), undoBefore);
        EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet1);
        previousName = row.file;
    }
}

TEST_F(MainWindowTest, CancelledSaveWritesNothingAndKeepsTheName) {
    TForm1& window = start();
    // An empty optional stands for pressing Cancel in the chooser.
    dialogs.saveAnswers = {std::nullopt};
    window.SaveAll1->trigger();
    EXPECT_EQ(dialogs.proposedSaveNames, QStringList{"Untitled.spr"});
    // The whole folder is listed, so a stray side-file or temporary file would be noticed too.
    EXPECT_TRUE(listing().empty());
    EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr");
    EXPECT_TRUE(dialogs.shownBoxes.empty());
}

// Lowers the largest file this process may write, so that a write fails the way a full disk
// would even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error instead. This has to happen before the
        // limit is lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the steps in reverse: the limit goes up first, and only then does the signal get its
    // old handler back. The limit holds for the whole process, so keep the object's life short.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Each row makes the save fail in another way, then checks that one box names the file and the
// reason, that the folder is unchanged and that the document keeps its name.
TEST_F(MainWindowTest, FailedSaveSaysWhyAndLosesNothing) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        const char* chosen; // the path given to the save dialog
        // Sets up the obstacle in the emptied folder and runs before the snapshot, so it counts as
        // the state to be preserved.
        std::function<void()> prepare;
        const char* namedInBox; // the file the box names
        // The wording of the system's own error text, in English, so the test needs a locale that
        // leaves these messages untranslated.
        const char* reason;
        bool limitFileSize;
    } rows[] = {
        {"a folder on the way is a file", "afile/x.spr",
         [&] {
             writeBytes(at("afile"), {1, 2, 3});
         },
         "afile/x.spr", "Not a directory", false},
        {"a folder where the file goes", "folder.spr",
         [&] {
             fs::create_directory(at("folder.spr"));
             writeBytes(at("folder.spr/inside"), {4, 5});
         },
         "folder.spr", "Is a directory", false},
        {"the disk takes only part of the file", "ship.spr",
         [&] {
             // An older save of the same name is already there. A write that breaks off partway
             // must leave both it and its side-file with their old bytes.
             writeBytes(at("ship.spr"), vellumite::testing::pattern(64, 9));
             writeBytes(at("ship.spr.inf"), {0, 1, 2});
         },
         "ship.spr", "File too large", true},
        {"a folder where the side-file goes", "walk.spr",
         [&] {
             fs::create_directory(at("walk.spr.inf"));
             writeBytes(at("walk.spr.inf/inside"), {6});
         },
         "walk.spr.inf", "Is a directory", false},
    };
    TForm1& window = start();
    window.model.bank = vellumite::testing::bankOf(2);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        emptyFolder();
        row.prepare();
        // Taken after prepare() and before the save, this is what the folder must look like again
        // at the end.
        const auto before = contents();
        dialogs.shownBoxes.clear();
        dialogs.saveAnswers = {path(row.chosen)};
        {
            // The inner block ends right after the save and lifts the limit before the checks run.
            // At 1000 bytes it lets the save of 16384 bytes begin but not finish.
            std::unique_ptr<FileSizeLimit> limit;
            if (row.limitFileSize)
                limit = std::make_unique<FileSizeLimit>(1000);
            window.SaveAll1->trigger();
        }

        // Exactly one box is required, which also makes the index 0 below valid.
        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        const MessageBoxRequest& box = dialogs.shownBoxes[0];
        EXPECT_TRUE(box.text.contains(path(row.namedInBox))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(row.reason)) << box.text.toStdString();
        EXPECT_EQ(box.buttons, ButtonSet::Ok);
        EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr");
        // The list is not cleared between rows, so the last entry belongs to this save. It still
        // proposes the old name, because a failed save must not rename the document.
        EXPECT_EQ(dialogs.proposedSaveNames.back(), "Untitled.spr");
        // Also when only the side-file fails: neither new file is written.
        EXPECT_EQ(contents(), before);
    }
}

// --- loading ---

TEST_F(MainWindowTest, SavedFileLoadsBackWithItsColours) {
    TForm1& window = start();
    // A separate copy, because the bank in the window is overwritten further down and the loaded
    // bytes need something to be compared with.
    const SpriteBank saved = vellumite::testing::bankOf(4);
    window.model.bank = saved;
    setColours(window, {3, 7, 9});
    // The answers are used up in order: the full save goes to ship.spr, the save of 16 sprites to
    // first16.spr.
    dialogs.saveAnswers = {path("ship.spr"), path("first16.spr")};
    window.SaveAll1->trigger();
    window.First161k1->trigger();

    // Bank, colours and name are all replaced, so the values checked later can only have come from
    // the file.
    window.model.bank = vellumite::testing::bankOf(5);
    setColours(window, {0, 1, 2});
    window.setDocumentName("other.spr");
    dialogs.openAnswers = {path("ship.spr")};
    window.Open1->trigger();
    EXPECT_TRUE(dialogs.shownBoxes.empty());
    EXPECT_TRUE(window.model.bank.bytes == saved.bytes);
    EXPECT_EQ(sharedColoursOf(window.model.penColours), (SharedColours{3, 7, 9}));
    EXPECT_EQ(window.Panel1->colour(), paletteColour(3));
    EXPECT_EQ(window.Panel3->colour(), paletteColour(7));
    EXPECT_EQ(window.Panel4->colour(), paletteColour(9));
    EXPECT_EQ(window.windowTitle(), "Vellumite - ship.spr");
    // A successful load brings the Browser page to the front.
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet2);

    // A 1k file overlays records 0-15 and leaves the rest of the bank as it was.
    const SpriteBank other = vellumite::testing::bankOf(6);
    window.model.bank = other;
    dialogs.openAnswers = {path("first16.spr")};
    window.Open1->trigger();
    EXPECT_TRUE(std::equal(saved.bytes.begin(), saved.bytes.begin() + 1024,
                           window.model.bank.bytes.begin()));
    // 16 records of 64 bytes are 1024 bytes; from there on the bank must still hold what it had
    // before the load.
    EXPECT_TRUE(std::equal(other.bytes.begin() + 1024, other.bytes.end(),
                           window.model.bank.bytes.begin() + 1024));
    EXPECT_EQ(window.windowTitle(), "Vellumite - first16.spr");
    // Only the two saves asked for a file name to save under; the loads did not.
    EXPECT_EQ(dialogs.proposedSaveNames.size(), 2u);
}

// The side-file counts as a whole or not at all: with the bytes 0, 16 and 2 the middle one is
// outside 0-15, and then the valid 0 and 2 are not used either. The colours set before the load
// stay.
TEST_F(MainWindowTest, SideFileIsReadOnlyWhenItHoldsThreeColours) {
    const struct {
        const char* what;
        // An empty optional means that no side-file is written, which differs from one with the
        // wrong length.
        std::optional<Bytes> sideFile;
        SharedColours expected;
    } rows[] = {
        {"three colours", Bytes{0, 1, 2}, {0, 1, 2}},
        {"two bytes", Bytes{0, 1}, {3, 7, 9}},
        {"four bytes", Bytes{0, 1, 2, 4}, {3, 7, 9}},
        {"a byte outside the palette", Bytes{0, 16, 2}, {3, 7, 9}},
        {"no side-file", std::nullopt, {3, 7, 9}},
    };
    TForm1& window = start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        emptyFolder();
        // 128 bytes are two whole records, so the sprite file itself is accepted and only the
        // side-file differs between rows.
        writeBytes(at("s.spr"), vellumite::testing::pattern(128, 3));
        if (row.sideFile)
            writeBytes(at("s.spr.inf"), *row.sideFile);
        // Set again for each row, since the first row changes the colours.
        setColours(window, {3, 7, 9});
        dialogs.openAnswers = {path("s.spr")};
        window.Open1->trigger();
        // An unusable side-file is passed over silently, and the sprite file still loads.
        EXPECT_TRUE(dialogs.shownBoxes.empty());
        EXPECT_EQ(window.windowTitle(), "Vellumite - s.spr");
        EXPECT_EQ(sharedColoursOf(window.model.penColours), row.expected);
        EXPECT_EQ(window.Panel1->colour(), paletteColour(row.expected.background));
        EXPECT_EQ(window.Panel3->colour(), paletteColour(row.expected.multicolour1));
        EXPECT_EQ(window.Panel4->colour(), paletteColour(row.expected.multicolour2));
    }
}

TEST_F(MainWindowTest, BadFileIsRefusedAndChangesNothing) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        const char* file;
        std::function<void()> make;
        // The box offers OK and Cancel, but both must lead to the same result, so the rows use a
        // mix of the two.
        Answer answer;
    } rows[] = {
        {"16385 bytes", "big.spr", [&] { writeBytes(at("big.spr"), Bytes(16385, 1)); }, Answer::Ok},
        {"100 bytes", "odd.spr", [&] { writeBytes(at("odd.spr"), Bytes(100, 1)); }, Answer::Cancel},
        {"63 bytes", "short.spr", [&] { writeBytes(at("short.spr"), Bytes(63, 1)); }, Answer::Ok},
        {"missing", "missing.spr", [] {}, Answer::Ok},
        {"a folder", "folder.spr", [&] { fs::create_directory(at("folder.spr")); }, Answer::Cancel},
    };
    TForm1& window = start();
    // Everything a load could change gets a value other than the default first, so that a partial
    // load or a reset would be noticed. The undo step comes last, because changing the sprite
    // would drop it.
    window.model.bank = vellumite::testing::bankOf(7);
    showSprite(window, 5);
    setColours(window, {3, 7, 9});
    window.model.PushUndo();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        emptyFolder();
        row.make();
        // A good side-file beside it must not be read either.
        writeBytes(at(std::string(row.file) + ".inf"), {0, 1, 2});
        const SpriteBank bankBefore = window.model.bank;
        dialogs.shownBoxes.clear();
        dialogs.answers = {row.answer};
        dialogs.openAnswers = {path(row.file)};

        window.Open1->trigger();

        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        // A missing file and a folder are reported with the same text as a wrong size. The sizes
        // stand just beyond the limits: 16385 is one over the bank, 63 one short of a record, and
        // 100 is no multiple of 64.
        EXPECT_EQ(dialogs.shownBoxes[0].text, "Invalid file size");
        EXPECT_EQ(dialogs.shownBoxes[0].title, "File Error");
        EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::OkCancel);
        EXPECT_TRUE(window.model.bank.bytes == bankBefore.bytes);
        EXPECT_EQ(window.model.currentSprite, 5);
        EXPECT_EQ(window.ScrollBar1->value(), 5);
        // The one step pushed before the loop is still there, so a refused load does not touch the
        // history.
        EXPECT_EQ(window.model.undoStack.count(), 1);
        EXPECT_EQ(sharedColoursOf(window.model.penColours), (SharedColours{3, 7, 9}));
        EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr");
        EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet1);
    }
}

// Covers both ends of the accepted range and the smallest non-empty file. The empty file changes
// no byte, yet it still counts as loaded: the title changes and the Browser comes up.
TEST_F(MainWindowTest, FullSizeEmptyAndOneRecordFilesAreAccepted) {
    const struct {
        const char* file;
        std::size_t size;
    } rows[] = {{"full.spr", 16384}, {"empty.spr", 0}, {"one.spr", 64}};
    TForm1& window = start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const SpriteBank bankBefore = vellumite::testing::bankOf(8);
        window.model.bank = bankBefore;
        // Starting from sprite 9 makes the return to sprite 0 after the load visible.
        showSprite(window, 9);
        window.PageControl1->setCurrentWidget(window.TabSheet1);
        const Bytes file = vellumite::testing::pattern(row.size, 11);
        writeBytes(at(row.file), file);
        dialogs.openAnswers = {path(row.file)};

        window.Open1->trigger();

        EXPECT_TRUE(dialogs.shownBoxes.empty());
        EXPECT_TRUE(std::equal(file.begin(), file.end(), window.model.bank.bytes.begin()));
        // The bytes behind the end of the file keep their old values. For the full file this range
        // is empty and for the empty file it is the whole bank.
        EXPECT_TRUE(
            std::equal(bankBefore.bytes.begin() + static_cast<std::ptrdiff_t>(row.size),
                       bankBefore.bytes.end(),
                       window.model.bank.bytes.begin() + static_cast<std::ptrdiff_t>(row.size)));
        EXPECT_EQ(window.model.currentSprite, 0);
        EXPECT_EQ(window.windowTitle(), QString("Vellumite - ") + row.file);
        EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet2);
    }
}

TEST_F(MainWindowTest, LoadingShowsSpriteZeroFromTheTopOfTheBrowser) {
    TForm1& window = start();
    writeBytes(at("walk.spr"), vellumite::testing::pattern(640, 12));
    // Sprite 200 lies in the upper half, so the load has to reset the box as well as the bar,
    // which stands at 72.
    showSprite(window, 200);
    window.ScrollBar2->setValue(3);
    window.ScrollBar3->setValue(4);
    // Painting a pixel records one undo step, which the load is then expected to drop.
    QTest::mouseClick(window.Image1, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(window.model.undoStack.count(), 1);

    dialogs.openAnswers = {path("walk.spr")};
    window.Open1->trigger();
    EXPECT_EQ(window.model.currentSprite, 0);
    EXPECT_EQ(window.model.upperHalf, 0);
    EXPECT_FALSE(window.UpperSet->isChecked());
    EXPECT_EQ(window.ScrollBar1->value(), 0);
    EXPECT_EQ(window.ScrollBar2->value(), 0);
    EXPECT_EQ(window.ScrollBar3->value(), 0);
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet2);
    // Moving to another sprite emptied the undo history.
    EXPECT_EQ(window.model.undoStack.count(), 0);
    EXPECT_EQ(window.Label1->text(), "000 ");

    // Already at sprite 0 with the bars at the top: nothing moves, so the history stays.
    window.PageControl1->setCurrentWidget(window.TabSheet1);
    QTest::mouseClick(window.Image1, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(window.model.undoStack.count(), 1);
    dialogs.openAnswers = {path("walk.spr")};
    window.Open1->trigger();
    // The history is emptied by the change of sprite and not by the load itself, so here the step
    // survives although the bank was replaced.
    EXPECT_EQ(window.model.undoStack.count(), 1);
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet2);
}

// --- the command line ---

TEST_F(MainWindowTest, CommandLineOpensExactlyOneArgument) {
    writeBytes(at("good.spr"), vellumite::testing::pattern(192, 13));
    writeBytes(at("other.spr"), vellumite::testing::pattern(64, 14));
    writeBytes(at("bad.spr"), Bytes(100, 1));
    const struct {
        const char* what;
        // Only the files, without the name of the program.
        QStringList arguments;
        // With loaded and refused both false the arguments are ignored without a message, which is
        // what happens for none, two or three of them, even when the files are good.
        bool loaded;
        bool refused;
    } rows[] = {
        {"none", {}, false, false},
        {"one good file", {path("good.spr")}, true, false},
        {"one bad file", {path("bad.spr")}, false, true},
        {"one missing file", {path("missing.spr")}, false, true},
        {"two good files", {path("good.spr"), path("other.spr")}, false, false},
        {"three arguments", {path("good.spr"), path("good.spr"), path("good.spr")}, false, false},
    };
    const Bytes good = readBytes(at("good.spr"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The dialogs object lives through all rows, so boxes of an earlier window must not be
        // counted for this one.
        dialogs.shownBoxes.clear();
        TForm1& window = start(row.arguments);

        ASSERT_EQ(dialogs.shownBoxes.size(), row.refused ? 1u : 0u);
        if (row.refused) {
            EXPECT_EQ(dialogs.shownBoxes[0].text, "Invalid file size");
            EXPECT_EQ(dialogs.shownBoxes[0].title, "File Error");
        }
        // Compares the first 192 bytes, the size of good.spr, in both directions: equal when it
        // was loaded, and different when it was not.
        EXPECT_EQ(std::equal(good.begin(), good.end(), window.model.bank.bytes.begin()),
                  row.loaded);
        // Where nothing was loaded, the bank must be as untouched as after a plain start, even
        // when a file was refused.
        if (!row.loaded) {
            for (int i = 0; i < SpriteCount; ++i) {
                EXPECT_TRUE(window.model.isBlankSprite(i)) << i;
                EXPECT_EQ(window.model.bank.attributeOf(i), DefaultAttribute) << i;
            }
        }
        EXPECT_EQ(window.PageControl1->currentWidget(),
                  row.loaded ? window.TabSheet2 : window.TabSheet1);
        EXPECT_EQ(window.windowTitle(),
                  row.loaded ? "Vellumite - good.spr" : "Vellumite - Untitled.spr");
        // Start-up finishes the same way whatever was loaded.
        EXPECT_FALSE(window.Paste1->isEnabled());
        EXPECT_FALSE(window.PasteRange1->isEnabled());
    }
}

// Runs the refusal with Qt's own message box, to check what the scripted dialogs cannot show: the
// icon, the real buttons and the fact that start-up goes on once the box is closed.
TEST_F(MainWindowTest, BadFileOnTheCommandLineShowsTheRealBoxDuringStartUp) {
    writeBytes(at("bad.spr"), Bytes(63, 1));
    // Takes the scripted dialogs away, so the window shows real boxes from here on.
    setDialogs(nullptr);
    SeenBox box;
    // Must exist before start(), which does not return while the box is open.
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* message = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(message, nullptr);
        box = seen(message);
        QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
    });
    TForm1& window = start({path("bad.spr")});
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(box.text, "Invalid file size");
    EXPECT_EQ(box.title, "File Error");
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(window.model.isBlankSprite(0));
    EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr");
    // Refusing the file does not end the program; the window still appears, with an empty bank.
    EXPECT_TRUE(window.isVisible());
}

// --- quitting ---

TEST_F(MainWindowTest, EveryWayOfClosingAsksReallyQuit) {
    // Crosses the two ways of closing with the two answers, so that Exit and the close box are
    // held to the same question and the same outcome.
    const struct {
        const char* how;
        bool useExit;
        Answer answer;
        bool closes;
    } rows[] = {
        {"close box, Cancel", false, Answer::Cancel, false},
        {"close box, OK", false, Answer::Ok, true},
        {"Exit, Cancel", true, Answer::Cancel, false},
        {"Exit, OK", true, Answer::Ok, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        // A new window for each row, because a row answered with OK has closed its own.
        TForm1& window = start();
        window.model.bank = vellumite::testing::bankOf(15);
        const SpriteBank bankBefore = window.model.bank;
        dialogs.shownBoxes.clear();
        dialogs.answers = {row.answer};

        if (row.useExit)
            window.Exit1->trigger();
        else
            window.close();

        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        EXPECT_EQ(dialogs.shownBoxes[0].text, "Really Quit?");
        EXPECT_EQ(dialogs.shownBoxes[0].title, "Vellumite");
        EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::OkCancel);
        EXPECT_TRUE(dialogs.shownBoxes[0].centredOnScreen);
        EXPECT_EQ(window.isVisible(), !row.closes);
        // After Cancel the work must still be there in full, under its old name.
        if (!row.closes) {
            EXPECT_TRUE(window.model.bank.bytes == bankBefore.bytes);
            EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr");
        }
    }
}

// Cancel is tried before OK on the same window, since OK closes it and ends the test.
TEST_F(MainWindowTest, RealQuitBoxIsCentredAndItsButtonsWork) {
    TForm1& window = start();
    setDialogs(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto button : {QMessageBox::Cancel, QMessageBox::Ok}) {
        SCOPED_TRACE(button == QMessageBox::Ok ? "OK" : "Cancel");
        SeenBox box;
        // An answerer handles one box and then stops looking, so each round makes its own.
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* message = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(message, nullptr);
            box = seen(message);
            QTest::mouseClick(message->button(button), Qt::LeftButton);
        });
        window.Exit1->trigger();
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(box.text, "Really Quit?");
        EXPECT_EQ(box.title, "Vellumite");
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        // A box and a screen with odd or even sizes cannot always share an exact centre, so an
        // offset of up to 2 pixels, across and down added together, is allowed.
        EXPECT_LE((box.frame.center() - screen.center()).manhattanLength(), 2)
            << "box at " << box.frame.x() << "," << box.frame.y() << " " << box.frame.width() << "x"
            << box.frame.height();
        EXPECT_EQ(window.isVisible(), button == QMessageBox::Cancel);
    }
}

// --- the About box ---

TEST_F(MainWindowTest, AboutBoxOpensFreshBesideTheWindowAndOkClosesIt) {
    TForm1& window = start();
    // Two positions show that the box follows the window; a fixed place on the screen could match
    // only one of them.
    for (const QPoint windowAt : {QPoint(164, 53), QPoint(300, 120)}) {
        SCOPED_TRACE(windowAt.x());
        window.move(windowAt);
        // These are filled in while the box is open and checked after it has closed, when the box
        // itself no longer exists.
        QString title, product;
        bool bold = false;
        QSize size;
        QPoint at;
        int boxesDuring = 0;
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<TAboutBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            size = box->size();
            at = box->frameGeometry().topLeft();
            product = box->ProductName->text();
            bold = box->ProductName->font().bold();
            // One box while open and none afterwards means that each call makes a new box and
            // destroys it, so boxes do not pile up as children of the window.
            boxesDuring = static_cast<int>(window.findChildren<TAboutBox*>().size());
            EXPECT_EQ(box->OKButton->text(), "OK");
            QTest::mouseClick(box->OKButton, Qt::LeftButton);
        });
        window.About1->trigger();
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(title, "About...");
        EXPECT_EQ(size, QSize(267, 200));
        // Both corners are those of the frames, title bars included, so for a window at (164, 53)
        // the box is expected 150 further right and 100 further down.
        EXPECT_EQ(at, window.frameGeometry().topLeft() + QPoint(150, 100));
        EXPECT_EQ(product, "Vellumite 1.5");
        EXPECT_TRUE(bold);
        EXPECT_EQ(boxesDuring, 1);
        EXPECT_TRUE(window.findChildren<TAboutBox*>().isEmpty());
    }
}

} // namespace
