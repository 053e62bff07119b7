// The demo's room media server as the client's media connection meets it: the door, the room's
// calls into the client, member sign-in, chat lines, the paid minutes of a show and the live
// test pattern.
#include "runtime/net/net_client.h"
#include "runtime/net/net_status_codes.h"

#include "tests/devservice/demo_fixture.h"
#include "tests/support/rtmp_watch.h"

#include <QProcess>
#include <QStandardPaths>

namespace demo_test {
namespace {

using runtime::MediaFrame;
using runtime::NetConnection;
using runtime::NetStream;
using testing_support::ConnectionWatch;
using testing_support::StreamWatch;
namespace status = runtime::status;

// The server's calls on the client object, as "NAME arg0 arg1 ..." with the arguments as text.
struct RoomClient {
    std::shared_ptr<runtime::NetClient> client = std::make_shared<runtime::NetClient>();
    QStringList calls;
    QList<QList<Value>> arguments;

    RoomClient() {
        for (const QString& name : {u"FCS_STAT"_s, u"CHAT_STAT"_s, u"FCS_STAT_AV_SHOW"_s,
                                    u"AV_SHOW"_s, u"AV_PUBLISH"_s, u"r1"_s})
            client->addMethod(name, 0, -1, [this, name](const QList<Value>& args) {
                QStringList line{name};
                for (const Value& v : args)
                    line << (v.isArray() ? u"[...]"_s : v.asText());
                calls << line.join(u' ');
                arguments << args;
                return Value(1);
            });
    }
    qsizetype find(const QString& prefix) const {
        for (qsizetype i = 0; i < calls.size(); ++i)
            if (calls[i].startsWith(prefix))
                return i;
        return -1;
    }
    bool waitFor(const QString& prefix, int timeoutMs = 10000) const {
        return QTest::qWaitFor([&] { return find(prefix) >= 0; }, timeoutMs);
    }
};

class DemoRoomTest : public DemoTest {
protected:
    QString connectionId(const QString& host) {
        const auto answer = call(u"fcs.FCS_REMOTING"_s, {u""_s, u""_s, u""_s, u"FMS_LIST"_s, u""_s,
                                                         u""_s, u"5208396"_s, host});
        return answer ? (*answer)[u"CONNECT_ID"_s].asText() : QString();
    }
    // Connects as the client does: AMF0, the room's address, eight texts.
    void enter(NetConnection& connection, RoomClient& room, ConnectionWatch& watch,
               const QString& host, const QString& userId, const QString& id,
               const QString& name = u"訪客4321"_s) {
        connection.setObjectEncoding(0);
        connection.setClient(room.client);
        watch.watch(connection);
        connection.connect(demo->media().address(0) + u"/FCS_CHAT3/"_s + host,
                           {name, u"UU_APP"_s, host, userId, id, u"0"_s, u""_s, u""_s});
    }
};

bool peersRequired() {
    return !qEnvironmentVariableIsEmpty("ZOVANTE_REQUIRE_PEERS");
}

TEST_F(DemoRoomTest, AGuestEntersAnOnlineRoomAndPlaysTheHostsTestPattern) {
    if (QStandardPaths::findExecutable(u"ffmpeg"_s).isEmpty()) {
        if (peersRequired())
            FAIL() << "ffmpeg is missing";
        GTEST_SKIP() << "ffmpeg is missing";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return demo->streamsReady(); }, 60000));
    ASSERT_TRUE(demo->streamFailures().isEmpty())
        << demo->streamFailures().join(u"; "_s).toStdString();

    NetConnection connection;
    RoomClient room;
    ConnectionWatch watch;
    enter(connection, room, watch, u"10001"_s, u""_s, connectionId(u"10001"_s));
    ASSERT_TRUE(watch.waitFor(status::kConnectSuccess)) << watch.log.join(u", "_s).toStdString();
    ASSERT_TRUE(room.waitFor(u"FCS_STAT_AV_SHOW"_s)) << room.calls.join(u"\n"_s).toStdString();

    // The room reports itself with the prices and the host's name, then the chat is ready, the
    // host greets and the free video starts under the host's stream name.
    const qsizetype first = room.find(u"FCS_STAT 0"_s);
    ASSERT_EQ(first, 0) << room.calls.join(u"\n"_s).toStdString();
    const Value data = room.arguments[first].value(2);
    EXPECT_EQ(data.at(8).asText(), u"30"_s);
    EXPECT_EQ(Value::unescape(data.at(10).asText()), u"小雪"_s);
    EXPECT_LT(room.find(u"CHAT_STAT 111"_s), room.find(u"FCS_STAT_AV_SHOW"_s));
    EXPECT_GE(room.find(u"r1 "_s), 0);
    const QList<Value> show = room.arguments[room.find(u"FCS_STAT_AV_SHOW"_s)];
    EXPECT_EQ(show.value(0).asText(), u"205"_s);
    EXPECT_EQ(show.value(3).asNumber(), 5);
    const QString stream = show.value(5).asText();
    EXPECT_EQ(stream, u"LIVE_10001"_s);

    // Picture and sound come as two streams, as the client plays them.
    NetStream video(&connection);
    NetStream sound(&connection);
    StreamWatch seenVideo;
    StreamWatch seenSound;
    seenVideo.watch(video);
    seenSound.watch(sound);
    video.play(stream);
    sound.play(stream + u"_MIC"_s);
    const bool enough = QTest::qWaitFor(
        [&] { return seenVideo.frames.size() >= 20 && seenSound.frames.size() >= 10; }, 15000);
    ASSERT_TRUE(enough) << seenVideo.frames.size() << " pictures, " << seenSound.frames.size()
                        << " sound frames; " << seenVideo.codes.join(u", "_s).toStdString();
    for (const MediaFrame& f : seenVideo.frames)
        ASSERT_EQ(f.kind, MediaFrame::Kind::Video);
    for (const MediaFrame& f : seenSound.frames)
        ASSERT_EQ(f.kind, MediaFrame::Kind::Audio);
    // H.264: its decoder set-up first, then a key frame; AAC sound.
    EXPECT_EQ(quint8(seenVideo.frames[0].payload[0]) & 0x0F, 7);
    EXPECT_EQ(seenVideo.frames[0].payload[1], 0);
    EXPECT_EQ(quint8(seenVideo.frames[1].payload[0]) >> 4, 1);
    EXPECT_EQ(quint8(seenSound.frames[0].payload[0]) >> 4, 10);
    EXPECT_EQ(seenVideo.metaData.value(0)[u"width"_s].asNumber(), 320);
    EXPECT_EQ(demo->media().sessions().size(), 1);
}

TEST_F(DemoRoomTest, AMemberSignsInToTheRoomAndChatLinesReachEveryoneInIt) {
    NetConnection member;
    RoomClient memberRoom;
    ConnectionWatch memberWatch;
    enter(member, memberRoom, memberWatch, u"10002"_s, u"70100"_s, connectionId(u"10002"_s),
          u"示範會員"_s);
    ASSERT_TRUE(memberRoom.waitFor(u"FCS_STAT 0"_s));
    EXPECT_EQ(memberRoom.find(u"CHAT_STAT"_s), -1) << "a member is ready once signed in";
    member.call(u"UID_LOGON"_s, nullptr,
                {u"demo1234"_s, u"示範會員"_s, u"demo1234"_s, u"1"_s, u""_s, u""_s, u"10002"_s,
                 u"10002"_s});
    ASSERT_TRUE(memberRoom.waitFor(u"CHAT_STAT 111"_s))
        << memberRoom.calls.join(u"\n"_s).toStdString();
    const qsizetype signedIn = memberRoom.find(u"FCS_STAT 1"_s);
    ASSERT_GE(signedIn, 0);
    const Value standing = memberRoom.arguments[signedIn].value(2);
    EXPECT_EQ(standing.at(3).asText(), u"70100"_s);
    EXPECT_EQ(standing.at(4).asText(), u"500"_s);

    NetConnection guest;
    RoomClient guestRoom;
    ConnectionWatch guestWatch;
    enter(guest, guestRoom, guestWatch, u"10002"_s, u""_s, connectionId(u"10002"_s));
    ASSERT_TRUE(guestRoom.waitFor(u"CHAT_STAT 111"_s));

    member.call(u"SENT"_s, nullptr,
                {u"000000"_s, u"大家好"_s, u"美美"_s, u"1"_s, u""_s, u""_s, u""_s, u""_s});
    for (RoomClient* room : {&memberRoom, &guestRoom}) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::any_of(room->calls.cbegin(), room->calls.cend(),
                                   [](const QString& c) { return c.contains(u"大家好"_s); });
            },
            10000));
    }
    const auto line = std::find_if(
        guestRoom.arguments.cbegin(), guestRoom.arguments.cend(),
        [](const QList<Value>& a) { return a.size() == 15 && a[4].asText() == u"大家好"_s; });
    ASSERT_NE(line, guestRoom.arguments.cend());
    EXPECT_EQ((*line)[2].asText(), u"示範會員"_s);
    EXPECT_EQ((*line)[5].asText(), u"美美"_s);
    EXPECT_EQ((*line)[13].asText(), u"10002"_s);

    // A one-to-many show starts at once for the price of a minute, and ends on request.
    member.call(u"PAY_ACTION"_s, nullptr, {u"10002"_s, 2, 2, u"123456"_s, u""_s, u"5208396"_s});
    ASSERT_TRUE(memberRoom.waitFor(u"AV_SHOW 2"_s)) << memberRoom.calls.join(u"\n"_s).toStdString();
    // The request ("2020") comes first, then the host's acceptance ("2000"), which ends the
    // viewer's wait, then the start with the member's standing.
    const qsizetype requested = memberRoom.find(u"FCS_STAT 2020 "_s);
    const qsizetype accepted = memberRoom.find(u"FCS_STAT 2000 "_s);
    const qsizetype started = memberRoom.find(u"FCS_STAT 202 "_s);
    ASSERT_GE(requested, 0);
    ASSERT_GT(accepted, requested);
    ASSERT_GT(started, accepted);
    EXPECT_EQ(memberRoom.arguments[started].value(2).at(4).asText(), u"480"_s);
    member.call(u"PAY_ACTION"_s, nullptr, {u"10002"_s, -2, -2, u"123456"_s, u""_s, u"5208396"_s});
    EXPECT_TRUE(memberRoom.waitFor(u"FCS_STAT 201"_s));
    EXPECT_EQ(demo->data().memberById(u"70100"_s)->points, 480);
    // A guest has no points to pay with.
    guest.call(u"PAY_ACTION"_s, nullptr, {u"10002"_s, 2, 2, u"123456"_s, u""_s, u"5208396"_s});
    EXPECT_TRUE(guestRoom.waitFor(u"FCS_STAT -2000"_s));
}

// On a short demo minute: every paid minute of a show is reported with the running show's code
// and the standing, the points left and the points spent in this visit (0 at the door of each
// visit), while the member's total paid keeps every visit's minutes.
TEST_F(DemoRoomTest, EveryPaidMinuteIsReportedWithThePointsSpentInThisVisit) {
    devservice::demo::DemoSettings settings;
    settings.showMinuteMs = 50;
    startDemo(settings);
    devservice::demo::DemoMember* account = demo->data().memberById(u"70100"_s);
    account->points = 5000; // more than the minutes that run before the stop arrives
    const double paidBefore = account->totalPay;
    double spentInVisits = 0;
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        NetConnection member;
        RoomClient room;
        ConnectionWatch watch;
        enter(member, room, watch, u"10001"_s, u"70100"_s, connectionId(u"10001"_s), u"示範會員"_s);
        ASSERT_TRUE(room.waitFor(u"FCS_STAT 0"_s));
        member.call(u"UID_LOGON"_s, nullptr,
                    {u"demo1234"_s, u"示範會員"_s, u"demo1234"_s, u"1"_s, u""_s, u""_s, u"10001"_s,
                     u"10001"_s});
        ASSERT_TRUE(room.waitFor(u"CHAT_STAT 111"_s)) << room.calls.join(u"\n"_s).toStdString();
        const Value atTheDoor = room.arguments[room.find(u"FCS_STAT 1 "_s)].value(2);
        EXPECT_EQ(atTheDoor.at(10).asText(), u"0"_s);
        const double pointsAtTheDoor = atTheDoor.at(4).asNumber();
        EXPECT_EQ(pointsAtTheDoor, account->points);

        // One-to-many at 30 points a minute: the start and three more minutes.
        const auto reports = [&] {
            QList<Value> standings;
            for (qsizetype i = 0; i < room.calls.size(); ++i)
                if (room.calls[i].startsWith(u"FCS_STAT 202 "_s))
                    standings << room.arguments[i].value(2);
            return standings;
        };
        member.call(u"PAY_ACTION"_s, nullptr, {u"10001"_s, 2, 2, u"123456"_s, u""_s, u"5208396"_s});
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports().size() >= 4; }, 10000))
            << room.calls.join(u"\n"_s).toStdString();
        member.call(u"PAY_ACTION"_s, nullptr,
                    {u"10001"_s, -2, -2, u"123456"_s, u""_s, u"5208396"_s});
        ASSERT_TRUE(room.waitFor(u"FCS_STAT 201 "_s));
        const QList<Value> minutes = reports();
        for (qsizetype m = 0; m < minutes.size(); ++m) {
            EXPECT_EQ(minutes[m].at(4).asNumber(), pointsAtTheDoor - 30 * (m + 1)) << m;
            EXPECT_EQ(minutes[m].at(10).asNumber(), 30 * (m + 1)) << m;
        }
        const Value ended = room.arguments[room.find(u"FCS_STAT 201 "_s)].value(2);
        EXPECT_EQ(ended.at(10).asNumber(), 30 * minutes.size());
        EXPECT_EQ(ended.at(4).asNumber(), account->points);
        spentInVisits += 30 * minutes.size();

        member.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return demo->media().sessions().isEmpty(); }, 10000));
    }
    EXPECT_EQ(account->totalPay, paidBefore + spentInVisits);
}

// Every live host's test pattern moves: its picture a second in differs from its first, so no
// room shows a picture that looks frozen.
TEST(DemoStreams, EveryLiveHostsPatternMoves) {
    const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    if (ffmpeg.isEmpty()) {
        if (peersRequired())
            FAIL() << "ffmpeg is missing";
        GTEST_SKIP() << "ffmpeg is missing";
    }
    const devservice::demo::DemoData data =
        devservice::demo::DemoData::standard(devservice::demo::DemoSettings());
    int live = 0;
    for (const devservice::demo::DemoHost& host : data.hosts) {
        if (!host.isLive())
            continue;
        SCOPED_TRACE(host.name.toStdString());
        ++live;
        // The first 16 pictures in grey, one byte a pixel: the first and the one a second later.
        QProcess process;
        process.start(ffmpeg, {u"-hide_banner"_s, u"-loglevel"_s, u"error"_s, u"-f"_s, u"lavfi"_s,
                               u"-i"_s, host.pattern, u"-frames:v"_s, u"16"_s, u"-f"_s,
                               u"rawvideo"_s, u"-pix_fmt"_s, u"gray"_s, u"pipe:1"_s});
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QByteArray pictures = process.readAllStandardOutput();
        ASSERT_EQ(pictures.size() % 16, 0);
        const qsizetype size = pictures.size() / 16;
        ASSERT_GT(size, 0);
        EXPECT_NE(pictures.first(size), pictures.sliced(15 * size, size));
    }
    EXPECT_GE(live, 3);
}

TEST_F(DemoRoomTest, TheDoorOpensOnlyToOpenRoomsWithAnIssuedConnectionId) {
    const QString issued = connectionId(u"10001"_s);
    const struct {
        const char* name;
        QString host;
        QString id;
        QString stat; // the rejection's reason code
    } cases[] = {{"an id issued for another room", u"10002"_s, issued, u"7"_s},
                 {"a made-up id", u"10001"_s, u"123456"_s, u"7"_s},
                 {"an offline host", u"10006"_s, issued, u"-200"_s},
                 {"a host in a one-to-one show", u"10005"_s, issued, u"-200"_s}};
    for (const auto& c : cases) {
        NetConnection connection;
        RoomClient room;
        ConnectionWatch watch;
        enter(connection, room, watch, c.host, u""_s, c.id);
        ASSERT_TRUE(watch.waitFor(status::kConnectRejected)) << c.name;
        EXPECT_EQ(watch.infos.value(0)[u"application"_s][u"STAT"_s].asText(), c.stat) << c.name;
        EXPECT_TRUE(room.calls.isEmpty()) << c.name;
    }
}

} // namespace
} // namespace demo_test
