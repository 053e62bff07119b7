// The RTMP client through an in-memory socket: failures injected on the line, and a hostile or
// broken server writing raw chunks. Every case ends in a status event (after an I/O error for
// bytes that break the chunk stream) or in a skipped message after which the connection still
// works; none crashes or hangs. The in-memory line carries bytes through this thread's event
// loop, so once the loop has settled nothing more is on its way.
#include "devservice/media_server.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"
#include "runtime/rtmp/chunk_encoder.h"
#include "runtime/rtmp/command.h"
#include "runtime/rtmp/control_messages.h"
#include "runtime/rtmp/rtmp_connection.h"
#include "runtime/rtmp/session.h"

#include "tests/support/memory_transport.h"
#include "tests/support/qt_printers.h"
#include "tests/support/rtmp_watch.h"
#include "tests/support/settle_event_loop.h"
#include "tests/support/wait_until.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using devservice::ClientAnswer;
using devservice::MediaServer;
using runtime::NetClient;
using runtime::NetConnection;
using runtime::Value;
using runtime::rtmp::ChunkEncoder;
using runtime::rtmp::Session;
using testing_support::ConnectionWatch;
using testing_support::MemoryNetwork;
using testing_support::MemoryTransport;
using testing_support::settleEventLoop;
using testing_support::waitUntil;
namespace control = runtime::rtmp::control;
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

// An aggregate of more parts than a turn of the event loop hands on: the rest follow in the
// next turns, all of them and in order.
TEST_F(RtmpInMemory, TheManyPartsOfAnAggregateArriveInOrder) {
    runtime::NetStream stream(&connection);
    testing_support::StreamWatch seen;
    seen.watch(stream);
    stream.play(u"quiet"_s);
    ASSERT_TRUE(testing_support::roundTrip(connection)); // the stream is made: it is stream 1

    const int parts = 3 * Session::kMessagesPerTurn + 5;
    QByteArray payload;
    for (int i = 0; i < parts; ++i) {
        // An audio tag of one byte at i * 10 ms, and its back pointer.
        payload += hex("08 000001") + QByteArray(1, char(0)) + char((i * 10) >> 8) + char(i * 10) +
                   hex("00 000000") + char(i) + hex("0000000c");
    }
    ASSERT_LT(payload.size(), 4096); // one chunk
    QByteArray chunk = hex("28 000000");
    chunk += char(0) + QByteArray(1, char(payload.size() >> 8)) + char(payload.size());
    chunk += hex("16 01000000") + payload;
    serverEnd()->write(chunk);

    ASSERT_TRUE(waitUntil([&] { return seen.frames.size() >= parts; })) << seen.frames.size();
    ASSERT_EQ(seen.frames.size(), parts);
    for (int i = 0; i < parts; ++i)
        EXPECT_EQ(seen.frames[i], (runtime::MediaFrame{runtime::MediaFrame::Kind::Audio,
                                                       quint32(i * 10), QByteArray(1, char(i))}))
            << i;
}

// Media and metadata on message stream 0, the connection's own (as FFmpeg's listening server
// sends its stream's): they go to the connection's one playing stream, and to none when no stream
// or more than one plays. A frame on each stream's own message stream follows them, so once
// every stream has its own, whatever stream 0 brought it has arrived before.
struct StreamZeroCase {
    const char* name;
    enum Play { Idle, Plays, Stopped };
    QList<Play> streams;
    int receiver; // the stream that gets stream 0's media, -1 for none
};

void PrintTo(const StreamZeroCase& c, std::ostream* os) {
    *os << c.name;
}

class MediaOnStreamZero : public RtmpInMemory,
                          public testing::WithParamInterface<StreamZeroCase> {};

TEST_P(MediaOnStreamZero, GoesOnlyToTheOneStreamPlaying) {
    const StreamZeroCase& c = GetParam();
    std::vector<std::unique_ptr<runtime::NetStream>> streams;
    std::vector<std::unique_ptr<testing_support::StreamWatch>> seen;
    for (StreamZeroCase::Play play : c.streams) {
        auto& stream = streams.emplace_back(std::make_unique<runtime::NetStream>(&connection));
        seen.emplace_back(std::make_unique<testing_support::StreamWatch>())->watch(*stream);
        if (play != StreamZeroCase::Idle)
            stream->play(u"quiet"_s);
        if (play == StreamZeroCase::Stopped)
            stream->play(false);
    }
    ASSERT_TRUE(testing_support::roundTrip(connection)); // the streams are 1, 2, ... in order

    using runtime::MediaFrame;
    using runtime::rtmp::MessageType;
    const QByteArray audio = hex("af01 2110");
    const QByteArray video = hex("1701 000000 65");
    Value meta = Value::object();
    meta.set(u"width"_s, 320.0);
    ChunkEncoder encoder;
    QByteArray bytes;
    encoder.encode(20, runtime::rtmp::makeMessage(MessageType::Audio, 0, 40, audio), bytes);
    encoder.encode(21, runtime::rtmp::makeMessage(MessageType::Video, 0, 40, video), bytes);
    encoder.encode(
        22, runtime::rtmp::writeData({runtime::rtmp::command::kOnMetaData, {meta}}, 0).value(),
        bytes);
    const QByteArray own = hex("af01 ff");
    for (quint32 id = 1; id <= quint32(streams.size()); ++id)
        encoder.encode(23, runtime::rtmp::makeMessage(MessageType::Audio, id, 80, own), bytes);
    serverEnd()->write(bytes);

    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(seen.cbegin(), seen.cend(), [](const auto& watch) {
            return !watch->frames.isEmpty() && watch->frames.last().timestamp == 80;
        });
    }));
    for (int i = 0; i < int(seen.size()); ++i) {
        const testing_support::StreamWatch& watch = *seen[i];
        QList<MediaFrame> expected;
        if (i == c.receiver)
            expected = {MediaFrame{MediaFrame::Kind::Audio, 40, audio},
                        MediaFrame{MediaFrame::Kind::Video, 40, video}};
        expected.append(MediaFrame{MediaFrame::Kind::Audio, 80, own});
        EXPECT_EQ(watch.frames, expected) << "stream " << i + 1;
        ASSERT_EQ(watch.metaData.size(), i == c.receiver ? 1 : 0) << "stream " << i + 1;
        if (i == c.receiver) {
            EXPECT_EQ(watch.metaData[0][u"width"_s].number(), 320);
        }
    }
    EXPECT_TRUE(stillAnswers());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MediaOnStreamZero,
    testing::Values(
        StreamZeroCase{"the only stream plays", {StreamZeroCase::Plays}, 0},
        StreamZeroCase{
            "one of two streams plays", {StreamZeroCase::Idle, StreamZeroCase::Plays}, 1},
        StreamZeroCase{
            "one plays, one stopped playing", {StreamZeroCase::Plays, StreamZeroCase::Stopped}, 0},
        StreamZeroCase{"two streams play", {StreamZeroCase::Plays, StreamZeroCase::Plays}, -1},
        StreamZeroCase{"no stream plays", {StreamZeroCase::Idle}, -1},
        StreamZeroCase{"the only stream stopped playing", {StreamZeroCase::Stopped}, -1}),
    [](const auto& info) { return testName(info.param.name); });

TEST_F(RtmpInMemory, PingsAreAnswered) {
    const qsizetype before = clientEnd()->written().size();
    serverEnd()->write(hex("02 000000 000006 04 00000000 0006 0000abcd"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return clientEnd()->written().mid(before).contains(hex("0007 0000abcd")); }, 5000));
}

// A server that asks for an acknowledgement of every byte and floods pings, and reads nothing:
// the answers wait up to a bound, then the connection fails as one the server broke.
TEST_F(RtmpInMemory, AServerThatFloodsPingsAndNeverReadsIsClosedWithAnError) {
    bool closedHere = true;
    connection.addEventListener(
        runtime::NetStatusEvent::NET_STATUS, &watch, [&](runtime::Event& e) {
            closedHere = static_cast<runtime::NetStatusEvent&>(e).isClosedHere();
        });
    serverEnd()->stopReading();
    // Every answer takes at least seven bytes: more pings than the bound has room for answers.
    const qint64 pings = Session::kMaxUnsentBytes / 6 + 1000;
    ChunkEncoder encoder;
    QByteArray flood;
    encoder.encode(10, control::windowAcknowledgementSize(1), flood);
    for (qint64 i = 0; i < pings; ++i)
        encoder.encode(10, control::userControl(control::UserControlEvent::PingRequest, 0), flood);
    serverEnd()->write(flood);

    // The event loop runs freely: the flood takes many turns.
    const qint64 bound = Session::kMaxUnsentBytes + 64;
    ASSERT_TRUE(waitUntil(
        [&] {
            return watch.log.contains(status::kConnectClosed) ||
                   clientEnd()->bytesToWrite() > bound;
        },
        60000));
    ASSERT_LE(clientEnd()->bytesToWrite(), bound) << "bytes waiting to be sent";
    ASSERT_EQ(watch.log.size(), 3) << watch.log.join(u", "_s).toStdString();
    EXPECT_TRUE(watch.log[1].startsWith(u"ioError: RTMP: the peer has left more than"_s))
        << watch.log[1].toStdString();
    EXPECT_FALSE(closedHere) << "the room must hear that the connection is gone";
    // Nothing more was queued while the failure waited for its turn.
    EXPECT_LE(clientEnd()->bytesToWrite(), bound);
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

// --- A server's backlog, a turn at a time ----------------------------------------------------

// Set Chunk Size with a full header on a chunk stream of its own (the server's session keeps its
// own headers on the usual ones), in chunks of the size the client reads now.
QByteArray setChunkSize(quint32 size, quint32 current) {
    ChunkEncoder encoder;
    encoder.setChunkSize(current);
    QByteArray out;
    encoder.encode(20, control::setChunkSize(size), out);
    return out;
}

QString lineText(int index, int length) {
    return QString(length, QChar(u'a' + index % 26));
}

// `count` calls of the client's LINE(index, text) in chunks of one byte, the most work a server
// can ask for by the byte; the server's own chunk size is restored after them.
QByteArray linesInOneByteChunks(int count, int textLength) {
    QByteArray out = setChunkSize(1, runtime::rtmp::kOutgoingChunkSize);
    ChunkEncoder encoder;
    encoder.setChunkSize(1);
    for (int i = 0; i < count; ++i) {
        const auto call = runtime::rtmp::writeCommand(
            {u"LINE"_s, 0, Value::null(), {double(i), lineText(i, textLength)}}, 0);
        encoder.encode(21, call.value(), out);
    }
    return out + setChunkSize(runtime::rtmp::kOutgoingChunkSize, 1);
}

// A connected client whose LINE method records each call with the turn of the event loop it ran
// in and the ticks a zero-interval timer had made by then.
class RtmpBacklog : public testing::Test {
protected:
    struct Line {
        int index = 0;
        QString text;
        int turn = 0;
        int ticks = 0;
    };

    void SetUp() override {
        network.setAcceptor([this](std::unique_ptr<runtime::rtmp::Transport> end) {
            server.adopt(std::move(end));
        });
        auto client = std::make_shared<NetClient>();
        client->addMethod(u"LINE"_s, 2, 2, [this](const QList<Value>& args) {
            lines.append({int(args[0].number()), args[1].string(), turns, ticks});
            if (onLine)
                onLine(lines.size());
            return Value();
        });
        connection->setClient(client);
        connection->setObjectEncoding(0);
        watch.watch(*connection);
        connection->connect(kAddress, {});
        ASSERT_TRUE(watch.waitFor(status::kConnectSuccess));
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                         &ticker, [this] { ++turns; });
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [this] { ++ticks; });
        ticker.start(0);
    }

    MemoryTransport* serverEnd() const { return network.serverEnds().value(0); }

    MemoryNetwork network;
    MediaServer server;
    ConnectionWatch watch;
    std::unique_ptr<NetConnection> connection = std::make_unique<NetConnection>();
    QList<Line> lines;
    std::function<void(qsizetype count)> onLine;
    QTimer ticker;
    int turns = 0;
    int ticks = 0;
};

struct BacklogCase {
    const char* name;
    int count;
    int textLength;
};

void PrintTo(const BacklogCase& c, std::ostream* os) {
    *os << c.name;
}

class RtmpBacklogTable : public RtmpBacklog, public testing::WithParamInterface<BacklogCase> {};

// Whatever the server sends at once, a turn of the event loop handles at most a turn's bytes or
// messages; timers run in between, and every message still arrives whole and in order.
TEST_P(RtmpBacklogTable, IsHandledABoundedTurnAtATime) {
    const BacklogCase& c = GetParam();
    const QByteArray backlog = linesInOneByteChunks(c.count, c.textLength);
    const qsizetype bytesPerLine = backlog.size() / c.count;
    const qsizetype mostPerTurn =
        std::min<qsizetype>(Session::kMessagesPerTurn, Session::kBytesPerTurn / bytesPerLine + 1);
    serverEnd()->write(backlog);

    ASSERT_TRUE(waitUntil([&] { return lines.size() == c.count; }))
        << lines.size() << " of " << c.count;
    QHash<int, qsizetype> perTurn;
    for (int i = 0; i < c.count; ++i) {
        EXPECT_EQ(lines[i].index, i);
        EXPECT_EQ(lines[i].text, lineText(i, c.textLength)) << i;
        ++perTurn[lines[i].turn];
    }
    const qsizetype most = *std::max_element(perTurn.cbegin(), perTurn.cend());
    EXPECT_LE(most, mostPerTurn) << "calls handled in one turn of the event loop";
    EXPECT_GE(lines.last().ticks - lines.first().ticks, 2) << "the timer's ticks in between";
    EXPECT_TRUE(testing_support::roundTrip(*connection));
}

INSTANTIATE_TEST_SUITE_P(Table, RtmpBacklogTable,
                         testing::Values(BacklogCase{"many short calls", 400, 8},
                                         BacklogCase{"long calls", 160, 2000}),
                         [](const auto& info) { return testName(info.param.name); });

TEST_F(RtmpBacklog, WhatArrivedBeforeTheServersEndIsHandledBeforeTheEnd) {
    qsizetype linesAtTheEnd = -1;
    connection->addEventListener(runtime::NetStatusEvent::NET_STATUS, &watch,
                                 [&](runtime::Event&) { linesAtTheEnd = lines.size(); });
    serverEnd()->write(linesInOneByteChunks(400, 8));
    serverEnd()->close();
    ASSERT_TRUE(watch.waitFor(status::kConnectClosed));
    EXPECT_EQ(linesAtTheEnd, 400);
    EXPECT_EQ(watch.log, QStringList({status::kConnectSuccess, status::kConnectClosed}));
}

class RtmpBacklogLeft : public RtmpBacklog, public testing::WithParamInterface<bool> {};

// A handler that closes or drops the connection while the rest of a backlog waits for its turns:
// nothing more is delivered, and nothing touches what is gone.
TEST_P(RtmpBacklogLeft, FromAHandlerEndsTheBacklog) {
    const bool drop = GetParam();
    onLine = [&](qsizetype count) {
        if (count != 50)
            return;
        if (drop)
            connection.reset();
        else
            connection->close();
    };
    serverEnd()->write(linesInOneByteChunks(400, 8));
    ASSERT_TRUE(waitUntil([&] { return !connection || !connection->connected(); }));
    ticker.stop();
    ASSERT_TRUE(settleEventLoop());
    EXPECT_EQ(lines.size(), 50);
    EXPECT_EQ(watch.log, drop ? QStringList{status::kConnectSuccess}
                              : QStringList({status::kConnectSuccess, status::kConnectClosed}));
}

INSTANTIATE_TEST_SUITE_P(ClosedOrDropped, RtmpBacklogLeft, testing::Bool(),
                         [](const auto& info) { return info.param ? "Dropped" : "Closed"; });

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
