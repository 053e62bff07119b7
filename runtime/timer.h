#pragma once

#include "runtime/event_dispatcher.h"
#include "runtime/scheduler.h"

#include <memory>

namespace runtime {

class TimerEvent : public Event {
public:
    inline static const QString TIMER = QStringLiteral("timer");
    inline static const QString TIMER_COMPLETE = QStringLiteral("timerComplete");
    using Event::Event;
};

// The runtime's timer: fires "timer" every `delay` ms, `repeatCount` times (0: without end),
// then "timerComplete". Time comes from the installed Scheduler.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delay, int repeatCount = 0);
    ~Timer() override;

    double delay() const { return m_delay; }
    // Changing the delay of a running timer starts its period again.
    void setDelay(double delay);
    int repeatCount() const { return m_repeatCount; }
    void setRepeatCount(int count);
    int currentCount() const { return m_currentCount; }
    bool running() const { return m_running; }

    // Starts the timer; does nothing while it runs.
    void start();
    // Stops it; a later start() begins a whole new period. Virtual so that tests can record
    // the order in which a record stops its timers.
    virtual void stop();
    // Stops it and sets the count back to 0.
    void reset();

private:
    void arm();
    void disarm();
    void tick();

    double m_delay;
    int m_repeatCount;
    int m_currentCount = 0;
    bool m_running = false;
    Scheduler* m_scheduler = nullptr;
    Scheduler::TaskId m_task = 0;
    quint64 m_generation = 0;
    // Lets a pending tick notice that the timer was destroyed by one of its own listeners.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace runtime
