// The VIC-II view on the real main window, driven through the menu, its own controls, the editor
// and the animator; what it shows is read from the screen. Its settings live in a temporary
// folder, never in the user's own.
#include "../model/model_test_support.h"
#include "animator_dialog.h"
#include "vic_view/vic_view.h"
#include "vic_view/vic_view_status_line.h"
#include "vic_view_settings.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace vellumite;
using namespace vellumite::ui;
using namespace vellumite::ui::testing;

namespace {

QWidget* canvasOf(const VicView& view) {
    return named<QWidget>(view, "canvas");
}

class VicViewTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        WindowTest::SetUp();
    }

    // Tools > "VIC-II View..." chosen with the mouse on the menu bar and the menu.
    static VicView* openFromMenu(MainWindow& form) {
        QMenuBar* bar = form.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(named<QMenu>(form, "View1")->menuAction()).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return named<QMenu>(form, "View1")->isVisible(); }));
        QTest::mouseClick(named<QMenu>(form, "View1"), Qt::LeftButton, {},
                          named<QMenu>(form, "View1")
                              ->actionGeometry(named<QAction>(form, "vicViewItem"))
                              .center());
        VicView* view = form.vicView();
        EXPECT_NE(view, nullptr);
        if (view) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        }
        return view;
    }

    // What the view shows on screen is the picture of the bank, the current sprite and the
    // colours as they are now.
    static void expectInStep(const MainWindow& form, const VicView& view) {
        const QImage expected = drawVicView(form.model().bank(), form.model().currentSprite(),
                                            form.model().penColours(), view.settings());
        EXPECT_EQ(painted(canvasOf(view)), expected);
    }

    static void arrowUp(QSpinBox* box) { QTest::keyClick(box, Qt::Key_Up); }

    QTemporaryDir settingsFolder;
};

TEST_F(VicViewTest, ToolsMenuOpensANonModalToolWindow) {
    const QList<QAction*> tools = named<QMenu>(window, "View1")->actions();
    ASSERT_EQ(tools.indexOf(named<QAction>(window, "vicViewItem")),
              tools.indexOf(named<QAction>(window, "Viewtextdata1")) + 1);
    EXPECT_EQ(shownCaption(named<QAction>(window, "vicViewItem")->text()), "VIC-II View...");

    VicView* view = openFromMenu(window);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "VIC-II View");
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(view->windowFlags().testFlag(Qt::Tool));
    // Defaults: one sprite at zoom 2, square pixels, no expansion, no overlay.
    EXPECT_EQ(view->settings(), BlockSettings{});
    EXPECT_EQ(canvasOf(*view)->size(), QSize(48, 42));
    expectInStep(window, *view);
    // With no place kept yet it opens beside the main window, as far as the screen has room
    // for its whole frame.
    const QRect room = view->screen()->availableGeometry();
    EXPECT_EQ(view->pos().x(), std::min(window.frameGeometry().right() + 1 + 8,
                                        room.right() + 1 - view->frameGeometry().width()));
    EXPECT_GT(view->frameGeometry().right(), window.frameGeometry().right());
    EXPECT_EQ(view->pos().y(), window.frameGeometry().top());

    // The main window goes on working: a stroke in the editor paints and shows in both.
    window.activateWindow();
    press(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(0, 0));
    release(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(0, 0));
    EXPECT_EQ(editorShows(0, 0), paletteColour(12));
    EXPECT_EQ(painted(canvasOf(*view)).pixelColor(0, 0), paletteColour(12));
    // The Tools shortcut brings the same window back.
    key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(window.vicView(), view);
}

TEST_F(VicViewTest, EachSettingChangesThePictureAndIsStored) {
    editBank(window, [](SpriteBank& bank) { vellumite::testing::fillBank(bank); });
    VicView* view = openFromMenu(window);
    ASSERT_NE(view, nullptr);
    const struct {
        const char* name;
        std::function<void()> change;
        QSize size; // of the picture afterwards
        const char* key;
        QVariant stored;
    } steps[] = {
        {"across", [&] { arrowUp(named<QSpinBox>(*view, "acrossBox")); }, {96, 42}, "across", 2},
        {"down", [&] { arrowUp(named<QSpinBox>(*view, "downBox")); }, {96, 84}, "down", 2},
        {"overlay",
         [&] { click(named<QCheckBox>(*view, "overlayBox")); },
         {96, 84},
         "overlay",
         true},
        {"expand X",
         [&] { click(named<QCheckBox>(*view, "expandXBox")); },
         {192, 84},
         "expandX",
         true},
        {"expand Y",
         [&] { click(named<QCheckBox>(*view, "expandYBox")); },
         {192, 168},
         "expandY",
         true},
        {"zoom", [&] { arrowUp(named<QSpinBox>(*view, "zoomBox")); }, {288, 252}, "zoom", 3},
        {"PAL aspect",
         [&] { click(named<QCheckBox>(*view, "palAspectBox")); },
         {271, 252},
         "palAspect",
         true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const QImage before = painted(canvasOf(*view));
        step.change();
        EXPECT_EQ(canvasOf(*view)->size(), step.size);
        EXPECT_NE(painted(canvasOf(*view)), before);
        expectInStep(window, *view);
        EXPECT_EQ(openUserSettings()->value(QString("VicView/") + step.key), step.stored);
    }
}

// Every kind of change to the bank or the colours shows in the view in the same event, and the
// view is painted at most once for it.
TEST_F(VicViewTest, FollowsEveryChangeAndPaintsOncePerCommand) {
    const QString file = settingsFolder.filePath("walk.spr");
    {
        // Every sprite different, sprite 0 multicolour with one row of pixels above the middle.
        SpriteBank bank;
        vellumite::testing::fillBank(bank);
        std::fill_n(bank.SpriteRecordAt(0).begin(), PixelByteCount, 0);
        bank.attributeOf(0) = WithMulticolour(5);
        for (int column = 0; column < 10; column += 2)
            PaintPixel(bank.SpriteRecordAt(0), 5, column, PenSpriteColour, false, true);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(bank.bytes.data()), BankSize);
    }
    VicView* view = openFromMenu(window);
    ASSERT_NE(view, nullptr);
    click(named<QSpinBox>(*view, "acrossBox")); // a 2 x 1 block with the next sprite over each
    arrowUp(named<QSpinBox>(*view, "acrossBox"));
    click(named<QCheckBox>(*view, "overlayBox"));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    PaintCounter paints(canvasOf(*view));

    const struct {
        const char* name;
        std::function<void()> command;
        bool changesPicture = true;
    } commands[] = {
        {"open a file",
         [&] {
             dialogs.openAnswers = {file};
             key(Qt::Key_O, Qt::ControlModifier);
         }},
        {"back to the editor page", [&] { turnToPage(0); }, false},
        {"paint a pixel",
         [&] { press(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(3, 4)); }},
        {"drag on",
         [&] { drag(named<PictureBox>(window, "Image1"), editorCell(3, 8), Qt::LeftButton); }},
        {"release",
         [&] { release(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(3, 8)); },
         false},
        {"undo", [&] { key(Qt::Key_Z, Qt::ControlModifier); }},
        {"nudge right", [&] { key(Qt::Key_R, Qt::ControlModifier); }},
        {"flip button", [&] { click(named<ImageButton>(window, "Btn_FlipX")); }},
        {"multicolour 1 pen", [&] { click(named<QRadioButton>(window, "RadioButton3")); }, false},
        {"paint with it",
         [&] { click(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(0, 0)); }},
        {"a colour for multicolour 1",
         [&] {
             click(named<PictureBox>(window, "Image4"), Qt::LeftButton, {12, 4});
         }},
        {"background colour",
         [&] {
             click(named<QRadioButton>(window, "RadioButton1"));
             click(named<PictureBox>(window, "Image4"), Qt::LeftButton, {4, 20}); // colour 2
         }},
        {"next sprite",
         [&] { QTest::keyClick(named<QScrollBar>(window, "ScrollBar1"), Qt::Key_Down); }},
        {"cut", [&] { key(Qt::Key_Delete); }},
        {"paste", [&] { key(Qt::Key_V, Qt::ControlModifier); }},
        {"mode switch", [&] { click(named<QCheckBox>(window, "MCToggle")); }},
        {"new",
         [&] {
             dialogs.answers = {Answer::Yes};
             key(Qt::Key_N, Qt::ControlModifier);
         }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        const QImage before = painted(canvasOf(*view));
        const int paintsBefore = paints.count();
        c.command();
        settle();
        EXPECT_LE(paints.count() - paintsBefore, 1);
        EXPECT_EQ(painted(canvasOf(*view)) != before, c.changesPicture);
        expectInStep(window, *view);
    }
}

TEST_F(VicViewTest, FollowsTheAnimatorStepByStep) {
    editBank(window, [](SpriteBank& bank) { vellumite::testing::fillBank(bank); });
    VicView* view = openFromMenu(window);
    ASSERT_NE(view, nullptr);
    arrowUp(named<QSpinBox>(*view, "acrossBox")); // the current sprite and the next, side by side
    std::vector<int> starts;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        auto* animator = qobject_cast<AnimatorDialog*>(QApplication::activeModalWidget());
        if (!animator)
            return;
        auto* play = named<ImageButton>(*animator, "Btn_Play");
        QTest::mousePress(play, Qt::LeftButton);
        QTest::mouseRelease(play, Qt::LeftButton);
        for (int tick = 0; tick < 12; ++tick) {
            animator->timerTicked();
            starts.push_back(window.model().currentSprite());
            expectInStep(window, *view);
        }
        animator->close();
    });
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(starts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
    // Closed, the animator puts sprite 0 back, and the view with it.
    EXPECT_EQ(window.model().currentSprite(), 0);
    expectInStep(window, *view);
}

// Closed, the view costs the editor nothing and shows nothing new; opened again it is where it
// was, with its settings, and in step with what changed meanwhile.
TEST_F(VicViewTest, ReopensWhereItWasWithItsSettings) {
    VicView* view = openFromMenu(window);
    ASSERT_NE(view, nullptr);
    arrowUp(named<QSpinBox>(*view, "zoomBox"));
    click(named<QCheckBox>(*view, "expandYBox"));
    view->move(260, 190);
    const QPoint place = view->pos();
    view->close();
    EXPECT_FALSE(view->isVisible());

    window.activateWindow();
    PaintCounter paints(canvasOf(*view));
    const QImage closedPicture = view->picture().copy();
    click(named<PictureBox>(window, "Image1"), Qt::LeftButton, editorCell(0, 0));
    settle();
    EXPECT_EQ(paints.count(), 0);
    EXPECT_EQ(view->picture(), closedPicture);

    ASSERT_EQ(openFromMenu(window), view);
    EXPECT_EQ(view->pos(), place);
    EXPECT_EQ(named<QSpinBox>(*view, "zoomBox")->value(), 3);
    EXPECT_TRUE(named<QCheckBox>(*view, "expandYBox")->isChecked());
    expectInStep(window, *view);
    EXPECT_NE(view->picture(), closedPicture);
}

// The next run (a new main window) finds the settings and the place; closing the main window
// closes the view.
TEST_F(VicViewTest, SettingsAndPlaceLastBetweenRuns) {
    QPoint place;
    {
        MainWindow first{QStringList{}};
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        VicView* view = openFromMenu(first);
        ASSERT_NE(view, nullptr);
        arrowUp(named<QSpinBox>(*view, "downBox"));
        click(named<QCheckBox>(*view, "overlayBox"));
        click(named<QCheckBox>(*view, "palAspectBox"));
        view->move(300, 120);
        place = view->pos();
        dialogs.answers = {Answer::Ok}; // "Really Quit?"
        first.close();
        EXPECT_FALSE(first.isVisible());
        EXPECT_FALSE(view->isVisible());
    }
    MainWindow second{QStringList{}};
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    VicView* view = openFromMenu(second);
    ASSERT_NE(view, nullptr);
    BlockSettings expected;
    expected.down = 2;
    expected.overlay = true;
    expected.palAspect = true;
    EXPECT_EQ(view->settings(), expected);
    EXPECT_EQ(named<QSpinBox>(*view, "downBox")->value(), 2);
    EXPECT_TRUE(named<QCheckBox>(*view, "overlayBox")->isChecked());
    EXPECT_TRUE(named<QCheckBox>(*view, "palAspectBox")->isChecked());
    EXPECT_EQ(view->pos(), place);
    expectInStep(second, *view);
}

// The play strip's frames, rate and ping-pong are found again by the next run; a value that
// cannot be read gives that one's first choice (the block shown and the one after, 25 Hz, there
// only) and leaves the others as stored.
TEST_F(VicViewTest, ThePlayStripLastsBetweenRuns) {
    {
        MainWindow first{QStringList{}};
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        VicView* view = openFromMenu(first);
        ASSERT_NE(view, nullptr);
        named<QSpinBox>(*view, "firstFrameBox")->setValue(8);
        named<QSpinBox>(*view, "lastFrameBox")->setValue(20);
        named<QComboBox>(*view, "frameRateBox")->setCurrentIndex(2);
        click(named<QCheckBox>(*view, "pingPongBox"));
        dialogs.answers = {Answer::Ok}; // "Really Quit?"
        first.close();
    }
    const struct {
        const char* key;
        QVariant value; // none: as written by the run before
        int first, last;
        const char* rate;
        bool pingPong;
    } rows[] = {
        {"", {}, 8, 20, "12.5 Hz", true},
        {"firstFrame", 256, 0, 20, "12.5 Hz", true},
        {"firstFrame", "x", 0, 20, "12.5 Hz", true},
        {"lastFrame", -1, 8, 1, "12.5 Hz", true},
        {"frameRate", "33", 8, 20, "25 Hz", true},
        {"frameRate", 2, 8, 20, "25 Hz", true},
        {"pingPong", "perhaps", 8, 20, "12.5 Hz", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        {
            const std::unique_ptr<QSettings> store = openUserSettings();
            EXPECT_EQ(store->value("VicView/frameRate").toString(), "12.5");
            if (row.value.isValid())
                store->setValue(QString("VicView/") + row.key, row.value);
        }
        {
            MainWindow form{QStringList{}};
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            VicView* view = openFromMenu(form);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(named<QSpinBox>(*view, "firstFrameBox")->value(), row.first);
            EXPECT_EQ(named<QSpinBox>(*view, "lastFrameBox")->value(), row.last);
            EXPECT_EQ(named<QComboBox>(*view, "frameRateBox")->currentText(), row.rate);
            EXPECT_EQ(named<QCheckBox>(*view, "pingPongBox")->isChecked(), row.pingPong);
            dialogs.answers = {Answer::Ok};
            form.close();
        }
        // Back to what the first run wrote.
        const std::unique_ptr<QSettings> store = openUserSettings();
        writeVicViewPlayStrip(*store, {{8, 20, true}, FrameRate::Hz12_5});
    }
}

// Values that cannot be read, one setting at a time, give that setting's default and leave the
// others as stored.
TEST_F(VicViewTest, UnreadableSettingsFallBackToTheirDefaults) {
    const struct {
        const char* key;
        QVariant value;
    } rows[] = {
        {"across", "many"}, {"across", 0},    {"across", 5},        {"down", -1},
        {"down", "2.5"},    {"zoom", 33},     {"zoom", ""},         {"overlay", "maybe"},
        {"expandX", 7},     {"expandY", "x"}, {"palAspect", "yes"}, {"geometry", "garbage"},
    };
    BlockSettings stored;
    stored.across = 3;
    stored.down = 3;
    stored.overlay = true;
    stored.expandX = true;
    stored.expandY = true;
    stored.zoom = 1;
    stored.palAspect = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        {
            const std::unique_ptr<QSettings> store = openUserSettings();
            store->clear();
            writeVicViewSettings(*store, stored);
            store->setValue(QString("VicView/") + row.key, row.value);
        }
        BlockSettings expected = stored;
        const BlockSettings defaults;
        const std::string key = row.key;
        if (key == "across")
            expected.across = defaults.across;
        if (key == "down")
            expected.down = defaults.down;
        if (key == "zoom")
            expected.zoom = defaults.zoom;
        if (key == "overlay")
            expected.overlay = defaults.overlay;
        if (key == "expandX")
            expected.expandX = defaults.expandX;
        if (key == "expandY")
            expected.expandY = defaults.expandY;
        if (key == "palAspect")
            expected.palAspect = defaults.palAspect;
        MainWindow form{QStringList{}};
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        VicView* view = openFromMenu(form);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->settings(), expected);
        EXPECT_EQ(canvasOf(*view)->size(), vicViewPictureSize(expected));
        expectInStep(form, *view);
    }
}

} // namespace
