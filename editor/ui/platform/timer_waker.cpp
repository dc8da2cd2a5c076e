#include "timer_waker.h"

#include <QSocketNotifier>
#include <QTimer>

#if defined(__linux__)
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace vellumite::ui {

TimerWaker::TimerWaker(QTimer* timer) : QObject(timer), timer_(timer) {
#if defined(__linux__)
    // CLOCK_MONOTONIC is the clock Qt's timers count on.
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ >= 0) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { woken(); });
    }
#endif
}

TimerWaker::~TimerWaker() {
#if defined(__linux__)
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
#endif
}

void TimerWaker::follow() {
#if defined(__linux__)
    if (fd_ < 0)
        return;
    itimerspec spec{};
    if (timer_->isActive() && timer_->interval() > 0) {
        // The QTimer counts its first period from its start, just before this call, so every
        // wake-up lands a little after the moment it is due, never before.
        const long ms = timer_->interval();
        spec.it_interval.tv_sec = ms / 1000;
        spec.it_interval.tv_nsec = (ms % 1000) * 1000000L;
        spec.it_value = spec.it_interval;
    }
    armed_ = timerfd_settime(fd_, 0, &spec, nullptr) == 0 &&
             spec.it_value.tv_sec + spec.it_value.tv_nsec > 0;
#endif
}

void TimerWaker::woken() {
#if defined(__linux__)
    std::uint64_t expirations = 0;
    if (::read(fd_, &expirations, sizeof expirations) == sizeof expirations)
        wakeUps_ += static_cast<long>(expirations);
    // A timer stopped without a word to follow() stops the wake-ups at the next one.
    if (!timer_->isActive() && armed_)
        follow();
#endif
}

} // namespace vellumite::ui
