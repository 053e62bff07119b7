/*
 * Sets up a chat room for tests: a local media server with one host and one member, the shared
 * Model records filled to match, and a journal of the events raised. SetUp saves the records and
 * TearDown puts them back, since they are global and outlive the test. A test usually calls
 * enter(), acts through serverCalls() or the connection, reads the journal or callsNamed(), and
 * may call leave(). The connection under test is held twice, in fms and in slot 1 of
 * Model::FMS_DATA, and the two are set and cleared together.
 */
#include "tests/chat/room_fixture.h"

#include "model/PUBLISH_MODEL.h"
#include "tests/support/rtmp_watch.h"
#include "tests/support/settle_event_loop.h"

namespace room_test {

namespace {

QString viewText(double view) {
    return Value(view).asText();
}

// Fills any gap with nulls first: writing slot 1 of an empty array appends two nulls and then
// replaces the second. The array is a const reference, but its data is shared, so the caller's
// array changes.
void setSlot(const Value& array, qsizetype index, const Value& value) {
    auto& dense = array.arrayData()->dense;
    while (dense.size() <= index)
        dense.append(Value::null());
    dense[index] = value;
}

} // namespace

// Listens to every key in the catalogue, so an unexpected event is recorded too.
Journal::Journal() {
    for (const auto& entry : Model::keyCatalogue())
        Model::getModel()->addEventListener(entry.second, this, &Journal::onRaise);
}

// Must mirror the constructor: a listener left behind would be called on a destroyed journal.
Journal::~Journal() {
    for (const auto& entry : Model::keyCatalogue())
        Model::getModel()->removeEventListener(entry.second, this, &Journal::onRaise);
}

// Writes key=payload @ALERT_STAT/room VIEW/user VIEW. The three states are copied as text at the
// moment of the raise, so a test can tell whether a record was changed before or after the event.
void Journal::onRaise(runtime::Event& event) {
    const Value payload = Model::getValue(event.type());
    const auto& fms = *Model::FMS;
    entries << event.type() + u'=' + payload.debugString() + u" @"_s + fms.ALERT_STAT + u'/' +
                   viewText(fms.VIEW) + u'/' + viewText(Model::USER->VIEW);
}

// Leaves out the lines starting with "owner.", which are not raises; the recording connection
// shares this list. The cut is at the first equals sign, so one inside a payload does no harm.
QStringList Journal::keys() const {
    QStringList keys;
    for (const QString& entry : entries)
        if (!entry.startsWith(u"owner."_s))
            keys << entry.section(u'=', 0, 0);
    return keys;
}

// Matches by prefix: ACT_23 would count ACT_235 as well, so add the equals sign to mean one key.
int Journal::count(const QString& prefix) const {
    return int(std::count_if(entries.cbegin(), entries.cend(),
                             [&](const QString& e) { return e.startsWith(prefix); }));
}

// Keeps the event loop running while it waits, so network answers can arrive. Returns false when
// the time is up.
bool Journal::waitFor(const QString& prefix, int timeoutMs) const {
    return QTest::qWaitFor([&] { return contains(prefix); }, timeoutMs);
}

void RoomTest::SetUp() {
    Model::getModel();
    // Copies of the contents, not pointers, so TearDown can write them back into the same objects
    // that other code refers to.
    m_user = *Model::USER;
    m_room = *Model::ROOM;
    m_fms = *Model::FMS;
    m_put = Model::PUT;
    m_putData = Model::PUT_DATA;

    // Port 0 lets the system pick free ports; the real numbers are copied into PORT_LIST below.
    QList<quint16> ports(kPorts, 0);
    ASSERT_TRUE(server.listen(ports));
    devservice::RoomHost host;
    host.id = kHost;
    host.name = kHostName;
    host.sex = u"0"_s;
    host.roomKind = 4;
    host.priceMany = 30;
    host.priceOne = 60;
    host.videoStream = u"LIVE_h42"_s;
    tables.addHost(host);
    tables.addMember(kAccount, kPassword, devservice::RoomMember{kUserId, 500, 0});
    // The same id that roomServerAnswered() puts into the record; it leads the server to this
    // host.
    tables.connectionIds.insert(kConnectionId, kHost);
    room = std::make_unique<devservice::RoomApplication>(tables, server);

    auto& user = *Model::USER;
    user.NICKNAME = kAccount;
    user.UIDPASSWORD = kPassword;
    user.U_ID = kUserId;
    user.NAME = u"Amy"_s;
    user.SEX = u"1"_s;
    user.SEXTYPE = u"2"_s;
    user.AGE = u"30"_s;
    user.LTYPE = u"UU"_s;
    user.FID = kSite;
    user.TYPE = u""_s;
    user.UP2_AC = 500;
    user.VIEW = 1;
    // Slots of its own, so that what a test writes into them stays in the test.
    user.VIDEO_SHOW = Value::array();
    for (int i = 0; i < 5; ++i)
        user.VIDEO_SHOW.append(Value(std::make_shared<model::PUBLISH_MODEL>()));
    Model::ROOM->MID = u"m-9"_s;
    Model::ROOM->NAME = kHostName;

    auto& record = *Model::FMS;
    // Replaces the whole record to drop what earlier tests left, so it has to come before the
    // fields are filled.
    record = model::FmsModel();
    record.FCS_IP = u"127.0.0.1"_s;
    record.PORT_LIST.clear();
    for (quint16 port : server.ports())
        record.PORT_LIST << QString::number(port);
    roomServerAnswered();
    // Last, so that nothing raised during the set-up counts in a test.
    journal.clear();
}

// The order matters: leave() still resets the shared record and pending events may still run, so
// the saved records go back only after both.
void RoomTest::TearDown() {
    if (fms)
        leave();
    EXPECT_TRUE(testing_support::settleEventLoop());
    room.reset();
    *Model::USER = m_user;
    *Model::ROOM = m_room;
    *Model::FMS = m_fms;
    Model::PUT = m_put;
    Model::PUT_DATA = m_putData;
}

// The connection writes into the journal's own list, which keeps its entries and the raised events
// in one sequence.
std::shared_ptr<RecordingFMS> RoomTest::makeConnection() {
    fms = std::make_shared<RecordingFMS>(journal.entries);
    setSlot(Model::FMS_DATA, 1, Value(fms));
    return fms;
}

// Resets the record and the connection before letting go of both references. Harmless when there
// is no connection.
void RoomTest::leave() {
    Model::FMS->RESET();
    if (fms)
        fms->RESET();
    setSlot(Model::FMS_DATA, 1, Value::null());
    fms.reset();
}

void RoomTest::roomServerAnswered() {
    Model::FMS->AID = kHost;
    Model::FMS->CONNECT_ID = kConnectionId;
}

// Lets go of the connection without any RESET, unlike leave(), so the record keeps its state.
// TearDown then finds fms empty and skips leave().
void RoomTest::dropConnection() {
    setSlot(Model::FMS_DATA, 1, Value::null());
    fms.reset();
}

// False when ACT_235 does not come in time or the round trip fails; the round trip is not tried
// without the event.
bool RoomTest::enter() {
    makeConnection()->DOCONNECT();
    // The room's greeting and free video come with the ready report, before this answer.
    return journal.waitFor(Model::ACT_235) && roundTrip();
}

void RoomTest::beGuest() {
    auto& user = *Model::USER;
    user.NICKNAME = u""_s;
    user.UIDPASSWORD = u""_s;
    user.U_ID = u""_s;
    user.NAME = u"訪客4321"_s;
    user.LTYPE = u"U"_s;
}

// The last session in the server's list, or null when nobody is connected.
devservice::MediaSession* RoomTest::session() const {
    const auto open = server.sessions();
    return open.isEmpty() ? nullptr : open.last();
}

// Calls a method on the client from the server's side and waits up to ten seconds for the reply.
// With no session or no reply the test is marked as failed and a default answer comes back; an
// ASSERT is not possible in a function that returns a value.
devservice::ClientAnswer RoomTest::serverCalls(const QString& method,
                                               const QList<Value>& arguments) {
    devservice::ClientAnswer answer;
    bool answered = false;
    devservice::MediaSession* client = session();
    EXPECT_TRUE(client) << "nobody in the room";
    if (!client)
        return answer;
    client->callClient(method, arguments, [&](const devservice::ClientAnswer& a) {
        answer = a;
        answered = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000)) << method.toStdString();
    return answer;
}

// False when the record holds no connection, so callers need no check of their own.
bool RoomTest::roundTrip() {
    const auto& connection = Model::FMS->CLIENT_NC;
    return connection && testing_support::roundTrip(*connection);
}

// Keeps the order in which the server lists its calls, so tests can compare sequences as well as
// counts.
QList<devservice::ClientCall> RoomTest::callsNamed(const QString& name) const {
    QList<devservice::ClientCall> calls;
    for (const devservice::ClientCall& call : server.calls())
        if (call.name == name)
            calls << call;
    return calls;
}

} // namespace room_test
