// Dropping a reply ends it at once and quietly: it is never aborted (an abort fails it, and a
// failure the network layer has already queued for it would fail it a second time), it is gone
// before the call returns, and nothing queued for it runs afterwards.
#include "runtime/net/drop_reply.h"

#include "tests/support/settle_event_loop.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class ScriptedReply : public QNetworkReply {
public:
    explicit ScriptedReply(bool finished) {
        setFinished(finished);
        open(QIODevice::ReadOnly);
    }
    void abort() override { ++aborts; }
    // What the network layer does when the exchange fails.
    void fail() {
        setError(HostNotFoundError, QStringLiteral("no such host"));
        emit errorOccurred(HostNotFoundError);
        setFinished(true);
        emit finished();
    }
    inline static int aborts = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

TEST(DropReply, EndsTheReplyAtOnceWithoutAbortAndDropsItsQueuedFailure) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "under way");
        ScriptedReply::aborts = 0;
        auto* reply = new ScriptedReply(finished);
        int failures = 0;
        QObject::connect(reply, &QNetworkReply::errorOccurred, reply, [&] { ++failures; });
        // The layer has queued the failure when the owner lets go of the reply.
        QMetaObject::invokeMethod(
            reply, [reply] { reply->fail(); }, Qt::QueuedConnection);
        QPointer<QNetworkReply> watch(reply);

        runtime::dropReply(reply);
        EXPECT_TRUE(watch.isNull());
        ASSERT_TRUE(testing_support::settleEventLoop());
        EXPECT_EQ(ScriptedReply::aborts, 0);
        EXPECT_EQ(failures, 0);
    }
}

} // namespace
