// The server's other calls into the client: traffic, the chat server's status, chat lines,
// which show plays and under which name the viewer publishes, with their argument bounds and
// what goes back to the server.
#include "model/PUBLISH_MODEL.h"
#include "model/SayModel.h"

#include "tests/chat/room_fixture.h"

namespace room_test {
namespace {

// Calls the client's methods the way the server does, through serverCalls(), and compares the
// answer, the journal and the shared records with what each call should leave. SetUp enters the
// room as a guest and then clears the journal, so entries come from the call being tested. The
// table tests first write recognisable values into the record, which tells a field that was set
// from one that was left alone. Calls with too few or too many arguments are expected to come back
// as not ok.
class ServerCallsTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        beGuest();
        ASSERT_TRUE(enter());
        journal.clear();
    }

    // Returns the slot object itself, so writing to its STAT before a call changes what the client
    // sees.
    std::shared_ptr<model::PUBLISH_MODEL> showSlot() const {
        return Model::USER->VIDEO_SHOW.at(1).host<model::PUBLISH_MODEL>();
    }
};

TEST_F(ServerCallsTest, LiveBytesRecordsTrafficAndTheShowClock) {
    auto& record = *Model::FMS;
    struct Case {
        QList<Value> arguments;
        QString in, out;
        quint32 clock;
    };
    // A "-1" in either place turns both counts into "0", while "NaN" becomes "---" in its own
    // place only. A clock text that is no number, such as "00:00" or "soon", gives 0, and
    // 4294967297 is 2^32 + 1, which leaves 1.
    const Case cases[] = {
        {{u"-1"_s, u"120"_s, u"35"_s, Value::null()}, u"0"_s, u"0"_s, 35},
        {{u"NaN"_s, u"12"_s, u"00:00"_s, Value::null()}, u"---"_s, u"12"_s, 0},
        {{u"7"_s, u"-1"_s}, u"0"_s, u"0"_s, 99}, // no clock: the clock stays
        {{u"5"_s, u"6"_s, u"soon"_s}, u"5"_s, u"6"_s, 0},
        {{u"5"_s, u"6"_s, 4294967297.0}, u"5"_s, u"6"_s, 1}, // wraps as a 32-bit count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Value::array(c.arguments).debugString().toStdString());
        // 99 tells a clock that was left alone from one that was set to 0.
        record.TIME_SHOW = 99;
        const devservice::ClientAnswer answer = serverCalls(u"LIVE_BYTES"_s, c.arguments);
        EXPECT_TRUE(answer.ok);
        EXPECT_EQ(record.IN_BYTES, c.in);
        EXPECT_EQ(record.OUT_BYTES, c.out);
        EXPECT_EQ(record.TIME_SHOW, c.clock);
    }
    // Five arguments are one more than the longest accepted call in the table.
    EXPECT_FALSE(serverCalls(u"LIVE_BYTES"_s, QList<Value>(5, u"1"_s)).ok);

    // The room reports what it carried for this client.
    record.IN_BYTES = u"x"_s;
    // The "x" written above must be replaced, which proves that the report arrived and that the
    // figures are not left over from the table.
    room->reportBytes();
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(record.IN_BYTES, QString::number(session()->mediaBytesReceived()));
    EXPECT_EQ(record.OUT_BYTES, QString::number(session()->mediaBytesSent()));
    // The last case of the table left 1 here, so the report itself wrote the 0.
    EXPECT_EQ(record.TIME_SHOW, 0u) << "no show runs";
    EXPECT_TRUE(journal.entries.isEmpty());
}

TEST_F(ServerCallsTest, ChatStatusIsRaisedWithTheRecordAndAnsweredAsItCame) {
    const devservice::ClientAnswer answer =
        serverCalls(u"CHAT_STAT"_s, {u"111"_s, Value::null(), Value::null()});
    EXPECT_EQ(answer.value.asText(), u"111"_s);
    ASSERT_EQ(journal.keys(), QStringList{Model::ACT_235});
    const Value payload = Model::getValue(Model::ACT_235);
    // Compares pointers: the payload carries the shared record itself and not a copy, so a
    // listener sees later changes to it.
    EXPECT_EQ(payload.at(0).host<model::FmsModel>(), Model::FMS);
    EXPECT_EQ(payload.at(1).asText(), u"111"_s);

    // With no arguments the call is still accepted and ACT_235 is still raised, with null as the
    // status in both the answer and the payload.
    EXPECT_TRUE(serverCalls(u"CHAT_STAT"_s, {}).value.isNull());
    EXPECT_TRUE(Model::getValue(Model::ACT_235).at(1).isNull());
}

TEST_F(ServerCallsTest, AChatLineTakesItsFifteenFieldsInOrder) {
    QList<Value> fields;
    for (int i = 1; i <= 15; ++i)
        fields << Value(u"f"_s + QString::number(i));
    // Index 4 is SAY. The null has to arrive as a null text, which the chat code treats
    // differently from an empty one.
    fields[4] = Value::null();
    EXPECT_TRUE(serverCalls(u"r1"_s, fields).ok);
    ASSERT_EQ(journal.keys(), QStringList{Model::ACT_240});
    const auto line = Model::getValue(Model::ACT_240).host<model::SayModel>();
    ASSERT_TRUE(line);
    const QStringList got = {line->LTIME,     line->SEX,       line->NAME, line->COLOR, line->SAY,
                             line->TONAME,    line->AUTOTO,    line->MOOD, line->MUSIC, line->IP,
                             line->WORD_MOOD, line->WORD_SIGN, line->ROOM, line->AID,   line->TSEX};
    EXPECT_EQ(got,
              (QStringList{u"f1"_s, u"f2"_s, u"f3"_s, u"f4"_s, QString(), u"f6"_s, u"f7"_s, u"f8"_s,
                           u"f9"_s, u"f10"_s, u"f11"_s, u"f12"_s, u"f13"_s, u"f14"_s, u"f15"_s}));
    // Needed besides the list comparison, because == takes a null QString and an empty one as
    // equal.
    EXPECT_TRUE(line->SAY.isNull());
    // MID is not among the fifteen fields and keeps its empty text.
    EXPECT_EQ(line->MID, u""_s);

    journal.clear();
    EXPECT_FALSE(serverCalls(u"r1"_s, fields.mid(0, 14)).ok);
    EXPECT_FALSE(serverCalls(u"r1"_s, fields + QList<Value>{u"f16"_s}).ok);
    EXPECT_TRUE(journal.entries.isEmpty());
}

// The show type decides everything else: 2 gives status 116, 3 gives 117, and 4 and 5 give 114 and
// 115 but share view 5. A status of 106 or 107, set when the viewer asked for the show, is kept.
// The types 0 and 1e30 both end in free chat with the names cleared.
TEST_F(ServerCallsTest, AvShowChoosesTheVideoAndAsksTheOwnerToPlayIt) {
    auto& record = *Model::FMS;
    auto& user = *Model::USER;
    struct Case {
        const char* name;
        QList<Value> arguments;
        std::function<void()> given;
        QStringList journal;
        QString status; // ALERT_STAT afterwards
        double view;
        // "3" for one-to-one, "1" for one-to-many and the free video, "-9" when no show is left.
        QString slotState;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"one-to-many", {2, u"pub"_s, u"play"_s}, none, {u"owner.AV_SHOW"_s}, u"116"_s, 2, u"1"_s},
        {"one-to-many asked for keeps its status",
         {2, u"pub"_s, u"play"_s},
         [&] { record.ALERT_STAT = u"106"_s; },
         {u"owner.AV_SHOW"_s},
         u"106"_s,
         2,
         u"1"_s},
        {"one-to-one stops the free video first",
         {3, u"pub"_s, u"play"_s},
         [&] { record.VIEW = 5; },
         {u"owner.STOP_SHOW"_s, u"owner.AV_SHOW"_s},
         u"117"_s,
         3,
         u"3"_s},
        {"one-to-one asked for keeps its status",
         {3, u"pub"_s, u"play"_s},
         [&] { record.ALERT_STAT = u"107"_s; },
         {u"owner.AV_SHOW"_s},
         u"107"_s,
         3,
         u"3"_s},
        {"free video, 4",
         {4, u"pub"_s, u"play"_s},
         none,
         {u"owner.AV_SHOW"_s},
         u"114"_s,
         5,
         u"1"_s},
        {"free video, 5",
         {5, u"pub"_s, u"play"_s},
         none,
         {u"owner.AV_SHOW"_s},
         u"115"_s,
         5,
         u"1"_s},
        {"a host's one-to-many leaves the status",
         {2, u"pub"_s, u"play"_s},
         [&] { user.LTYPE = u"A"_s; },
         {u"owner.AV_SHOW"_s},
         u"0"_s,
         2,
         u"1"_s},
        {"no show",
         {0, u"pub"_s, u"play"_s},
         none,
         {u"owner.STOP_PUBLISH"_s, u"owner.STOP_SHOW"_s},
         u"0"_s,
         1,
         u"-9"_s},
        {"an absurd show type",
         {1e30, u"pub"_s},
         none,
         {u"owner.STOP_PUBLISH"_s, u"owner.STOP_SHOW"_s},
         u"0"_s,
         1,
         u"-9"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beGuest();
        record.ALERT_STAT = u"0"_s;
        record.VIEW = 1;
        // A name to publish under that must survive: choosing what to play replaces AVSHOW2, and
        // AVSHOW1 is cleared only when there is no show.
        record.AVSHOW1 = u"mine"_s;
        record.AVSHOW2 = u"old"_s;
        showSlot()->STAT = u""_s;
        journal.clear();
        // Comes after the reset and the cleared journal, so a case can replace any of the values
        // above.
        c.given();
        EXPECT_TRUE(serverCalls(u"AV_SHOW"_s, c.arguments).ok);
        EXPECT_EQ(journal.entries, c.journal);
        EXPECT_EQ(record.ALERT_STAT, c.status);
        EXPECT_EQ(record.VIEW, c.view);
        EXPECT_EQ(showSlot()->STAT, c.slotState);
        if (c.slotState == u"-9") {
            EXPECT_EQ(record.AVSHOW1 + record.AVSHOW2, u""_s);
            EXPECT_EQ(showSlot()->NAME, u""_s);
        } else {
            // The third argument is the stream to play and goes to the record. The second, "pub",
            // goes to the slot's NAME.
            EXPECT_EQ(record.AVSHOW2, u"play"_s);
            EXPECT_EQ(record.AVSHOW1, u"mine"_s);
            EXPECT_EQ(showSlot()->NAME, u"pub"_s);
        }
    }

    // The payment marker, when there is one.
    for (const auto& [marker, type] :
         {std::pair{Value(u"TEL"_s), u"TEL"_s}, std::pair{Value(u"CARD"_s), u""_s},
          std::pair{Value::null(), u"before"_s}}) {
        // The starting text separates the three outcomes: "TEL" is stored, another marker such as
        // "CARD" empties the field, and a null leaves "before" in place.
        user.TYPE = u"before"_s;
        serverCalls(u"AV_SHOW"_s, {5, u"pub"_s, u"play"_s, marker});
        EXPECT_EQ(user.TYPE, type) << marker.debugString().toStdString();
    }
    EXPECT_FALSE(serverCalls(u"AV_SHOW"_s, {}).ok) << "the show type is required";
}

// Types 1 and 2 only record the name and the view, while 3 and 5 also ask the owner to publish.
// The unknown type 9 clears both names and leaves the view.
TEST_F(ServerCallsTest, PublishingAndStoppingFollowTheShowType) {
    auto& record = *Model::FMS;
    struct Case {
        const char* method;
        QList<Value> arguments;
        // Matters for STOP_PUBLISH: a viewer, "U", loses both names, while a host, "AA", keeps
        // them. The owner is asked to stop in either case.
        QString ltype;
        QStringList journal;
        QString publishName;
        QString playName;
        double view;
    };
    const Case cases[] = {
        {"AV_PUBLISH", {2, u"me"_s}, u"U"_s, {}, u"me"_s, u"host"_s, 2},
        {"AV_PUBLISH", {1, u"me"_s}, u"U"_s, {}, u"me"_s, u"host"_s, 1},
        {"AV_PUBLISH", {5, u"me"_s}, u"U"_s, {u"owner.AV_PUBLISH"_s}, u"me"_s, u"host"_s, 5},
        {"AV_PUBLISH", {3, u"me"_s}, u"U"_s, {u"owner.AV_PUBLISH"_s}, u"me"_s, u"host"_s, 3},
        {"AV_PUBLISH", {9, u"me"_s}, u"U"_s, {}, u""_s, u""_s, 7},
        {"STOP_PUBLISH",
         {},
         u"U"_s,
         {u"owner.STOP_PUBLISH"_s, u"owner.STOP_SHOW"_s},
         u""_s,
         u""_s,
         7},
        {"STOP_PUBLISH",
         {},
         u"AA"_s,
         {u"owner.STOP_PUBLISH"_s, u"owner.STOP_SHOW"_s},
         u"old"_s,
         u"host"_s,
         7},
        {"STOP_SHOW", {}, u"U"_s, {u"owner.STOP_SHOW"_s}, u"old"_s, u"host"_s, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " +
                     Value::array(c.arguments).debugString().toStdString());
        Model::USER->LTYPE = c.ltype;
        record.AVSHOW1 = u"old"_s;
        record.AVSHOW2 = u"host"_s;
        // 7 is none of the views a call here sets, so finding it afterwards means that VIEW was
        // not touched.
        record.VIEW = 7;
        journal.clear();
        EXPECT_TRUE(serverCalls(QString::fromLatin1(c.method), c.arguments).ok);
        EXPECT_EQ(journal.entries, c.journal);
        EXPECT_EQ(record.AVSHOW1, c.publishName);
        EXPECT_EQ(record.AVSHOW2, c.playName);
        EXPECT_EQ(record.VIEW, c.view);
    }
    // STOP_SHOW takes no argument at all, and AV_PUBLISH needs at least the show type.
    EXPECT_FALSE(serverCalls(u"STOP_SHOW"_s, {1}).ok);
    EXPECT_FALSE(serverCalls(u"AV_PUBLISH"_s, {}).ok);
}

TEST_F(ServerCallsTest, AStatusWithAShowHandlesTheStatusFirst) {
    Model::FMS->ALERT_STAT = u"0"_s;
    serverCalls(u"FCS_STAT_AV_SHOW"_s,
                {u"2020"_s, Value::null(), Value::null(), 2, u"pub"_s, u"play"_s, Value::null()});
    // The first three entries come from the status and the last from the show. MSG_PAY_147 already
    // sees 106 and view 2, so the status has written the record before the key is raised.
    EXPECT_EQ(journal.entries, (QStringList{u"owner.STOP_PUBLISH"_s, u"owner.AV_SHOW"_s,
                                            u"MSG_PAY_147=null @106/2/5"_s, u"owner.AV_SHOW"_s}));
    // The show part finds 106 and keeps it, where it would otherwise write 116 for type 2.
    EXPECT_EQ(Model::FMS->ALERT_STAT, u"106"_s);
    EXPECT_EQ(Model::FMS->VIEW, 2);
    EXPECT_EQ(Model::FMS->AVSHOW2, u"play"_s);
}

TEST_F(ServerCallsTest, CallsWhoseValuesTheClientIgnoresAreAcceptedWithinTheirBounds) {
    const auto arrays = [](int n) { return QList<Value>(n, Value::array()); };
    struct Case {
        QString method;
        QList<Value> arguments;
        bool accepted;
    };
    // The pairs mark the limits: read takes 25 arguments but not 26, and read_array takes 25 but
    // not 24. The arguments are otherwise arbitrary, since just their number is judged here.
    const Case cases[] = {
        {u"FCS_STAT_UPDATE"_s, {u"x"_s, Value::array(), Value::array(), 1, Value::null()}, true},
        {u"FCS_STAT_UPDATE"_s, arrays(4), false},
        {u"READ_STAT"_s, {u"x"_s}, true},
        {u"READ_STAT"_s, {}, false},
        {u"read"_s, {u"a"_s, u"b"_s}, true},
        {u"read"_s, QList<Value>(25, u"a"_s), true},
        {u"read"_s, QList<Value>(26, u"a"_s), false},
        {u"read_array"_s, arrays(25), true},
        {u"read_array"_s, arrays(24), false},
        {u"CONFORM_PUBLISH"_s, {u"x"_s, 1}, true},
        {u"close"_s, {1}, false},
        {u"DEV"_s, {u"x"_s}, false},
        {u"restoreUserId"_s, {}, false},
    };
    // Taken as a value before the calls, so the comparison after the loop is not made against the
    // live record.
    const Value recordBefore = Value(Model::FMS->ALERT_STAT);
    for (const Case& c : cases)
        EXPECT_EQ(serverCalls(c.method, c.arguments).ok, c.accepted)
            << c.method.toStdString() << " with " << c.arguments.size();
    EXPECT_TRUE(journal.entries.isEmpty());
    EXPECT_EQ(Model::FMS->ALERT_STAT, recordBefore.asText());
    // This covers the refused close above all: a call with a wrong argument count must not run and
    // end the connection.
    EXPECT_EQ(Model::FMS->LOAD_CHK, 1) << "still in the room";
}

} // namespace
} // namespace room_test
