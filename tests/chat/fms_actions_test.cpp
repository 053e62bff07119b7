// What the room is asked over the bus: the paid-show commands with their checks, chat lines with
// the pay-to-speak rule, the camera and microphone commands; and the devservice room answering
// them end to end.
#include "model/PUBLISH_MODEL.h"
#include "model/SayModel.h"

#include "tests/chat/room_fixture.h"
#include "tests/support/rtmp_watch.h"

#include <limits>

namespace room_test {
namespace {

// Raises bus keys with Model::setValue and checks three things afterwards: the journal of raised
// keys and owner calls, the calls that reached the server, and the fields left in the shared
// Model::USER and Model::FMS records. A test resets those records with baseline(), changes the few
// fields that matter, raises the command and waits for roundTrip() before it reads anything. Two
// tests answer PAY_ACTION with silence, so that just the client's own changes show; in the others
// the devservice room answers and its calls move the records further.
class RoomActionsTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a room
        // that was not entered.
        ASSERT_TRUE(enter()); // the member, signed in to the room
    }

    // A member in free chat with 500 points, in a connected room that is ready.
    void baseline() {
        // The shared records are written in place, so references that a test or its lambdas bound
        // earlier see the reset too.
        auto& user = *Model::USER;
        user.LTYPE = u"UU"_s;
        user.U_ID = kUserId;
        user.UP2_AC = 500;
        user.VIEW = 1;
        user.TYPE = u""_s;
        auto& record = *Model::FMS;
        record.LOAD_CHK = 1;
        record.VIEW = 1;
        // 4 is a one-to-many kind of room, where a chat line needs a paid show. The chat tests
        // replace it with 1, where free chat is allowed.
        record.PAY5 = 4;
        // The price of one-to-many: CON_205 refuses 29 points and accepts 30. PAY7 works the same
        // way for CON_207, which refuses 59.
        record.PAY6 = 30;
        record.PAY7 = 60;
        record.NAME = kHostName;
        record.ALERT_STAT = u"115"_s;
        Model::PUT = u""_s;
        Model::PUT_DATA = u""_s;
        *slot() = model::PUBLISH_MODEL();
        // Cleared last, so entries from entering the room or from the previous case are not
        // counted in the next one.
        journal.clear();
    }

    // Index 1 holds the slot that the shows write to. It must already contain a PUBLISH_MODEL,
    // because baseline() assigns through this pointer without a check.
    std::shared_ptr<model::PUBLISH_MODEL> slot() const {
        return Model::USER->VIDEO_SHOW.at(1).host<model::PUBLISH_MODEL>();
    }

    // Raises the command; what it raised and asked of the owner, the command itself left out.
    QStringList command(const QString& key) {
        Model::setValue(key, Value::null());
        // EXPECT and not ASSERT, because gtest's fatal form returns without a value and does not
        // compile in a function that has a result.
        EXPECT_TRUE(roundTrip()); // whatever it sent has reached the room
        QStringList entries = journal.entries;
        // The equals sign belongs to the match, so a key that merely begins with the same text is
        // kept. A journal that does not start with the command comes back whole.
        if (!entries.isEmpty() && entries.first().startsWith(key + u'='))
            entries.removeFirst();
        return entries;
    }
};

TEST_F(RoomActionsTest, PaidShowCommandsCheckInOrderAndSendTheAction) {
    // Replaces the room's answer. With the real one the show would start and add keys such as
    // MSG_PAY_147 to the journal of the cases that pass the checks.
    server.handle(u"PAY_ACTION"_s, [](const devservice::ClientCall&) {
        return devservice::CallAnswer::none(); // what the client does by itself, only
    });
    auto& record = *Model::FMS;
    auto& user = *Model::USER;
    // The view goes out twice, as arguments 1 and 2, and its sign tells start from end: 2 starts
    // one-to-many, -2 ends it.
    const auto sent = [](double view, const QString& marker = u""_s) {
        return QList<Value>{kHost, view, view, kConnectionId, marker, kSite};
    };
    const QList<Value> nothing;
    // The order is part of the check: the show is stopped before the viewer's own stream.
    const QStringList stopShowAndPublish = {u"owner.STOP_SHOW"_s, u"owner.STOP_PUBLISH"_s};
    struct Case {
        const char* name;
        QString key;
        // Runs after baseline(), so it states just what differs from a member with 500 points in a
        // connected room.
        std::function<void()> given;
        // What command() returns. The text after @ begins with ALERT_STAT and the record's VIEW as
        // they were when the key was raised, so an emptied ALERT_STAT turns @115/1/1 into @/1/1.
        QStringList journal;
        QList<Value> action; // "PAY_ACTION"'s arguments, or none sent
        // True in the refusals for a missing sign-in and for too few points, false in the rest of
        // the table.
        bool returnsHere;    // Model.PUT and PUT_DATA lead back to this room
    };
    const Case cases[] = {
        // One-to-many.
        {"a host",
         Model::CON_205,
         [&] { user.LTYPE = u"A"_s; },
         {u"MSG_PAY_100=null @115/1/1"_s},
         nothing,
         false},
        {"a host of the other kind",
         Model::CON_205,
         [&] { user.LTYPE = u"AA"_s; },
         {u"MSG_PAY_100=null @115/1/1"_s},
         nothing,
         false},
        {"a member, not connected",
         Model::CON_205,
         [&] { record.LOAD_CHK = 0; },
         {u"MSG_PAY_106=null @115/1/1"_s},
         nothing,
         false},
        {"a guest, connected",
         Model::CON_205,
         [&] { user.U_ID = u""_s; },
         {u"MSG_PAY_110=null @115/1/1"_s},
         nothing,
         true},
        {"a guest, not connected",
         Model::CON_205,
         [&] {
             // Two faults at once show which check comes first. The connection wins here with
             // MSG_PAY_106, although a connected guest gets MSG_PAY_110.
             user.U_ID = u""_s;
             record.LOAD_CHK = 0;
         },
         {u"MSG_PAY_106=null @115/1/1"_s},
         nothing,
         false},
        {"watching one-to-many already ends it", Model::CON_205, [&] { user.VIEW = 2; },
         stopShowAndPublish, sent(-2), false},
        {"one point short",
         Model::CON_205,
         [&] { user.UP2_AC = 29; },
         {u"MSG_PAY_101=null @115/1/1"_s},
         nothing,
         true},
        {"points that are no number",
         Model::CON_205,
         [&] { user.UP2_AC = std::numeric_limits<double>::quiet_NaN(); },
         {u"MSG_PAY_101=null @115/1/1"_s},
         nothing,
         true},
        {"exactly the price", Model::CON_205, [&] { user.UP2_AC = 30; }, {}, sent(2), false},
        {"one-to-one runs: it ends first", Model::CON_205, [&] { record.VIEW = 3; },
         stopShowAndPublish + QStringList{u"MSG_PAY_103=null @115/-3/1"_s}, sent(-3), false},
        {"the host is not in the room",
         Model::CON_205,
         [&] { record.NAME = u""_s; },
         {u"MSG_PAY_104=null @115/1/1"_s},
         nothing,
         false},
        // One-to-one: the guest is asked to sign in before the connection is looked at.
        {"a host",
         Model::CON_207,
         [&] { user.LTYPE = u"AA"_s; },
         {u"MSG_PAY_100=null @115/1/1"_s},
         nothing,
         false},
        {"a guest, not connected",
         Model::CON_207,
         [&] {
             user.U_ID = u""_s;
             record.LOAD_CHK = 0;
         },
         {u"MSG_PAY_111=null @115/1/1"_s},
         nothing,
         true},
        {"a member, not connected",
         Model::CON_207,
         [&] { record.LOAD_CHK = 0; },
         {u"MSG_PAY_107=null @115/1/1"_s},
         nothing,
         false},
        {"one-to-one runs: a second press ends it", Model::CON_207, [&] { record.VIEW = 3; },
         stopShowAndPublish, sent(-3), false},
        {"one point short",
         Model::CON_207,
         [&] { user.UP2_AC = 59; },
         {u"MSG_PAY_102=null @115/1/1"_s},
         nothing,
         true},
        {"the host is not in the room",
         Model::CON_207,
         [&] { record.ALERT_STAT = u""_s; },
         {u"MSG_PAY_105=null @/1/1"_s},
         nothing,
         false},
        {"enough points", Model::CON_207, [] {}, {}, sent(3), false},
        // Ending a show.
        {"end one-to-many", Model::CON_206, [] {}, stopShowAndPublish, sent(-2), false},
        {"end one-to-one, paid by phone", Model::CON_208, [&] { user.TYPE = u"TEL"_s; },
         stopShowAndPublish, sent(-3, u"TEL"_s), false},
        {"end while the room is not connected", Model::CON_206, [&] { record.LOAD_CHK = 0; },
         stopShowAndPublish, nothing, false},
        {"a host ends nothing",
         Model::CON_208,
         [&] { user.LTYPE = u"A"_s; },
         {u"MSG_PAY_100=null @115/1/1"_s},
         nothing,
         false},
    };
    for (const Case& c : cases) {
        // The key is part of the trace because case names repeat: "a host" stands under both
        // CON_205 and CON_207.
        SCOPED_TRACE(c.key.toStdString() + " " + c.name);
        baseline();
        c.given();
        // The list of received calls grows over the whole test, so the count taken here lets
        // mid(before) cut out this case's calls.
        const qsizetype before = callsNamed(u"PAY_ACTION"_s).size();
        EXPECT_EQ(command(c.key), c.journal);
        const auto actions = callsNamed(u"PAY_ACTION"_s).mid(before);
        if (c.action.isEmpty()) {
            EXPECT_TRUE(actions.isEmpty());
        } else {
            // Fatal, because the next check reads actions[0].
            ASSERT_EQ(actions.size(), 1);
            EXPECT_TRUE(
                runtime::deepEquals(Value::array(actions[0].arguments), Value::array(c.action)))
                << Value::array(actions[0].arguments).debugString().toStdString();
        }
        // Checked in every case: where no way back is expected, both fields must still be the
        // empty texts from baseline().
        EXPECT_EQ(Model::PUT, c.returnsHere ? u"FMS_CHAT_FRAM"_s : u""_s);
        EXPECT_EQ(Model::PUT_DATA, c.returnsHere ? kHost : u""_s);
    }
}

// PAY_ACTION is called directly, so the checks behind the CON_ keys do not run. The server stays
// silent, which means the client itself sets the record and the slot at the moment of asking.
TEST_F(RoomActionsTest, StartingAndEndingAShowMarkTheRecordAndTheShowSlot) {
    server.handle(u"PAY_ACTION"_s,
                  [](const devservice::ClientCall&) { return devservice::CallAnswer::none(); });
    auto& record = *Model::FMS;
    baseline();
    fms->PAY_ACTION(u"3"_s);
    // 107 means one-to-one was asked for. It becomes 117 once the room has started the show, as
    // the end to end test below sees.
    EXPECT_EQ(record.ALERT_STAT, u"107"_s);
    EXPECT_EQ(record.VIEW, 3);
    EXPECT_EQ(slot()->NAME, kHostName);
    EXPECT_EQ(slot()->STAT, u"-1"_s);
    EXPECT_EQ(slot()->VIEW, u"3"_s);
    EXPECT_EQ(slot()->TYPE_PAY, u"3"_s);

    journal.clear();
    fms->PAY_ACTION(u"0"_s); // back to free chat; the show plays on
    EXPECT_EQ(journal.entries, QStringList{u"owner.STOP_PUBLISH"_s});
    EXPECT_EQ(record.ALERT_STAT, u"115"_s);
    EXPECT_EQ(record.VIEW, 1);
    EXPECT_EQ(slot()->STAT, u"-9"_s);
    EXPECT_EQ(slot()->VIEW, u"1"_s);
    // The joined text is empty only if both fields are.
    EXPECT_EQ(slot()->NAME + slot()->TYPE_PAY, u""_s);
    ASSERT_TRUE(roundTrip());
    const auto actions = callsNamed(u"PAY_ACTION"_s);
    ASSERT_EQ(actions.size(), 2);
    // Argument 1 is the view. The "0" passed in leaves as 1, the same value the record's VIEW
    // takes for free chat.
    EXPECT_EQ(actions[1].arguments.value(1).asNumber(), 1);
}

// The table walks through the rule: a room that is not ready or not connected gives MSG_SAY_102,
// then the room's VIEW is compared with what the viewer paid for, then its kind in PAY5. A
// one-to-one payment also opens a one-to-many room, but a one-to-many payment does not open a
// one-to-one kind.
TEST_F(RoomActionsTest, AChatLineIsSentOnlyWhenTheViewerMaySpeak) {
    auto& record = *Model::FMS;
    auto& user = *Model::USER;
    struct Case {
        const char* name;
        std::function<void()> given;
        QString refusal; // the key raised, or empty when the line goes out
    };
    const Case cases[] = {
        {"the room is not ready", [&] { record.ALERT_STAT = u""_s; }, Model::MSG_SAY_102},
        {"the room is not connected", [&] { record.LOAD_CHK = 0; }, Model::MSG_SAY_102},
        {"free chat", [] {}, {}},
        {"a one-to-many room, not paid", [&] { record.VIEW = 2; }, Model::MSG_SAY_100},
        {"a one-to-many room, paid for one-to-one",
         [&] {
             record.VIEW = 2;
             user.VIEW = 3;
         },
         {}},
        {"a one-to-one room, not paid", [&] { record.VIEW = 3; }, Model::MSG_SAY_101},
        {"the room's mode before its kind",
         [&] {
             // The two fields ask for different keys, VIEW 3 for MSG_SAY_101 and a one-to-many
             // kind for MSG_SAY_100, so the key raised tells which one was consulted first.
             record.VIEW = 3;
             record.PAY5 = 4;
         },
         Model::MSG_SAY_101},
        {"a one-to-many kind of room, not paid", [&] { record.PAY5 = 3; }, Model::MSG_SAY_100},
        {"a one-to-many kind of room, paid",
         [&] {
             record.PAY5 = 4;
             user.VIEW = 2;
         },
         {}},
        {"a one-to-one kind of room, paid for one-to-many",
         [&] {
             record.PAY5 = 6;
             user.VIEW = 2;
         },
         Model::MSG_SAY_101},
        {"a host in a one-to-one kind of room",
         [&] {
             // The viewer's VIEW is still 1, unpaid, so the line goes out solely because LTYPE
             // names a host.
             record.PAY5 = 5;
             user.LTYPE = u"A"_s;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        baseline();
        // Stands between baseline() and given(): it replaces the 4 set by baseline(), and a case
        // can still pick another kind.
        record.PAY5 = 1;
        c.given();
        const qsizetype before = callsNamed(u"SENT"_s).size();
        auto line = std::make_shared<model::SayModel>();
        line->COLOR = u"000000"_s;
        line->SAY = u"你好"_s;
        line->TONAME = u"小雪"_s;
        line->AUTOTO = u"1"_s;
        Model::setValue(Model::ACT_115, Value(line));
        ASSERT_TRUE(roundTrip());
        const auto sent = callsNamed(u"SENT"_s).mid(before);
        if (c.refusal.isEmpty()) {
            ASSERT_EQ(sent.size(), 1);
            // The four fields left unset in the SayModel are sent as empty texts, which keeps the
            // argument count at eight.
            EXPECT_TRUE(runtime::deepEquals(Value::array(sent[0].arguments),
                                            Value::array({u"000000"_s, u"你好"_s, u"小雪"_s, u"1"_s,
                                                          u""_s, u""_s, u""_s, u""_s})));
            // mid(1) skips the raised ACT_115. What remains is the line that the room sent back to
            // its own speaker.
            EXPECT_EQ(journal.keys().mid(1), QStringList{Model::ACT_240}) << "the room's echo";
        } else {
            EXPECT_TRUE(sent.isEmpty());
            EXPECT_EQ(journal.keys().mid(1), QStringList{c.refusal});
        }
    }

    // A line without text is dropped; an empty text is a line.
    baseline();
    record.PAY5 = 1;
    const qsizetype before = callsNamed(u"SENT"_s).size();
    // QString() is null while u""_s is empty but not null, a difference that == does not show. Of
    // these two calls just the second reaches the room, hence before + 1.
    fms->DOSEND(u"0"_s, QString(), u""_s, u""_s, u""_s, u""_s, u""_s, u""_s);
    fms->DOSEND(u"0"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s);
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(callsNamed(u"SENT"_s).size(), before + 1);
}

TEST_F(RoomActionsTest, TheRoomSendsALineBackToEveryoneInIt) {
    // A second viewer in the same room, connected as the client connects.
    runtime::NetConnection other;
    auto otherClient = std::make_shared<runtime::NetClient>();
    QStringList heard;
    // A chat line has exactly fifteen arguments. Index 2 is the speaker's name and index 4 the
    // text, the places that become NAME and SAY in a SayModel.
    otherClient->addMethod(u"r1"_s, 15, 15, [&](const QList<Value>& a) {
        heard << a.value(2).asText() + u": "_s + a.value(4).asText();
        return Value();
    });
    other.setObjectEncoding(0);
    // The client object is in place before connect(), because the room greets a new viewer through
    // r1.
    other.setClient(otherClient);
    testing_support::ConnectionWatch watch;
    watch.watch(other);
    other.connect(server.address(0) + u"/FCS_CHAT3/"_s + kHost,
                  {u"訪客1"_s, u"UU_APP"_s, kHost, u""_s, kConnectionId, u"0"_s, u""_s, u""_s});
    // The greeting proves that the second viewer is in the room before Amy speaks. The wait for a
    // second entry below counts on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 1; }, 10000))
        << watch.log.join(u", "_s).toStdString(); // the greeting

    baseline();
    Model::FMS->PAY5 = 1; // a room where everyone may speak
    auto line = std::make_shared<model::SayModel>();
    line->SAY = u"大家好"_s;
    Model::setValue(Model::ACT_115, Value(line));
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 2; }, 10000));
    EXPECT_EQ(heard.last(), u"Amy: 大家好"_s);
    // The two viewers have separate connections, so the other one hearing the line does not mean
    // that the echo has arrived here.
    ASSERT_TRUE(journal.waitFor(Model::ACT_240));
    const auto echoed = Model::getValue(Model::ACT_240).host<model::SayModel>();
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->SAY, u"大家好"_s);
    EXPECT_EQ(echoed->NAME, u"Amy"_s);
    // Closed by hand because heard is destroyed before other, and the r1 lambda holds a reference
    // to it.
    other.close();
}

// The devservice room answers the paid shows: requested, started and paid for, then ended back
// into free chat and the free video.
TEST_F(RoomActionsTest, TheRoomStartsAndEndsThePaidShows) {
    auto& record = *Model::FMS;
    baseline();
    record.VIEW = 5; // the free video plays
    Model::setValue(Model::CON_205, Value::null());
    // The last of the three keys is awaited, so the order of all of them can be compared
    // afterwards.
    ASSERT_TRUE(journal.waitFor(Model::MSG_PAY_149)) << journal.entries.join(u"\n"_s).toStdString();
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(record.ALERT_STAT, u"116"_s);
    EXPECT_EQ(record.VIEW, 2);
    EXPECT_EQ(Model::USER->VIEW, 2);
    // 500 points less the price of 30.
    EXPECT_EQ(Model::USER->UP2_AC, 470);
    EXPECT_EQ(record.AVSHOW2, u"LIVE_h42"_s);
    // Requested, accepted by the host, started.
    EXPECT_EQ(journal.keys().mid(1),
              (QStringList{Model::MSG_PAY_147, Model::MSG_PAY_148, Model::MSG_PAY_149}));

    journal.clear();
    Model::setValue(Model::CON_206, Value::null());
    ASSERT_TRUE(journal.waitFor(Model::MSG_PAY_138));
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(record.ALERT_STAT, u"115"_s);
    EXPECT_EQ(record.VIEW, 5) << "the free video again";
    EXPECT_EQ(Model::USER->VIEW, 5);

    journal.clear();
    Model::setValue(Model::CON_207, Value::null());
    ASSERT_TRUE(journal.waitFor(Model::MSG_PAY_157));
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(record.ALERT_STAT, u"117"_s);
    EXPECT_EQ(record.VIEW, 3);
    EXPECT_EQ(Model::USER->VIEW, 3);
    // 470 less 60 for one-to-one. The free video in between cost nothing.
    EXPECT_EQ(Model::USER->UP2_AC, 410);
    EXPECT_TRUE(record.AVSHOW1.startsWith(u"VIEWER_"_s)) << "the name the viewer publishes under";
    EXPECT_TRUE(journal.contains(u"owner.AV_PUBLISH"_s));

    journal.clear();
    Model::setValue(Model::CON_208, Value::null());
    ASSERT_TRUE(journal.waitFor(Model::MSG_PAY_138));
    // The room's own table agrees with the client's count, 500 - 30 - 60, and ending the show
    // charged nothing more.
    EXPECT_EQ(tables.members[kUserId].points, 410);

    baseline();
    Model::USER->UP2_AC = 1000; // the client believes it, the room does not
    tables.members[kUserId].points = 10;
    Model::setValue(Model::CON_207, Value::null());
    // The client's check passes, 1000 against a price of 60, so the request goes out and the room
    // turns it down by its own 10 points.
    ASSERT_TRUE(journal.waitFor(Model::MSG_PAY_163));
    EXPECT_EQ(Model::USER->VIEW, 1);
}

TEST_F(RoomActionsTest, ARunningShowIsPaidEveryMinuteUntilThePointsRunOut) {
    // Shortens the room's paid minute, so the points run out within the time the test waits.
    room->setShowMinute(50);
    baseline();
    // Client and table start level. The start takes 30 of 70 and the second minute another 30, and
    // the 10 left do not cover a third.
    Model::USER->UP2_AC = 70;
    tables.members[kUserId].points = 70;
    // Zeroed so that the 60 expected below is the income of this show alone.
    tables.members[kUserId].totalPay = 0;
    Model::setValue(Model::CON_205, Value::null());
    ASSERT_TRUE(journal.waitFor(Model::MSG_PAY_149));
    // The start pays the first minute; the second is paid too, the third is not covered and
    // ends the show.
    ASSERT_TRUE(journal.waitFor(Model::MSG_PAY_138));
    EXPECT_EQ(tables.members[kUserId].points, 10);
    EXPECT_EQ(tables.members[kUserId].totalPay, 60);
    EXPECT_EQ(Model::USER->UP2_AC, 10);
    // The room chooses the free video here although baseline() began in free chat with VIEW 1.
    EXPECT_EQ(Model::USER->VIEW, 5) << "back to the free video";
    EXPECT_EQ(journal.count(Model::MSG_PAY_138), 1);
}

TEST_F(RoomActionsTest, CameraAndMicrophoneCommandsReachTheStreamOperations) {
    baseline();
    // ACT_227 is the key FMS_CAMERA raises on a camera switch. It stops the stream before
    // publishing it again, so the order of its two entries matters.
    const struct {
        QString key;
        QStringList journal;
    } cases[] = {
        {Model::CON_223, {u"owner.AV_PUBLISH_CAM"_s}},
        {Model::CON_224, {u"owner.STOP_PUBLISH_CAM"_s}},
        {Model::CON_225, {u"owner.AV_PUBLISH_MIC"_s}},
        {Model::CON_226, {u"owner.STOP_PUBLISH_MIC"_s}},
        {Model::ACT_227, {u"owner.STOP_PUBLISH"_s, u"owner.AV_PUBLISH"_s}},
    };
    for (const auto& c : cases) {
        // baseline() ran once before the loop, so each command needs its own cleared journal.
        journal.clear();
        EXPECT_EQ(command(c.key), c.journal) << c.key.toStdString();
    }
}

} // namespace
} // namespace room_test
