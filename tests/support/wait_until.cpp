#include "tests/support/wait_until.h"

#include "runtime/deferred_calls.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

namespace testing_support {

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    runtime::runPendingCalls();
    if (done())
        return true;
    QEventLoop loop;
    bool met = false;
    const auto check = [&] {
        if (met)
            return;
        runtime::runPendingCalls();
        if (done()) {
            met = true;
            loop.quit();
        }
    };
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, check);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &loop, check);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    loop.exec();
    return met || done();
}

} // namespace testing_support
