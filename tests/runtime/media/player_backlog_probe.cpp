// Measures what a decoder's backlog costs when its stream is left: a player that has been handed
// a 720p H.264 show's tags faster than it decodes them is destroyed (the room is left), or the
// server stops the play and the show starts again (the time to its first picture). Built beside
// the suites, not run by CTest; prints each round and the median, e.g.
//   player_backlog_probe 15
#include "runtime/media/media_player.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"

#include "tests/runtime/media/media_clips.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using runtime::MediaFrame;
using runtime::MediaPlayer;
using runtime::NetStream;

namespace {

constexpr int kBacklogTags = 235;

bool runUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double milliseconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// A player of a new stream that has been handed every tag of `show` and has begun to decode
// them: most still wait for the decoder.
struct Behind {
    NetStream stream{nullptr};
    std::unique_ptr<MediaPlayer> player = std::make_unique<MediaPlayer>();
    int received = 0;

    explicit Behind(const QList<MediaFrame>& show) {
        stream.setBufferTime(0);
        player->attach(&stream);
        QObject::connect(&stream, &NetStream::frameReceived, player.get(), [this] { ++received; });
        for (const MediaFrame& frame : show)
            stream.postFrame(frame);
        runUntil([&] {
            return received == int(show.size()) && player->statistics().decodedPictures >= 2;
        });
    }
};

double destroyTime(const QList<MediaFrame>& show) {
    Behind behind(show);
    QElapsedTimer timer;
    timer.start();
    behind.player.reset();
    return milliseconds(timer);
}

double firstPictureAfterARestart(const QList<MediaFrame>& show) {
    Behind behind(show);
    bool stopped = false;
    behind.stream.addEventListener(runtime::NetStatusEvent::NET_STATUS, behind.player.get(),
                                   [&](runtime::Event&) { stopped = true; });
    behind.stream.postStatus(runtime::status::kPlayStop);
    runUntil([&] { return stopped; });
    bool shown = false;
    QObject::connect(behind.player.get(), &MediaPlayer::pictureReady, behind.player.get(),
                     [&] { shown = true; });
    QElapsedTimer timer;
    timer.start();
    // The show starts again: its header and first second.
    for (const MediaFrame& frame : show.mid(0, 26))
        behind.stream.postFrame(frame);
    if (!runUntil([&] { return shown; }))
        return -1;
    return milliseconds(timer);
}

void report(const char* what, QList<double> times) {
    std::printf("%s:", what);
    for (double t : times)
        std::printf(" %.1f", t);
    std::sort(times.begin(), times.end());
    std::printf("\n  median %.1f ms, min %.1f, max %.1f\n", times[times.size() / 2], times.first(),
                times.last());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString ffmpeg = testing_support::findTool(QStringLiteral("ffmpeg"));
    QString error;
    const QByteArray flv = testing_support::makeFlv(
        ffmpeg, {media_test::barsInput(QStringLiteral("1280x720"), 25)},
        {"-t", "10", "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-g", "50"},
        &error);
    QList<MediaFrame> show;
    for (const MediaFrame& frame : media_test::framesOf(flv))
        if (frame.kind == MediaFrame::Kind::Video && show.size() < kBacklogTags)
            show << frame;
    if (show.size() < kBacklogTags) {
        std::fprintf(stderr, "no clip: %s\n", qPrintable(error));
        return 1;
    }
    QList<double> destroyed, firstPictures;
    for (int round = 0; round < rounds; ++round) {
        destroyed << destroyTime(show);
        firstPictures << firstPictureAfterARestart(show);
    }
    std::printf("%d rounds, a backlog of %d 720p H.264 tags\n", rounds, kBacklogTags);
    report("destroying the player (ms)", destroyed);
    report("first picture of the show played again (ms)", firstPictures);
    return 0;
}
