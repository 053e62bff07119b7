// The RTMP client against real peers: nginx with its RTMP module, on loopback with a
// configuration of ours, and ffmpeg/ffprobe. ffmpeg publishes a test pattern that our client
// plays; our client publishes FLV tags from a file ffmpeg made, and the test camera and
// microphone, and ffprobe reads the streams back. ffmpeg's own listening server plays a clip of
// the pattern to our client.
// Without the peers the suite skips, unless ZOVANTE_REQUIRE_PEERS is set (CI), where it fails.
#include "devservice/flv_file_source.h"
#include "runtime/media/camera.h"
#include "runtime/media/flv.h"
#include "runtime/media/microphone.h"
#include "runtime/net/net_status_codes.h"

#include "tests/support/media_peers.h"
#include "tests/support/qt_printers.h"
#include "tests/support/rtmp_watch.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::MediaFrame;
using runtime::NetConnection;
using runtime::NetStream;
using testing_support::ConnectionWatch;
using testing_support::StreamWatch;
namespace status = runtime::status;

namespace {

using testing_support::findTool;
using testing_support::kRtmpModule;

struct Peers {
    QString nginx = findTool(u"nginx"_s);
    QString ffmpeg = findTool(u"ffmpeg"_s);
    QString ffprobe = findTool(u"ffprobe"_s);

    QString missing() const {
        QStringList absent;
        if (nginx.isEmpty())
            absent << u"nginx"_s;
        if (!QFileInfo::exists(kRtmpModule))
            absent << u"the nginx RTMP module ("_s + kRtmpModule + u')';
        if (ffmpeg.isEmpty())
            absent << u"ffmpeg"_s;
        if (ffprobe.isEmpty())
            absent << u"ffprobe"_s;
        return absent.join(u", "_s);
    }
};

class RtmpInterop : public testing::Test {
protected:
    void SetUp() override {
        const QString missing = peers.missing();
        if (!missing.isEmpty()) {
            if (qEnvironmentVariableIsSet("ZOVANTE_REQUIRE_PEERS"))
                FAIL() << "missing RTMP peers: " << missing.toStdString();
            GTEST_SKIP() << "RTMP interoperability needs " << missing.toStdString()
                         << " (scripts/install-deps installs them)";
        }
        ASSERT_TRUE(nginx.start(peers.nginx)) << nginx.log().toStdString();
    }

    // ffprobe reads the named stream back from nginx; `streams` holds its video and audio
    // entries by codec type, `out` its whole answer for messages.
    void probeStreams(const QString& name, const QString& entries, QByteArray& out,
                      QMap<QString, QJsonObject>& streams) {
        QProcess probe;
        probe.start(peers.ffprobe, {u"-v"_s, u"error"_s, u"-rw_timeout"_s, u"10000000"_s,
                                    u"-show_entries"_s, u"stream="_s + entries, u"-of"_s, u"json"_s,
                                    nginx.application() + u'/' + name});
        ASSERT_TRUE(probe.waitForStarted(5000));
        const bool finished =
            QTest::qWaitFor([&] { return probe.state() == QProcess::NotRunning; }, 30000);
        if (!finished)
            probe.kill();
        ASSERT_TRUE(finished) << "ffprobe did not finish\n" << nginx.log().toStdString();
        out = probe.readAllStandardOutput();
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        for (const QJsonValue& entry : QJsonDocument::fromJson(out)[u"streams"_s].toArray())
            streams.insert(entry[u"codec_type"_s].toString(), entry.toObject());
        ASSERT_TRUE(streams.contains(u"video"_s)) << out.toStdString();
        ASSERT_TRUE(streams.contains(u"audio"_s)) << out.toStdString();
    }

    void connect(NetConnection& connection, ConnectionWatch& watch) {
        watch.watch(connection);
        connection.setObjectEncoding(0);
        connection.connect(nginx.application(), {});
        ASSERT_TRUE(watch.waitFor(status::kConnectSuccess))
            << watch.log.join(u", "_s).toStdString() << "\n"
            << nginx.log().toStdString();
    }

    Peers peers;
    testing_support::NginxRtmp nginx;
};

bool isSequenceHeader(const MediaFrame& frame) {
    return frame.payload.size() >= 2 && frame.payload[1] == 0;
}

qsizetype countOf(const StreamWatch& seen, MediaFrame::Kind kind) {
    return std::count_if(seen.frames.cbegin(), seen.frames.cend(),
                         [kind](const MediaFrame& f) { return f.kind == kind; });
}

// Whether the stream has brought its metadata and enough pictures and sound to judge it.
bool playedEnough(const StreamWatch& seen) {
    return !seen.metaData.isEmpty() && countOf(seen, MediaFrame::Kind::Video) >= 30 &&
           countOf(seen, MediaFrame::Kind::Audio) >= 30;
}

// What a play of ffmpeg's 320 × 240 test pattern at 25 pictures a second (H.264) with its tone
// (AAC) must bring: the play started, metadata first, each codec from its sequence header, a key
// frame first, timestamps that never go back and move 40 ms a picture.
void expectThePatternPlayed(const StreamWatch& seen) {
    EXPECT_TRUE(seen.codes.contains(status::kPlayStart));
    // Metadata comes before any frame, and describes the pattern.
    EXPECT_EQ(seen.order.value(0), u"meta"_s);
    EXPECT_EQ(seen.metaData[0][u"width"_s].number(), 320);
    EXPECT_EQ(seen.metaData[0][u"height"_s].number(), 240);

    // H.264 and AAC, each starting with its sequence header; timestamps never go back.
    QList<MediaFrame> video;
    QList<MediaFrame> audio;
    for (const MediaFrame& frame : seen.frames)
        (frame.kind == MediaFrame::Kind::Video ? video : audio).append(frame);
    EXPECT_EQ(quint8(video[0].payload[0]) & 0x0F, 7);
    EXPECT_TRUE(isSequenceHeader(video[0]));
    EXPECT_EQ(quint8(video[1].payload[0]) >> 4, 1) << "the first picture is a key frame";
    EXPECT_EQ(quint8(audio[0].payload[0]) >> 4, 10);
    EXPECT_TRUE(isSequenceHeader(audio[0]));
    for (const QList<MediaFrame>* frames : {&video, &audio})
        for (qsizetype i = 1; i < frames->size(); ++i)
            EXPECT_GE((*frames)[i].timestamp, (*frames)[i - 1].timestamp) << i;
    // 25 pictures a second: the video clock moves by about 40 ms a picture.
    const double span = video.last().timestamp - video[1].timestamp;
    EXPECT_NEAR(span / double(video.size() - 2), 40.0, 8.0);
}

TEST_F(RtmpInterop, PlaysWhatFfmpegPublishes) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(peers.ffmpeg, {u"-hide_banner"_s,
                                u"-loglevel"_s,
                                u"error"_s,
                                u"-re"_s,
                                u"-f"_s,
                                u"lavfi"_s,
                                u"-i"_s,
                                u"testsrc=size=320x240:rate=25"_s,
                                u"-f"_s,
                                u"lavfi"_s,
                                u"-i"_s,
                                u"sine=frequency=440:sample_rate=44100"_s,
                                u"-t"_s,
                                u"20"_s,
                                u"-c:v"_s,
                                u"libx264"_s,
                                u"-preset"_s,
                                u"ultrafast"_s,
                                u"-tune"_s,
                                u"zerolatency"_s,
                                u"-g"_s,
                                u"25"_s,
                                u"-c:a"_s,
                                u"aac"_s,
                                u"-f"_s,
                                u"flv"_s,
                                nginx.application() + u"/pattern"_s});
    ASSERT_TRUE(ffmpeg.waitForStarted(5000));

    NetConnection connection;
    ConnectionWatch watch;
    connect(connection, watch);
    NetStream stream(&connection);
    StreamWatch seen;
    seen.watch(stream);
    stream.play(u"pattern"_s);

    const bool enough = QTest::qWaitFor([&] { return playedEnough(seen); }, 15000);
    ffmpeg.kill();
    ffmpeg.waitForFinished(3000);
    ASSERT_TRUE(enough) << "codes " << seen.codes.join(u", "_s).toStdString() << "; "
                        << seen.frames.size()
                        << " frames; ffmpeg: " << ffmpeg.readAll().toStdString() << "\n"
                        << nginx.log().toStdString();
    expectThePatternPlayed(seen);
}

TEST_F(RtmpInterop, PublishesAFileThatFfprobeReadsBack) {
    const QString file = nginx.dir().filePath(u"pattern.flv"_s);
    QProcess make;
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(peers.ffmpeg, {u"-hide_banner"_s,
                              u"-loglevel"_s,
                              u"error"_s,
                              u"-f"_s,
                              u"lavfi"_s,
                              u"-i"_s,
                              u"testsrc=size=176x144:rate=15"_s,
                              u"-f"_s,
                              u"lavfi"_s,
                              u"-i"_s,
                              u"sine=frequency=440:sample_rate=22050"_s,
                              u"-t"_s,
                              u"2"_s,
                              u"-c:v"_s,
                              u"flv"_s,
                              u"-g"_s,
                              u"15"_s,
                              u"-c:a"_s,
                              u"nellymoser"_s,
                              u"-ar"_s,
                              u"22050"_s,
                              u"-ac"_s,
                              u"1"_s,
                              file});
    ASSERT_TRUE(make.waitForFinished(30000) && make.exitCode() == 0)
        << make.readAll().toStdString();
    QFile input(file);
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    const auto read = runtime::flv::read(input.readAll());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    devservice::FlvFileSource source(read.value());
    ASSERT_FALSE(source.isEmpty());
    source.setLoop(true);

    NetConnection connection;
    ConnectionWatch watch;
    connect(connection, watch);
    NetStream stream(&connection);
    StreamWatch seen;
    seen.watch(stream);
    stream.attachCamera(&source, -1);
    stream.attachAudio(&source);
    stream.publish(u"probe"_s);
    ASSERT_TRUE(seen.waitForCode(status::kPublishStart)) << seen.codes.join(u", "_s).toStdString();
    source.start();

    QByteArray out;
    QMap<QString, QJsonObject> streams;
    ASSERT_NO_FATAL_FAILURE(
        probeStreams(u"probe"_s, u"codec_type,codec_name,width,height"_s, out, streams));
    source.stop();
    EXPECT_EQ(streams[u"video"_s][u"codec_name"_s].toString(), u"flv1"_s);
    EXPECT_EQ(streams[u"video"_s][u"width"_s].toInt(), 176);
    EXPECT_EQ(streams[u"video"_s][u"height"_s].toInt(), 144);
    EXPECT_EQ(streams[u"audio"_s][u"codec_name"_s].toString(), u"nellymoser"_s);
}

TEST_F(RtmpInterop, PublishesTheTestDevicesThatFfprobeReadsBack) {
    const auto camera = runtime::Camera::getCamera(u"0"_s);
    const auto microphone = runtime::Microphone::getMicrophone(0);
    ASSERT_TRUE(camera && microphone) << "the suite runs with test devices";
    camera->setMode(320, 240, 10);
    camera->setQuality(327680, 90);

    NetConnection connection;
    ConnectionWatch watch;
    connect(connection, watch);
    NetStream stream(&connection);
    StreamWatch seen;
    seen.watch(stream);
    stream.attachCamera(camera.get(), -1);
    stream.attachAudio(microphone.get());
    stream.publish(u"devices"_s);
    ASSERT_TRUE(seen.waitForCode(status::kPublishStart)) << seen.codes.join(u", "_s).toStdString();
    EXPECT_TRUE(camera->capturing() && microphone->capturing());

    QByteArray out;
    QMap<QString, QJsonObject> streams;
    ASSERT_NO_FATAL_FAILURE(probeStreams(
        u"devices"_s,
        u"codec_type,codec_name,width,height,sample_rate,r_frame_rate,avg_frame_rate"_s, out,
        streams));
    const QJsonObject video = streams[u"video"_s];
    EXPECT_EQ(video[u"codec_name"_s].toString(), u"flv1"_s);
    EXPECT_EQ(video[u"width"_s].toInt(), 320);
    EXPECT_EQ(video[u"height"_s].toInt(), 240);
    const QStringList rate = video[u"r_frame_rate"_s].toString().split(u'/');
    ASSERT_EQ(rate.size(), 2) << out.toStdString();
    const double fps = rate[0].toDouble() / std::max(1.0, rate[1].toDouble());
    EXPECT_GE(fps, 5) << out.toStdString();
    EXPECT_LE(fps, 15) << out.toStdString();
    EXPECT_EQ(streams[u"audio"_s][u"codec_name"_s].toString(), u"nellymoser"_s);
    EXPECT_EQ(streams[u"audio"_s][u"sample_rate"_s].toString(), u"8000"_s);

    stream.close();
    EXPECT_FALSE(camera->capturing() || microphone->capturing()) << "nothing holds them now";
}

// ffmpeg's listening server sends the stream's media and metadata on message stream 0, not on
// the stream its createStream answer named; the client plays them all the same.
TEST(RtmpInteropFfmpegServer, PlaysWhatFfmpegsListeningServerSends) {
    const QString ffmpeg = findTool(u"ffmpeg"_s);
    if (ffmpeg.isEmpty()) {
        if (testing_support::peersRequired())
            FAIL() << "missing RTMP peer: ffmpeg";
        GTEST_SKIP() << "RTMP interoperability needs ffmpeg (scripts/install-deps installs it)";
    }
    QString error;
    const QByteArray clip = testing_support::makeFlv(
        ffmpeg, {u"testsrc=size=320x240:rate=25"_s, u"sine=frequency=440:sample_rate=44100"_s},
        {u"-t"_s, u"20"_s, u"-c:v"_s, u"libx264"_s, u"-preset"_s, u"ultrafast"_s, u"-tune"_s,
         u"zerolatency"_s, u"-g"_s, u"25"_s, u"-c:a"_s, u"aac"_s},
        &error);
    ASSERT_FALSE(clip.isEmpty()) << error.toStdString();
    QTemporaryDir dir;
    QFile file(dir.filePath(u"pattern.flv"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(clip) == clip.size());
    file.close();
    testing_support::FfmpegRtmpServer server;
    ASSERT_TRUE(server.start(ffmpeg, file.fileName(), u"pattern"_s)) << server.log().toStdString();

    NetConnection connection;
    ConnectionWatch watch;
    watch.watch(connection);
    connection.setObjectEncoding(0);
    connection.connect(server.application(), {});
    ASSERT_TRUE(watch.waitFor(status::kConnectSuccess))
        << watch.log.join(u", "_s).toStdString() << "\n"
        << server.log().toStdString();
    NetStream stream(&connection);
    StreamWatch seen;
    seen.watch(stream);
    stream.play(u"pattern"_s);

    const bool enough = QTest::qWaitFor(
        [&] { return playedEnough(seen) || watch.log.contains(status::kConnectClosed); }, 15000);
    ASSERT_TRUE(enough && playedEnough(seen))
        << "connection " << watch.log.join(u", "_s).toStdString() << "; stream "
        << seen.codes.join(u", "_s).toStdString() << "; " << seen.frames.size()
        << " frames; ffmpeg: " << server.log().toStdString();
    expectThePatternPlayed(seen);
    EXPECT_EQ(watch.log, QStringList{status::kConnectSuccess}) << "nothing failed or closed";
}

} // namespace
