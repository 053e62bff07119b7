// The decode queue on its own, with work the test holds and releases: results handed back on
// the queue's thread in the order added, whichever work ends first; a dropped ticket never
// handed back and its work skipped when it has not started; the queue's end waiting for the work
// under way.
#include "ui/media/image_decode_queue.h"

#include "tests/support/qt_printers.h"
#include "tests/support/settle_event_loop.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 30000;

ImageFetchResult named(const QString& name) {
    ImageFetchResult r;
    r.message = name;
    return r;
}

// Work that waits until released, and tells when it started and ended.
struct HeldWork {
    QSemaphore release;
    std::atomic_bool started = false;
    std::atomic_bool ended = false;
    std::atomic<QThread*> thread = nullptr;

    ImageDecodeQueue::Work work(const QString& name) {
        return [this, name] {
            thread = QThread::currentThread();
            started = true;
            release.tryAcquire(1, kWaitMs);
            ended = true;
            return named(name);
        };
    }
};

struct Delivered {
    QStringList names;
    ImageDecodeQueue::Done done() {
        return [this](const ImageFetchResult& r) { names << r.message; };
    }
};

TEST(ImageDecodeQueue, HandsResultsBackInTheOrderAddedWhicheverEndsFirst) {
    ImageDecodeQueue queue(2);
    HeldWork first, second;
    Delivered delivered;
    queue.add(first.work(u"first"_s), delivered.done());
    queue.add(second.work(u"second"_s), delivered.done());
    queue.add(named(u"known"_s), delivered.done());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.started && second.started; }, kWaitMs));
    EXPECT_NE(first.thread.load(), QThread::currentThread());

    second.release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.ended.load(); }, kWaitMs));
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_TRUE(delivered.names.isEmpty())
        << delivered.names.join(u", ").toStdString(); // they wait for the first

    first.release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.names.size() == 3; }, kWaitMs));
    EXPECT_EQ(delivered.names, QStringList({u"first"_s, u"second"_s, u"known"_s}));
}

TEST(ImageDecodeQueue, ADroppedTicketIsNeverHandedBackNorHoldsUpTheOthers) {
    ImageDecodeQueue queue(1);
    HeldWork running, waiting;
    Delivered delivered;
    const auto runningTicket = queue.add(running.work(u"running"_s), delivered.done());
    const auto waitingTicket = queue.add(waiting.work(u"waiting"_s), delivered.done());
    queue.add(named(u"known"_s), delivered.done());
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.started.load(); }, kWaitMs));

    queue.drop(waitingTicket); // not started: skipped
    queue.drop(runningTicket); // under way: its result goes nowhere
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.names.size() == 1; }, kWaitMs));
    EXPECT_EQ(delivered.names, QStringList{u"known"_s});

    running.release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.ended.load(); }, kWaitMs));
    waiting.release.release();
    // One more piece of work runs after the dropped ones on the queue's one worker.
    queue.add([] { return named(u"last"_s); }, delivered.done());
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.names.size() == 2; }, kWaitMs));
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_EQ(delivered.names, QStringList({u"known"_s, u"last"_s}));
    EXPECT_FALSE(waiting.started.load());
}

// Tells when the work holding it is thrown away unrun.
struct Discarded {
    std::function<void()> then;
    ~Discarded() {
        if (then)
            then();
    }
};

TEST(ImageDecodeQueue, ItsEndWaitsForTheWorkUnderWayAndHandsNothingBack) {
    HeldWork running, waiting;
    Delivered delivered;
    std::atomic_bool discarded = false;
    {
        ImageDecodeQueue queue(1);
        queue.add(running.work(u"running"_s), delivered.done());
        // The work under way ends only once the queue's end has thrown the waiting work away, so
        // the worker cannot take the waiting work before the end begins.
        auto sentinel = std::make_shared<Discarded>();
        sentinel->then = [&] {
            discarded = true;
            running.release.release();
        };
        queue.add([sentinel, work = waiting.work(u"waiting"_s)] { return work(); },
                  delivered.done());
        sentinel.reset();
        ASSERT_TRUE(QTest::qWaitFor([&] { return running.started.load(); }, kWaitMs));
    }
    EXPECT_TRUE(discarded.load());
    EXPECT_TRUE(running.ended.load()); // no worker outlives the queue
    EXPECT_FALSE(waiting.started.load());
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_TRUE(delivered.names.isEmpty());
}

} // namespace
