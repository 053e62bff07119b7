// The UI thread's longest stall while a host list's worth of photos is fetched and decoded: 40
// pictures of 4096 × 4096 pixels, each a small file (one colour, about 50 KB), from a server on
// loopback, through a shared cache that decodes them for host rows (50 × 50), as the host lists
// do. A timer beats every millisecond on the UI thread; the longest gap between two beats, less
// the beat, is the longest stall. Each round asks for new addresses. The same beat, first run for
// a second with nothing to do, tells what the machine itself adds.
//
//     photo_stall_benchmark [ROUNDS]      (3 by default)
#include "ui/media/content_cache.h"
#include "ui/media/image.h"

#include "devservice/http_server.h"

#include "tests/ui/media/png_file.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPhotos = 40;
constexpr int kSide = 4096;

QByteArray largePng() {
    return testing_support::pngFile(QSize(kSide, kSide), QColor(40, 120, 200));
}

// Beats every millisecond while the event loop runs; the longest gap, less the beat.
class Heartbeat {
public:
    Heartbeat() {
        m_beat.setTimerType(Qt::PreciseTimer);
        m_beat.setInterval(1);
        QObject::connect(&m_beat, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            if (now - m_last - 1 > m_longest) {
                m_longest = now - m_last - 1;
                m_longestAt = m_last;
            }
            m_last = now;
        });
        m_clock.start();
        m_beat.start();
    }
    qint64 elapsed() const { return m_clock.elapsed(); }
    qint64 longestStall() const { return m_longest; }
    // When the longest stall began, from the start.
    qint64 longestStallAt() const { return m_longestAt; }

private:
    QElapsedTimer m_clock;
    QTimer m_beat;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_longestAt = 0;
};

qint64 idleStall() {
    Heartbeat heartbeat;
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    return heartbeat.longestStall();
}

struct Round {
    qint64 totalMs = 0;
    qint64 longestStallMs = 0;
    qint64 longestStallAtMs = 0;
    int failed = 0;
};

Round runRound(quint16 port, int round) {
    ui::ContentCache cache(300);
    cache.setMaxCacheBytes(32 * 1024 * 1024);
    cache.setDecodeSize({50, 50});
    QObject listener;
    QEventLoop loop;
    Round result;
    int ended = 0;
    std::vector<std::unique_ptr<ui::Image>> images;
    const auto count = [&](bool ok) {
        result.failed += ok ? 0 : 1;
        if (++ended == kPhotos)
            loop.quit();
    };

    Heartbeat heartbeat;
    for (int i = 0; i < kPhotos; ++i) {
        auto image = std::make_unique<ui::Image>();
        image->setContentLoader(&cache);
        image->addEventListener(ui::Image::COMPLETE, &listener,
                                [&](runtime::Event&) { count(true); });
        image->addEventListener(ui::ImageErrorEvent::IO_ERROR, &listener,
                                [&](runtime::Event&) { count(false); });
        image->setSource(
            u"http://127.0.0.1:%1/round-%2/photo-%3.png"_s.arg(port).arg(round).arg(i));
        images.push_back(std::move(image));
    }
    loop.exec();
    result.totalMs = heartbeat.elapsed();
    result.longestStallMs = heartbeat.longestStall();
    result.longestStallAtMs = heartbeat.longestStallAt();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    const QByteArray photo = largePng();
    devservice::HttpServer server(
        [&](const devservice::HttpRequest&, std::shared_ptr<devservice::HttpReply> reply) {
            reply->send({200, "image/png", photo});
        });
    if (!server.listen()) {
        std::fprintf(stderr, "cannot listen on loopback\n");
        return 1;
    }
    std::printf(
        "%d photos of %d x %d pixels, %lld bytes each; idle, the longest stall is %lld ms\n",
        kPhotos, kSide, kSide, qint64(photo.size()), idleStall());
    std::vector<qint64> stalls;
    for (int round = 1; round <= rounds; ++round) {
        const Round r = runRound(server.port(), round);
        stalls.push_back(r.longestStallMs);
        std::printf("round %d: all ended after %lld ms (%d failed), longest UI-thread stall "
                    "%lld ms, from %lld ms\n",
                    round, r.totalMs, r.failed, r.longestStallMs, r.longestStallAtMs);
    }
    std::sort(stalls.begin(), stalls.end());
    std::printf("longest stall: median %lld ms, worst %lld ms\n", stalls[stalls.size() / 2],
                stalls.back());
    return 0;
}
