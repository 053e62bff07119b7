// How a room's connection ends: the server's close(), a connection dropped in the middle of the
// sign-in, the client's own close, and objects dropped or replaced while their connection still
// talks. Run under the sanitizers, these also show that nothing reaches an object that is gone.
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/timer.h"

#include "tests/chat/room_fixture.h"
#include "tests/support/rtmp_watch.h"
#include "tests/support/settle_event_loop.h"

namespace room_test {
namespace {

TEST_F(RoomTest, TheServersCloseLeavesTheRoomAfterTheCallAndTheRoomCanBeEnteredAgain) {
    ASSERT_TRUE(enter());
    journal.clear();
    const devservice::ClientAnswer answer = serverCalls(u"close"_s, {});
    EXPECT_TRUE(answer.ok) << "answered before the connection went";
    ASSERT_TRUE(journal.waitFor(Model::NET_204));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.sessions().isEmpty(); }, 10000));
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_EQ(journal.keys(), QStringList{Model::NET_204}) << "once, and nothing else";
    const auto& record = *Model::FMS;
    EXPECT_EQ(record.LOAD_CHK, 0);
    EXPECT_EQ(record.ALERT_STAT, u"-1"_s);
    EXPECT_EQ(record.AID, u""_s);
    EXPECT_FALSE(record.CID_RECONNECT->running());
    EXPECT_EQ(Model::USER->U_ID, kUserId);

    // The object listens to no command any more...
    journal.clear();
    Model::setValue(Model::CON_205, Value::null());
    EXPECT_EQ(journal.keys(), QStringList{Model::CON_205});

    // ...until the room is connected again, on the same object.
    roomServerAnswered();
    fms->DOCONNECT();
    ASSERT_TRUE(journal.waitFor(Model::ACT_235)) << journal.entries.join(u"\n"_s).toStdString();
    EXPECT_EQ(Model::FMS->LOAD_CHK, 1);
    EXPECT_EQ(Model::FMS->LOGON_STAT, u"1"_s);
    EXPECT_TRUE(Model::FMS->CID_RECONNECT->running());
    ASSERT_TRUE(roundTrip());
    journal.clear();
    Model::setValue(Model::CON_206, Value::null());
    ASSERT_TRUE(journal.waitFor(Model::MSG_PAY_138)) << "the room heard the command";
}

// The chat room leaves on NET_204 and enters again at once, from inside the raise.
TEST_F(RoomTest, AConnectionObjectCanBeReplacedFromInsideTheServersClose) {
    ASSERT_TRUE(enter());
    journal.clear();
    const std::weak_ptr<RecordingFMS> first = fms;
    bool replaced = false;
    Model::getModel()->addEventListener(Model::NET_204, &journal, [&](runtime::Event&) {
        if (replaced)
            return;
        replaced = true;
        leave();
        roomServerAnswered();
        makeConnection()->DOCONNECT();
    });
    serverCalls(u"close"_s, {});
    ASSERT_TRUE(journal.waitFor(Model::NET_202));
    ASSERT_TRUE(journal.waitFor(Model::ACT_235));
    EXPECT_TRUE(first.expired());
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(Model::FMS->LOAD_CHK, 1);
    EXPECT_EQ(journal.count(Model::NET_204), 1);
    EXPECT_EQ(server.connects().size(), 2);
}

// The member-only notice resets the record while the object still listens; the chat room may
// connect again at once, before the close has been reported.
TEST_F(RoomTest, ClosingTheRoomFromTheClientRaisesNothing) {
    ASSERT_TRUE(enter());
    journal.clear();
    Model::FMS->RESET();
    EXPECT_EQ(Model::FMS->LOAD_CHK, 0);
    roomServerAnswered();
    fms->DOCONNECT();
    ASSERT_TRUE(journal.waitFor(Model::ACT_235)) << journal.entries.join(u"\n"_s).toStdString();
    ASSERT_TRUE(roundTrip());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.sessions().size() == 1; }, 10000));
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_FALSE(journal.contains(Model::NET_204)) << journal.entries.join(u"\n"_s).toStdString();
    EXPECT_EQ(Model::FMS->LOAD_CHK, 1);
}

TEST_F(RoomTest, AConnectionDroppedDuringTheSignInLeavesAClearState) {
    bool dropNext = true;
    QObject scope; // the server's later calls reach no dropNext once the test body has ended
    QObject::connect(&server, &devservice::MediaServer::callReceived, &scope,
                     [&](const devservice::ClientCall& call) {
                         if (call.name == u"UID_LOGON" && dropNext) {
                             dropNext = false;
                             server.session(call.session)->disconnectClient();
                         }
                     });
    makeConnection()->DOCONNECT();
    ASSERT_TRUE(journal.waitFor(Model::NET_204)) << journal.entries.join(u"\n"_s).toStdString();
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_EQ(journal.keys().first(), Model::NET_202);
    EXPECT_EQ(journal.keys().last(), Model::NET_204);
    const auto& record = *Model::FMS;
    EXPECT_EQ(record.LOAD_CHK, 0);
    EXPECT_EQ(record.LOGON_STAT, u"0"_s);
    EXPECT_EQ(record.NAME, u""_s);
    EXPECT_EQ(Model::USER->U_ID, kUserId);
    const auto event = Model::getValue(Model::NET_204).host<runtime::NetStatusEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->code(), runtime::status::kConnectClosed);

    // The room can be entered again without leaving it first.
    journal.clear();
    fms->DOCONNECT();
    ASSERT_TRUE(journal.waitFor(Model::ACT_235));
    EXPECT_EQ(Model::FMS->LOGON_STAT, u"1"_s);
}

// The chat room drops its object while the connect is on its way: the connection's status and
// the room's first calls find no object, and a new object takes the room over.
TEST_F(RoomTest, NothingReachesAnObjectThatIsGone) {
    makeConnection()->DOCONNECT();
    testing_support::ConnectionWatch watch;
    watch.watch(*Model::FMS->CLIENT_NC);
    dropConnection();
    ASSERT_TRUE(watch.waitFor(runtime::status::kConnectSuccess));
    ASSERT_TRUE(roundTrip());
    EXPECT_FALSE(journal.contains(Model::NET_202));
    EXPECT_FALSE(Model::FMS->CID_RECONNECT->running());

    roomServerAnswered();
    makeConnection()->DOCONNECT();
    ASSERT_TRUE(journal.waitFor(Model::ACT_235));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.sessions().size() == 1; }, 10000))
        << "the first connection was closed";
}

} // namespace
} // namespace room_test
