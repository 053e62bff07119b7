#pragma once

#include <QtGlobal>

#include <functional>

namespace runtime {

// The one source of time for the client: timers, the clock and the random numbers. The real
// scheduler runs on Qt's event loop; tests install a ManualScheduler and move time themselves.
class Scheduler {
public:
    using TaskId = quint64;

    virtual ~Scheduler() = default;

    // Milliseconds since 1970-01-01 UTC.
    virtual double now() const = 0;
    // A number in [0, 1).
    virtual double random() = 0;
    // Runs `task` once, `delayMs` from now, from the event loop (never inside this call).
    virtual TaskId schedule(double delayMs, std::function<void()> task) = 0;
    // Forgets a task that has not run yet; unknown ids are ignored.
    virtual void cancel(TaskId id) = 0;

    // The installed scheduler; the system scheduler unless a test installed another.
    static Scheduler& current();
    // Installs `scheduler` (not owned); null restores the system scheduler.
    static void install(Scheduler* scheduler);
};

} // namespace runtime
