// Every request: the exact call it sends (path, target, arguments with null and undefined
// apart), and what each failure road raises: fault, network failure, security error, empty
// answer, an answer that is not AMF, an empty body, a redirect, no network, no base address, an
// error while sending.
#include "tests/chat/remoting_fixture.h"

namespace remoting_test {
namespace {

using chat::REMOTING;

// Paths are relative to the base address in PHP_URL. Only FREECHAT_SENT uses the second one.
const QString kApp = u"/V6APP/gateway.php"_s;
const QString kFreeChat = u"/V6UP/gateway.php"_s;

// Builds the list for exactly one event. The value is the payload's printed form, so a text
// payload needs its own quotation marks, as in "\"SYS\"", while the default is a bare null.
QStringList raised(const QString& key, const QString& value = u"null"_s) {
    return {key + u'=' + value};
}
// The request ends without raising an event.
const QStringList kNothing;

// Expected raises on each failure road.
struct FailureRoads {
    // The server answers with a fault. The roads that end alike for all requests (an unreadable
    // answer, no network, no base address) have no field here; the test checks them directly.
    QStringList fault;
    // Also expected for an empty body and for a redirect, not only for an HTTP error status.
    QStringList callFailed;
    // The server's certificate is not trusted.
    QStringList securityError;
    // The call succeeds, but its result is null.
    QStringList emptyAnswer;
    // The connection throws while the call is being sent.
    QStringList setUpError;
};

// The roads of most requests: one failure event for the fault, network and set-up roads.
FailureRoads failingWith(const QString& key, const QString& faultValue = u"null"_s) {
    // The values follow the field order of FailureRoads, so moving a field there silently changes
    // their meaning here. faultValue reaches the fault road only: for UID_REG a fault gives
    // ACT_108="SYS", but a network failure gives ACT_108=null.
    return {raised(key, faultValue), raised(key), raised(key), raised(Model::ACT_272), raised(key)};
}

// The favourite changes name their host on every failure road but the empty answer.
FailureRoads failingFor(const QString& key, const QString& host) {
    // Adds the quotation marks that a text payload has in the journal: host h7 is expected as
    // "h7".
    const QString v = u'"' + host + u'"';
    return {raised(key, v), raised(key, v), raised(key, v), raised(Model::ACT_272), raised(key, v)};
}

// One row of the table: how to send the request, what must arrive at the server, and what each
// failure raises. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct RequestCase {
    const char* name;
    std::function<void(REMOTING&)> send;
    QString path;
    QString target;
    // The full list in wire order, trailing fillers included; a missing filler is a mismatch as
    // much as a wrong value.
    QList<Value> arguments;
    FailureRoads roads;
};

// Fillers for the unused trailing arguments. They bring each fcs_aid call to ten: A_MY_ADD has
// four of its own and nulls(6), A_GIFT has seven and nulls(3). A_SHOW goes to the account service
// and stops at nine, two and nulls(7).
QList<Value> nulls(int n) {
    return QList<Value>(n, Value::null());
}

// The account request arrays as the forms fill them.
Value registration() {
    // Seven places, as accountArguments expects. Places 3 and 4 are default Values, not empty
    // texts, and the comparison is meant to see the difference on arrival.
    return array(
        {kAccount, u"pw-reg"_s, u"pw-reg"_s, Value(), Value(), u"a@b.cd"_s, u"0912345678"_s});
}
// Only place 2, the new password, is filled besides the account and the current password.
Value passwordChange() {
    return array({kAccount, kPassword, u"pw-new"_s, u""_s, u""_s, u""_s, u""_s});
}
// Places 3 and 4 are filled. The 1 is a number and must reach the server as one, not as text.
Value nameChange() {
    return array({kAccount, kPassword, u""_s, u"Bea"_s, 1, u""_s, u""_s});
}
// Places 5 and 6 carry the mail address and the phone number.
Value contactChange() {
    return array({kAccount, kPassword, u""_s, u""_s, u""_s, u"b@c.de"_s, u"0987654321"_s});
}
// The account alone; the password place is empty text as well.
Value recovery() {
    return array({kAccount, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s});
}

// Puts the action before the seven places of the form and the site after them, nine arguments in
// all. For recovery() that is UID_PASSWORD, the account, six empty texts and kSite. The array must
// have seven entries, since the loop does not look at its length.
QList<Value> accountArguments(const QString& action, const Value& sent) {
    QList<Value> arguments{action};
    for (int i = 0; i < 7; ++i)
        arguments << sent.at(i);
    return arguments << kSite;
}

// Calls to this target carry their action as the fourth argument; the account and host services
// below take it first.
const QString kMain = u"fcs.FCS_REMOTING"_s;
const QString kAccountService = u"fcs_uid.FCS_UID_REMOTING"_s;
const QString kHostService = u"fcs_aid.FCS_AID_REMOTING"_s;

// The table behind EveryRequest; a new request needs one more row. The action sent can differ from
// the method's name: FMS_LIST_ALL_UPDATE sends FMS_LIST_ALL and FREECHAT_SENT sends V6UP_SENT.
// UID_LOGON spells out its roads because its network failures raise NET_102, while a fault or a
// failed send raises ACT_102.
std::vector<RequestCase> requestCases() {
    const QList<Value> member{kUserId, kPassword};
    const QList<Value> gift{kHost, u"Amy"_s, u"100"_s, u"thanks"_s};
    return {
        {"UID_LOGON",
         [](REMOTING& r) { r.UID_LOGON(kAccount, kPassword); },
         kApp,
         kMain,
         {kAccount, kPassword, u"c-1"_s, u"UID_LOGON"_s, u"UU"_s, u"s-9"_s, kSite, kHost},
         {raised(Model::ACT_102), raised(Model::NET_102), raised(Model::NET_102),
          raised(Model::ACT_272), raised(Model::ACT_102)}},
        {"UID_LOAD",
         [](REMOTING& r) { r.UID_LOAD(kAccount, kPassword); },
         kApp,
         kAccountService,
         {u"UID_LOAD"_s, kAccount, kPassword, u""_s, u""_s, u""_s, u""_s, u""_s, kSite},
         failingWith(Model::ACT_102)},
        {"UID_REG", [](REMOTING& r) { r.UID_REG(registration()); }, kApp, kAccountService,
         accountArguments(u"UID_REG"_s, registration()), failingWith(Model::ACT_108, u"\"SYS\""_s)},
        {"UID_UPDATE_PASSWORD", [](REMOTING& r) { r.UID_UPDATE_PASSWORD(passwordChange()); }, kApp,
         kAccountService, accountArguments(u"UID_UPDATE_PASSWORD"_s, passwordChange()),
         failingWith(Model::ACT_123, u"\"SYS\""_s)},
        {"UID_UPDATE_NAME", [](REMOTING& r) { r.UID_UPDATE_NAME(nameChange()); }, kApp,
         kAccountService, accountArguments(u"UID_UPDATE_NAME"_s, nameChange()),
         failingWith(Model::ACT_121, u"\"SYS\""_s)},
        {"UID_UPDATE", [](REMOTING& r) { r.UID_UPDATE(contactChange()); }, kApp, kAccountService,
         accountArguments(u"UID_UPDATE"_s, contactChange()),
         failingWith(Model::ACT_125, u"\"SYS\""_s)},
        {"UID_PASSWORD", [](REMOTING& r) { r.UID_PASSWORD(recovery()); }, kApp, kAccountService,
         accountArguments(u"UID_PASSWORD"_s, recovery()),
         failingWith(Model::ACT_131, u"\"SYS\""_s)},
        // A security error ends the host-list request silently; an empty answer is a failure.
        {"FMS_LIST_ALL_UPDATE",
         [](REMOTING& r) { r.FMS_LIST_ALL_UPDATE(); },
         kApp,
         kMain,
         {u""_s, u""_s, u""_s, u"FMS_LIST_ALL"_s, u""_s, u""_s, kSite, u""_s},
         {raised(Model::NET_108), raised(Model::NET_108), kNothing, raised(Model::NET_108),
          raised(Model::NET_108)}},
        {"A_GIFT_SHOW",
         [](REMOTING& r) { r.A_GIFT_SHOW(); },
         kApp,
         kMain,
         {u""_s, u""_s, u""_s, u"A_GIFT_SHOW"_s, u""_s, u""_s, kSite, u""_s},
         failingWith(Model::NET_108)},
        {"FMS_LIST",
         [](REMOTING& r) { r.FMS_LIST(u"h7"_s); },
         kApp,
         kMain,
         {kAccount, kPassword, u""_s, u"FMS_LIST"_s, u""_s, u""_s, kSite, u"h7"_s},
         failingWith(Model::NET_114)},
        // A fault answer and a failed send are ACT_272 for the free chat; the network NET_114.
        {"FREECHAT_SENT",
         [](REMOTING& r) { r.FREECHAT_SENT(u"hello"_s, u"Lin"_s, 1); },
         kFreeChat,
         kMain,
         {kUserId, kSite, u"1"_s, u"V6UP_SENT"_s, u"Amy"_s, u"Lin"_s, u"hello"_s, kHost},
         {raised(Model::ACT_272), raised(Model::NET_114), raised(Model::NET_114),
          raised(Model::ACT_272), raised(Model::ACT_272)}},
        {"A_SHOW", [](REMOTING& r) { r.A_SHOW(u"h7"_s); }, kApp, kAccountService,
         QList<Value>{u"A_SHOW"_s, u"h7"_s} + nulls(7), failingWith(Model::ACT_251)},
        {"A_MY_ADD", [](REMOTING& r) { r.A_MY_ADD(u"h7"_s); }, kApp, kHostService,
         QList<Value>{u"A_MY_ADD"_s, kUserId, kPassword, u"h7"_s} + nulls(6),
         failingFor(Model::ACT_260, u"h7"_s)},
        {"A_MY_MOVE", [](REMOTING& r) { r.A_MY_MOVE(u"h7"_s); }, kApp, kHostService,
         QList<Value>{u"A_MY_MOVE"_s, kUserId, kPassword, u"h7"_s} + nulls(6),
         failingFor(Model::ACT_262, u"h7"_s)},
        {"A_MY_SHOW", [](REMOTING& r) { r.A_MY_SHOW(); }, kApp, kHostService,
         QList<Value>{u"A_MY_SHOW"_s, kUserId, kPassword} + nulls(7), failingWith(Model::ACT_264)},
        {"A_TRADE_SHOW", [](REMOTING& r) { r.A_TRADE_SHOW(); }, kApp, kHostService,
         QList<Value>{u"A_TRADE_SHOW"_s, kUserId, kPassword} + nulls(7),
         failingWith(Model::ACT_268)},
        {"A_GIFT", [](REMOTING& r) { r.A_GIFT(kHost, u"100"_s, u"thanks"_s); }, kApp, kHostService,
         QList<Value>{u"A_GIFT"_s, kUserId, kPassword, kHost, u"Amy"_s, u"100"_s, u"thanks"_s} +
             nulls(3),
         failingWith(Model::ACT_255)},
        {"REPORT_ABUSE",
         [](REMOTING& r) { r.REPORT_ABUSE(kHost, u"2"_s, u"spam"_s); },
         kApp,
         u"fcs_abuse.FCS_ABUSE_REMOTING"_s,
         {u"REPORT_ABUSE"_s, kUserId, kPassword, kHost, u"Amy"_s, u"2"_s, u"spam"_s},
         failingWith(Model::ACT_128)},
        {"A_BBS_ADD",
         [](REMOTING& r) { r.A_BBS_ADD(kHost, u"1"_s, u"hi"_s); },
         kApp,
         u"fcs_bbs.FCS_BBS_REMOTING"_s,
         {u"A_BBS_ADD"_s, kUserId, kPassword, kHost, u"Amy"_s, u"1"_s, u"hi"_s},
         failingWith(Model::ACT_139)},
        {"UID_CONTACTUS_ADD",
         [](REMOTING& r) { r.UID_CONTACTUS_ADD(kHost, u"3"_s, u"call me"_s); },
         kApp,
         u"fcs_contactus.FCS_CONTACTUS_REMOTING"_s,
         {u"UID_CONTACTUS_ADD"_s, kUserId, kPassword, kHost, u"Amy"_s, u"3"_s, u"call me"_s},
         failingWith(Model::ACT_141)},
        // Every failure of the version check is ACT_272.
        {"VER",
         [](REMOTING& r) { r.VER(); },
         kApp,
         u"fcs_ver.FCS_VER_REMOTING"_s,
         {u"000053"_s, kSite, u"zh_TW"_s, u"iOS"_s, u"17.2"_s},
         {raised(Model::ACT_272), raised(Model::ACT_272), raised(Model::ACT_272),
          raised(Model::ACT_272), raised(Model::ACT_272)}},
    };
}

// Joins the gateway fixture with a table row, so each request gets a fixture of its own and no
// state passes from one row to the next.
class EveryRequest : public RemotingTest, public testing::WithParamInterface<RequestCase> {};

// Walks one request through its failures in sequence. Each of the first six sends is given one
// queued answer, and the gateway's call count later proves which sends reached it. The order
// matters: later steps change the base address and the connection, and undo only what the next
// step needs.
TEST_P(EveryRequest, SendsItsCallAndEndsEachRoadWithItsEvent) {
    const RequestCase& c = GetParam();

    gateway.enqueue(Answer::fault(u"Server.Error"_s, u"boom"_s));
    EXPECT_EQ(run(c.send), c.roads.fault) << "fault answer";
    // Checked right after the first send, while the gateway has received just one call.
    const RemotingCall& call = onlyCall();
    EXPECT_EQ(call.path, c.path);
    EXPECT_EQ(call.target, c.target);
    EXPECT_EQ(call.contentType, QByteArray("application/x-amf"));
    EXPECT_TRUE(sameArguments(call.arguments, c.arguments));

    gateway.enqueue(Answer::httpStatus(500));
    EXPECT_EQ(run(c.send), c.roads.callFailed) << "NetConnection.Call.Failed";
    gateway.enqueue(Answer::result(Value::null()));
    EXPECT_EQ(run(c.send), c.roads.emptyAnswer) << "empty answer";
    // The body is HTML instead of AMF. No row has its own expectation here: nothing is raised,
    // whatever the request.
    gateway.enqueue(Answer::rawBody("<html>Fatal error</html>"));
    EXPECT_EQ(run(c.send), kNothing) << "NetConnection.Call.BadVersion only cleans up";
    // No usable answer: the call failed.
    gateway.enqueue(Answer::rawBody("", "application/x-amf"));
    EXPECT_EQ(run(c.send), c.roads.callFailed) << "empty body";
    // Most calls carry the member's password: a redirect is not followed, and the host it
    // names hears nothing.
    devservice::RemotingGateway elsewhere;
    // A second gateway that would accept the call if the client followed the redirect. Were it not
    // listening, its empty call list would prove nothing.
    ASSERT_TRUE(elsewhere.listen());
    // Status 307 asks the client to repeat the same method and body at the new address, so
    // following it would hand over the arguments, password included.
    gateway.enqueue(Answer::redirect(307, (elsewhere.baseAddress() + kApp).toUtf8()));
    EXPECT_EQ(run(c.send), c.roads.callFailed) << "redirect to another host";
    EXPECT_TRUE(elsewhere.calls().isEmpty());
    // Six sends so far: fault, status 500, null result, HTML, empty body and redirect. The count
    // must stay at six from here on.
    EXPECT_EQ(gateway.calls().size(), 6);

    // The two gates are tried one at a time. The network flag is set back before the address is
    // emptied, so the silent end can only come from the missing address.
    Model::MONITOR_NET = false;
    EXPECT_EQ(run(c.send), raised(Model::ACT_272)) << "no network";
    Model::MONITOR_NET = true;
    Model::APP->PHP_URL = u""_s;
    EXPECT_EQ(run(c.send), kNothing) << "no base address";
    EXPECT_EQ(gateway.calls().size(), 6) << "neither gate may send anything";

    client->failAt = ThrowingConnection::At::Call;
    // The address must be back before this send; with it still empty, the request would end at
    // that gate and never reach the throwing call.
    Model::APP->PHP_URL = gateway.baseAddress();
    EXPECT_EQ(run(c.send), c.roads.setUpError) << "error while sending";
    // Without this the next send would throw as well and never get as far as the certificate.
    client->failAt.reset();

    const QString untrusted = UntrustedGateway::address();
    // An empty address means that the test server has no certificate, so the security road cannot
    // be tried at all.
    ASSERT_FALSE(untrusted.isEmpty()) << "no certificate for the security road";
    Model::APP->PHP_URL = untrusted;
    EXPECT_EQ(run(c.send), c.roads.securityError) << "security error";
    // Neither the send that threw nor the one to the untrusted server arrived at this gateway.
    EXPECT_EQ(gateway.calls().size(), 6);
    // Checked once, after all the roads, and for every row: a road that left the counter raised
    // would show here.
    EXPECT_EQ(client->FMS_LIST_ALL_RUN, 0) << "every road ends the host-list request";
}

INSTANTIATE_TEST_SUITE_P(Requests, EveryRequest, testing::ValuesIn(requestCases()),
                         [](const testing::TestParamInfo<RequestCase>& info) {
                             // Replaces the default numeric suffix, so a failing case is listed
                             // as, for instance, UID_LOGON.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace remoting_test
