// Wakes the event loop at the moment a running precise timer is due. The glib event loop sleeps
// in whole milliseconds, rounded up, so on its own a 20 ms timer fires anywhere up to a
// millisecond late and the intervals between ticks jitter by as much. A kernel timer (timerfd)
// running in step with the QTimer makes the loop's wait end when the timer is due, and the QTimer
// then fires in that same pass. Where there is no timerfd the QTimer keeps its own accuracy.
//
// follow() must be called whenever the timer is started, stopped or given a new interval.
#pragma once

#include <QObject>

class QSocketNotifier;
class QTimer;

namespace vellumite::ui {

class TimerWaker : public QObject {
public:
    explicit TimerWaker(QTimer* timer);
    ~TimerWaker() override;
    TimerWaker(const TimerWaker&) = delete;
    TimerWaker& operator=(const TimerWaker&) = delete;

    // Arms the wake-ups for the timer's current period, starting one period from now, or stops
    // them when the timer is not running.
    void follow();
    // Whether the kernel timer is armed (false where there is none).
    bool armed() const { return armed_; }
    // How many wake-ups have arrived.
    long wakeUps() const { return wakeUps_; }

private:
    void woken();

    QTimer* timer_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool armed_ = false;
    long wakeUps_ = 0;
};

} // namespace vellumite::ui
