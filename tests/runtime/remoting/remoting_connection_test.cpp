// NetConnection in its HTTP role against the devservice gateway: round trips of real call
// shapes, every failure road to exactly one outcome, overlapping calls, close.
#include "devservice/remoting_gateway.h"
#include "runtime/net/net_connection.h"
#include "runtime/remoting/remoting_connection.h"

#include "tests/support/amf_vectors.h"
#include "tests/support/network_replies.h"
#include "tests/support/qt_printers.h"
#include "tests/support/self_signed_tls.h"
#include "tests/support/settle_event_loop.h"

#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using devservice::Answer;
using devservice::RemotingCall;
using devservice::RemotingGateway;
using runtime::NetConnection;
using runtime::NetStatusEvent;
using runtime::Responder;
using runtime::SecurityErrorEvent;
using runtime::Value;

namespace {

const QString kGatewayPath = u"/V6APP/gateway.php"_s;

const testing_support::RemotingVector& remotingVector(const QString& name) {
    for (const auto& v : testing_support::amfVectors().remoting)
        if (v.name == name)
            return v;
    static const testing_support::RemotingVector missing;
    ADD_FAILURE() << "no remoting vector " << name.toStdString();
    return missing;
}

// Everything one connection reported: status codes, responder results and faults, security
// errors, in the order they came; and the HTTP requests made meanwhile.
struct Outcomes : QObject {
    QStringList log;
    QList<Value> results;
    QList<Value> faults;
    QList<Value> statusInfos;
    testing_support::NetworkReplies replies;

    void watch(NetConnection& connection) {
        connection.addEventListener(NetStatusEvent::NET_STATUS, this, &Outcomes::onStatus);
        connection.addEventListener(SecurityErrorEvent::SECURITY_ERROR, this,
                                    &Outcomes::onSecurityError);
    }
    std::shared_ptr<Responder> responder(const QString& tag = u"call"_s) {
        return std::make_shared<Responder>(
            [this, tag](const Value& v) { log << tag + u": result"_s, results << v; },
            [this, tag](const Value& v) { log << tag + u": status"_s, faults << v; });
    }
    void onStatus(NetStatusEvent& e) {
        log << e.code();
        statusInfos << e.info();
    }
    void onSecurityError(SecurityErrorEvent&) { log << u"securityError"_s; }

    // Waits for `count` outcomes, then until every request has ended and been handled, so that
    // a duplicate would show.
    bool waitFor(qsizetype count, int timeoutMs = 10000) {
        const bool arrived = QTest::qWaitFor([&] { return log.size() >= count; }, timeoutMs);
        return replies.waitUntilAllEnded(timeoutMs) && arrived;
    }
};

// Shortens the transport time-out for one test and puts the default back.
struct CallTimeout {
    explicit CallTimeout(std::chrono::milliseconds t) { runtime::remoting::setCallTimeout(t); }
    ~CallTimeout() { runtime::remoting::setCallTimeout(30000ms); }
};

class RemotingConnection : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gateway.listen()); }
    QString gatewayAddress() const { return gateway.baseAddress() + kGatewayPath; }

    RemotingGateway gateway;
    Outcomes outcomes;
};

TEST_F(RemotingConnection, SignInShapedCallRoundTrips) {
    const auto& request = remotingVector(u"sign-in request"_s);
    const auto& answer = remotingVector(u"result answer, AMF3 body"_s);
    gateway.setActionArgument(request.target, 3);
    gateway.handle(request.target, u"UID_LOGON"_s,
                   [&](const RemotingCall&) { return Answer::result(answer.value); });

    NetConnection connection;
    outcomes.watch(connection);
    connection.connect(gatewayAddress());
    connection.call(request.target, outcomes.responder(), request.arguments);

    ASSERT_TRUE(outcomes.waitFor(1));
    EXPECT_EQ(outcomes.log, QStringList({u"call: result"_s}));
    EXPECT_TRUE(runtime::deepEquals(outcomes.results.value(0), answer.value));

    ASSERT_EQ(gateway.calls().size(), 1);
    const RemotingCall& call = gateway.calls().first();
    EXPECT_EQ(call.path, kGatewayPath);
    EXPECT_EQ(call.contentType, QByteArray("application/x-amf"));
    EXPECT_EQ(call.target, request.target);
    EXPECT_EQ(call.response, u"/1"_s);
    EXPECT_EQ(call.action, u"UID_LOGON"_s);
    EXPECT_TRUE(runtime::deepEquals(Value::array(call.arguments), Value::array(request.arguments)));
    EXPECT_EQ(call.requestBody.toHex(), request.bytes.toHex());
}

TEST_F(RemotingConnection, RegistrationShapedCallsKeepUndefinedAndIntegers) {
    const auto& request = remotingVector(u"registration request with undefined arguments"_s);
    gateway.setActionArgument(request.target, 0);
    Value accepted = Value::object();
    accepted.set(u"ACTION"_s, u"UID_REG"_s);
    accepted.set(u"CHK"_s, u"UID_REG_OK"_s);
    gateway.handle(request.target, u""_s,
                   [&](const RemotingCall&) { return Answer::result(accepted); });

    NetConnection connection;
    outcomes.watch(connection);
    connection.connect(gatewayAddress());
    connection.call(request.target, outcomes.responder(), request.arguments);
    ASSERT_TRUE(outcomes.waitFor(1));
    EXPECT_TRUE(runtime::deepEquals(outcomes.results.value(0), accepted));

    // The display name and sex index were never set: they arrive as undefined, not null.
    ASSERT_EQ(gateway.calls().size(), 1);
    const RemotingCall& registration = gateway.calls()[0];
    ASSERT_EQ(registration.arguments.size(), 9);
    EXPECT_TRUE(registration.arguments[4].isUndefined());
    EXPECT_TRUE(registration.arguments[5].isUndefined());
    EXPECT_EQ(registration.arguments[6].string(), u"a@b.cd"_s);
    EXPECT_EQ(registration.requestBody.toHex(), request.bytes.toHex());

    // A sex index set by the form travels as an AMF3 integer, and the next call is "/2".
    const QList<Value> nameChange{
        u"UID_UPDATE_NAME"_s, u"abcd"_s, u"wxyz"_s, u""_s, u"Amy"_s, 1, u""_s, u""_s, u"5208396"_s};
    connection.call(request.target, outcomes.responder(), nameChange);
    ASSERT_TRUE(outcomes.waitFor(2));
    ASSERT_EQ(gateway.calls().size(), 2);
    const RemotingCall& update = gateway.calls()[1];
    EXPECT_EQ(update.response, u"/2"_s);
    EXPECT_EQ(update.action, u"UID_UPDATE_NAME"_s);
    EXPECT_TRUE(update.arguments[5].isNumber());
    EXPECT_EQ(update.arguments[5].number(), 1);
    EXPECT_TRUE(update.requestBody.contains(QByteArray::fromHex("110607416d79110401")))
        << update.requestBody.toHex().toStdString();
}

// --- Every road ends in exactly one outcome ----------------------------------------------------

struct StatusCase {
    const char* name;
    std::function<Answer()> answer; // empty: nothing listens at the address
    QStringList expectedLog;
    Value expectedValue; // the result or fault value, where one is expected
};

class RemotingStatusTable : public RemotingConnection,
                            public testing::WithParamInterface<StatusCase> {};

TEST_P(RemotingStatusTable, ReachesTheRightCallbackOnce) {
    const StatusCase& c = GetParam();
    QString address = gatewayAddress();
    std::optional<CallTimeout> timeout;
    if (c.answer) {
        const Answer answer = c.answer();
        if (answer.kind == Answer::Kind::None)
            timeout.emplace(800ms); // the hung gateway: wait for the time-out, not 30 s
        gateway.enqueue(answer);
    } else {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        address = u"http://127.0.0.1:"_s + QString::number(closed.serverPort()) + kGatewayPath;
    }

    NetConnection connection;
    outcomes.watch(connection);
    connection.connect(address);
    connection.call(u"fcs.FCS_REMOTING"_s, outcomes.responder(), {u"x"_s});
    ASSERT_TRUE(outcomes.waitFor(1));
    EXPECT_EQ(outcomes.log, c.expectedLog);
    if (!outcomes.results.isEmpty()) {
        EXPECT_TRUE(runtime::deepEquals(outcomes.results[0], c.expectedValue));
    }
    if (!outcomes.faults.isEmpty()) {
        EXPECT_TRUE(runtime::deepEquals(outcomes.faults[0], c.expectedValue));
    }
    if (!outcomes.statusInfos.isEmpty()) {
        EXPECT_EQ(outcomes.statusInfos[0]["level"].string(), u"error"_s);
    }
}

Value faultValue() {
    Value fault = Value::object();
    fault.set(u"faultCode"_s, u"Server.Error"_s);
    fault.set(u"faultString"_s, u"boom"_s);
    fault.set(u"faultDetail"_s, u""_s);
    return fault;
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RemotingStatusTable,
    testing::Values(
        StatusCase{"refused_connection", {}, {u"NetConnection.Call.Failed"_s}, {}},
        StatusCase{"http_500",
                   [] { return Answer::httpStatus(500); },
                   {u"NetConnection.Call.Failed"_s},
                   {}},
        StatusCase{"hung_gateway_times_out",
                   [] { return Answer::none(); },
                   {u"NetConnection.Call.Failed"_s},
                   {}},
        // No usable answer: the call failed, so that its failure is heard.
        StatusCase{"empty_body",
                   [] { return Answer::rawBody("", "application/x-amf"); },
                   {u"NetConnection.Call.Failed"_s},
                   {}},
        StatusCase{"body_over_the_cap",
                   [] {
                       return Answer::rawBody(
                           QByteArray(runtime::remoting::kMaxAnswerBytes + 1, '\0'),
                           "application/x-amf");
                   },
                   {u"NetConnection.Call.Failed"_s},
                   {}},
        StatusCase{"text_body",
                   [] { return Answer::rawBody("<html>Fatal error</html>"); },
                   {u"NetConnection.Call.BadVersion"_s},
                   {}},
        StatusCase{"malformed_amf_answer",
                   [] {
                       return Answer::rawBody(QByteArray::fromHex(
                           "000300000001000b2f312f6f6e526573756c7400046e756c6c000000021106"));
                   },
                   {u"NetConnection.Call.BadVersion"_s},
                   {}},
        StatusCase{"answer_for_another_call",
                   [] {
                       return Answer::rawBody(QByteArray::fromHex(
                           "000300000001000b2f392f6f6e526573756c7400046e756c6c000000021101"));
                   },
                   {u"NetConnection.Call.Failed"_s},
                   {}},
        StatusCase{"fault_to_status_function",
                   [] { return Answer::fault(faultValue()); },
                   {u"call: status"_s},
                   faultValue()},
        StatusCase{"null_result_to_result_function",
                   [] { return Answer::result(Value::null()); },
                   {u"call: result"_s},
                   Value::null()}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// A call's body may carry the member's password: no redirect is followed, to another host or to
// the gateway's own, whatever its kind, and the call fails. Whatever the redirect named hears
// nothing; a follower would have had its answer.
TEST_F(RemotingConnection, ARedirectIsNeverFollowed) {
    RemotingGateway elsewhere;
    ASSERT_TRUE(elsewhere.listen());
    elsewhere.setFallback([](const RemotingCall&) { return Answer::result(u"taken"_s); });
    QStringList pagesAskedElsewhere;
    elsewhere.setPageHandler(
        [&](const devservice::HttpRequest& r, std::shared_ptr<devservice::HttpReply> reply) {
            pagesAskedElsewhere << QString::fromLatin1(r.method + ' ' + r.path);
            reply->send({200, "text/plain", "taken"});
        });
    gateway.setFallback([](const RemotingCall&) { return Answer::result(u"again"_s); });
    const QByteArray otherHost = (elsewhere.baseAddress() + kGatewayPath).toUtf8();
    const QByteArray sameGateway = gatewayAddress().toUtf8() + "?again";

    for (const QByteArray& target : {otherHost, sameGateway}) {
        for (const int status : {301, 302, 303, 307, 308}) {
            SCOPED_TRACE(target.toStdString() + ' ' + std::to_string(status));
            gateway.clearCalls();
            gateway.enqueue(Answer::redirect(status, target));
            Outcomes redirected;
            NetConnection connection;
            redirected.watch(connection);
            connection.connect(gatewayAddress());
            connection.call(u"fcs.FCS_REMOTING"_s, redirected.responder(), {u"pw-1234"_s});
            ASSERT_TRUE(redirected.waitFor(1));
            EXPECT_EQ(redirected.log, QStringList({u"NetConnection.Call.Failed"_s}));
            EXPECT_EQ(gateway.calls().size(), 1);
        }
    }
    EXPECT_TRUE(elsewhere.calls().isEmpty());
    EXPECT_EQ(pagesAskedElsewhere, QStringList());
}

// A gateway whose certificate cannot be checked is never talked to: a security error, once.
TEST(RemotingSecurity, UncheckedGatewayCertificateIsASecurityError) {
    ASSERT_TRUE(QSslSocket::supportsSsl());
    QString error;
    const std::unique_ptr<QSslServer> server = testing_support::listenWithSelfSignedTls(&error);
    ASSERT_TRUE(server) << error.toStdString();

    NetConnection connection;
    Outcomes outcomes;
    outcomes.watch(connection);
    connection.connect(u"https://127.0.0.1:"_s + QString::number(server->serverPort()) +
                       kGatewayPath);
    connection.call(u"svc.M"_s, outcomes.responder(), {});
    ASSERT_TRUE(outcomes.waitFor(1));
    EXPECT_EQ(outcomes.log, QStringList({u"securityError"_s}));
}

TEST(RemotingTimeout, DefaultsToThirtySeconds) {
    EXPECT_EQ(runtime::remoting::callTimeout(), 30000ms);
}

// A gateway that answers with a status line and then one byte of its body every 50 ms, for as
// long as it is let: the time-out is a deadline for the whole call, not a pause between bytes.
TEST(RemotingTimeout, AGatewayThatKeepsTricklingStillTimesOut) {
    QTcpServer gateway;
    ASSERT_TRUE(gateway.listen(QHostAddress::LocalHost));
    QTimer drip;
    int bytesSent = 0;
    QObject::connect(&gateway, &QTcpServer::newConnection, &gateway, [&] {
        QTcpSocket* socket = gateway.nextPendingConnection();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/x-amf\r\n"
                      "Content-Length: 100000\r\n\r\n");
        QObject::connect(&drip, &QTimer::timeout, socket, [socket, &bytesSent] {
            socket->write("x", 1);
            ++bytesSent;
        });
        drip.start(50);
    });

    const CallTimeout timeout(600ms);
    NetConnection connection;
    Outcomes outcomes;
    outcomes.watch(connection);
    connection.connect(u"http://127.0.0.1:"_s + QString::number(gateway.serverPort()) +
                       kGatewayPath);
    connection.call(u"svc.M"_s, outcomes.responder(), {});
    // Without a deadline the call would stay open as long as the bytes come.
    ASSERT_TRUE(outcomes.waitFor(1, 20000));
    EXPECT_EQ(outcomes.log, QStringList({u"NetConnection.Call.Failed"_s}));
    EXPECT_GT(bytesSent, 0); // the bytes were still coming when it ended
}

// --- Overlap, connection state, close ----------------------------------------------------------

TEST_F(RemotingConnection, OverlappingCallsEachReachTheirOwnResponder) {
    // Call n is answered after (3 - n) * 500 ms, so the answers come back in reverse order.
    gateway.handle(u"svc.M"_s, u""_s, [](const RemotingCall& call) {
        const int n = call.arguments.value(0).toInt32();
        return Answer::result(u"answer "_s + QString::number(n)).after((3 - n) * 500ms);
    });
    NetConnection connection;
    outcomes.watch(connection);
    connection.connect(gatewayAddress());
    for (int n = 1; n <= 3; ++n)
        connection.call(u"svc.M"_s, outcomes.responder(u"call "_s + QString::number(n)), {n});

    ASSERT_TRUE(outcomes.waitFor(3));
    EXPECT_EQ(outcomes.log,
              QStringList({u"call 3: result"_s, u"call 2: result"_s, u"call 1: result"_s}));
    EXPECT_EQ(outcomes.results.value(0).string(), u"answer 3"_s);
    EXPECT_EQ(outcomes.results.value(2).string(), u"answer 1"_s);
    // Each call carried its own response URI, numbered in call order.
    ASSERT_EQ(gateway.calls().size(), 3);
    for (const RemotingCall& call : gateway.calls())
        EXPECT_EQ(call.response, u'/' + QString::number(call.arguments.value(0).toInt32()));
}

TEST_F(RemotingConnection, Amf0EncodingTravelsAsAmf0BothWays) {
    Value answer = Value::object();
    answer.set(u"ok"_s, true);
    gateway.handle(u"svc.M"_s, u""_s, [&](const RemotingCall&) { return Answer::result(answer); });
    NetConnection connection;
    connection.setObjectEncoding(0);
    outcomes.watch(connection);
    connection.connect(gatewayAddress());
    connection.call(u"svc.M"_s, outcomes.responder(), {u"a"_s, 2});
    ASSERT_TRUE(outcomes.waitFor(1));
    EXPECT_TRUE(runtime::deepEquals(outcomes.results.value(0), answer));
    ASSERT_EQ(gateway.calls().size(), 1);
    EXPECT_TRUE(gateway.calls()[0].requestBody.startsWith(QByteArray::fromHex("0000")));
    EXPECT_TRUE(
        runtime::deepEquals(Value::array(gateway.calls()[0].arguments), Value::array({u"a"_s, 2})));
}

TEST_F(RemotingConnection, ConnectOnlyRecordsTheGatewayAndCloseDropsPendingCalls) {
    NetConnection connection;
    outcomes.watch(connection);
    EXPECT_FALSE(connection.connected());
    connection.connect(gatewayAddress());
    EXPECT_TRUE(connection.connected());
    EXPECT_EQ(connection.uri(), gatewayAddress());
    EXPECT_EQ(outcomes.replies.alive(), 0); // no request made
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_TRUE(outcomes.log.isEmpty()); // no exchange, no status
    EXPECT_TRUE(gateway.calls().isEmpty());

    gateway.enqueue(Answer::result(u"late"_s).after(200ms));
    connection.call(u"svc.M"_s, outcomes.responder(), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gateway.calls().isEmpty(); }, 5000));
    connection.close();
    EXPECT_FALSE(connection.connected());
    // Its request given up, the late answer has nothing left to reach.
    ASSERT_TRUE(outcomes.replies.waitUntilAllEnded());
    EXPECT_TRUE(outcomes.log.isEmpty()); // the late answer reached nobody

    connection.call(u"svc.M"_s, outcomes.responder(), {});
    ASSERT_TRUE(outcomes.waitFor(1));
    EXPECT_EQ(outcomes.log, QStringList({u"NetConnection.Call.Failed"_s}));
}

TEST_F(RemotingConnection, DestroyedWithACallOnTheWay) {
    gateway.enqueue(Answer::none());
    {
        NetConnection connection;
        outcomes.watch(connection);
        connection.connect(gatewayAddress());
        connection.call(u"svc.M"_s, outcomes.responder(), {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !gateway.calls().isEmpty(); }, 5000));
    }
    ASSERT_TRUE(outcomes.replies.waitUntilAllEnded());
    EXPECT_TRUE(outcomes.log.isEmpty());
}

TEST(NetConnectionSchemes, AnAddressNoBackendSpeaksFailsToConnect) {
    NetConnection connection;
    Outcomes outcomes;
    outcomes.watch(connection);
    connection.connect(u"ftp://127.0.0.1/x"_s);
    EXPECT_TRUE(outcomes.log.isEmpty()); // posted, not dispatched inside connect()
    ASSERT_TRUE(outcomes.waitFor(1));
    EXPECT_EQ(outcomes.log, QStringList({u"NetConnection.Connect.Failed"_s}));
    EXPECT_FALSE(connection.connected());
}

} // namespace
