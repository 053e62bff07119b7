// The room sign-in end to end: a member's one "UID_LOGON", a guest's entry, and the member's
// user id, which the sign-in empties and which comes back whenever the sign-in does not succeed.
#include "model/SayModel.h"

#include "tests/chat/room_fixture.h"
#include "tests/support/settle_event_loop.h"

#include <QtGlobal>

namespace room_test {
namespace {

TEST_F(RoomTest, AMemberSignsInWithOneCallAndTheRoomFillsTheRecords) {
    ASSERT_TRUE(enter()) << journal.entries.join(u"\n"_s).toStdString();
    ASSERT_TRUE(journal.waitFor(u"owner.AV_SHOW"_s)); // the free video after the greeting

    const auto signIns = callsNamed(u"UID_LOGON"_s);
    ASSERT_EQ(signIns.size(), 1);
    EXPECT_EQ(signIns[0].transactionId, 0) << "no answer is asked for";
    EXPECT_TRUE(runtime::deepEquals(
        Value::array(signIns[0].arguments),
        Value::array({kAccount, u"Amy"_s, kPassword, u"1"_s, u"2"_s, u"30"_s, u"m-9"_s, kHost})));
    // Connected and signing in; the room reports itself (the member is still signing in, so
    // its "0" asks for no second call), signs the member in, is ready, greets, and starts the
    // free video.
    EXPECT_EQ(journal.entries,
              (QStringList{u"NET_202=[host object] @/1/1"_s, u"MSG_PAY_120=null @/1/1"_s,
                           u"MSG_PAY_121=\"小雪\" @/1/1"_s, u"MSG_PAY_122=null @0/1/1"_s,
                           u"ACT_235=[[host object], \"111\"] @1/1/1"_s,
                           u"ACT_240=[host object] @1/1/1"_s, u"MSG_PAY_143=null @1/1/1"_s,
                           u"owner.AV_SHOW"_s}));
    const auto& record = *Model::FMS;
    const auto& user = *Model::USER;
    EXPECT_EQ(record.LOGON_STAT, u"1"_s);
    EXPECT_EQ(user.U_ID, kUserId);
    EXPECT_EQ(user.UP2_AC, 500);
    EXPECT_EQ(record.PAY5, 4);
    EXPECT_EQ(record.PAY6, 30);
    EXPECT_EQ(record.PAY7, 60);
    EXPECT_EQ(record.NAME, kHostName);
    EXPECT_EQ(record.ALERT_STAT, u"115"_s);
    EXPECT_EQ(record.VIEW, 5);
    EXPECT_EQ(record.AVSHOW2, u"LIVE_h42"_s);
    EXPECT_EQ(record.LOAD_CHK, 1);
    EXPECT_EQ(fms->CHECK_FMS(), 1);
}

TEST_F(RoomTest, AGuestIsKnownByTheConnectArgumentsAlone) {
    beGuest();
    ASSERT_TRUE(enter());
    EXPECT_TRUE(callsNamed(u"UID_LOGON"_s).isEmpty());
    EXPECT_EQ(server.connects().value(0).arguments.value(0).asText(), u"訪客4321"_s);
    EXPECT_EQ(server.connects().value(0).arguments.value(3).asText(), u""_s);
    EXPECT_EQ(journal.keys().mid(0, 2), (QStringList{Model::NET_202, Model::MSG_PAY_121}));
    EXPECT_EQ(Model::USER->U_ID, u""_s);
    EXPECT_EQ(Model::FMS->LOGON_STAT, u"0"_s);
}

// The id goes while the room signs the member in, and comes back unless the room answers with
// one: after a refusal, a dropped connection, the room's close, or leaving the room.
TEST_F(RoomTest, AMemberKeepsItsUserIdWhenTheRoomSignInFails) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString signInState; // LOGON_STAT afterwards
    };
    const Case cases[] = {
        {"a wrong password", [this] { tables.accounts[kAccount].credential = u"other"_s; },
         u"-1"_s},
        {"the account signed in already", [this] { room->refuseSignIns(u"3"_s, 2); }, u"-1"_s},
        // This refusal leaves the sign-in state as it was.
        {"a wrong connection number", [this] { room->refuseSignIns(u"7"_s); }, u"-999"_s},
        {"a full room", [this] { room->refuseSignIns(u"6"_s, 1, u"50"_s); }, u"-1"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tables.accounts[kAccount].credential = kPassword;
        room->refuseSignIns({});
        c.fail();
        roomServerAnswered();
        Model::USER->U_ID = kUserId;
        makeConnection()->DOCONNECT();
        ASSERT_TRUE(journal.waitFor(Model::NET_202));
        EXPECT_EQ(Model::USER->U_ID, u""_s) << "signing in";
        ASSERT_TRUE(roundTrip()); // the room has answered the sign-in
        EXPECT_EQ(Model::FMS->LOGON_STAT, c.signInState);
        EXPECT_EQ(Model::USER->U_ID, kUserId);
        leave();
        journal.clear();
    }

    // No answer at all: the id comes back when the room is left, or when the room ends.
    server.handle(u"UID_LOGON"_s,
                  [](const devservice::ClientCall&) { return devservice::CallAnswer::none(); });
    Model::USER->U_ID = kUserId;
    roomServerAnswered();
    makeConnection()->DOCONNECT();
    ASSERT_TRUE(journal.waitFor(Model::NET_202));
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(Model::USER->U_ID, u""_s);
    leave();
    EXPECT_EQ(Model::USER->U_ID, kUserId) << "leaving the room";

    journal.clear();
    roomServerAnswered();
    makeConnection()->DOCONNECT();
    ASSERT_TRUE(journal.waitFor(Model::NET_202));
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(Model::USER->U_ID, u""_s);
    serverCalls(u"close"_s, {});
    ASSERT_TRUE(journal.waitFor(Model::NET_204));
    EXPECT_EQ(Model::USER->U_ID, kUserId) << "the room's close";
}

TEST_F(RoomTest, NothingOfTheSignInIsWrittenToTheLog) {
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { messages << message; });
    ASSERT_TRUE(enter());
    Model::FMS->PAY5 = 1; // a room where everyone may speak
    auto line = std::make_shared<model::SayModel>();
    line->SAY = u"secret words"_s;
    Model::setValue(Model::ACT_115, Value(line));
    Model::setValue(Model::CON_205, Value::null());
    ASSERT_TRUE(roundTrip());
    qInstallMessageHandler(previous);
    for (const QString& message : messages)
        for (const QString& secret : {kPassword, kConnectionId, u"secret words"_s})
            EXPECT_FALSE(message.contains(secret)) << message.toStdString();
    ASSERT_EQ(callsNamed(u"SENT"_s).size(), 1);
}

} // namespace
} // namespace room_test
