#include "runtime/scheduler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace runtime {

namespace {

// Runs tasks from Qt's event loop, one single-shot QTimer per task.
class SystemScheduler final : public Scheduler {
public:
    double now() const override { return double(QDateTime::currentMSecsSinceEpoch()); }

    double random() override { return QRandomGenerator::global()->generateDouble(); }

    TaskId schedule(double delayMs, std::function<void()> task) override {
        const TaskId id = m_nextId++;
        auto* timer = new QTimer(&m_context);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        const double clamped =
            std::clamp(std::isnan(delayMs) ? 0.0 : delayMs, 0.0, double(INT_MAX));
        timer->setInterval(int(clamped));
        QObject::connect(timer, &QTimer::timeout, &m_context, [this, id, task = std::move(task)] {
            if (QTimer* t = m_timers.take(id))
                t->deleteLater();
            task();
        });
        m_timers.insert(id, timer);
        timer->start();
        return id;
    }

    void cancel(TaskId id) override {
        if (QTimer* t = m_timers.take(id)) {
            t->stop();
            t->deleteLater();
        }
    }

private:
    QObject m_context;
    QHash<TaskId, QTimer*> m_timers;
    TaskId m_nextId = 1;
};

Scheduler* g_installed = nullptr;

SystemScheduler& systemScheduler() {
    static SystemScheduler scheduler;
    return scheduler;
}

} // namespace

Scheduler& Scheduler::current() {
    return g_installed ? *g_installed : systemScheduler();
}

void Scheduler::install(Scheduler* scheduler) {
    g_installed = scheduler;
}

} // namespace runtime
