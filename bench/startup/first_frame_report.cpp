// Preloaded into a program whose start-up is measured: once the first frame of its first window
// has been painted and handed to the platform, it writes one line to the file descriptor named by
// VELLUMITE_FIRST_FRAME_FD ("painted=<paint events> width=<w> height=<h>\n"), so that the
// measurement needs no hook in the program itself and treats every program alike.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

class FirstFrameReport : public QObject {
public:
    explicit FirstFrameReport(int fd) : fd_(fd) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Paint || reported_)
            return false;
        ++paints_;
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!window_ && widget)
            window_ = widget->window();
        // The window and its children paint in one pass and are flushed at its end; a zero timer
        // runs after that pass has returned to the event loop.
        if (!armed_) {
            armed_ = true;
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report() {
        reported_ = true;
        char line[96];
        const int length =
            std::snprintf(line, sizeof line, "painted=%ld width=%d height=%d\n", paints_,
                          window_ ? window_->width() : 0, window_ ? window_->height() : 0);
        if (::write(fd_, line, static_cast<std::size_t>(length)) != length)
            std::_Exit(3);
        ::close(fd_);
    }

    int fd_;
    long paints_ = 0;
    QWidget* window_ = nullptr;
    bool armed_ = false;
    bool reported_ = false;
};

void installReport() {
    const char* fd = std::getenv("VELLUMITE_FIRST_FRAME_FD");
    if (!fd || !*fd)
        return;
    QCoreApplication::instance()->installEventFilter(
        new FirstFrameReport(std::atoi(fd))); // lives as long as the program
}

} // namespace

// Runs inside the application object's constructor, before the program makes its first window.
Q_COREAPP_STARTUP_FUNCTION(installReport)
