// The window from the keyboard: mnemonics on every menu and item, Ctrl+Q, the keys that step and
// jump through the sprites on both pages, the browser's arrows and Enter, and the pop-up tips that
// name each button's command and key.
#include "window_fixture.h"

#include <QHelpEvent>
#include <QMenuBar>
#include <QToolTip>

#include <gtest/gtest.h>

#include <set>

namespace vellumite::ui::testing {
namespace {

// Tests send keys in two ways: key(), used for the shortcuts and page keys, and keyOnFocus, used
// where the result depends on which widget has the focus, as with the browser's arrows. The
// outcome is read from the model and from the named widgets.
class Keyboard : public WindowTest {
protected:
    // A key as the focus widget receives it (or the window when none has the focus).
    void keyOnFocus(Qt::Key k) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, k);
    }
};

TEST_F(Keyboard, EveryMenuAndItemHasItsOwnMnemonic) {
    // One set for the whole bar, but a new one for each menu below: a letter may come back in
    // another menu, not twice in the same one.
    std::set<QString> barKeys;
    for (QAction* top : window.menuBar()->actions()) {
        SCOPED_TRACE(top->text().toStdString());
        // mnemonic() gives an empty sequence for a text without a marked letter.
        const QString barKey = QKeySequence::mnemonic(top->text()).toString();
        EXPECT_FALSE(barKey.isEmpty());
        EXPECT_TRUE(barKeys.insert(barKey).second) << "taken twice: " << barKey.toStdString();
        std::vector<QMenu*> menus{top->menu()};
        // Submenus found on the way are added to the end and visited later. The loop goes by index
        // because push_back may move the vector's contents and would invalidate an iterator.
        for (std::size_t m = 0; m < menus.size(); ++m) {
            std::set<QString> keys;
            for (QAction* item : menus[m]->actions()) {
                if (item->isSeparator())
                    continue;
                SCOPED_TRACE(item->text().toStdString());
                const QString key = QKeySequence::mnemonic(item->text()).toString();
                EXPECT_FALSE(key.isEmpty());
                EXPECT_TRUE(keys.insert(key).second) << "taken twice: " << key.toStdString();
                if (item->menu())
                    menus.push_back(item->menu());
            }
        }
    }
}

TEST_F(Keyboard, AltFOpensTheFileMenuAndItsLetterRunsTheItem) {
    key(Qt::Key_F, Qt::AltModifier);
    QMenu* file = named<QMenu>(window, "File1");
    ASSERT_TRUE(file->isVisible());
    EXPECT_EQ(shownCaption(file->title()), "File");
    // Queued before the key is sent, since the dialog is asked for while the key is being handled.
    // An empty list afterwards shows that Open... took the answer.
    dialogs.openAnswers = {std::nullopt}; // the open dialog, cancelled
    QTest::keyClick(file, Qt::Key_O);
    EXPECT_TRUE(dialogs.openAnswers.empty()) << "Open... did not run";
    EXPECT_FALSE(file->isVisible());
}

TEST_F(Keyboard, CtrlQAsksAsExitDoes) {
    // Cancel comes first: after Ok the window is closed and could not take a second Ctrl+Q.
    for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
        dialogs.shownBoxes.clear();
        dialogs.answers = {answer};
        key(Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        EXPECT_EQ(dialogs.shownBoxes[0].text, "Really Quit?");
        EXPECT_EQ(window.isVisible(), answer == Answer::Cancel);
    }
}

TEST_F(Keyboard, PageKeysStepAndHomeEndJumpOnBothPages) {
    // Each step starts where the last one ended. The last returns to sprite 0, so the second page
    // begins from the same place as the first.
    const struct {
        Qt::Key key;
        int sprite;
    } steps[] = {
        {Qt::Key_PageUp, 0}, // nothing before sprite 0
        {Qt::Key_PageDown, 1}, {Qt::Key_End, 255}, {Qt::Key_PageDown, 255},
        {Qt::Key_PageUp, 254}, {Qt::Key_Home, 0},
    };
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page == 0 ? "Editor" : "Browser");
        turnToPage(page);
        for (const auto& step : steps) {
            SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
            key(step.key);
            EXPECT_EQ(window.model().currentSprite(), step.sprite);
            if (page == 0) {
                // The bar covers one half of the 256 sprites and the check box tells which: sprite
                // 254 is position 126 with the box checked.
                EXPECT_EQ(named<QScrollBar>(window, "ScrollBar1")->value(), step.sprite & 127);
                EXPECT_EQ(named<QCheckBox>(window, "UpperSet")->isChecked(), step.sprite >= 128);
            } else {
                // The browser scrolls so that the sprite shows.
                const int row = step.sprite / 16, column = step.sprite % 16;
                const int firstRow = named<QScrollBar>(window, "ScrollBar2")->value();
                const int firstColumn = named<QScrollBar>(window, "ScrollBar3")->value();
                EXPECT_TRUE(row >= firstRow && row < firstRow + 5) << firstRow;
                EXPECT_TRUE(column >= firstColumn && column < firstColumn + 5) << firstColumn;
            }
        }
    }
}

TEST_F(Keyboard, TheBrowsersArrowsMoveTheMarkAndEnterEditsIt) {
    turnToPage(1);
    // The moves follow on from one another, starting at sprite 0. Down adds 16, so 1 becomes 17.
    const struct {
        Qt::Key key;
        int sprite;
    } moves[] = {
        {Qt::Key_Left, 0},   {Qt::Key_Up, 0}, // the grid's edges
        {Qt::Key_Right, 1},  {Qt::Key_Down, 17},  {Qt::Key_Right, 18}, {Qt::Key_Right, 19},
        {Qt::Key_Right, 20}, {Qt::Key_Right, 21}, // past the fifth column: scrolled
        {Qt::Key_Left, 20},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(QKeySequence(move.key).toString().toStdString());
        keyOnFocus(move.key);
        EXPECT_EQ(window.model().currentSprite(), move.sprite);
        // Left and Right also turn the pages of a tab widget that has the focus, so the page is
        // checked after each arrow.
        EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentIndex(), 1);
    }
    // Sprite 21 is in column 5, which needs the first column at 1. Going back to sprite 20, column
    // 4, stays in view and does not scroll back.
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar3")->value(), 1);
    keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(window.model().currentSprite(), 20);
    // Sprite 20 is in the lower half, so the Editor's bar stands at 20 itself.
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar1")->value(), 20);
    // On the Editor page the arrows are not the browser's.
    keyOnFocus(Qt::Key_Right);
    EXPECT_EQ(window.model().currentSprite(), 20);
}

TEST_F(Keyboard, ButtonsAndPensShowATipNamingTheirCommand) {
    const struct {
        const char* widget;
        QString tip;
    } tips[] = {
        {"Btn_Cut", "Cut (Del)"},
        {"Btn_Copy", "Copy (Ctrl+C)"},
        {"Btn_Paste", "Paste (Ctrl+V)"},
        {"Btn_Undo", "Undo (Ctrl+Z)"},
        {"Btn_Redo", "Redo (Ctrl+Y)"},
        {"Btn_Up", "Nudge Up (Ctrl+U)"},
        {"Btn_Down", "Nudge Down (Ctrl+D)"},
        {"Btn_Left", "Nudge Left (Ctrl+L)"},
        {"Btn_Right", "Nudge Right (Ctrl+R)"},
        {"Btn_FlipX", "Flip Top to Bottom (Ctrl+F)"},
        {"Btn_FlipY", "Flip Left to Right (Ctrl+G)"},
        {"Btn_SymmX", "Symmetrize Top to Bottom (Ctrl+H)"},
        {"Btn_SymmY", "Symmetrize Left to Right (Ctrl+J)"},
        {"RadioButton1", "Transparent pen: the background colour ($D021)"},
        {"RadioButton2", "Sprite colour pen: this sprite's own colour"},
        {"RadioButton3", "Multi-colour 1 pen ($D025)"},
        {"RadioButton4", "Multi-colour 2 pen ($D026)"},
    };
    for (const auto& tip : tips) {
        SCOPED_TRACE(tip.widget);
        QWidget* widget = named<QWidget>(window, tip.widget);
        EXPECT_EQ(widget->toolTip(), tip.tip);
        // The tip really pops up: the window does not swallow it. Its status hint stays.
        const QPoint at(5, 5);
        // The pointer is placed first, as the status hint checked below comes from hovering.
        hover(widget, at);
        // The event is sent by hand, which spares the wait for the tip delay. It carries the
        // position both in the widget and on the screen.
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &help);
        EXPECT_TRUE(QToolTip::isVisible());
        // Qt shows one tip at a time for the whole application, so a visible tip might belong to
        // the widget before; the text tells whose it is.
        EXPECT_EQ(QToolTip::text(), tip.tip);
        EXPECT_FALSE(named<StatusPanel>(window, "StatusBar1")->simpleText().isEmpty());
        QToolTip::hideText();
    }
}

} // namespace
} // namespace vellumite::ui::testing
