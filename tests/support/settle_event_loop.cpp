#include "tests/support/settle_event_loop.h"

#include "runtime/deferred_calls.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

namespace testing_support {

namespace {

// Counts what the application delivers to objects of its thread while it is installed.
class DeliveryCounter : public QObject {
public:
    DeliveryCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeliveryCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

    int delivered = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override {
        ++delivered;
        return false;
    }
};

} // namespace

bool settleEventLoop(int maxPasses) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    DeliveryCounter counter;
    for (int pass = 0; pass < maxPasses; ++pass) {
        counter.delivered = 0;
        // Deferred calls come before anything else the loop would deliver.
        const bool ranCalls = runtime::hasPendingCalls();
        runtime::runPendingCalls();
        // The dispatcher tells of work that delivers nothing through the application itself
        // (window system events); the counter of posted events, which not every dispatcher
        // counts.
        const bool dispatched = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
        // Outside a running loop, deleteLater() waits for an explicit request.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!ranCalls && !dispatched && counter.delivered == 0 && !runtime::hasPendingCalls())
            return true;
    }
    return false;
}

} // namespace testing_support
