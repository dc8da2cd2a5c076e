// How often each command draws the main window's views: the editor refresh, the current sprite's
// redraw on its own and the browser each run at most once per command, however many of its steps
// and nested handlers ask for them, and the pictures are painted once, after the event.
#include "../files/file_test_support.h"
#include "../model/model_test_support.h"
#include "file_commands.h"
#include "window_fixture.h"

#include <QAction>
#include <QRadioButton>

#include <QDir>
#include <QFile>

#include <functional>
#include <vector>

using namespace vellumite;
using namespace vellumite::ui;
using namespace vellumite::ui::testing;

namespace {

class RedrawTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        buildBrowserPage(window);
        editBank(window, [](SpriteBank& bank) { vellumite::testing::fillBank(bank); });
        settle();
    }
};

struct Drawn {
    unsigned editor, currentSprite, browser;
    friend bool operator==(const Drawn&, const Drawn&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Drawn& d) {
        return out << "editor " << d.editor << ", current sprite " << d.currentSprite
                   << ", browser " << d.browser;
    }
};

struct CommandCase;

// Runs the cases through one fixture class so that each gets a fresh window; the helpers are the
// fixture's ways of reaching the window, made public for the table.
class CommandRedraws : public RedrawTest, public ::testing::WithParamInterface<CommandCase> {
public:
    MainWindow& w() { return window; }
    void pressOn(QWidget* widget) {
        press(widget, Qt::LeftButton);
        release(widget, Qt::LeftButton);
    }
    void dragBoth(QPoint at) {
        drag(named<PictureBox>(window, "Image1"), at, Qt::LeftButton | Qt::RightButton);
    }
    void clickOn(QWidget* widget, QPoint at) { click(widget, Qt::LeftButton, at); }
    void turnTo(int page) { turnToPage(page); }
    void hoverOver(QPoint at) { hover(named<PictureBox>(window, "Image2"), at); }
    void answerYes() { dialogs.answers = {Answer::Yes}; }
};

struct CommandCase {
    const char* name;
    std::function<void(CommandRedraws&)> prepare; // set-up before the command
    std::function<void(CommandRedraws&)> command; // one user command
    Drawn drawn;
    bool editorPainted; // Image1 painted (once) after the command, when its page shows
    bool browserPainted;
};

void nothing(CommandRedraws&) {}

const CommandCase commandCases[] = {
    {"PaintWithBothButtons",
     nothing,
     [](CommandRedraws& t) { t.dragBoth(QPoint(11, 11)); },
     {0, 1, 0},
     true,
     false},
    {"NudgeButton",
     nothing,
     [](CommandRedraws& t) { t.pressOn(named<ImageButton>(t.w(), "Btn_Up")); },
     {0, 1, 0},
     true,
     false},
    {"CutButton",
     nothing,
     [](CommandRedraws& t) { t.pressOn(named<ImageButton>(t.w(), "Btn_Cut")); },
     {1, 0, 0},
     true,
     true},
    {"NudgeFromTheMenu",
     nothing,
     [](CommandRedraws& t) { named<QAction>(t.w(), "NudgeUp1")->trigger(); },
     {0, 1, 0},
     true,
     true},
    {"NudgeFromTheMenuOnTheBrowserPage",
     [](CommandRedraws& t) { t.turnTo(1); },
     [](CommandRedraws& t) { named<QAction>(t.w(), "NudgeUp1")->trigger(); },
     {0, 1, 1},
     true,
     true},
    {"UndoFromTheMenu",
     [](CommandRedraws& t) { named<QAction>(t.w(), "NudgeUp1")->trigger(); },
     [](CommandRedraws& t) { named<QAction>(t.w(), "Undo1")->trigger(); },
     {1, 0, 0},
     true,
     true},
    {"PasteFromTheMenu",
     [](CommandRedraws& t) { named<QAction>(t.w(), "Copy1")->trigger(); },
     [](CommandRedraws& t) { named<QAction>(t.w(), "Paste1")->trigger(); },
     {1, 0, 0},
     true,
     true},
    {"NewFromTheBrowserPage",
     [](CommandRedraws& t) {
         showSprite(t.w(), 200);
         t.turnTo(1);
         named<QScrollBar>(t.w(), "ScrollBar2")->setValue(3);
     },
     [](CommandRedraws& t) {
         t.answerYes();
         named<QAction>(t.w(), "New1")->trigger();
     },
     {1, 0, 0},
     true,
     true},
    {"RemoveBlanks",
     nothing,
     [](CommandRedraws& t) { named<QAction>(t.w(), "Takeoutblanks1")->trigger(); },
     {1, 0, 0},
     true,
     true},
    {"MultiColourBoxUnchecked",
     [](CommandRedraws& t) { named<QRadioButton>(t.w(), "RadioButton3")->click(); },
     [](CommandRedraws& t) { named<QCheckBox>(t.w(), "MCToggle")->click(); },
     {1, 0, 0},
     true,
     false},
    {"UpperHalfChecked",
     nothing,
     [](CommandRedraws& t) { named<QCheckBox>(t.w(), "UpperSet")->click(); },
     {1, 0, 0},
     true,
     false},
    {"BrowserClickOnAnotherSprite",
     [](CommandRedraws& t) {
         t.turnTo(1);
         t.hoverOver(QPoint(60, 60)); // sprite 17
     },
     [](CommandRedraws& t) { t.clickOn(named<PictureBox>(t.w(), "Image2"), QPoint(60, 60)); },
     {1, 0, 1},
     true,
     true},
    {"SharedColourPicked",
     [](CommandRedraws& t) { named<QRadioButton>(t.w(), "RadioButton1")->click(); },
     [](CommandRedraws& t) { t.clickOn(named<PictureBox>(t.w(), "Image4"), QPoint(3, 3)); },
     {1, 0, 0},
     true,
     false},
};

TEST_P(CommandRedraws, DrawsEachViewAtMostOnceAndPaintsAfterTheEvent) {
    const CommandCase& c = GetParam();
    c.prepare(*this);
    settle();
    const RedrawOwner::Counts before = window.redraws().counts();
    PaintCounter editorPaints(named<PictureBox>(window, "Image1")),
        browserPaints(named<PictureBox>(window, "Image2"));
    c.command(*this);
    const RedrawOwner::Counts after = window.redraws().counts();
    EXPECT_EQ((Drawn{after.editor - before.editor, after.currentSprite - before.currentSprite,
                     after.browser - before.browser}),
              c.drawn);
    settle();
    // A picture on a page that is not showing is drawn but not painted.
    const bool browserShowing = named<QTabWidget>(window, "PageControl1")->currentWidget() ==
                                named<QWidget>(window, "TabSheet2");
    const bool editorShowing = !browserShowing;
    EXPECT_EQ(editorPaints.count(), c.editorPainted && editorShowing ? 1 : 0);
    EXPECT_EQ(browserPaints.count(), c.browserPainted && browserShowing ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandRedraws, ::testing::ValuesIn(commandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening a file moves four widgets, each of whose handlers asks for a redraw.
TEST_F(RedrawTest, OpeningAFileDrawsTheBrowserAndTheEditorOnce) {
    const QString path = QDir::temp().filePath("vellumite-redraw-test.spr");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64 * 3, '\x55'));
    }
    showSprite(200);
    named<QScrollBar>(window, "ScrollBar2")->setValue(4);
    named<QScrollBar>(window, "ScrollBar3")->setValue(5);
    const RedrawOwner::Counts before = window.redraws().counts();
    window.fileCommands().loadSpriteFile(QFile::encodeName(path));
    QFile::remove(path);
    const RedrawOwner::Counts after = window.redraws().counts();
    EXPECT_EQ(after.editor - before.editor, 1u);
    EXPECT_EQ(after.browser - before.browser, 1u);
    EXPECT_EQ(window.model().currentSprite(), 0);
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar2")->value(), 0);
    EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
              named<QWidget>(window, "TabSheet2"));
}

// A refresh that moves the current sprite runs the handlers of the controls it sets (the undo
// emptied, the pens hidden) inside one redraw.
TEST_F(RedrawTest, RefreshAfterASpriteChangeRunsTheHandlersButDrawsOnce) {
    // The bank gives sprite n the attribute n: sprites from 128 up are multicolour.
    showSprite(129);
    ASSERT_TRUE(named<QCheckBox>(window, "MCToggle")->isChecked());
    named<QRadioButton>(window, "RadioButton3")->click();
    named<QAction>(window, "NudgeUp1")->trigger();
    ASSERT_FALSE(window.model().undoStack().empty());
    const RedrawOwner::Counts before = window.redraws().counts();
    window.model().showSprite(2); // hi-res, in the other half, at another scroll position
    EXPECT_EQ(window.redraws().counts().editor - before.editor, 1u);
    EXPECT_TRUE(window.model().undoStack().empty());
    EXPECT_FALSE(named<QCheckBox>(window, "UpperSet")->isChecked());
    EXPECT_EQ(window.model().upperHalf(), 0);
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar1")->value(), 2);
    EXPECT_FALSE(named<QCheckBox>(window, "MCToggle")->isChecked());
    EXPECT_TRUE(named<QRadioButton>(window, "RadioButton2")->isChecked())
        << "the multicolour pen falls back";
    EXPECT_TRUE(named<QRadioButton>(window, "RadioButton3")->isHidden());
}

// Other views hear once per command what changed.
TEST_F(RedrawTest, SubscribersHearEachCommandOnce) {
    std::vector<Changes> heard;
    QObject::connect(&window.redraws(), &RedrawOwner::redrawn,
                     [&](Changes changes) { heard.push_back(changes); });
    std::vector<ChangedSprites> sprites;
    QObject::connect(&window.redraws(), &RedrawOwner::redrawn,
                     [&](Changes, const ChangedSprites& named) { sprites.push_back(named); });
    named<QAction>(window, "Undo1")->trigger(); // nothing to undo: nothing changed, nothing heard
    named<QAction>(window, "NudgeUp1")->trigger();
    named<QAction>(window, "Undo1")->trigger();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].has(Change::Records));
    EXPECT_FALSE(heard[0].has(Change::Attributes)); // a nudge moves pixels only
    EXPECT_TRUE(heard[1].has(Change::Records) && heard[1].has(Change::Attributes));
    for (const ChangedSprites& named : sprites)
        EXPECT_EQ(named, spritesFrom(window.model().currentSprite(), 1));
}

} // namespace
