// NetConnection and NetStream in their RTMP role against the devservice media server over
// loopback TCP: connect arguments, rejections, the client object, calls with responders, local
// and remote close, and streams played and published.
#include "devservice/media_server.h"
#include "runtime/media/flv.h"
#include "runtime/net/net_status_codes.h"

#include "tests/support/qt_printers.h"
#include "tests/support/rtmp_watch.h"
#include "tests/support/settle_event_loop.h"

#include <QTcpServer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using devservice::CallAnswer;
using devservice::ClientAnswer;
using devservice::ConnectDecision;
using devservice::MediaServer;
using runtime::MediaFrame;
using runtime::NetClient;
using runtime::NetConnection;
using runtime::NetStream;
using runtime::Value;
using testing_support::ConnectionWatch;
using testing_support::ManualSource;
using testing_support::roundTrip;
using testing_support::settleEventLoop;
using testing_support::StreamWatch;
namespace status = runtime::status;

namespace {

const QString kRoom = u"/FCS_CHAT3/5208396"_s;

class RtmpClient : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen({0})); }

    QString roomAddress() const { return server.address() + kRoom; }

    // Connects `connection` with the room's eight arguments and waits for the server to accept.
    void connectToRoom(NetConnection& connection, ConnectionWatch& watch) {
        connection.setObjectEncoding(0);
        watch.watch(connection);
        connection.connect(roomAddress(), eightArguments());
        ASSERT_TRUE(watch.waitFor(status::kConnectSuccess))
            << watch.log.join(u", "_s).toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !server.sessions().isEmpty(); }, 5000));
    }

    static QList<Value> eightArguments() {
        return {u"訪客1234"_s, u"UU_APP"_s, u"5208396"_s, u""_s,
                u"123456"_s,   u"1"_s,      u""_s,        u"25"_s};
    }

    MediaServer server;
};

TEST_F(RtmpClient, ConnectWithEightStringArgumentsArrivesExactly) {
    NetConnection connection;
    ConnectionWatch watch;
    connectToRoom(connection, watch);
    EXPECT_TRUE(connection.connected());
    EXPECT_EQ(watch.log, QStringList{status::kConnectSuccess});
    EXPECT_EQ(watch.infos[0][u"level"_s].string(), u"status"_s);

    ASSERT_EQ(server.connects().size(), 1);
    const devservice::ConnectRequest& request = server.connects()[0];
    EXPECT_EQ(request.app, u"FCS_CHAT3/5208396"_s);
    EXPECT_EQ(request.tcUrl, roomAddress());
    EXPECT_EQ(request.commandObject[u"objectEncoding"_s].number(), 0);
    ASSERT_EQ(request.arguments.size(), 8);
    for (qsizetype i = 0; i < 8; ++i) {
        EXPECT_TRUE(request.arguments[i].isString()) << i;
        EXPECT_EQ(request.arguments[i].string(), eightArguments()[i].string()) << i;
    }
}

TEST(RtmpMediaServer, ListensOnEveryPortOfItsList) {
    MediaServer server;
    ASSERT_TRUE(server.listen({0, 0, 0}));
    const QList<quint16> ports = server.ports();
    ASSERT_EQ(ports.size(), 3);
    for (qsizetype i = 0; i < ports.size(); ++i) {
        NetConnection connection;
        ConnectionWatch watch;
        watch.watch(connection);
        connection.connect(server.address(i) + kRoom, {});
        ASSERT_TRUE(watch.waitFor(status::kConnectSuccess)) << "port " << ports[i];
    }
    EXPECT_EQ(server.connects().size(), 3);
}

TEST_F(RtmpClient, RejectionCarriesTheServersApplicationObjectThenCloses) {
    struct Case {
        const char* name;
        Value application;
    };
    Value stat = Value::object();
    stat.set(u"STAT"_s, 5);
    const Case cases[] = {{"with {STAT: 5}", stat}, {"without an application object", Value()}};
    for (const Case& c : cases) {
        server.setConnectHandler([&](const devservice::ConnectRequest&) {
            return ConnectDecision::reject(c.application);
        });
        NetConnection connection;
        ConnectionWatch watch;
        watch.watch(connection);
        connection.connect(roomAddress(), eightArguments());
        ASSERT_TRUE(watch.waitFor(status::kConnectClosed)) << c.name;
        EXPECT_EQ(watch.log, QStringList({status::kConnectRejected, status::kConnectClosed}))
            << c.name;
        const Value info = watch.infos[0];
        EXPECT_EQ(info[u"level"_s].string(), u"error"_s);
        if (c.application.isUndefined()) {
            EXPECT_TRUE(info[u"application"_s].isUndefined()) << c.name;
            EXPECT_TRUE(info[u"application"_s][u"STAT"_s].isUndefined()) << c.name;
        } else {
            EXPECT_EQ(info[u"application"_s][u"STAT"_s].number(), 5) << c.name;
            EXPECT_TRUE(info[u"application"_s][u"STAT"_s].looseEquals(u"5"_s));
        }
        EXPECT_FALSE(connection.connected());
    }
}

TEST_F(RtmpClient, AConnectWithoutAnswerOrListenerFails) {
    // Dropped by the room application without an answer.
    server.setConnectHandler(
        [](const devservice::ConnectRequest&) { return ConnectDecision::drop(); });
    NetConnection dropped;
    ConnectionWatch droppedWatch;
    droppedWatch.watch(dropped);
    dropped.connect(roomAddress(), eightArguments());
    ASSERT_TRUE(droppedWatch.waitFor(status::kConnectFailed));

    // Refused by TCP: a port nobody listens on any more.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 freePort = probe.serverPort();
    probe.close();
    NetConnection refused;
    ConnectionWatch refusedWatch;
    refusedWatch.watch(refused);
    refused.connect(u"rtmp://127.0.0.1:"_s + QString::number(freePort) + kRoom, {});
    ASSERT_TRUE(refusedWatch.waitFor(status::kConnectFailed));

    // Both connections are over on both ends: what could follow the failure is already queued.
    ASSERT_TRUE(settleEventLoop());
    EXPECT_EQ(droppedWatch.log, QStringList{status::kConnectFailed});
    EXPECT_EQ(refusedWatch.log, QStringList{status::kConnectFailed});
}

TEST_F(RtmpClient, ServerCallsReachTheClientObjectWithinItsArgumentBounds) {
    NetConnection connection;
    QStringList ran;
    auto client = std::make_shared<NetClient>();
    client->addMethod(u"CHAT_STAT"_s, 0, 3, [&](const QList<Value>& args) {
        ran << u"CHAT_STAT "_s + args.value(0).asText();
        return args.value(0);
    });
    client->addMethod(u"r1"_s, 15, 15, [&](const QList<Value>& args) {
        ran << u"r1 "_s + args.value(0).asText() + u".."_s + args.value(14).asText();
        return Value();
    });
    connection.setClient(client);
    ConnectionWatch watch;
    connectToRoom(connection, watch);
    devservice::MediaSession* session = server.sessions().value(0);
    ASSERT_TRUE(session);

    QList<Value> line;
    for (int i = 1; i <= 15; ++i)
        line << QString::number(i);
    struct Case {
        const char* name;
        QString method;
        QList<Value> arguments;
        bool ok;
        QString ran; // what the method recorded, or empty when it must not run
    };
    const Case cases[] = {
        {"within bounds, value returned",
         u"CHAT_STAT"_s,
         {u"111"_s, Value::null(), Value::null()},
         true,
         u"CHAT_STAT 111"_s},
        {"optional arguments left off", u"CHAT_STAT"_s, {}, true, u"CHAT_STAT "_s},
        {"all fifteen", u"r1"_s, line, true, u"r1 1..15"_s},
        {"one argument short of the lower bound", u"r1"_s, line.mid(0, 14), false, {}},
        {"one argument above the upper bound",
         u"CHAT_STAT"_s,
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s},
         false,
         {}},
        {"a method the client object lacks", u"FCS_STAT"_s, {u"0"_s}, false, {}},
    };
    for (const Case& c : cases) {
        ran.clear();
        std::optional<ClientAnswer> answer;
        session->callClient(c.method, c.arguments, [&](const ClientAnswer& a) { answer = a; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000)) << c.name;
        EXPECT_EQ(answer->ok, c.ok) << c.name;
        EXPECT_EQ(ran, c.ran.isEmpty() ? QStringList() : QStringList{c.ran}) << c.name;
        if (!c.ok) {
            EXPECT_EQ(answer->value[u"code"_s].string(), status::kCallFailed) << c.name;
        }
    }
    // The return value travels as the call's result.
    session->callClient(u"CHAT_STAT"_s, {u"111"_s, Value::null(), Value::null()},
                        [](const ClientAnswer&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.answers().size() == 7; }, 5000));
    EXPECT_EQ(server.answers().last().value.string(), u"111"_s);

    // A call that asks for no answer still runs; a short one is still dropped.
    ran.clear();
    session->callClient(u"r1"_s, line.mid(0, 3));
    session->callClient(u"CHAT_STAT"_s, {u"222"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ran.isEmpty(); }, 5000));
    ASSERT_TRUE(roundTrip(connection)); // an answer to either call would have arrived first
    EXPECT_EQ(ran, QStringList{u"CHAT_STAT 222"_s});
    EXPECT_EQ(server.answers().size(), 7);
}

TEST_F(RtmpClient, CallsWithAResponderGetTheirResultOrError) {
    NetConnection connection;
    ConnectionWatch watch;
    connectToRoom(connection, watch);

    connection.call(u"CHECK_ONLINE"_s, watch.responder(), {u"5208396"_s, u"123456"_s});
    ASSERT_TRUE(watch.waitFor(u"result"_s));
    EXPECT_EQ(watch.results.value(0).boolean(), true);

    Value failure = Value::object();
    failure.set(u"code"_s, u"NetConnection.Call.Failed"_s);
    failure.set(u"description"_s, u"room closed"_s);
    server.handle(u"CHECK_ONLINE"_s,
                  [&](const devservice::ClientCall&) { return CallAnswer::error(failure); });
    connection.call(u"CHECK_ONLINE"_s, watch.responder(), {u"5208396"_s, u"123456"_s});
    ASSERT_TRUE(watch.waitFor(u"status"_s));
    EXPECT_EQ(watch.faults.value(0)[u"description"_s].string(), u"room closed"_s);

    // A call without a responder goes out with transaction id 0 and gets no answer.
    connection.call(u"UID_LOGON"_s, nullptr, {u"abcd"_s, u"Amy"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.calls().size() == 3; }, 5000));
    ASSERT_TRUE(roundTrip(connection)); // an answer to it would have come before this one
    const auto& calls = server.calls();
    EXPECT_EQ(calls[0].name, u"CHECK_ONLINE"_s);
    EXPECT_EQ(calls[0].arguments.size(), 2);
    EXPECT_EQ(calls[0].arguments[1].string(), u"123456"_s);
    EXPECT_GE(calls[0].transactionId, 2);
    EXPECT_GT(calls[1].transactionId, calls[0].transactionId);
    EXPECT_EQ(calls[2].transactionId, 0);
    EXPECT_EQ(watch.log, QStringList({status::kConnectSuccess, u"result"_s, u"status"_s}));
}

TEST_F(RtmpClient, LocalCloseReportsClosedOnlyFromTheEventLoop) {
    NetConnection connection;
    ConnectionWatch watch;
    connectToRoom(connection, watch);
    bool clientGone = false;
    QObject::connect(&server, &MediaServer::clientClosed, &watch, [&] { clientGone = true; });

    QList<bool> closedHere;
    connection.addEventListener(
        runtime::NetStatusEvent::NET_STATUS, &watch, [&](runtime::Event& e) {
            closedHere << static_cast<runtime::NetStatusEvent&>(e).isClosedHere();
        });
    connection.close();
    EXPECT_EQ(watch.log, QStringList{status::kConnectSuccess}); // nothing inside close()
    EXPECT_FALSE(connection.connected());
    ASSERT_TRUE(watch.waitFor(status::kConnectClosed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clientGone; }, 5000));
    connection.close();             // a second close reports nothing more
    ASSERT_TRUE(settleEventLoop()); // the server has seen the close: nothing is on the wire
    EXPECT_EQ(watch.log, QStringList({status::kConnectSuccess, status::kConnectClosed}));
    EXPECT_EQ(closedHere, QList<bool>{true}) << "this side asked for it";

    // After close, a call fails instead of going out.
    connection.call(u"CHECK_ONLINE"_s, watch.responder(), {});
    ASSERT_TRUE(watch.waitFor(status::kCallFailed));
}

// What the server sent before it ended the connection is more than the socket reads ahead and
// than one turn of the event loop handles: all of it is handled, then the close is reported.
TEST_F(RtmpClient, AConnectionTheServerDropsIsClosedAfterWhatItSentBefore) {
    NetConnection connection;
    QList<int> calls;
    auto client = std::make_shared<NetClient>();
    client->addMethod(u"CHAT_STAT"_s, 2, 2, [&](const QList<Value>& args) {
        calls << int(args[0].number());
        return Value();
    });
    connection.setClient(client);
    ConnectionWatch watch;
    connectToRoom(connection, watch);
    bool closedHere = true;
    qsizetype callsAtTheEnd = -1;
    connection.addEventListener(
        runtime::NetStatusEvent::NET_STATUS, &watch, [&](runtime::Event& e) {
            closedHere = static_cast<runtime::NetStatusEvent&>(e).isClosedHere();
            callsAtTheEnd = calls.size();
        });
    // Right after the connect: what the client sent meanwhile may still wait unread at the
    // server when it drops the connection.
    devservice::MediaSession* session = server.sessions().value(0);
    QList<int> sent;
    for (int i = 0; i < 200; ++i) {
        session->callClient(u"CHAT_STAT"_s, {i, QString(4000, u'x')});
        sent << i;
    }
    session->disconnectClient();
    ASSERT_TRUE(watch.waitFor(status::kConnectClosed));
    EXPECT_FALSE(connection.connected());
    EXPECT_FALSE(closedHere) << "the server ended it";
    EXPECT_EQ(callsAtTheEnd, sent.size());
    EXPECT_EQ(calls, sent);
}

// --- Streams ---------------------------------------------------------------------------------

runtime::flv::File sampleFile() {
    runtime::flv::File file;
    file.hasAudio = file.hasVideo = true;
    Value meta = Value::array();
    meta.set(u"width"_s, 176);
    meta.set(u"height"_s, 144);
    const auto script = runtime::rtmp::writeData({u"onMetaData"_s, {meta}}, 0);
    file.tags.append({runtime::flv::ScriptData, 0, script.value().payload});
    for (int i = 0; i < 10; ++i) {
        file.tags.append({runtime::flv::Video, quint32(i * 66),
                          QByteArray(1, char(i == 0 ? 0x12 : 0x22)) + QByteArray(300 + i, 'v')});
        file.tags.append({runtime::flv::Audio, quint32(i * 66 + 20),
                          QByteArray(1, char(0x6a)) + QByteArray(64, char(i))});
    }
    return file;
}

TEST_F(RtmpClient, PlayingAServedFileDeliversStatusMetadataAndFramesInOrder) {
    server.streams().serveFile(u"host_video"_s, sampleFile());
    NetConnection connection;
    ConnectionWatch watch;
    connectToRoom(connection, watch);

    NetStream stream(&connection);
    StreamWatch seen;
    seen.watch(stream);
    stream.setBufferTime(0.3);
    stream.play(u"host_video"_s);
    ASSERT_TRUE(seen.waitForCode(status::kPlayStop));
    EXPECT_EQ(seen.codes, QStringList({status::kPlayReset, status::kPlayStart, status::kPlayStop}));
    ASSERT_EQ(seen.metaData.size(), 1);
    EXPECT_EQ(seen.metaData[0][u"width"_s].number(), 176);
    ASSERT_EQ(seen.frames.size(), 20);
    EXPECT_EQ(seen.order.value(0), u"meta"_s);
    const auto file = sampleFile();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(seen.frames[i].timestamp, file.tags[i + 1].timestamp) << i;
        EXPECT_EQ(seen.frames[i].payload, file.tags[i + 1].payload) << i;
    }
}

TEST_F(RtmpClient, PublishedFramesReachTheServerAndALiveViewer) {
    NetConnection publisher;
    ConnectionWatch publisherWatch;
    connectToRoom(publisher, publisherWatch);
    NetConnection viewer;
    ConnectionWatch viewerWatch;
    connectToRoom(viewer, viewerWatch);

    // The viewer waits for a stream nobody publishes yet.
    NetStream playing(&viewer);
    StreamWatch played;
    played.watch(playing);
    playing.play(u"cam_1"_s);
    ASSERT_TRUE(played.waitForCode(status::kPlayStart));

    ManualSource camera;
    ManualSource microphone;
    NetStream publishing(&publisher);
    StreamWatch published;
    published.watch(publishing);
    publishing.attachCamera(&camera, -1);
    publishing.attachAudio(&microphone);
    camera.push(MediaFrame::Kind::Video, 900, "\x12 too early"); // before the publish runs
    publishing.publish(u"cam_1"_s);
    ASSERT_TRUE(published.waitForCode(status::kPublishStart));
    ASSERT_TRUE(played.waitForCode(status::kPlayPublishNotify));

    camera.push(MediaFrame::Kind::Video, 1000, "\x12key");
    microphone.push(MediaFrame::Kind::Audio, 1010,
                    "\x6a"
                    "a1");
    camera.push(MediaFrame::Kind::Audio, 1015, "camera audio is not taken");
    camera.push(MediaFrame::Kind::Video, 1066, "\x22inter");
    ASSERT_TRUE(QTest::qWaitFor([&] { return played.frames.size() == 3; }, 5000));

    const QList<MediaFrame> expected{{MediaFrame::Kind::Video, 0, "\x12key"},
                                     {MediaFrame::Kind::Audio, 10,
                                      "\x6a"
                                      "a1"},
                                     {MediaFrame::Kind::Video, 66, "\x22inter"}};
    EXPECT_EQ(server.streams().received(u"cam_1"_s), expected);
    EXPECT_EQ(played.frames, expected);

    // A second publisher of the same name is turned away.
    NetStream second(&viewer);
    StreamWatch secondSeen;
    secondSeen.watch(second);
    second.publish(u"cam_1"_s);
    ASSERT_TRUE(secondSeen.waitForCode(status::kPublishBadName));

    // play(false) stops the viewer; closing the publisher ends the publish.
    playing.play(false);
    ASSERT_TRUE(played.waitForCode(status::kPlayStop));
    publishing.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.streams().isPublished(u"cam_1"_s); }, 5000));
    camera.push(MediaFrame::Kind::Video, 2000, "\x12late");
    ASSERT_TRUE(roundTrip(publisher)); // the frame would have reached the server before it
    EXPECT_EQ(server.streams().received(u"cam_1"_s).size(), 3);
    int mediaMessages = 0;
    for (const devservice::MediaSession* session : server.sessions())
        mediaMessages += session->mediaMessagesReceived();
    EXPECT_EQ(mediaMessages, 3); // the late frame never left the client
}

// A late viewer of a live stream: the codec set-up first, then the running picture group (every
// frame since the last key frame), so its picture starts at once; without a group, video starts
// at the next key frame. Frames are named by a label after their first two bytes: "vh"/"ah" the
// AVC/AAC set-up, "K" a key frame, "P" a picture that builds on others, "A" sound.
struct PictureGroupCase {
    const char* name;
    QStringList before;   // what the source sent before the viewer came
    QStringList after;    // what it sends once the viewer plays
    QStringList received; // what the viewer gets, in order
    bool startsAtPlay;    // the group started the viewer's video when it played
};

void PrintTo(const PictureGroupCase& c, std::ostream* os) {
    *os << c.name;
}

MediaFrame labelled(const QString& label) {
    const bool sound = label.startsWith(u'A') || label == u"ah"_s;
    const char* prefix = label.startsWith(u"vh"_s) ? "1700"
                         : label == u"ah"_s        ? "af00"
                         : label.startsWith(u'K')  ? "1701"
                         : label.startsWith(u'P')  ? "2701"
                                                   : "af01";
    return MediaFrame{sound ? MediaFrame::Kind::Audio : MediaFrame::Kind::Video, 0,
                      QByteArray::fromHex(prefix) + label.toLatin1()};
}

QStringList labelsOf(const QList<MediaFrame>& frames) {
    QStringList labels;
    for (const MediaFrame& frame : frames)
        labels << QString::fromLatin1(frame.payload.mid(2));
    return labels;
}

QStringList inters(int count) {
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << u"P%1"_s.arg(i);
    return labels;
}

class LatePictureGroup : public RtmpClient, public testing::WithParamInterface<PictureGroupCase> {};

TEST_P(LatePictureGroup, StartsTheViewersPicture) {
    const PictureGroupCase& c = GetParam();
    ManualSource source;
    server.streams().serveSource(u"live"_s, &source);
    QStringList started;
    QObject::connect(&server.streams(), &devservice::LiveStreams::viewerStarted, &server,
                     [&](const QString& name) { started << name; });
    quint32 time = 0;
    const auto send = [&](const QString& label) {
        const MediaFrame frame = labelled(label);
        source.push(frame.kind, time += 10, frame.payload);
    };
    for (const QString& label : c.before)
        send(label);

    NetConnection connection;
    ConnectionWatch watch;
    connectToRoom(connection, watch);
    NetStream stream(&connection);
    StreamWatch seen;
    seen.watch(stream);
    stream.play(u"live"_s);
    ASSERT_TRUE(seen.waitForCode(status::kPlayStart));
    ASSERT_TRUE(roundTrip(connection)); // what the play brought has arrived
    EXPECT_EQ(started, c.startsAtPlay ? QStringList{u"live"_s} : QStringList{});
    for (const QString& label : c.after)
        send(label);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.frames.size() >= c.received.size(); }, 5000))
        << labelsOf(seen.frames).join(u' ').toStdString();
    ASSERT_TRUE(roundTrip(connection));
    EXPECT_EQ(labelsOf(seen.frames), c.received);
    EXPECT_EQ(started, QStringList{u"live"_s}) << "the viewer's video started once";
    // Past the set-up, timestamps never go back.
    quint32 last = 0;
    for (const MediaFrame& frame : seen.frames) {
        if (frame.payload[1] == 0)
            continue;
        EXPECT_GE(frame.timestamp, last) << labelsOf({frame}).join(u' ').toStdString();
        last = frame.timestamp;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LatePictureGroup,
    testing::Values(
        PictureGroupCase{"joins within a group",
                         {u"vh"_s, u"ah"_s, u"K1"_s, u"P1"_s, u"A1"_s, u"K2"_s, u"P2"_s, u"A2"_s},
                         {u"P3"_s, u"K3"_s},
                         {u"vh"_s, u"ah"_s, u"K2"_s, u"P2"_s, u"A2"_s, u"P3"_s, u"K3"_s},
                         true},
        PictureGroupCase{"joins right after a key frame",
                         {u"vh"_s, u"K1"_s},
                         {u"P1"_s},
                         {u"vh"_s, u"K1"_s, u"P1"_s},
                         true},
        PictureGroupCase{"joins before any key frame",
                         {u"vh"_s, u"ah"_s, u"P0"_s, u"A0"_s},
                         {u"P1"_s, u"A1"_s, u"K1"_s, u"P2"_s},
                         {u"vh"_s, u"ah"_s, u"A1"_s, u"K1"_s, u"P2"_s},
                         false},
        PictureGroupCase{"the same set-up again keeps the group",
                         {u"vh"_s, u"K1"_s, u"P1"_s, u"vh"_s, u"P2"_s},
                         {u"P3"_s},
                         {u"vh"_s, u"K1"_s, u"P1"_s, u"P2"_s, u"P3"_s},
                         true},
        PictureGroupCase{"a new set-up drops the group",
                         {u"vh"_s, u"K1"_s, u"P1"_s, u"vh2"_s, u"P2"_s},
                         {u"P3"_s, u"K2"_s},
                         {u"vh2"_s, u"K2"_s},
                         false},
        PictureGroupCase{"a group past its bound is dropped",
                         QStringList{u"vh"_s, u"K1"_s} +
                             inters(devservice::LiveStreams::kMaxPictureGroupFrames),
                         {u"P"_s, u"K2"_s},
                         {u"vh"_s, u"K2"_s},
                         false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(uchar(ch)))
                ch = '_';
        return name;
    });

TEST_F(RtmpClient, AStreamWithoutALiveConnectionFails) {
    NetConnection idle;
    NetStream stream(&idle);
    StreamWatch seen;
    seen.watch(stream);
    stream.play(u"x"_s);
    ASSERT_TRUE(seen.waitForCode(status::kStreamFailed));
    stream.close();
    stream.play(u"x"_s); // a closed stream does nothing
    ASSERT_TRUE(settleEventLoop());
    EXPECT_EQ(seen.codes, QStringList{status::kStreamFailed});
}

} // namespace
