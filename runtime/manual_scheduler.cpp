/*
 * Runs tasks from a map sorted by due time and then id, so the first entry is the next one due.
 * The clock moves only inside advance.
 */
#include "runtime/manual_scheduler.h"

#include <algorithm>

namespace runtime {

ManualScheduler::ManualScheduler(double startMs)
    : m_now(startMs) {
    Scheduler::install(this);
}

ManualScheduler::~ManualScheduler() {
    if (&Scheduler::current() == this)
        Scheduler::install(nullptr);
}

double ManualScheduler::random() {
    if (!m_randomValues.isEmpty())
        return m_randomValues.takeFirst();
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_generator);
}

Scheduler::TaskId ManualScheduler::schedule(double delayMs, std::function<void()> task) {
    const TaskId id = m_nextId++;
    m_tasks.emplace(Slot{m_now + std::max(0.0, delayMs), id}, std::move(task));
    return id;
}

void ManualScheduler::cancel(TaskId id) {
    std::erase_if(m_tasks, [id](const auto& entry) { return entry.first.second == id; });
}

void ManualScheduler::advance(double ms) {
    const double end = m_now + std::max(0.0, ms);
    while (!m_tasks.empty() && m_tasks.begin()->first.first <= end) {
        auto first = m_tasks.begin();
        // The clock stops at each due time, so in advance(100) a task due after 40 that schedules
        // another with delay 30 has it run at 70.
        m_now = std::max(m_now, first->first.first);
        auto task = std::move(first->second);
        // Removed before it runs, since the task may itself schedule or cancel.
        m_tasks.erase(first);
        task();
    }
    m_now = end;
}

} // namespace runtime
