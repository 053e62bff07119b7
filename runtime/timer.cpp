#include "runtime/timer.h"

#include <algorithm>

namespace runtime {

Timer::Timer(double delay, int repeatCount)
    : m_delay(std::max(0.0, delay))
    , m_repeatCount(std::max(0, repeatCount)) {}

Timer::~Timer() {
    *m_alive = false;
    disarm();
}

void Timer::setDelay(double delay) {
    m_delay = std::max(0.0, delay);
    if (m_running) {
        disarm();
        arm();
    }
}

void Timer::setRepeatCount(int count) {
    m_repeatCount = std::max(0, count);
    if (m_running && m_repeatCount > 0 && m_currentCount >= m_repeatCount)
        stop();
}

void Timer::start() {
    if (m_running)
        return;
    m_running = true;
    arm();
}

void Timer::stop() {
    m_running = false;
    disarm();
}

void Timer::reset() {
    stop();
    m_currentCount = 0;
}

void Timer::arm() {
    m_scheduler = &Scheduler::current();
    const quint64 generation = ++m_generation;
    std::weak_ptr<bool> alive = m_alive;
    m_task = m_scheduler->schedule(m_delay, [this, alive, generation] {
        const auto a = alive.lock();
        if (!a || !*a || generation != m_generation || !m_running)
            return;
        m_task = 0;
        tick();
    });
}

void Timer::disarm() {
    ++m_generation; // a tick already on its way is now ignored
    // A scheduler that is no longer installed may be gone (a test's manual one); its pending
    // tick is harmless because of the generation check.
    if (m_task && m_scheduler == &Scheduler::current())
        m_scheduler->cancel(m_task);
    m_task = 0;
}

void Timer::tick() {
    ++m_currentCount;
    const bool complete = m_repeatCount > 0 && m_currentCount >= m_repeatCount;
    if (complete)
        m_running = false;
    else
        arm(); // the next period runs while listeners act, as the runtime's timer did

    const std::shared_ptr<bool> alive = m_alive;
    dispatchEvent(std::make_shared<TimerEvent>(TimerEvent::TIMER));
    if (complete && *alive && !m_running && m_currentCount >= m_repeatCount)
        dispatchEvent(std::make_shared<TimerEvent>(TimerEvent::TIMER_COMPLETE));
}

} // namespace runtime
