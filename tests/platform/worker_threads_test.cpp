// The widgets of the main window that paint large style pictures (the page frame, the sprite
// scroll bar) paint without the raster engine's worker threads, which would otherwise start with
// the first frame and stay. A plain tab widget and scroll bar in the same place do start them,
// which shows that the count sees them. Each test runs in a process of its own.
#include "platform/page_control.h"
#include "platform/scroll_bar.h"

#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace {

long threadCount() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

// A window with the Editor page's frame and sprite scroll bar, shown and painted once.
void showPagesAndBar(bool kept) {
    QWidget window;
    window.resize(306, 342);
    QTabWidget* pages = kept ? new vellumite::ui::PageControl(&window) : new QTabWidget(&window);
    pages->setGeometry(0, 5, 306, 286);
    pages->setUsesScrollButtons(false);
    auto* page = new QWidget;
    pages->addTab(page, "Editor");
    pages->addTab(new QWidget, "Browser");
    QScrollBar* bar = kept ? new vellumite::ui::ScrollBar(Qt::Vertical, page)
                           : new QScrollBar(Qt::Vertical, page);
    bar->setGeometry(280, 5, 16, 251);
    bar->setRange(0, 127);
    window.show();
    while (!window.windowHandle()->isExposed())
        QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
}

TEST(WorkerThreads, KeptPicturesPaintOnTheWindowsThreadOnly) {
    const long before = threadCount();
    showPagesAndBar(true);
    EXPECT_EQ(threadCount(), before);
    // The same widgets without kept pictures: the count rises, so it would have seen threads.
    showPagesAndBar(false);
    EXPECT_GT(threadCount(), before) << "the raster engine started no thread for the plain widgets";
}

} // namespace
