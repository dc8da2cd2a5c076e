// The kernel timer that wakes the event loop when a precise QTimer is due: armed while the timer
// runs, at its period, and disarmed when it stops, whether or not it was told.
#include "platform/timer_waker.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using vellumite::ui::TimerWaker;

// Runs the event loop until done() holds or two seconds have passed; false on the time-out.
template <typename Done> bool runUntil(Done done) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    bool timedOut = false;
    QTimer::singleShot(2000, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    poll.start();
    loop.exec();
    return !timedOut;
}

struct FollowCase {
    const char* name;
    bool start;
    int interval;
    bool armed;
};

const FollowCase followCases[] = {
    {"running at 50 Hz", true, 20, true},
    {"running at 12.5 Hz", true, 80, true},
    {"running with a period over a second", true, 1500, true},
    {"stopped", false, 20, false},
    {"running with no period", true, 0, false},
};

TEST(TimerWaker, IsArmedExactlyWhileItsTimerRuns) {
    for (const FollowCase& c : followCases) {
        SCOPED_TRACE(c.name);
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(c.interval);
        TimerWaker waker(&timer);
        if (c.start)
            timer.start();
        waker.follow();
        EXPECT_EQ(waker.armed(), c.armed);
        timer.stop();
        waker.follow();
        EXPECT_FALSE(waker.armed());
    }
}

TEST(TimerWaker, WakesOncePerPeriodBesideTheTimersTicks) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(20);
    TimerWaker waker(&timer);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    waker.follow();
    ASSERT_TRUE(runUntil([&] { return ticks >= 5; })) << "the timer did not tick";
    // Both count from the same start with the same period, so they stay within a tick or two.
    EXPECT_GE(waker.wakeUps(), ticks - 1);
    EXPECT_LE(waker.wakeUps(), ticks + 1);
}

TEST(TimerWaker, ATimerStoppedUnannouncedDisarmsItAtTheNextWakeUp) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(20);
    TimerWaker waker(&timer);
    timer.start();
    waker.follow();
    ASSERT_TRUE(waker.armed());
    timer.stop();
    ASSERT_TRUE(runUntil([&] { return waker.wakeUps() >= 1; })) << "no wake-up came";
    EXPECT_FALSE(waker.armed());
    const long woken = waker.wakeUps();
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(waker.wakeUps(), woken);
}

} // namespace
