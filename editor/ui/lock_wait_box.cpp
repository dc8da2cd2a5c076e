/*
 * Gives the file writer a callback whose result says whether to go on waiting. On the window's
 * thread, the first call of a wait starts a clock, and later ones show a progress box once
 * ShownAfterMs has passed and let Qt process events. A call with over set ends the wait.
 */
#include "lock_wait_box.h"

#include "common/file_writer.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>

namespace vellumite::ui {

namespace {
LockWaitBox* current = nullptr;
} // namespace

LockWaitBox::LockWaitBox(QWidget& window) : window_(window) {
    current = this;
    file_writer::setWaitHandler([this](bool over) { return waiting(over); });
}

LockWaitBox::~LockWaitBox() {
    // The handler captures this, so it must not outlive the box; one that a newer box has
    // installed stays.
    if (current == this) {
        file_writer::setWaitHandler({});
        current = nullptr;
    }
    delete box_.data();
}

bool LockWaitBox::waiting(bool over) {
    // A write of a worker thread waits as any console program does.
    if (QThread::currentThread() != window_.thread())
        return true;
    if (over) {
        started_ = false;
        if (box_)
            box_->hide();
        return true;
    }
    // Only the first call of a wait starts the clock; restarting it each time would keep the box
    // from ever falling due.
    if (!started_) {
        started_ = true;
        since_.start();
    }
    if (!box_ && since_.elapsed() >= ShownAfterMs) {
        box_ = new QProgressDialog(
            "Waiting for another program to finish writing in the same folder...", "Cancel", 0, 0,
            &window_);
        box_->setObjectName("LockWaitBox");
        box_->setWindowTitle("Vellumite");
        box_->setWindowModality(Qt::WindowModal);
        box_->setMinimumDuration(0);
        box_->setAutoReset(false);
        box_->setAutoClose(false);
    }
    if (box_ && !box_->isVisible() && since_.elapsed() >= ShownAfterMs) {
        box_->reset();
        box_->show();
    }
    // Before the box shows, nothing the user does may start another command.
    QCoreApplication::processEvents(box_ && box_->isVisible() ? QEventLoop::AllEvents
                                                              : QEventLoop::ExcludeUserInputEvents);
    return !(box_ && box_->wasCanceled());
}

} // namespace vellumite::ui
