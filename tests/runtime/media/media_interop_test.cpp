// Playing what ffmpeg publishes through nginx's RTMP module, in each codec pair ffmpeg can
// encode: the video display shows the colour bars and the tone comes out as samples.
#include "runtime/net/net_connection.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"
#include "ui/media/video_stream_player.h"

#include "tests/runtime/media/media_clips.h"
#include "tests/support/collecting_sink.h"
#include "tests/support/rtmp_watch.h"

#include <QDir>

namespace media_test {
namespace {

using testing_support::ConnectionWatch;

class MediaInterop : public testing::TestWithParam<CodecPair> {
protected:
    void SetUp() override {
        QStringList missing;
        if (nginx.isEmpty())
            missing << "nginx";
        if (!QFileInfo::exists(testing_support::kRtmpModule))
            missing << "the nginx RTMP module";
        if (ffmpeg.isEmpty())
            missing << "ffmpeg";
        if (!missing.isEmpty()) {
            if (testing_support::peersRequired())
                FAIL() << "missing peers: " << missing.join(", ").toStdString();
            GTEST_SKIP() << "needs " << missing.join(", ").toStdString();
        }
        ASSERT_TRUE(server.start(nginx)) << server.log().toStdString();
    }
    void TearDown() override {
        if (publisher.state() != QProcess::NotRunning) {
            publisher.kill();
            publisher.waitForFinished(3000);
        }
    }

    QString nginx = testing_support::findTool("nginx");
    QString ffmpeg = testing_support::findTool("ffmpeg");
    testing_support::NginxRtmp server;
    QProcess publisher;
};

TEST_P(MediaInterop, ShowsTheBarsAndPlaysTheTone) {
    const CodecPair& pair = GetParam();
    QStringList arguments{"-hide_banner", "-loglevel", "error", "-re",
                          "-f",           "lavfi",     "-i",    barsInput("320x240", 15),
                          "-f",           "lavfi",     "-i",    toneInput(),
                          "-t",           "30",        "-g",    "15"};
    arguments << pair.options << "-f"
              << "flv" << server.application() + "/bars";
    publisher.setProcessChannelMode(QProcess::MergedChannels);
    publisher.start(ffmpeg, arguments);
    ASSERT_TRUE(publisher.waitForStarted(5000));

    testing_support::CollectingSinks sinks;
    runtime::NetConnection connection;
    ConnectionWatch watch;
    watch.watch(connection);
    connection.setObjectEncoding(0);
    connection.connect(server.application(), {});
    ASSERT_TRUE(watch.waitFor(runtime::status::kConnectSuccess)) << server.log().toStdString();
    runtime::NetStream stream(&connection);
    ui::VideoDisplay display;
    display.resize(320, 400);
    ui::VideoStreamPlayer player(&display);
    player.attach(&stream);
    stream.play(QStringLiteral("bars"));

    const bool shown = QTest::qWaitFor(
        [&] { return !display.frame().isNull() && sinks.sound->milliseconds() >= 500; }, 20000);
    ASSERT_TRUE(shown) << "picture " << !display.frame().isNull() << ", "
                       << sinks.sound->milliseconds()
                       << " ms of sound; ffmpeg: " << publisher.readAll().toStdString() << "\n"
                       << server.log().toStdString();
    const QImage grab = display.grab().toImage();
    grab.save(QDir::temp().filePath(QStringLiteral("zovante-interop-%1.png").arg(pair.name)));
    EXPECT_EQ(display.frame().size(), QSize(320, 240));
    EXPECT_EQ(testing_support::smpteBarsMismatch(grab, display.frameRect()), QString());
    EXPECT_GT(sinks.sound->peak(), 1500);
    EXPECT_EQ(player.player().statistics().skippedTags, 0);
}

// ffmpeg encodes no VP6 and neither PCM nor ADPCM travel through its RTMP output usefully, so
// the pairs here are the four a live publisher sends.
INSTANTIATE_TEST_SUITE_P(Pairs, MediaInterop, testing::ValuesIn(codecPairs().mid(0, 4)),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace media_test
