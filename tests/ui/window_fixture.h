// What every window test shares: the colours of the palette, a paint counter, the answerer of real
// modal boxes, and the real main window, shown and active on the offscreen screen, with the few
// ways a user reaches it: the pointer moved by the window system, presses and releases on a
// widget, moves with buttons held, keys on the active window, and what a widget shows on screen
// once the paint an event left pending has happened.
#pragma once

#include "browser_page.h"
#include "main_window.h"
#include "named_widget.h"
#include "platform/colour_panel.h"
#include "platform/image_button.h"
#include "platform/kept_label.h"
#include "platform/picture_box.h"
#include "platform/status_panel.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vellumite::ui::testing {

inline QColor paletteColour(int colour) {
    const Rgb rgb = C64Palette[static_cast<std::size_t>(colour)];
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Changes the window's bank as edit says, laid in whole through the model.
template <typename Edit> void editBank(MainWindow& window, Edit edit) {
    SpriteBank bank = window.model().bank();
    edit(bank);
    window.model().replaceBank(bank);
}

// The same behind the views' back: nothing is redrawn until a command redraws them, so a test can
// see which views a command redraws.
template <typename Edit> void editBankQuietly(MainWindow& window, Edit edit) {
    window.model().observe(nullptr);
    editBank(window, edit);
    window.model().observe(&window.redraws());
}

// Changes the current sprite's record as edit says, through the model.
template <typename Edit> void editCurrentRecord(MainWindow& window, Edit edit) {
    const int current = window.model().currentSprite();
    editBank(window, [&](SpriteBank& bank) { edit(bank.SpriteRecordAt(current)); });
}

// The Browser page makes its widgets when it first shows; a test that reaches them before that
// has the page make them first.
inline void buildBrowserPage(MainWindow& window) {
    named<BrowserPage>(window, "TabSheet2")->build();
}

// Lets the paint that the last event left pending happen, as the event loop does before it waits
// for the next event.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Makes sprite n current the way a user would: the Upper 128 box and the scroll bar.
inline void showSprite(MainWindow& window, int n) {
    named<QCheckBox>(window, "UpperSet")->setChecked(n >= 128);
    named<QScrollBar>(window, "ScrollBar1")->setValue(n & 127);
    ASSERT_EQ(window.model().currentSprite(), n);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// Waits, event by event, for a modal window to come up and hands it to act; it stops looking
// after a bounded number of turns of the event loop.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(0);
    }
    bool answered() const { return answered_; }

private:
    void look() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer_.stop();
            answered_ = true;
            act_(modal);
        } else if (++turns_ > 100000) {
            timer_.stop();
        }
    }

    std::function<void(QWidget*)> act_;
    QTimer timer_;
    int turns_ = 0;
    bool answered_ = false;
};

// Where the pointer rests between tests: off the window, so a test's first move is a real move.
inline const QPoint ParkedPointer(0, 0);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QCursor::setPos(ParkedPointer);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override { QCursor::setPos(ParkedPointer); }

    // The pointer moved over widget with no button held: the window system delivers the move to
    // whatever lies under it, with the enter and leave events on the way. It reports nothing when
    // the pointer is already there, so it is parked first. (QTest::mouseMove does the same, but
    // takes the point (0, 0) for the widget's centre.)
    static void hover(QWidget* widget, QPoint at) {
        const QPoint global = widget->mapToGlobal(at);
        if (QCursor::pos() == global)
            QCursor::setPos(ParkedPointer);
        QCursor::setPos(global);
        QCoreApplication::processEvents();
    }

    // A move with buttons held, as the widget holding the press receives it (also outside it).
    static void drag(QWidget* widget, QPoint at, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)),
                         Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    static void press(QWidget* widget, Qt::MouseButton button, QPoint at = {}) {
        QTest::mousePress(widget, button, {}, at);
    }
    static void release(QWidget* widget, Qt::MouseButton button, QPoint at = {}) {
        QTest::mouseRelease(widget, button, {}, at);
    }
    static void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = {}) {
        QTest::mouseClick(widget, button, {}, at);
    }

    // A key typed on the active window; menu shortcuts fire from here.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&window, k, modifiers);
    }

    // The user clicking the tab of a page: 0 Editor, 1 Browser.
    void turnToPage(int index) {
        QTabBar* tabs = named<QTabWidget>(window, "PageControl1")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    // What a widget shows on screen, as 32-bit RGB, once the pending paint has happened.
    static QImage shown(QWidget* widget) {
        settle();
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // What a widget paints itself, without the widgets laid over it (the view's sprite seams).
    static QImage painted(QWidget* widget) {
        settle();
        QImage image(widget->size(), QImage::Format_RGB32);
        widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }

    void showSprite(int n) { testing::showSprite(window, n); }

    // Centre of sprite cell (row, column) on the enlarged editor picture, clear of the grid.
    static QPoint editorCell(int row, int column) { return {8 * column + 3, 8 * row + 3}; }

    // The colour the editor picture shows for sprite pixel (row, hi-res column).
    QColor editorShows(int row, int column) const {
        const QPoint at = editorCell(row, column);
        return shown(named<PictureBox>(window, "Image1")).pixelColor(at);
    }

    ScriptedDialogs dialogs; // before the window: its boxes are answered from the start
    MainWindow window{QStringList{}};
};

} // namespace vellumite::ui::testing
