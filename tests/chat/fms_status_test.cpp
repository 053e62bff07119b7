// The room's status machine, driven by the devservice room calling FCS_STAT over loopback: for
// each code, what the records hold afterwards, which keys are raised (and how the records looked
// to their listeners) between which requests to the owner, and what the server gets back.
#include "tests/chat/room_fixture.h"

#include <cmath>

namespace room_test {
namespace {

// The room's report: [connection id, 6 x "", show kind, one-to-many price, one-to-one price,
// host's name].
Value roomReport(const Value& kind, const Value& many, const Value& one,
                 const Value& name = u"%u5C0F%u96EA"_s) {
    // Position is what counts here: the kind is element 7, the prices 8 and 9 and the name 10, so
    // dropping one of the six empty texts would shift all four. The default name decodes to 小雪,
    // which the rows that pass no name expect in their journal.
    return Value::array(
        {u"654321"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, kind, many, one, name});
}

// The viewer's standing: [name, "", "", user id, three balances, kind, two prices, total paid].
Value standing(const Value& points = u"250"_s, const Value& kind = u"6"_s) {
    // The balances, kind, prices and total all differ from what baseline() writes (250 against
    // 100, 40 against 9, 12 against 0), so a check can tell a field that was written from one left
    // alone. The name decodes to "Amy".
    return Value::array({u"%41my"_s, u""_s, u""_s, u"u88"_s, points, u"1"_s, u"2"_s, kind, u"40"_s,
                         u"80"_s, u"12"_s});
}

// The room is entered once per test, in SetUp(), and a test then sends many status calls over that
// one connection. State therefore carries over from call to call unless baseline() puts it back.
class RoomStatusTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        beGuest();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no status call is
        // tried in a room that was not entered.
        ASSERT_TRUE(enter());
        // The sign-in call that code "0" makes stays unanswered here.
        server.handle(u"UID_LOGON"_s,
                      [](const devservice::ClientCall&) { return devservice::CallAnswer::none(); });
    }

    // Every case starts from a viewer in free chat, signed in to nothing.
    void baseline() {
        beGuest();
        auto& record = *Model::FMS;
        record.ALERT_STAT = u"0"_s;
        record.VIEW = 1;
        // 9 is a marker: no report or standing used below sends it as a kind or price, so finding
        // 9 afterwards means the code left the field alone.
        record.PAY5 = 9;
        record.PAY6 = 9;
        record.PAY7 = 9;
        // Zero stands for no countdown running. It lets the first countdown of a case be taken
        // whatever its size, since a larger one does not replace a running one.
        record.ALERT_STAT_TIME = 0;
        record.NAME = kHostName;
        record.LOGON_STAT = u"0"_s;
        record.TOTAL_PAY = 0;
        record.CONNECT_ID = kConnectionId;
        // Any value but zero would do: the table expects 0 after each call, which shows that the
        // call itself reset the field.
        record.FMS_FCS_STAT_LTIME = 77;
        Model::USER->VIEW = 1;
        Model::USER->UP2_AC = 100;
        Model::USER->UP2_AC2 = 0;
        Model::USER->UP2_AC3 = 0;
        // Cleared last, so that nothing noted while the records were being put back counts towards
        // a case.
        journal.clear();
    }

    // A refused call is reported here but does not stop the test, so the caller still gets a value
    // to compare and the remaining cases still run.
    Value status(const QList<Value>& arguments) {
        const devservice::ClientAnswer answer = serverCalls(u"FCS_STAT"_s, arguments);
        EXPECT_TRUE(answer.ok);
        return answer.value;
    }
};

// Turns the guest left by baseline() into someone with an account and password but no name yet.
// Code "2" tells the two apart: it raises MSG_PAY_125 after this and MSG_PAY_126 without it.
void member() {
    Model::USER->NICKNAME = kAccount;
    Model::USER->UIDPASSWORD = kPassword;
    Model::USER->NAME = u""_s;
    Model::USER->LTYPE = u"UU"_s;
}

// Both references are taken once and captured by the rows' lambdas, so the table relies on
// Model::FMS and Model::USER staying the same objects through the whole loop.
TEST_F(RoomStatusTest, EachCodeMovesTheRecordsAndRaisesInItsOrder) {
    auto& record = *Model::FMS;
    auto& user = *Model::USER;
    // One row of the table. The code, text and data are the three arguments of the call, and the
    // journal lists raised keys and owner requests together in the order expected. An entry such
    // as "MSG_PAY_146=30 @0/1/5" reads as key, event data, then ALERT_STAT, the room's VIEW and
    // the user's VIEW at the moment of raising.
    struct Case {
        const char* name;
        Value code;
        Value text;
        Value data;
        std::function<void()> given;
        QStringList journal;
        double result;
        std::function<void()> check;
    };
    // A callable that does nothing, not an empty std::function: the loop calls both functions of a
    // row without testing them, and an empty one would throw.
    const auto none = [] {};
    // The part after the @ pins the order of writing and raising. Code "204" shows 114/5/5, so the
    // records were written first, while "205" shows 0/1/1, so they were written afterwards. Quotes
    // in the data matter too: "50" was passed on as text, a plain 30 as a number. For code "2000"
    // the outcome hangs on the status already held: "106" leads to 116/2/2, "117" to 117/3/3, and
    // "0" raises nothing.
    const Case cases[] = {
        {"0 reports the room",
         u"0"_s,
         u""_s,
         roomReport(u"4"_s, u"30"_s, u"60"_s),
         [&] { record.ALERT_STAT = u""_s; },
         {u"MSG_PAY_121=\"小雪\" @/1/1"_s},
         100,
         [&] {
             // The report sends its kind and prices as text, and they must arrive as numbers.
             EXPECT_EQ(record.PAY5, 4);
             EXPECT_EQ(record.PAY6, 30);
             EXPECT_EQ(record.PAY7, 60);
             EXPECT_EQ(record.CONNECT_ID, u"654321"_s);
             EXPECT_EQ(record.LOAD_CHK, 1);
             // The listener still saw the empty status (the entry reads @/1/1), so "0" is stored
             // only after MSG_PAY_121 has been raised.
             EXPECT_EQ(record.ALERT_STAT, u"0"_s);
         }},
        {"0 with every price zero keeps the prices",
         u"0"_s,
         u""_s,
         roomReport(u"0"_s, 0, u""_s),
         none,
         {u"MSG_PAY_121=\"小雪\" @0/1/1"_s},
         100,
         [&] { EXPECT_EQ(record.PAY5 + record.PAY6 + record.PAY7, 27); }},
        {"0 while the host is busy one-to-one",
         u"0"_s,
         u""_s,
         roomReport(4, 30, 60),
         [&] { record.ALERT_STAT = u"-233"_s; },
         {},
         100,
         [&] { EXPECT_EQ(record.ALERT_STAT, u"-233"_s); }},
        {"0 for a host",
         u"0"_s,
         u""_s,
         roomReport(4, 30, 60),
         [&] { user.LTYPE = u"A"_s; },
         {},
         0,
         [&] {
             // For LTYPE "A" the prices 4, 30 and 60 are passed over, although the connection id
             // from the same report is taken. The answer is 0 instead of 100.
             EXPECT_EQ(record.PAY5, 9);
             EXPECT_EQ(record.CONNECT_ID, u"654321"_s);
             EXPECT_EQ(record.ALERT_STAT, u"0"_s);
         }},
        {"0 for a member not signed in yet",
         u"0"_s,
         u""_s,
         roomReport(4, 30, 60),
         [&] {
             // This has to come before the name is set, because member() blanks it.
             member();
             user.NAME = u"Amy"_s;
         },
         {u"MSG_PAY_120=null @0/1/1"_s, u"MSG_PAY_121=\"小雪\" @0/1/1"_s},
         100,
         [&] { EXPECT_EQ(record.LOGON_STAT, u"-999"_s); }},
        {"0 decodes %uXXXX and %XX, one character each",
         u"0"_s,
         u""_s,
         roomReport(4, 30, 60, u"%u4E3B%41%E4%B8%BB"_s),
         none,
         {u"MSG_PAY_121=\"主Aä¸»\" @0/1/1"_s},
         100,
         [&] { EXPECT_EQ(record.NAME, u"主Aä¸»"_s); }},
        {"1 signs the member in",
         u"1"_s,
         u""_s,
         standing(),
         member,
         {u"MSG_PAY_122=null @0/1/1"_s},
         1,
         [&] {
             // The values come from fixed places in the array: the user id from element 3, the
             // balances from 4 to 6, the kind from 7, the prices from 8 and 9, the total from 10.
             EXPECT_EQ(record.LOGON_STAT, u"1"_s);
             EXPECT_EQ(user.NAME, u"Amy"_s);
             EXPECT_EQ(user.U_ID, u"u88"_s);
             EXPECT_EQ(user.UP2_AC, 250);
             EXPECT_EQ(user.UP2_AC3, 2);
             // Stored after the event: the listener of MSG_PAY_122 still saw status "0".
             EXPECT_EQ(record.ALERT_STAT, u"1"_s);
             EXPECT_EQ(record.PAY5, 6);
             EXPECT_EQ(record.PAY7, 80);
             EXPECT_EQ(record.TOTAL_PAY, 12);
         }},
        {"2 refuses a member",
         u"2"_s,
         u""_s,
         Value::array(),
         member,
         {u"MSG_PAY_125=null @0/1/1"_s},
         1,
         [&] { EXPECT_EQ(record.LOGON_STAT, u"-1"_s); }},
        {"2 refuses a guest",
         u"2"_s,
         u""_s,
         Value::array(),
         none,
         {u"MSG_PAY_126=null @0/1/1"_s},
         1,
         none},
        {"3 the first time only records",
         u"3"_s,
         u""_s,
         Value::array(),
         none,
         {},
         0,
         [&] {
             // baseline() left "0", so this "3" is a change of status and is only stored. The next
             // row starts with "3" already held, and that repeat is what raises the key.
             EXPECT_EQ(record.ALERT_STAT, u"3"_s);
             EXPECT_EQ(record.LOGON_STAT, u"-1"_s);
         }},
        {"3 again",
         u"3"_s,
         u""_s,
         Value::array(),
         [&] { record.ALERT_STAT = u"3"_s; },
         {u"MSG_PAY_127=null @3/1/1"_s},
         0,
         none},
        {"4 again",
         u"4"_s,
         u""_s,
         Value::array(),
         [&] { record.ALERT_STAT = u"4"_s; },
         {u"MSG_PAY_128=null @4/1/1"_s},
         0,
         none},
        {"5 again: a duplicate connection number",
         u"5"_s,
         u""_s,
         Value::array(),
         [&] { record.ALERT_STAT = u"5"_s; },
         {u"MSG_PAY_129=null @5/1/1"_s},
         0,
         none},
        {"7 the first time leaves the sign-in state",
         u"7"_s,
         u""_s,
         Value::array(),
         [&] { record.LOGON_STAT = u"-999"_s; },
         {},
         0,
         [&] {
             EXPECT_EQ(record.ALERT_STAT, u"7"_s);
             // Unlike "3", which sets the sign-in state to "-1", this code must leave a sign-in
             // under way as it was.
             EXPECT_EQ(record.LOGON_STAT, u"-999"_s);
         }},
        {"7 again: a wrong connection number",
         u"7"_s,
         u""_s,
         Value::array(),
         [&] { record.ALERT_STAT = u"7"_s; },
         {u"MSG_PAY_130=null @7/1/1"_s},
         0,
         none},
        {"6 carries the room's limit, every time",
         u"6"_s,
         u"50"_s,
         Value::array(),
         [&] { record.ALERT_STAT = u"6"_s; },
         {u"MSG_PAY_131=\"50\" @6/1/1"_s},
         0,
         [&] { EXPECT_EQ(record.LOGON_STAT, u"-1"_s); }},
        {"201 back to free text chat",
         u"201"_s,
         u""_s,
         standing(),
         [&] { user.VIEW = 2; },
         {u"owner.STOP_PUBLISH"_s, u"owner.STOP_SHOW"_s, u"MSG_PAY_138=null @115/1/1"_s},
         1,
         [&] {
             // The owner is asked to stop first and the key follows, by which time the user's VIEW
             // has gone from 2 to 1. STOP_PUBLISH belongs to that start from 2: the short-array
             // row starts from 1 and expects STOP_SHOW alone.
             EXPECT_EQ(user.UP2_AC, 250);
             EXPECT_EQ(record.PAY6, 40);
             EXPECT_EQ(record.TOTAL_PAY, 12);
         }},
        {"2020 one-to-many requested",
         u"2020"_s,
         u""_s,
         Value::array(),
         none,
         {u"owner.STOP_PUBLISH"_s, u"owner.AV_SHOW"_s, u"MSG_PAY_147=null @106/2/1"_s},
         1,
         none},
        {"202 one-to-many started; empty fields keep their values",
         u"202"_s,
         u""_s,
         Value::array({u""_s, u""_s, u""_s, u""_s, u""_s, u"7"_s, u""_s, u""_s, u"45"_s}),
         none,
         {u"owner.STOP_PUBLISH"_s, u"owner.AV_SHOW"_s, u"MSG_PAY_149=null @116/2/2"_s},
         1,
         [&] {
             // Only elements 5 and 8 carry text, so only the second balance (7) and the first
             // price (45) change. The empty elements 4 and 7 must not turn 100 and 9 into zero.
             EXPECT_EQ(user.UP2_AC, 100);
             EXPECT_EQ(user.UP2_AC2, 7);
             EXPECT_EQ(record.PAY5, 9);
             EXPECT_EQ(record.PAY6, 45);
             EXPECT_EQ(record.PAY7, 9) << "a missing element is no news either";
         }},
        {"2030 one-to-one requested",
         u"2030"_s,
         u""_s,
         Value::null(),
         none,
         {u"owner.AV_PUBLISH"_s, u"owner.AV_SHOW"_s, u"MSG_PAY_155=null @107/1/1"_s},
         1,
         none},
        {"203 one-to-one started",
         u"203"_s,
         u""_s,
         standing(),
         none,
         {u"owner.AV_PUBLISH"_s, u"owner.AV_SHOW"_s, u"MSG_PAY_157=null @117/3/3"_s},
         1,
         [&] { EXPECT_EQ(user.UP2_AC, 250); }},
        {"204 free video on",
         u"204"_s,
         u""_s,
         Value::null(),
         none,
         {u"MSG_PAY_142=null @114/5/5"_s},
         1,
         none},
        {"205 free video, raised first",
         u"205"_s,
         u""_s,
         Value::null(),
         none,
         {u"MSG_PAY_143=null @0/1/1"_s},
         1,
         [&] {
             // These three values are written after the event, whose listener still saw 0/1/1.
             EXPECT_EQ(record.ALERT_STAT, u"115"_s);
             EXPECT_EQ(record.VIEW, 5);
             EXPECT_EQ(user.VIEW, 5);
         }},
        {"-204 stops a watcher after telling the old countdown",
         u"-204"_s,
         u"20"_s,
         Value::null(),
         [&] {
             // Two different countdowns show which one is told: the event carries the 30 held
             // before the call, and the 20 sent with it is stored afterwards.
             record.ALERT_STAT_TIME = 30;
             user.VIEW = 5;
         },
         {u"MSG_PAY_146=30 @0/1/5"_s, u"owner.STOP_SHOW"_s, u"owner.STOP_PUBLISH"_s},
         1,
         [&] {
             EXPECT_EQ(record.ALERT_STAT, u"-204"_s);
             EXPECT_EQ(record.ALERT_STAT_TIME, 20);
             EXPECT_EQ(user.VIEW, 1);
         }},
        {"-205 tells the new countdown",
         u"-205"_s,
         u"30"_s,
         Value::null(),
         none,
         {u"MSG_PAY_146=30 @-205/1/1"_s},
         1,
         none},
        {"1160 the host switched area",
         u"1160"_s,
         u"60"_s,
         Value::null(),
         [&] { record.VIEW = 3; },
         {u"MSG_PAY_151=0 @0/3/1"_s, u"owner.STOP_PUBLISH"_s},
         1,
         [&] {
             // The room's VIEW keeps its 3 and only the user's VIEW moves, from 1 to 2. The event
             // carries 0, the countdown held before the 60 was stored.
             EXPECT_EQ(record.VIEW, 3);
             EXPECT_EQ(user.VIEW, 2);
             EXPECT_EQ(record.ALERT_STAT, u"1160"_s);
             EXPECT_EQ(record.ALERT_STAT_TIME, 60);
         }},
        {"-2330 busy one-to-one, with a countdown",
         u"-2330"_s,
         u"15"_s,
         Value::null(),
         [&] {
             // A status other than the baseline's "0" shows that the event carries the old status:
             // MSG_PAY_159 must come with "117".
             record.ALERT_STAT = u"117"_s;
             user.VIEW = 3;
         },
         {u"MSG_PAY_159=\"117\" @117/1/3"_s, u"owner.STOP_SHOW"_s, u"owner.STOP_PUBLISH"_s},
         1,
         [&] {
             // The code with a countdown, "-2330", is stored under the short form "-233", so later
             // calls find the same status whichever of the two was sent.
             EXPECT_EQ(record.ALERT_STAT, u"-233"_s);
             EXPECT_EQ(record.VIEW, 3);
             EXPECT_EQ(record.ALERT_STAT_TIME, 15);
         }},
        {"-233 busy one-to-one",
         u"-233"_s,
         u""_s,
         Value::null(),
         [&] {
             // From this starting point the journal must hold STOP_SHOW twice in a row, so merging
             // the two requests would fail the row.
             user.VIEW = 2;
             record.VIEW = 3;
         },
         {u"MSG_PAY_159=\"0\" @0/3/2"_s, u"owner.STOP_SHOW"_s, u"owner.STOP_SHOW"_s,
          u"owner.STOP_PUBLISH"_s},
         1,
         [&] { EXPECT_EQ(user.VIEW, 1); }},
        {"-2220 to the one-to-many area, with a countdown",
         u"-2220"_s,
         u"9"_s,
         Value::null(),
         [&] { user.VIEW = 2; },
         {u"MSG_PAY_152=\"0\" @0/1/2"_s, u"owner.STOP_SHOW"_s, u"owner.STOP_PUBLISH"_s},
         1,
         [&] {
             // As with "-2330", the longer code is stored in its short form, here "-222", and the
             // text becomes the countdown.
             EXPECT_EQ(record.ALERT_STAT, u"-222"_s);
             EXPECT_EQ(record.VIEW, 2);
             EXPECT_EQ(record.ALERT_STAT_TIME, 9);
         }},
        {"-222 to the one-to-many area",
         u"-222"_s,
         u""_s,
         Value::null(),
         none,
         {u"MSG_PAY_152=\"0\" @0/1/1"_s},
         1,
         [&] { EXPECT_EQ(record.ALERT_STAT_TIME, 0); }},
        {"-200 the host is offline",
         u"-200"_s,
         u""_s,
         Value::null(),
         [&] { user.VIEW = 3; },
         {u"owner.STOP_SHOW"_s, u"owner.STOP_PUBLISH"_s, u"MSG_PAY_165=\"小雪\" @0/1/1"_s},
         0,
         [&] { EXPECT_EQ(record.ALERT_STAT, u"-200"_s); }},
        {"-300 the host was signed out",
         u"-300"_s,
         u""_s,
         Value::null(),
         none,
         {u"MSG_PAY_165=\"小雪\" @0/1/1"_s},
         0,
         [&] { EXPECT_EQ(record.ALERT_STAT, u"-300"_s); }},
        {"200 the host is online",
         u"200"_s,
         u""_s,
         standing(),
         [&] { user.VIEW = 2; },
         {u"MSG_PAY_164=null @0/1/2"_s, u"owner.STOP_SHOW"_s, u"owner.STOP_PUBLISH"_s},
         1,
         [&] {
             // The event goes out while the user's VIEW is still 2. Only then is the owner asked
             // to stop, and the VIEW ends at 1.
             EXPECT_EQ(record.ALERT_STAT, u"200"_s);
             EXPECT_EQ(record.PAY6, 40);
             EXPECT_EQ(user.VIEW, 1);
         }},
        {"-2000 the host declined",
         u"-2000"_s,
         u""_s,
         u""_s,
         [&] { record.VIEW = 2; },
         {u"MSG_PAY_163=null @0/2/1"_s},
         1,
         [&] {
             // A declined request ends in the same status as code "200", but the room's VIEW of 2
             // is kept and the empty text sent as data leaves the prices alone.
             EXPECT_EQ(record.ALERT_STAT, u"200"_s);
             EXPECT_EQ(record.VIEW, 2);
             EXPECT_EQ(record.PAY5, 9);
         }},
        {"2000 accepts one-to-many",
         u"2000"_s,
         u""_s,
         Value::null(),
         [&] { record.ALERT_STAT = u"106"_s; },
         {u"MSG_PAY_148=null @116/2/2"_s},
         1,
         none},
        {"2000 accepts one-to-one",
         u"2000"_s,
         u""_s,
         standing(),
         [&] { record.ALERT_STAT = u"117"_s; },
         {u"MSG_PAY_156=null @117/3/3"_s},
         1,
         [&] { EXPECT_EQ(record.PAY6, 40); }},
        {"2000 with no show asked for",
         u"2000"_s,
         u""_s,
         Value::null(),
         none,
         {},
         1,
         [&] { EXPECT_EQ(record.ALERT_STAT, u"0"_s); }},
        {"an unknown code",
         u"999"_s,
         u"x"_s,
         standing(),
         none,
         {},
         1,
         [&] { EXPECT_EQ(record.ALERT_STAT, u"0"_s); }},
        {"a code sent as a number",
         205,
         Value::null(),
         Value::null(),
         none,
         {u"MSG_PAY_143=null @0/1/1"_s},
         1,
         none},
        // Server data is unchecked: data that is no array has no elements, nothing is read
        // past the end, and a missing number is no number.
        {"1 with data that is no array",
         u"1"_s,
         u""_s,
         u"abc"_s,
         member,
         {u"MSG_PAY_122=null @0/1/1"_s},
         1,
         [&] {
             EXPECT_EQ(user.NAME, u""_s);
             // The 100 from baseline() is overwritten here, where code "202" would skip a missing
             // element. NaN is unequal even to itself, so EXPECT_EQ could not check it.
             EXPECT_TRUE(std::isnan(user.UP2_AC));
             // The prices follow a stricter rule than the balance: with no element to read, the
             // old value stays.
             EXPECT_EQ(record.PAY5, 9);
         }},
        {"201 with a short array",
         u"201"_s,
         u""_s,
         Value::array({u"x"_s}),
         none,
         {u"owner.STOP_SHOW"_s, u"MSG_PAY_138=null @115/1/1"_s},
         1,
         [&] { EXPECT_EQ(record.TOTAL_PAY, 0); }},
        {"0 with an object for data",
         u"0"_s,
         u""_s,
         Value::object(),
         none,
         {u"MSG_PAY_121=\"小雪\" @0/1/1"_s},
         100,
         [&] { EXPECT_EQ(record.CONNECT_ID, kConnectionId); }},
        {"a countdown that is no number",
         u"-205"_s,
         u"soon"_s,
         Value::null(),
         none,
         {u"MSG_PAY_146=0 @-205/1/1"_s},
         1,
         none},
        {"an absurd countdown",
         u"-205"_s,
         u"1e300"_s,
         Value::null(),
         none,
         {u"MSG_PAY_146=0 @-205/1/1"_s},
         1,
         none},
    };
    for (const Case& c : cases) {
        // Names the row in each failure message, as all rows share the same few expectations.
        SCOPED_TRACE(c.name);
        baseline();
        // Runs after baseline(), which would otherwise overwrite what the row sets up.
        c.given();
        const Value result = status({c.code, c.text, c.data});
        // Compares the whole list, so a missing, extra or swapped entry fails. The entries are
        // printed one per line to make the difference readable.
        EXPECT_EQ(journal.entries, c.journal) << journal.entries.join(u"\n"_s).toStdString();
        EXPECT_EQ(result.asNumber(), c.result);
        // Holds for each row, the unknown code and the host's report included: the 77 from
        // baseline() must be gone.
        EXPECT_EQ(record.FMS_FCS_STAT_LTIME, 0u);
        c.check();
    }
}

// "-205" and "-204" share one countdown and one key but differ in when they raise it, so sending
// one after the other shows both the old and the new value being told.
TEST_F(RoomStatusTest, RepeatedCountdownsOnlyEverGoDown) {
    baseline();
    status({u"-205"_s, u"30"_s});
    status({u"-204"_s, u"20"_s}); // tells the countdown it had, then takes the new one
    EXPECT_EQ(journal.keys(), (QStringList{Model::MSG_PAY_146, Model::MSG_PAY_146}));
    EXPECT_TRUE(journal.entries[1].startsWith(u"MSG_PAY_146=30 "_s));
    EXPECT_EQ(Model::FMS->ALERT_STAT_TIME, 20);

    // Needed because 20 is left over from above: being lower than 60, 50 and 70, it would win each
    // time and the loop would show nothing.
    Model::FMS->ALERT_STAT_TIME = 0;
    QList<double> countdowns;
    // 60 is taken because no countdown runs, 50 because it is lower, and 70 is ignored, which
    // leaves 50.
    for (const QString& text : {u"60"_s, u"50"_s, u"70"_s}) {
        status({u"1160"_s, text});
        countdowns << Model::FMS->ALERT_STAT_TIME;
    }
    EXPECT_EQ(countdowns, (QList<double>{60, 50, 50}));
}

TEST_F(RoomStatusTest, CallsOutsideTheArgumentBoundsAreRefused) {
    baseline();
    EXPECT_EQ(serverCalls(u"FCS_STAT"_s, {}).value.asNumber(), 1) << "everything may be left off";
    // One argument beyond the three allowed. The code is a real one: if it were let through, "201"
    // would set the status to "115" and raise MSG_PAY_138, and the last two checks would notice.
    const devservice::ClientAnswer tooMany =
        serverCalls(u"FCS_STAT"_s, {u"201"_s, u""_s, Value::array(), u"more"_s});
    EXPECT_FALSE(tooMany.ok);
    EXPECT_TRUE(journal.entries.isEmpty());
    EXPECT_EQ(Model::FMS->ALERT_STAT, u"0"_s);
}

} // namespace
} // namespace room_test
