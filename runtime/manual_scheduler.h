#pragma once

#include "runtime/scheduler.h"

#include <QList>

#include <map>
#include <random>
#include <utility>

namespace runtime {

// A scheduler whose time moves only when told: tests advance it and the due tasks run in the
// order they fall due (ties in the order they were scheduled). Installs itself while it lives.
class ManualScheduler : public Scheduler {
public:
    explicit ManualScheduler(double startMs = 1.7e12);
    ~ManualScheduler() override;

    double now() const override { return m_now; }
    double random() override;
    TaskId schedule(double delayMs, std::function<void()> task) override;
    void cancel(TaskId id) override;

    // Moves time forward by `ms`, running every task that falls due on the way, including
    // tasks those tasks schedule. advance(0) runs what is due now.
    void advance(double ms);
    // The next random() results, in order; after them a fixed-seed generator takes over.
    void setRandomValues(QList<double> values) { m_randomValues = std::move(values); }
    int pendingTasks() const { return int(m_tasks.size()); }

private:
    using Slot = std::pair<double, TaskId>; // due time, then order of scheduling
    double m_now;
    TaskId m_nextId = 1;
    std::map<Slot, std::function<void()>> m_tasks;
    QList<double> m_randomValues;
    std::mt19937_64 m_generator{20261216};
};

} // namespace runtime
