// Deferred work: posting order, dead contexts skipped, and always ahead of a network result
// that was already waiting in the event queue.
#include "runtime/deferred_calls.h"

#include "tests/support/qt_printers.h"
#include "tests/support/settle_event_loop.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DeferredCalls, RunInPostingOrderFromTheEventLoopAndSkipDeadContexts) {
    QStringList log;
    QObject owner;
    auto* gone = new QObject;
    runtime::callLater(&owner, [&] {
        log << u"first"_s;
        runtime::callLater(&owner, [&] { log << u"posted while running"_s; });
    });
    runtime::callLater(gone, [&] { log << u"never"_s; });
    runtime::callLater(&owner, [&] { log << u"second"_s; });
    delete gone;
    EXPECT_TRUE(log.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runtime::hasPendingCalls(); }));
    EXPECT_EQ(log, QStringList({u"first"_s, u"second"_s, u"posted while running"_s}));
}

TEST(DeferredCalls, ComeBeforeANetworkResultPostedEarlier) {
    QStringList log;
    QObject connection, screen;
    runtime::postNetworkResult(&connection, [&] { log << u"result"_s; });
    runtime::callLater(&screen, [&] { log << u"complete"_s; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 2; }));
    EXPECT_EQ(log, QStringList({u"complete"_s, u"result"_s}));

    auto* dropped = new QObject;
    runtime::postNetworkResult(dropped, [&] { log << u"never"_s; });
    delete dropped;
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_EQ(log.size(), 2);

    // Work that runs ahead of the result may end its context: the result then goes nowhere.
    auto* released = new QObject;
    runtime::postNetworkResult(released,
                               [&log, released] { log << u"never"_s + released->objectName(); });
    runtime::callLater(&screen, [released] { delete released; });
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_EQ(log.size(), 2);
}

} // namespace
