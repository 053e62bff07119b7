// room_soak: a demo room watched for minutes, as a guest, with the client's own room screen:
// do the host's pictures keep coming and being painted, and does memory stay flat?
//
// The devservice program starts in demo mode on free loopback ports (the room's media server on
// one of them, which the client's port list then names), and the client starts as for real on an
// offscreen 320 × 480 window, on the system's timers, without an account (a guest). It enters the
// host's room as the host menu's "視訊聊天" does and stays. Every second it records the video
// tags the room's picture stream received, the pictures the player handed to the room's display,
// the new pictures the display painted (a picture counts as new when its pixels differ from the
// one painted before), and the resident memory of the client and of the devservice. It prints a
// line every ten seconds (every second with --trace) and a summary, and fails (exit code 1) when
// new pictures stopped being painted for longer than --max-gap-ms (2000), or when the client's
// memory grew by more than --max-growth-mib (32) from the end of the first minute (or of the
// first quarter of a shorter run) to the end.
//
// The host's picture must move (10001 and 10002 do; 10003's colour bars stand still).
//
// Usage: room_soak [--minutes N (5)] [--host ID (10002, free chat)] [--max-gap-ms MS]
//                  [--max-growth-mib MIB] [--trace]
// (QT_QPA_PLATFORM as in the environment, else offscreen. Build it without the sanitizers for
// memory figures: AddressSanitizer keeps freed memory in quarantine, up to 256 MiB.)
#include "app/ZOVANTEAPP_FID_5208396.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "runtime/media/media_frame.h"
#include "runtime/net/net_stream.h"
#include "ui/media/video_display.h"
#include "ui/media/video_stream_player.h"
#include "ui/mobile/view_navigator.h"
#include "views/room/FMS_CHAT_FRAM.h"
#include "views/room/room_connection.h"
#include "views_web/ZOVANTEAPP_HOME.h"

#include "tests/support/devservice_program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using model::Model;

namespace {

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer wake;
    wake.start(5);
    while (!done() && elapsed.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}

// Resident memory of a process in MiB, from /proc/<pid>/status; -1 when unknown.
double residentMib(const QString& pid) {
    QFile status(u"/proc/"_s + pid + u"/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

struct Options {
    double minutes = 5;
    QString hostId = u"10002"_s;
    qint64 maxGapMs = 2000;
    double maxGrowthMib = 32;
    bool trace = false;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--minutes") == 0 && hasValue)
            options.minutes = std::max(0.1, std::atof(argv[++i]));
        else if (std::strcmp(argv[i], "--host") == 0 && hasValue)
            options.hostId = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--max-gap-ms") == 0 && hasValue)
            options.maxGapMs = std::atoll(argv[++i]);
        else if (std::strcmp(argv[i], "--max-growth-mib") == 0 && hasValue)
            options.maxGrowthMib = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--trace") == 0)
            options.trace = true;
    }
    return options;
}

// One second of watching.
struct Second {
    int tags = 0;               // video tags received on the room's picture stream
    int handed = 0;             // pictures the player handed to the display
    int painted = 0;            // new pictures painted
    qint64 sinceNewPicture = 0; // ms since the last new picture painted, at the second's end
    double clientMib = -1;
    double devserviceMib = -1;
};

// Watches the room's display and its player: counts what arrives, what is handed over and what
// is painted, and the longest time without a new picture painted.
class RoomWatch : public QObject {
public:
    explicit RoomWatch(app::ZOVANTEAPP_FID_5208396& client)
        : m_client(client) {
        m_clock.start();
    }

    views::FMS_CHAT_FRAM* room() const {
        auto* home = qobject_cast<views_web::ZOVANTEAPP_HOME*>(m_client.navigator()->activeView());
        ui::ViewNavigator* navigator = home ? home->FRAME_FMS_MENU() : nullptr;
        return navigator ? qobject_cast<views::FMS_CHAT_FRAM*>(navigator->activeView()) : nullptr;
    }

    // Follows the room's current player and stream (a new one after the host's stream restarts).
    void follow() {
        views::FMS_CHAT_FRAM* r = room();
        if (!r || !r->remoteVideo || !r->remotePlayer || !r->remoteStream)
            return;
        if (r->remoteStream.get() != m_stream) {
            m_stream = r->remoteStream.get();
            ++m_streams;
            QObject::connect(m_stream, &runtime::NetStream::frameReceived, this,
                             [this](const runtime::MediaFrame& frame) {
                                 if (frame.kind == runtime::MediaFrame::Kind::Video)
                                     ++m_now.tags;
                             });
        }
        if (r->remotePlayer != m_player) {
            m_player = r->remotePlayer;
            QObject::connect(m_player, &ui::VideoStreamPlayer::frameReady, this,
                             [this] { ++m_now.handed; });
        }
        if (r->remoteVideo != m_display) {
            if (m_display)
                m_display->removeEventFilter(this);
            m_display = r->remoteVideo;
            m_display->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == m_display && m_display) {
            const QImage& frame = m_display->frame();
            if (!frame.isNull()) {
                const size_t hash = qHashBits(frame.constBits(), size_t(frame.sizeInBytes()));
                if (!m_painted || hash != m_lastHash) {
                    const qint64 now = m_clock.elapsed();
                    if (m_painted)
                        m_longestGap = std::max(m_longestGap, now - m_lastNewPicture);
                    m_painted = true;
                    m_lastHash = hash;
                    m_lastNewPicture = now;
                    ++m_now.painted;
                    ++m_totalPainted;
                }
            }
        }
        return false;
    }

    // The second that ends now; counting starts again.
    Second take(const QString& devservicePid) {
        Second second = m_now;
        m_now = {};
        second.sinceNewPicture = m_painted ? m_clock.elapsed() - m_lastNewPicture : -1;
        second.clientMib = residentMib(u"self"_s);
        second.devserviceMib = residentMib(devservicePid);
        return second;
    }

    bool hasPainted() const { return m_painted; }
    // The longest time between two new pictures painted, or since the last one.
    qint64 longestGap() const {
        return std::max(m_longestGap, m_painted ? m_clock.elapsed() - m_lastNewPicture : 0);
    }
    int streams() const { return m_streams; }
    const runtime::MediaPlayer::Statistics* playerStatistics() const {
        return m_player ? &m_player->player().statistics() : nullptr;
    }

private:
    app::ZOVANTEAPP_FID_5208396& m_client;
    QElapsedTimer m_clock;
    runtime::NetStream* m_stream = nullptr;
    QPointer<ui::VideoStreamPlayer> m_player;
    QPointer<ui::VideoDisplay> m_display;
    int m_streams = 0;
    Second m_now;
    bool m_painted = false;
    size_t m_lastHash = 0;
    qint64 m_lastNewPicture = 0;
    qint64 m_longestGap = 0;
    int m_totalPainted = 0;
};

int fail(const QString& text) {
    std::fprintf(stderr, "room_soak: %s\n", qPrintable(text));
    return 1;
}

int run(const Options& options) {
    // The demo as its own program, on ports of its own.
    const QString web = QString::number(testing_support::freeLoopbackPort());
    const QString media = QString::number(testing_support::freeLoopbackPort());
    testing_support::DevserviceProgram devservice(QStringLiteral(ZOVANTE_DEVSERVICE_PROGRAM));
    if (!devservice.start({u"--demo"_s, u"--port"_s, web, u"--photo-port"_s,
                           QString::number(testing_support::freeLoopbackPort()), u"--media-ports"_s,
                           media},
                          u"live test patterns ready"_s, 60000))
        return fail(u"the devservice did not start:\n"_s + devservice.output());
    if (devservice.output().contains(u"no live stream"_s))
        return fail(devservice.output());
    const QString devservicePid = QString::number(devservice.processId());

    const QString service = u"http://127.0.0.1:"_s + web;
    app::ZOVANTEAPP_FID_5208396::setServiceAddresses(service, u"http://127.0.0.1:9/photos"_s);
    views_web::ZOVANTEAPP_HOME::setProbeAddress(QUrl(service + u"/"_s));
    app::ZOVANTEAPP_FID_5208396 client;
    client.show();
    if (!waitUntil(
            [&] {
                return qobject_cast<views_web::ZOVANTEAPP_HOME*>(
                           client.navigator()->activeView()) &&
                       !client.splashScreen() && Model::_value.contains(Model::ACT_280);
            },
            30000))
        return fail(u"the client did not start"_s);
    Model::FMS->PORT_LIST = {media};

    RoomWatch watch(client);
    Model::getModel()->addEventListener(Model::ACT_222, &watch,
                                        [&watch](runtime::Event&) { watch.follow(); });
    Model::PUT_DATA = options.hostId;
    Model::setValue(Model::CON_105, runtime::Value::null());
    if (!waitUntil(
            [&] {
                watch.follow();
                return watch.hasPainted();
            },
            30000))
        return fail(u"no picture painted in the room within 30 s"_s);

    const int seconds = std::max(1, int(options.minutes * 60));
    std::printf("room_soak: host %s as a guest (%s), %d s, platform %s\n",
                qPrintable(options.hostId), qPrintable(Model::USER->NAME), seconds,
                qPrintable(QGuiApplication::platformName()));
#if defined(__SANITIZE_ADDRESS__)
    std::printf("room_soak: built with AddressSanitizer: memory figures include its quarantine\n");
#endif
    std::printf("%6s %6s %6s %7s %10s %11s %15s\n", "second", "tags", "handed", "painted",
                "since new", "client MiB", "devservice MiB");

    std::vector<Second> record;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1000);
    QObject::connect(&tick, &QTimer::timeout, &watch, [&] {
        watch.follow();
        record.push_back(watch.take(devservicePid));
        const Second& s = record.back();
        const int n = int(record.size());
        if (options.trace || n % 10 == 0)
            std::printf("%6d %6d %6d %7d %7lld ms %11.1f %15.1f\n", n, s.tags, s.handed, s.painted,
                        static_cast<long long>(s.sinceNewPicture), s.clientMib, s.devserviceMib);
        std::fflush(stdout);
    });
    waitUntil([&] { return int(record.size()) >= seconds; }, (seconds + 30) * 1000);
    tick.stop();
    if (int(record.size()) < seconds)
        return fail(
            u"the event loop stalled: %1 of %2 seconds recorded"_s.arg(record.size()).arg(seconds));

    // Memory from the end of the first minute (or quarter) to the end.
    const int settled = std::min(60, seconds / 4);
    const double from = record[size_t(std::max(0, settled - 1))].clientMib;
    const double to = record.back().clientMib;
    const auto [low, high] = std::minmax_element(
        record.begin() + settled, record.end(),
        [](const Second& a, const Second& b) { return a.clientMib < b.clientMib; });
    auto total = [&](int Second::*field) {
        long long sum = 0;
        for (const Second& s : record)
            sum += s.*field;
        return sum;
    };
    const int fewestPainted =
        std::min_element(record.begin(), record.end(), [](const Second& a, const Second& b) {
            return a.painted < b.painted;
        })->painted;
    std::printf("\nsummary over %d s:\n", seconds);
    std::printf("  video tags received   %lld (%.1f a second)\n", total(&Second::tags),
                double(total(&Second::tags)) / seconds);
    std::printf("  pictures handed over  %lld (%.1f a second)\n", total(&Second::handed),
                double(total(&Second::handed)) / seconds);
    std::printf("  new pictures painted  %lld (%.1f a second; fewest in one second: %d)\n",
                total(&Second::painted), double(total(&Second::painted)) / seconds, fewestPainted);
    std::printf("  longest time without a new picture painted: %lld ms (limit %lld ms)\n",
                static_cast<long long>(watch.longestGap()),
                static_cast<long long>(options.maxGapMs));
    std::printf("  picture streams played: %d\n", watch.streams());
    if (const auto* stats = watch.playerStatistics())
        std::printf("  player: decoded %d, shown %d, dropped %d, tags skipped %d\n",
                    stats->decodedPictures, stats->shownPictures, stats->droppedPictures,
                    stats->skippedTags);
    std::printf("  client memory: %.1f MiB at %d s, %.1f MiB at the end (range after it %.1f – "
                "%.1f); growth %.1f MiB (limit %.1f)\n",
                from, settled, to, low->clientMib, high->clientMib, to - from,
                options.maxGrowthMib);
    std::printf("  devservice memory: %.1f MiB at %d s, %.1f MiB at the end\n",
                record[size_t(std::max(0, settled - 1))].devserviceMib, settled,
                record.back().devserviceMib);

    // Out of the room again, as its host-list button leaves it, and the room's connection
    // object let go, so that the client ends as it does for real.
    if (views::FMS_CHAT_FRAM* r = watch.room()) {
        r->FMS_LIST_ALL_UPDATE_BTN_CLICK();
        waitUntil([r] { return !r->FRAM_STAT; }, 10000);
    }
    views::releaseRoomConnection();

    bool ok = true;
    if (watch.longestGap() > options.maxGapMs) {
        std::printf("room_soak: FAILED: the picture stood still for %lld ms\n",
                    static_cast<long long>(watch.longestGap()));
        ok = false;
    }
    if (to - from > options.maxGrowthMib) {
        std::printf("room_soak: FAILED: the client's memory grew by %.1f MiB\n", to - from);
        ok = false;
    }
    if (ok)
        std::printf("room_soak: passed\n");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The account store in a scratch place, and no secret service: the client enters as a guest.
    const QString scratch = QDir::temp().filePath(u"zovante-room-soak"_s);
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch);
    qputenv("XDG_DATA_HOME", scratch.toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zovante-no-bus");
    if (!qEnvironmentVariableIsSet("ZOVANTE_TEST_DEVICES"))
        qputenv("ZOVANTE_TEST_DEVICES", "cameras:1,microphones:1");
    QApplication application(argc, argv);
    const int code = run(parse(argc, argv));
    QDir(scratch).removeRecursively();
    return code;
}
