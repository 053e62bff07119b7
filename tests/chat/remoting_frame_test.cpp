// The request frame: what counts as an empty answer, overlapping calls that each reach their own
// handlers, and a call's state living exactly until its answer has been handled.
#include "tests/chat/remoting_fixture.h"
#include "tests/support/settle_event_loop.h"

namespace remoting_test {
namespace {

using namespace std::chrono_literals;
using chat::REMOTING;

TEST_F(RemotingTest, AnswersThatDoNotCountAsTrueAreEmpty) {
    for (const Value& answer : {Value::null(), Value(false), Value(0), Value(u""_s)}) {
        gateway.enqueue(Answer::result(answer));
        EXPECT_EQ(run([](REMOTING& r) { r.UID_LOGON(kAccount, kPassword); }),
                  QStringList{u"ACT_272=null"_s})
            << answer.debugString().toStdString();
    }
    // The text "0" counts as true: an answer, here for no action of ours.
    gateway.enqueue(Answer::result(u"0"_s));
    EXPECT_EQ(run([](REMOTING& r) { r.UID_LOGON(kAccount, kPassword); }), QStringList{});
}

// Two password changes answered in reverse order: each answer is handled with its own call's
// state, so the one answered last leaves the password it sent.
TEST_F(RemotingTest, OverlappingCallsAnsweredInReverseReachTheirOwnHandlers) {
    gateway.setActionArgument(u"fcs_uid.FCS_UID_REMOTING"_s, 0);
    gateway.handle(u"fcs_uid.FCS_UID_REMOTING"_s, u"UID_UPDATE_PASSWORD"_s,
                   [](const RemotingCall& call) {
                       const bool first = call.arguments.value(3).string() == u"pw-first"_s;
                       return Answer::result(object({{u"ACTION"_s, u"UID_UPDATE_PASSWORD"_s},
                                                     {u"CHK"_s, u"UID_UPDATE_PASSWORD_OK"_s}}))
                           .after(first ? 600ms : 100ms);
                   });
    QStringList passwordsSeen;
    Model::getModel()->addEventListener(Model::ACT_122, client.get(), [&](runtime::Event&) {
        passwordsSeen << Model::USER->UIDPASSWORD;
    });
    for (const QString& next : {u"pw-first"_s, u"pw-second"_s})
        client->UID_UPDATE_PASSWORD(array({kAccount, kPassword, next, u""_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(chat::RemotingCall::liveCount(), 2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(gateway.calls().size(), 2);
    EXPECT_EQ(passwordsSeen, QStringList({u"pw-second"_s, u"pw-first"_s}));
}

TEST_F(RemotingTest, OverlappingRoomRequestsRaiseInAnswerOrder) {
    gateway.setActionArgument(u"fcs.FCS_REMOTING"_s, 3);
    gateway.handle(u"fcs.FCS_REMOTING"_s, u"FMS_LIST"_s, [](const RemotingCall& call) {
        const bool slow = call.arguments.value(7).string() == u"slow"_s;
        return Answer::result(object({{u"FMS_TITLE"_s, 1},
                                      {u"FMS_FCS"_s, array({u""_s})},
                                      {u"FMS_NAME"_s, array({call.arguments.value(7)})},
                                      {u"FMS_R4"_s, array({slow ? u"1"_s : u"2"_s})}}))
            .after(slow ? 500ms : 50ms);
    });
    bus.clear();
    client->FMS_LIST(u"slow"_s);
    client->FMS_LIST(u"fast"_s);
    ASSERT_TRUE(settle());
    EXPECT_EQ(bus.entries(), QStringList({u"NET_113=\"2\""_s, u"NET_112=null"_s}));
    EXPECT_EQ(Model::FMS->NAME, u"slow"_s); // the later answer writes last
}

// The chat room drops its client when it leaves; an answer still on the way is handled all the
// same, and its state is freed once it has been.
TEST_F(RemotingTest, ACallOutlivesItsClientUntilItsAnswerIsHandled) {
    gateway.enqueue(Answer::result(object({{u"SAY"_s, u"late"_s}})).after(300ms));
    bus.clear();
    client->FREECHAT_SENT(u"late"_s, u"Lin"_s, 1);
    client.reset();
    EXPECT_EQ(chat::RemotingCall::liveCount(), 1);
    // The call is with the gateway, its answer not yet sent: whatever else the client's end
    // left queued has run once the loop has settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gateway.calls().isEmpty(); }, 5000));
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_EQ(chat::RemotingCall::liveCount(), 1) << "freed before its answer";
    ASSERT_TRUE(settle());
    EXPECT_EQ(bus.keys(), QStringList{Model::ACT_115});
    EXPECT_EQ(chat::RemotingCall::liveCount(), 0);
}

} // namespace
} // namespace remoting_test
