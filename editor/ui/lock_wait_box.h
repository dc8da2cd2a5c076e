// While a read or save waits for another of this user's programs writing in the same folder, the
// window keeps answering (the window manager's pings, painting), and after a moment a box says
// so with Cancel, which gives the wait up. Input to the window waits meanwhile, so no second
// command starts inside the first.
#pragma once

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;
class QWidget;

namespace vellumite::ui {

class LockWaitBox {
public:
    // Boxes open over window; the file writer asks this one while it exists.
    explicit LockWaitBox(QWidget& window);
    LockWaitBox(const LockWaitBox&) = delete;
    LockWaitBox& operator=(const LockWaitBox&) = delete;
    ~LockWaitBox();

    static constexpr int ShownAfterMs = 300;

private:
    bool waiting(bool over);

    QWidget& window_;
    bool started_ = false;
    QElapsedTimer since_;
    QPointer<QProgressDialog> box_;
};

} // namespace vellumite::ui
