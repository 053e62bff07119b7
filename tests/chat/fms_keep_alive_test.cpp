// The keep-alive on the manual scheduler: "CHECK_ONLINE" every period while the room is
// connected, the counters of answered, unanswered and failed calls, and quiet otherwise.
#include "runtime/manual_scheduler.h"
#include "runtime/timer.h"

#include "tests/chat/room_fixture.h"

namespace room_test {
namespace {

class KeepAliveTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        beGuest();
        ASSERT_TRUE(enter());
    }

    // One period on; true once whatever it sent has been answered or not.
    bool tick() {
        clock.advance(Model::FMS->RTIME_TMP);
        return roundTrip();
    }

    void answerWith(std::optional<devservice::CallAnswer> answer) {
        server.handle(u"CHECK_ONLINE"_s, [answer](const devservice::ClientCall&) {
            return answer.value_or(devservice::CallAnswer::none());
        });
    }

    qsizetype checks() const { return callsNamed(u"CHECK_ONLINE"_s).size(); }

    runtime::ManualScheduler clock; // installed before the room starts its timer
};

TEST_F(KeepAliveTest, TellsTheRoomEveryPeriodAndCountsWhatComesBack) {
    auto& record = *Model::FMS;
    clock.advance(7999);
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(checks(), 0);

    clock.advance(1);
    ASSERT_TRUE(roundTrip());
    ASSERT_EQ(checks(), 1);
    const devservice::ClientCall check = callsNamed(u"CHECK_ONLINE"_s).first();
    EXPECT_TRUE(
        runtime::deepEquals(Value::array(check.arguments), Value::array({kHost, kConnectionId})));
    EXPECT_NE(check.transactionId, 0) << "it asks for an answer";
    EXPECT_EQ(record.FMS_CHECK_ONLINE_LTIME, 0u) << "answered";
    EXPECT_EQ(record.FMS_READ_LTIME, 8u);
    EXPECT_EQ(record.FMS_FCS_STAT_LTIME, 8u);

    answerWith(std::nullopt);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(tick());
    EXPECT_EQ(checks(), 4);
    EXPECT_EQ(record.FMS_CHECK_ONLINE_LTIME, 3u) << "three without an answer";
    EXPECT_EQ(record.FMS_READ_LTIME, 32u);

    answerWith(devservice::CallAnswer::result(true));
    ASSERT_TRUE(tick());
    EXPECT_EQ(record.FMS_CHECK_ONLINE_LTIME, 0u) << "an answer clears the count";

    answerWith(std::nullopt);
    ASSERT_TRUE(tick());
    ASSERT_TRUE(tick());
    Value failure = Value::object();
    failure.set(u"code"_s, u"NetConnection.Call.Failed"_s);
    answerWith(devservice::CallAnswer::error(failure));
    ASSERT_TRUE(tick());
    EXPECT_EQ(record.FMS_CHECK_ONLINE_LTIME, 2u + 1u + 3u) << "a failed answer counts three";

    // A room status sets its own counter back; the connected seconds go on.
    serverCalls(u"FCS_STAT"_s, {u"999"_s});
    EXPECT_EQ(record.FMS_FCS_STAT_LTIME, 0u);
    EXPECT_EQ(record.FMS_READ_LTIME, 64u);
    EXPECT_EQ(journal.count(Model::NET_205), 0) << "the connection stays as it is";
}

TEST_F(KeepAliveTest, DoesNothingWhileNotConnectedOrSuspended) {
    auto& record = *Model::FMS;
    ASSERT_TRUE(tick());
    const qsizetype before = checks();
    const quint32 seconds = record.FMS_READ_LTIME;
    for (const auto& [loadCheck, status] :
         {std::pair{0.0, u"115"_s}, std::pair{-999.0, u"115"_s}, std::pair{1.0, u"999"_s}}) {
        record.LOAD_CHK = loadCheck;
        record.ALERT_STAT = status;
        record.FMS_CHECK_ONLINE_LTIME = 5;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(tick());
        EXPECT_EQ(checks(), before) << loadCheck << " " << status.toStdString();
        EXPECT_EQ(record.FMS_READ_LTIME, seconds);
        EXPECT_EQ(record.FMS_CHECK_ONLINE_LTIME, 5u);
        EXPECT_TRUE(record.CID_RECONNECT->running()) << "the timer goes on";
    }
    record.LOAD_CHK = 1;
    record.ALERT_STAT = u"115"_s;
    ASSERT_TRUE(tick());
    EXPECT_EQ(checks(), before + 1) << "and calls again once connected";
}

TEST_F(KeepAliveTest, StopsWhenTheRoomIsLeft) {
    ASSERT_TRUE(tick());
    const qsizetype before = checks();
    leave();
    clock.advance(10 * 8000);
    EXPECT_EQ(clock.pendingTasks(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.sessions().isEmpty(); }, 10000));
    EXPECT_EQ(checks(), before);
}

} // namespace
} // namespace room_test
