// Help > "Keyboard Shortcuts" lists every menu command and every key of the VIC-II view with its
// keys, as the command table, the tool rows and the view's key rows have them.
#include "command_table.h"
#include "vic_view/drawing_tools.h"
#include "vic_view/view_keys.h"
#include "window_fixture.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include <set>
#include <tuple>

using namespace vellumite::ui;
using namespace vellumite::ui::testing;

namespace {

using Line = std::tuple<QString, QString, QString>; // where, command, keys

class ShortcutsTest : public WindowTest {};

// Null arguments are skipped, so one key gives "Ctrl+U", two are joined with a comma and a space,
// and a command with neither is expected with an empty keys text.
QString keys(const char* shortcut, const char* other) {
    QStringList all;
    for (const char* key : {shortcut, other})
        if (key)
            all << QKeySequence(key).toString(QKeySequence::NativeText);
    return all.join(", ");
}

TEST_F(ShortcutsTest, HelpListsEveryCommandAndViewKeyWithItsKeys) {
    std::set<Line> listed;
    QString title;
    // Set up before the clicks, because the box it answers opens as a result of them. The rows are
    // copied out as plain text here, since the checks run after the box has closed.
    ModalAnswerer answerer([&](QWidget* modal) {
        title = modal->windowTitle();
        const auto* table = named<QTableWidget>(*modal, "shortcutsTable");
        for (int row = 0; row < table->rowCount(); ++row)
            listed.insert({table->item(row, 0)->text(), table->item(row, 1)->text(),
                           table->item(row, 2)->text()});
        modal->close();
    });
    QMenu* help = named<QMenu>(window, "Help1");
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help->menuAction()).center());
    // The item can be clicked only once the menu has popped up; its position is taken in the
    // menu's own coordinates.
    ASSERT_TRUE(QTest::qWaitFor([&] { return help->isVisible(); }));
    QTest::mouseClick(help, Qt::LeftButton, {},
                      help->actionGeometry(named<QAction>(window, "shortcutsItem")).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.answered(); }));
    EXPECT_EQ(title, "Keyboard Shortcuts");

    // Counts the source rows of all three loops, for comparison with the size of the set at the
    // end.
    std::size_t expected = 0;
    for (const Command* row : window.commands().commands()) {
        // Rows of other kinds are not looked up and must not raise the count.
        if (row->kind != Command::Kind::Item)
            continue;
        ++expected;
        SCOPED_TRACE(row->name);
        const QString where = shownCaption(window.commands().menu(row->menu)->title());
        EXPECT_EQ(listed.count(
                      {where, shownCaption(row->caption), keys(row->shortcut, row->otherShortcut)}),
                  1u);
    }
    for (const DrawingTool& tool : drawingTools()) {
        ++expected;
        SCOPED_TRACE(tool.name);
        EXPECT_EQ(listed.count({"VIC-II View", QString(tool.caption) + " tool",
                                QKeySequence(tool.key).toString(QKeySequence::NativeText)}),
                  1u);
    }
    for (const ViewKeyRow& key : viewKeys()) {
        // Key and modifiers are merged into one combination before being turned into text.
        ++expected;
        SCOPED_TRACE(key.what);
        EXPECT_EQ(listed.count(
                      {"VIC-II View", key.what,
                       QKeySequence(key.key | key.modifiers).toString(QKeySequence::NativeText)}),
                  1u);
    }
    // Two source rows with the same three texts would count twice in expected but once in the set,
    // and fail here.
    EXPECT_EQ(listed.size(), expected); // nothing else, nothing twice
    // Spot checks of what a user reads: the keys as the menus show them.
    EXPECT_EQ(listed.count({"Edit", "Nudge Up", "Ctrl+U"}), 1u);
    EXPECT_EQ(listed.count({"VIC-II View", "The next frame", "PgDown"}), 1u);
}

} // namespace
