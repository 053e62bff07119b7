// Plays one RTMP stream into a shown video display for a number of seconds and reports the
// process's CPU time and the time from play() to the first picture painted on screen. Built
// beside the suites, not run by CTest; run it against the same server as ffplay to compare:
//   media_play_benchmark rtmp://127.0.0.1:1935/live stream 20
#include "runtime/media/media_player.h"
#include "runtime/net/net_connection.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_stream.h"
#include "ui/media/video_stream_player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Notes when the display has painted its first picture.
class FirstPaint : public QObject {
public:
    FirstPaint(ui::VideoDisplay& display, QElapsedTimer& clock)
        : m_display(display)
        , m_clock(clock) {}
    qint64 at = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (at < 0 && watched == &m_display && event->type() == QEvent::Paint &&
            !m_display.frame().isNull())
            at = m_clock.elapsed();
        return false;
    }

private:
    ui::VideoDisplay& m_display;
    QElapsedTimer& m_clock;
};

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <rtmp application> <stream> <seconds>\n", argv[0]);
        return 2;
    }
    const QString address = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const int seconds = QString::fromLocal8Bit(argv[3]).toInt();

    ui::VideoDisplay display;
    display.resize(640, 480);
    display.show();
    ui::VideoStreamPlayer player(&display);
    QElapsedTimer sincePlay;
    FirstPaint firstPaint(display, sincePlay);
    display.installEventFilter(&firstPaint);

    runtime::NetConnection connection;
    std::unique_ptr<runtime::NetStream> stream;
    double cpuAtPlay = 0;
    qint64 playAt = 0;
    connection.addEventListener(
        runtime::NetStatusEvent::NET_STATUS, &application, [&](runtime::Event& event) {
            const auto& status = static_cast<runtime::NetStatusEvent&>(event);
            if (status.code() != QStringLiteral("NetConnection.Connect.Success") || stream)
                return;
            stream = std::make_unique<runtime::NetStream>(&connection);
            player.attach(stream.get());
            cpuAtPlay = cpuSeconds();
            playAt = sinceStart.elapsed();
            sincePlay.start();
            stream->play(name);
            QTimer::singleShot(seconds * 1000, &application, &QApplication::quit);
        });
    connection.setObjectEncoding(0);
    connection.connect(address, {});
    application.exec();

    const auto& statistics = player.player().statistics();
    std::printf("cpu %.2f s over %d s of play (%.1f %%)\n", cpuSeconds() - cpuAtPlay, seconds,
                100.0 * (cpuSeconds() - cpuAtPlay) / seconds);
    std::printf("first picture on screen %lld ms after play, %lld ms after start\n",
                static_cast<long long>(firstPaint.at),
                static_cast<long long>(firstPaint.at + playAt));
    std::printf("cpu of the whole process %.2f s\n", cpuSeconds());
    std::printf("pictures: %d decoded, %d shown, %d dropped; %d tags skipped\n",
                statistics.decodedPictures, statistics.shownPictures, statistics.droppedPictures,
                statistics.skippedTags);
    return firstPaint.at < 0 ? 1 : 0;
}
