// The main window's keys beyond the menu shortcuts: Ctrl+Q quits as Exit does, Page Up and Page
// Down step to the previous and next sprite, Home and End jump to the first and the last, on
// either page.
#include "main_window.h"

#include "browser_page.h"

#include <QShortcut>

namespace vellumite::ui {

void MainWindow::addKeys() {
    const auto onKey = [this](QKeySequence keys, std::function<void()> run) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(run));
    };
    // Not on the Exit item: its row keeps no shortcut, and closing asks "Really Quit?" anyway.
    onKey(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    onKey(QKeySequence(Qt::Key_PageUp), [this] { goToSprite(model_.currentSprite() - 1); });
    onKey(QKeySequence(Qt::Key_PageDown), [this] { goToSprite(model_.currentSprite() + 1); });
    onKey(QKeySequence(Qt::Key_Home), [this] { goToSprite(0); });
    onKey(QKeySequence(Qt::Key_End), [this] { goToSprite(vellumite::SpriteCount - 1); });
}

void MainWindow::goToSprite(int index) {
    if (index < 0 || index >= vellumite::SpriteCount)
        return;
    if (model_.page() == Page::Browser)
        browserPage_->chooseSprite(index);
    else
        model_.showSprite(index);
}

} // namespace vellumite::ui
