// The RTMP client through an in-memory socket: failures injected on the line, and a hostile or
// broken server writing raw chunks. Every case ends in a status event (after an I/O error for
// bytes that break the chunk stream) or in a skipped message after which the connection still
// works; none crashes or hangs. The in-memory line carries bytes through this thread's event
// loop, so once the loop has settled nothing more is on its way.
#include "devservice/media_server.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"
#include "runtime/rtmp/command.h"
#include "runtime/rtmp/rtmp_connection.h"
#include "runtime/rtmp/session.h"

#include "tests/support/memory_transport.h"
#include "tests/support/qt_printers.h"
#include "tests/support/rtmp_watch.h"
#include "tests/support/settle_event_loop.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using devservice::ClientAnswer;
using devservice::MediaServer;
using runtime::NetClient;
using runtime::NetConnection;
using runtime::Value;
using testing_support::ConnectionWatch;
using testing_support::MemoryNetwork;
using testing_support::MemoryTransport;
using testing_support::settleEventLoop;
namespace status = runtime::status;

namespace {

const QString kAddress = u"rtmp://media.test/FCS_CHAT3/5208396"_s;

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

std::string testName(const char* text) {
    std::string name = text;
    for (char& ch : name)
        if (!isalnum(uchar(ch)))
            ch = '_';
    return name;
}

struct ConnectTimeout {
    explicit ConnectTimeout(std::chrono::milliseconds t) { runtime::rtmp::setConnectTimeout(t); }
    ~ConnectTimeout() { runtime::rtmp::setConnectTimeout(20000ms); }
};

// A connected client with a client object, served by the devservice media server in memory.
class RtmpInMemory : public testing::Test {
protected:
    void SetUp() override {
        network.setAcceptor([this](std::unique_ptr<runtime::rtmp::Transport> end) {
            server.adopt(std::move(end));
        });
        auto client = std::make_shared<NetClient>();
        client->addMethod(u"CHAT_STAT"_s, 0, 3, [this](const QList<Value>& args) {
            ++chatStatCalls;
            return args.value(0);
        });
        connection.setClient(client);
        connection.setObjectEncoding(0);
        watch.watch(connection);
        connection.connect(kAddress, {u"訪客1"_s});
        ASSERT_TRUE(watch.waitFor(status::kConnectSuccess));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !server.sessions().isEmpty(); }, 5000));
    }

    MemoryTransport* serverEnd() const { return network.serverEnds().value(0); }
    MemoryTransport* clientEnd() const { return network.clientEnds().value(0); }

    // Whether the connection still carries a server call and its answer.
    bool stillAnswers() {
        std::optional<ClientAnswer> answer;
        server.sessions().value(0)->callClient(u"CHAT_STAT"_s, {u"alive"_s},
                                               [&](const ClientAnswer& a) { answer = a; });
        return QTest::qWaitFor([&] { return answer.has_value(); }, 5000) && answer->ok &&
               answer->value.string() == u"alive"_s;
    }

    MemoryNetwork network;
    MediaServer server;
    NetConnection connection;
    ConnectionWatch watch;
    int chatStatCalls = 0;
};

struct HostileCase {
    const char* name;
    QByteArray bytes;
    bool breaksTheStream; // else the message is skipped and the connection goes on
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileServer : public RtmpInMemory, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileServer, EndsInAStatusEventOrASkippedMessage) {
    const HostileCase& c = GetParam();
    serverEnd()->write(c.bytes);
    if (c.breaksTheStream) {
        ASSERT_TRUE(watch.waitFor(status::kConnectClosed));
        ASSERT_EQ(watch.log.size(), 3);
        EXPECT_TRUE(watch.log[1].startsWith(u"ioError: RTMP"_s)) << watch.log[1].toStdString();
        EXPECT_FALSE(connection.connected());
        return;
    }
    EXPECT_TRUE(stillAnswers());
    EXPECT_EQ(watch.log, QStringList{status::kConnectSuccess});
}

// The server already switched to 4096-byte chunks; raw chunks below use their own streams.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileServer,
    testing::Values(
        HostileCase{"chunk size 0", hex("02 000000 000004 01 00000000 00000000"), true},
        HostileCase{"chunk size with the top bit set", hex("02 000000 000004 01 00000000 ffffffff"),
                    true},
        HostileCase{"a message longer than its header says",
                    hex("28 000000 000002 14 00000000 0102 fdfeff"), true},
        HostileCase{"a type 3 chunk on a stream never begun", hex("e9 00"), true},
        HostileCase{"an unknown message type", hex("28 000000 000003 63 00000000 010203"), false},
        HostileCase{"an AMF error inside a command", hex("28 000000 000004 14 00000000 02 0010 5f"),
                    false},
        HostileCase{"a command without a transaction id",
                    hex("28 000000 000004 14 00000000 02 0001 61"), false},
        HostileCase{
            "an answer nobody asked for",
            hex("28 000000 000014 14 00000000 02 0007 5f726573756c74 00 4053400000000000 05"),
            false},
        HostileCase{
            "status for a stream that does not exist",
            hex("28 000000 000016 14 09000000 02 0008 6f6e537461747573 00 0000000000000000 05 05"),
            false},
        HostileCase{"a shared object message", hex("28 000000 000002 13 00000000 0000"), false},
        HostileCase{"a broken aggregate", hex("28 000000 000004 16 01000000 09000010"), false},
        HostileCase{"a user control event too short", hex("28 000000 000001 04 00000000 00"),
                    false},
        HostileCase{"a huge but legal chunk size", hex("02 000000 000004 01 00000000 7fffffff"),
                    false}),
    [](const auto& info) { return testName(info.param.name); });

// A status whose code is an array of arrays, each level two references to the one below: a
// hundred bytes that stand for millions of characters. It reads as no code at all, at once, and
// the connection goes on.
TEST_F(RtmpInMemory, AStatusCodeOfSharedArraysReadsAsNoCode) {
    runtime::NetStream stream(&connection);
    testing_support::StreamWatch seen;
    seen.watch(stream);
    stream.play(u"quiet"_s);
    ASSERT_TRUE(testing_support::roundTrip(connection)); // the stream is made: it is stream 1

    Value code = Value::array({u"NetStream.Play.Start"_s});
    for (int i = 0; i < 21; ++i)
        code = Value::array({code, code});
    Value info = Value::object();
    info.set(u"level"_s, u"status"_s);
    info.set(u"code"_s, code);
    const auto message = runtime::rtmp::writeCommand(
        {runtime::rtmp::command::kOnStatus, 0, Value::null(), {info}}, 1);
    ASSERT_TRUE(message.ok());
    const QByteArray& payload = message.value().payload;
    ASSERT_LT(payload.size(), 4096); // one chunk
    QByteArray chunk = hex("28 000000");
    chunk += char(payload.size() >> 16) + QByteArray(1, char(payload.size() >> 8)) +
             QByteArray(1, char(payload.size()));
    chunk += hex("14 01000000") + payload;
    const qsizetype before = seen.codes.size();
    serverEnd()->write(chunk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.codes.size() > before; }, 10000));
    EXPECT_EQ(seen.codes.last(), u""_s);
    EXPECT_TRUE(stillAnswers());
}

TEST_F(RtmpInMemory, PingsAreAnswered) {
    const qsizetype before = clientEnd()->written().size();
    serverEnd()->write(hex("02 000000 000006 04 00000000 0006 0000abcd"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return clientEnd()->written().mid(before).contains(hex("0007 0000abcd")); }, 5000));
}

TEST_F(RtmpInMemory, ALineCutInTheMiddleOfAMessageClosesTheConnection) {
    serverEnd()->cutAfter(300);
    server.sessions().value(0)->callClient(u"CHAT_STAT"_s, {QString(10000, u'x')});
    ASSERT_TRUE(watch.waitFor(status::kConnectClosed));
    ASSERT_TRUE(settleEventLoop());
    EXPECT_EQ(chatStatCalls, 0);
    EXPECT_EQ(watch.log, QStringList({status::kConnectSuccess, status::kConnectClosed}));
}

TEST_F(RtmpInMemory, WhatArrivedBeforeTheServerEndedTheConnectionIsStillDelivered) {
    devservice::MediaSession* session = server.sessions().value(0);
    session->callClient(u"CHAT_STAT"_s, {u"last words"_s});
    session->disconnectClient();
    ASSERT_TRUE(watch.waitFor(status::kConnectClosed));
    EXPECT_EQ(chatStatCalls, 1);
}

TEST_F(RtmpInMemory, NothingReceivedIsDeliveredAfterALocalClose) {
    // Close right after the client has read the server's call, before the event loop runs it.
    bool closed = false;
    QObject::connect(clientEnd(), &runtime::rtmp::Transport::readyRead, &watch, [&] {
        if (!std::exchange(closed, true))
            connection.close();
    });
    server.sessions().value(0)->callClient(u"CHAT_STAT"_s, {u"late"_s});
    ASSERT_TRUE(watch.waitFor(status::kConnectClosed));
    ASSERT_TRUE(settleEventLoop());
    EXPECT_TRUE(closed);
    EXPECT_EQ(chatStatCalls, 0);
    EXPECT_EQ(watch.log, QStringList({status::kConnectSuccess, status::kConnectClosed}));
}

TEST_F(RtmpInMemory, ABrokenLineClosesTheConnection) {
    clientEnd()->breakLine(u"Network is unreachable"_s);
    ASSERT_TRUE(watch.waitFor(status::kConnectClosed));
    EXPECT_EQ(watch.infos.last()[u"description"_s].string(), u"Network is unreachable"_s);
}

// --- The connect itself ---------------------------------------------------------------------

class RtmpConnectInMemory : public testing::Test {
protected:
    void connect() {
        watch.watch(connection);
        connection.connect(kAddress, {});
    }

    MemoryNetwork network;
    NetConnection connection;
    ConnectionWatch watch;
    std::vector<std::unique_ptr<runtime::rtmp::Transport>> kept;
};

TEST_F(RtmpConnectInMemory, ARefusedConnectionFails) {
    connect();
    ASSERT_TRUE(watch.waitFor(status::kConnectFailed));
    ASSERT_TRUE(settleEventLoop());
    EXPECT_EQ(watch.log, QStringList{status::kConnectFailed});
}

TEST_F(RtmpConnectInMemory, ASilentServerFailsAfterTheTimeout) {
    ConnectTimeout timeout(300ms);
    network.setAcceptor(
        [this](std::unique_ptr<runtime::rtmp::Transport> end) { kept.push_back(std::move(end)); });
    connect();
    ASSERT_TRUE(watch.waitFor(status::kConnectFailed, 5000));
    EXPECT_EQ(watch.log, QStringList{status::kConnectFailed});
}

TEST_F(RtmpConnectInMemory, AnEncryptedHandshakeIsAnInputErrorAndFails) {
    network.setAcceptor([this](std::unique_ptr<runtime::rtmp::Transport> end) {
        end->write(QByteArray(1, 6) + QByteArray(3072, 'x'));
        kept.push_back(std::move(end));
    });
    connect();
    ASSERT_TRUE(watch.waitFor(status::kConnectFailed));
    ASSERT_EQ(watch.log.size(), 2);
    EXPECT_TRUE(watch.log[0].startsWith(u"ioError: RTMP handshake"_s));
}

TEST_F(RtmpConnectInMemory, AnUnreadableAnswerToConnectFails) {
    std::unique_ptr<runtime::rtmp::Session> fake;
    MemoryTransport* raw = nullptr;
    network.setAcceptor([&](std::unique_ptr<runtime::rtmp::Transport> end) {
        raw = static_cast<MemoryTransport*>(end.get());
        fake = std::make_unique<runtime::rtmp::Session>(runtime::rtmp::Session::Role::Server,
                                                        std::move(end));
        QObject::connect(fake.get(), &runtime::rtmp::Session::messageReceived, fake.get(),
                         [&](const runtime::rtmp::Message& m) {
                             if (m.type() == runtime::rtmp::MessageType::CommandAmf0)
                                 raw->write(hex("03 000000 000004 14 00000000 02 0010 5f"));
                         });
    });
    connect();
    ASSERT_TRUE(watch.waitFor(status::kConnectFailed));
    ASSERT_EQ(watch.log.size(), 2);
    EXPECT_TRUE(watch.log[0].startsWith(u"ioError: RTMP command"_s));
}

TEST_F(RtmpConnectInMemory, CloseWhileConnectingReportsOnlyClosed) {
    MediaServer server;
    network.setAcceptor(
        [&](std::unique_ptr<runtime::rtmp::Transport> end) { server.adopt(std::move(end)); });
    connect();
    connection.close();
    EXPECT_TRUE(watch.log.isEmpty());
    ASSERT_TRUE(watch.waitFor(status::kConnectClosed));
    ASSERT_TRUE(settleEventLoop());
    EXPECT_EQ(watch.log, QStringList{status::kConnectClosed});
}

} // namespace
