#include "runtime/deferred_calls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <deque>

namespace runtime {

namespace {

struct Pending {
    QPointer<QObject> context;
    std::function<void()> work;
};

// Receives the posted event that runs the pending work from the event loop.
class PendingCallRunner : public QObject {
public:
    static const QEvent::Type kRunEvent;

    std::deque<Pending> queue;
    bool posted = false;
    bool running = false;

    void post() {
        if (posted || !QCoreApplication::instance())
            return;
        posted = true;
        QCoreApplication::postEvent(this, new QEvent(kRunEvent));
    }

protected:
    void customEvent(QEvent* event) override {
        if (event->type() != kRunEvent)
            return;
        posted = false;
        runPendingCalls();
    }
};

const QEvent::Type PendingCallRunner::kRunEvent = QEvent::Type(QEvent::registerEventType());

PendingCallRunner& runner() {
    static PendingCallRunner* instance = new PendingCallRunner;
    return *instance;
}

} // namespace

void callLater(QObject* context, std::function<void()> work) {
    PendingCallRunner& r = runner();
    r.queue.push_back({context, std::move(work)});
    r.post();
}

void runPendingCalls() {
    PendingCallRunner& r = runner();
    if (r.running)
        return;
    r.running = true;
    while (!r.queue.empty()) {
        Pending next = std::move(r.queue.front());
        r.queue.pop_front();
        if (next.context)
            next.work();
    }
    r.running = false;
}

bool hasPendingCalls() {
    return !runner().queue.empty();
}

void postNetworkResult(QObject* context, std::function<void()> delivery) {
    // The pending work may destroy the context (a connection released once the event that
    // replaced it was handled): the delivery then goes nowhere.
    const QPointer<QObject> alive(context);
    QMetaObject::invokeMethod(
        context,
        [alive, delivery = std::move(delivery)] {
            runPendingCalls();
            if (alive)
                delivery();
        },
        Qt::QueuedConnection);
}

} // namespace runtime
