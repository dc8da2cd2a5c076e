// The main window's widgets and menus: places, captions, hints in the status line, the menus
// with their shortcuts.
#include "about_box.h"
#include "command_table.h"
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
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace vellumite;
using namespace vellumite::ui;
using namespace vellumite::ui::testing;
using vellumite::testing::Bytes;
using vellumite::testing::readBytes;
using vellumite::testing::writeBytes;

namespace {

// --- widgets and menus ---

struct WidgetRow {
    // The object name the tests use to find the widget in the window.
    const char* name;
    // The object name of the direct parent, which is also the origin of the geometry.
    const char* parent;
    // Left, top, width and height in pixels, measured from the parent's top left corner.
    QRect geometry;
    const char* caption; // text of a button or label; "" for none
    const char* hint;    // the status-line hint; "" for none
};

// Read by two tests: one checks every row, the other only the rows with a hint. Neighbours may
// overlap: Panel1 starts at 188 and is 16 high, so it shares its last row of pixels, 203, with
// Panel2.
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

// Goes by base class, so check boxes and radio buttons are read as buttons.
QString captionOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    // A null string compares equal to the "" that the table has for widgets without a caption.
    return {};
}

TEST_F(MainWindowTest, WidgetsStandAtTheirPlacesWithTheirCaptionsAndHints) {
    MainWindow& window = start();
    // Comes before the walk through the table because its last four rows stand on the browser
    // page.
    buildBrowserPage(window);
    for (const WidgetRow& row : Widgets) {
        SCOPED_TRACE(row.name);
        // The search goes through all levels below the window, so finding a widget says nothing
        // about where it sits. The parent's name is checked separately for that.
        auto* widget = window.findChild<QWidget*>(row.name);
        // The lines below use the pointer, so a missing widget ends the test here.
        ASSERT_NE(widget, nullptr);
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), row.parent);
        EXPECT_EQ(widget->geometry(), row.geometry);
        EXPECT_EQ(captionOf(widget), row.caption);
        EXPECT_EQ(widget->statusTip(), row.hint);
        // Nothing is cut off by the edge of its page (the top line is drawn wider on purpose).
        if (std::string(row.parent) != "ClientArea") {
            // On TabSheet1 the widest reach is ScrollBar1's, to 280 + 16 = 296, and the lowest is
            // 256, so that page must be at least 296 by 256. A widget moved or enlarged in the
            // table has to keep within its page.
            EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()))
                << "page is " << widget->parentWidget()->width() << "x"
                << widget->parentWidget()->height();
        }
    }
    // The geometry cannot show the order of the pages, so their places in the tab widget are
    // checked by index.
    EXPECT_EQ(
        named<QTabWidget>(window, "PageControl1")->indexOf(named<QWidget>(window, "TabSheet1")), 0);
    EXPECT_EQ(
        named<QTabWidget>(window, "PageControl1")->indexOf(named<QWidget>(window, "TabSheet2")), 1);

    EXPECT_TRUE(named<KeptLabel>(window, "Label1")->font().bold());
    EXPECT_EQ(named<KeptLabel>(window, "Label1")->palette().color(QPalette::WindowText),
              QColor(57, 53, 106));
    const struct {
        QScrollBar* bar;
        Qt::Orientation orientation;
        // The highest value the bar can take. ScrollBar1 ends at 127 because it covers 128 sprites
        // at a time, and UpperSet picks which half.
        int maximum;
    } bars[] = {{named<QScrollBar>(window, "ScrollBar1"), Qt::Vertical, 127},
                {named<QScrollBar>(window, "ScrollBar2"), Qt::Vertical, 11},
                {named<QScrollBar>(window, "ScrollBar3"), Qt::Horizontal, 11}};
    for (const auto& bar : bars) {
        SCOPED_TRACE(bar.bar->objectName().toStdString());
        EXPECT_EQ(bar.bar->orientation(), bar.orientation);
        EXPECT_EQ(bar.bar->minimum(), 0);
        EXPECT_EQ(bar.bar->maximum(), bar.maximum);
        EXPECT_EQ(bar.bar->value(), 0);
    }

    // Hints only ever go to the status line; the image buttons and the pens also have a pop-up
    // tip that names their command (document_test.cpp), no other widget has one.
    const QString tipped("^(Btn_.*|RadioButton[1-4]|Panel[1-4])$");
    // Takes in every widget below the window, also those Qt makes for itself and those without a
    // name. None of these match the pattern, so a pop-up tip on one of them fails too.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // Checks both directions at once: Btn_Cut must have a tip and GridToggle must not. A new
        // widget with a tip needs its name in the pattern.
        EXPECT_EQ(widget->toolTip().isEmpty(),
                  !QRegularExpression(tipped).match(widget->objectName()).hasMatch());
    }
}

TEST_F(MainWindowTest, PointerOverAWidgetShowsItsHintInTheStatusLine) {
    MainWindow& window = start();
    for (const WidgetRow& row : Widgets) {
        // Rows without a hint have nothing to show. Those on TabSheet2 are left out because the
        // pointer can only meet widgets on the page in front, which is TabSheet1 here.
        if (std::string(row.hint).empty() || std::string(row.parent) == "TabSheet2")
            continue;
        SCOPED_TRACE(row.name);
        auto* widget = window.findChild<QWidget*>(row.name);
        ASSERT_NE(widget, nullptr);
        // The centre keeps clear of the edges, where neighbours such as the four panels overlap by
        // a pixel.
        QTest::mouseMove(widget, widget->rect().center());
        EXPECT_EQ(named<StatusPanel>(window, "StatusBar1")->simpleText(), row.hint);
        // The point is right of Btn_Undo, which ends at 115, below the pages, which end at 291,
        // and above the status line at 323. Leaving each widget this way makes the next hint come
        // from a fresh entry.
        QTest::mouseMove(named<QWidget>(window, "ClientArea"),
                         QPoint(200, 305)); // bare window: the hint goes
    }
}

// The menus are built from the command table's rows: each menu holds its rows in order, with
// their object names, captions and shortcuts; an item the model enables starts disabled; within a
// menu no two captions share a mnemonic.
TEST_F(MainWindowTest, MenusHoldTheirRowsInOrderWithShortcuts) {
    MainWindow& window = start();
    // Object name and caption are joined because they can differ: View1 is shown as Tools and
    // Options1 as Special.
    QStringList barMenus;
    for (QAction* action : window.menuBar()->actions())
        barMenus << action->menu()->objectName() + "=" + shownCaption(action->text());
    EXPECT_EQ(barMenus, QStringList({"File1=File", "Edit1=Edit", "View1=Tools", "Options1=Special",
                                     "Help1=Help"}));

    // The rows sorted into their menus. Appending keeps the table's order within a menu, and that
    // is the order the actions are compared in. The order of the menus in the map does not matter.
    std::map<MenuName, std::vector<const Command*>> rows;
    for (const Command* row : window.commands().commands())
        rows[row->menu].push_back(row);
    // Each menu in the bar must have rows in the table. The reverse is not asked, since a row's
    // menu may be a submenu that is not in the bar.
    for (QAction* action : window.menuBar()->actions())
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& menu) {
            return window.commands().menu(menu.first) == action->menu();
        })) << action->menu()->objectName().toStdString();
    for (const auto& [name, commands] : rows) {
        const QMenu* menu = window.commands().menu(name);
        SCOPED_TRACE(menu->objectName().toStdString());
        const QList<QAction*> actions = menu->actions();
        // Equal counts are required before the loop, which takes actions and rows by the same
        // index. An extra or missing entry ends the test here.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(commands.size()));
        // Begins empty for each menu, because two different menus may use the same letter.
        QString mnemonics;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const Command& row = *commands[i];
            SCOPED_TRACE(row.name);
            const QAction* action = actions[static_cast<qsizetype>(i)];
            const QMenu* submenu = action->menu();
            // An entry that opens a submenu is known by the name of that menu, a plain entry by
            // the name of its action.
            EXPECT_EQ(submenu ? submenu->objectName() : action->objectName(), row.name);
            EXPECT_EQ(action->isSeparator(), row.kind == Command::Kind::Separator);
            if (row.kind == Command::Kind::Item) {
                EXPECT_EQ(action->text(), row.caption);
                // The search gives -1 when there is no mark. The assertion keeps the next line
                // from then taking the caption's first letter as the mnemonic.
                const qsizetype mark = row.caption.indexOf('&');
                ASSERT_GE(mark, 0) << "no mnemonic";
                // Put in lower case because mnemonics ignore case, so S and s in one menu would
                // clash.
                const QChar letter = row.caption[mark + 1].toLower();
                EXPECT_FALSE(mnemonics.contains(letter)) << "mnemonic " << letter.toLatin1();
                mnemonics += letter;
            }
            // A row without a shortcut has a null pointer, turned into "" to give an empty key
            // sequence. With two shortcuts this reads the first, so the main one must come first
            // in the action's list.
            EXPECT_EQ(action->shortcut(), QKeySequence(row.shortcut ? row.shortcut : ""));
            if (row.otherShortcut) {
                EXPECT_EQ(action->shortcuts(),
                          QList<QKeySequence>(
                              {QKeySequence(row.shortcut), QKeySequence(row.otherShortcut)}));
            }
            // A row with a condition must start disabled. This holds only for a window in which
            // nothing has been done yet, so the test must not edit or select anything before this
            // point.
            EXPECT_EQ(action->isEnabled(), !row.enabledBy.has_value());
        }
    }
    // The loop compares the menus with the table they are built from and would follow a wrong key
    // there. This one is checked against a fixed key instead.
    EXPECT_EQ(named<QAction>(window, "Cut1")->shortcut(), QKeySequence(Qt::Key_Delete));
}

TEST_F(MainWindowTest, OpeningTheFileMenuNamesHowManySpritesUpToCurrentSaves) {
    MainWindow& window = start();
    QMenuBar* bar = window.menuBar();
    // The place of the title is asked from the bar, so the click hits it whatever the font or
    // style.
    const QPoint fileTitle =
        bar->actionGeometry(named<QMenu>(window, "File1")->menuAction()).center();
    // The first sprite, one in between and the last, for captions with 1, 42 and 256.
    for (const int sprite : {0, 41, 255}) {
        SCOPED_TRACE(sprite);
        showSprite(window, sprite);
        // The menu is opened by a real click, and the caption is read only afterwards, while the
        // menu is open.
        QTest::mouseClick(bar, Qt::LeftButton, {}, fileTitle);
        ASSERT_TRUE(named<QMenu>(window, "File1")->isVisible());
        // Sprites count from 0 and the current one is saved too, hence the 1 added.
        EXPECT_EQ(shownCaption(named<QAction>(window, "Specify1")->text()),
                  QString("Up to Current (%1)...").arg(sprite + 1));
        // Closed again so that the next round's click opens the menu rather than closing it.
        named<QMenu>(window, "File1")->hide();
    }
}

} // namespace
