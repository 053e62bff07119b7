// Timers on the manual scheduler: exact firing times, restarts, repeat counts.
#include "runtime/manual_scheduler.h"
#include "runtime/timer.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::ManualScheduler;
using runtime::Timer;
using runtime::TimerEvent;

namespace {

struct TimerLog : QObject {
    QStringList events;
    void onEvent(runtime::Event& e) { events << e.type(); }
    void listenTo(Timer& t) {
        t.addEventListener(TimerEvent::TIMER, this, &TimerLog::onEvent);
        t.addEventListener(TimerEvent::TIMER_COMPLETE, this, &TimerLog::onEvent);
    }
};

TEST(Timer, OneShotFiresExactlyOnceAtItsDelay) {
    ManualScheduler clock;
    Timer timer(120000, 1);
    TimerLog log;
    log.listenTo(timer);
    timer.start();
    clock.advance(119999);
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_TRUE(timer.running());
    clock.advance(1);
    EXPECT_EQ(log.events, QStringList({u"timer"_s, u"timerComplete"_s}));
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 1);
    clock.advance(500000);
    EXPECT_EQ(log.events.size(), 2);
}

TEST(Timer, StopThenStartRestartsThePeriod) {
    ManualScheduler clock;
    Timer timer(8000);
    TimerLog log;
    log.listenTo(timer);
    timer.start();
    clock.advance(7000);
    timer.stop();
    timer.start();
    clock.advance(7999);
    EXPECT_TRUE(log.events.isEmpty());
    clock.advance(1);
    EXPECT_EQ(log.events, QStringList({u"timer"_s}));
    // A repeating timer keeps its period and counts.
    clock.advance(16000);
    EXPECT_EQ(timer.currentCount(), 3);
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    EXPECT_FALSE(timer.running());
    clock.advance(80000);
    EXPECT_EQ(log.events.size(), 3);
}

TEST(Timer, StartWhileRunningKeepsTheCurrentPeriod) {
    ManualScheduler clock;
    Timer timer(1000, 1);
    TimerLog log;
    log.listenTo(timer);
    timer.start();
    clock.advance(600);
    timer.start();
    clock.advance(400);
    EXPECT_EQ(log.events, QStringList({u"timer"_s, u"timerComplete"_s}));
}

TEST(Timer, RepeatCountEndsWithComplete) {
    ManualScheduler clock;
    Timer timer(500, 3);
    TimerLog log;
    log.listenTo(timer);
    timer.start();
    clock.advance(5000);
    EXPECT_EQ(log.events, QStringList({u"timer"_s, u"timer"_s, u"timer"_s, u"timerComplete"_s}));
}

TEST(Timer, ListenerMayStopOrDestroyItsTimer) {
    ManualScheduler clock;
    struct Stopper : QObject {
        Timer* timer = nullptr;
        int ticks = 0;
        void onTick(runtime::Event&) {
            ++ticks;
            timer->stop();
        }
        void onTickDelete(runtime::Event&) {
            ++ticks;
            delete timer;
            timer = nullptr;
        }
    } stopper;

    Timer stopped(100);
    stopper.timer = &stopped;
    stopped.addEventListener(TimerEvent::TIMER, &stopper, &Stopper::onTick);
    stopped.start();
    clock.advance(1000);
    EXPECT_EQ(stopper.ticks, 1);

    stopper.ticks = 0;
    stopper.timer = new Timer(100);
    stopper.timer->addEventListener(TimerEvent::TIMER, &stopper, &Stopper::onTickDelete);
    stopper.timer->start();
    clock.advance(1000);
    EXPECT_EQ(stopper.ticks, 1);
    EXPECT_EQ(stopper.timer, nullptr);
}

TEST(Scheduler, ManualSchedulerRunsTasksInDueOrderAndGivesTheClock) {
    ManualScheduler clock(1000);
    QStringList order;
    clock.schedule(30, [&] { order << u"c"_s; });
    clock.schedule(10, [&] {
        order << u"a"_s;
        clock.schedule(5, [&] { order << u"a+5"_s; }); // due before "b"
    });
    const auto cancelled = clock.schedule(12, [&] { order << u"never"_s; });
    clock.schedule(20, [&] { order << u"b"_s; });
    clock.cancel(cancelled);
    clock.advance(25);
    EXPECT_EQ(order, QStringList({u"a"_s, u"a+5"_s, u"b"_s}));
    EXPECT_EQ(clock.now(), 1025);
    clock.advance(5);
    EXPECT_EQ(order.last(), u"c"_s);
    clock.setRandomValues({0.25});
    EXPECT_EQ(runtime::Scheduler::current().random(), 0.25);
    const double next = runtime::Scheduler::current().random();
    EXPECT_GE(next, 0.0);
    EXPECT_LT(next, 1.0);
}

} // namespace
