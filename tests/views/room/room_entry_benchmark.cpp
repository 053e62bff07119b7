// room_entry_benchmark: the time from a tap on a host to the host's first picture on the chat
// room's screen, beside ffplay's time to its first picture on the same stream.
//
// The demo devservice (web services, photos, the demo's room on the RTMP media server, the
// hosts' live test patterns) runs on loopback in a process of its own (room_entry_server), so
// that its work stays out of the client's CPU time; it reports, on the machine's monotonic
// clock, when its media server received each RTMP connect and when it sent a viewer its first
// key frame. The client runs in this process, started as for real on an offscreen 320 × 480
// window, on the system's timers. Each client entry is what a person does: a tap on the host's
// row of the free host list, then a tap on "視訊聊天" in the menu that opens; it ends when the
// room's remoteVideo paints its first picture, and the room's "all hosts" button then leaves it,
// so that every entry is a fresh one. Each ffplay run starts the program on the same host's
// picture stream of the same media server (the room's door needs the connect arguments a viewer
// gives, which ffplay passes with -rtmp_conn) and ends at its first decoded picture. Client and
// ffplay take turns, entry by entry, so that a change in the machine's load falls on both alike;
// one entry of each comes first as a warm-up and is reported on its own. Before each entry, on
// both sides, the benchmark waits a random time within a second, the length of the demo's
// picture groups: otherwise every round lasts about as long as the last, and the entries settle
// at one point of the stream's key-frame cycle, which then decides what a media server that
// starts a viewer at a key frame makes them wait.
//
// The two start differently (a tap on a running client, a program launched), so they are
// compared from the same moments at the server: from its RTMP connect, and from the first key
// frame it sent (the running picture group's at the play, or the next one where it keeps none),
// each as the median of the per-round ratios. Reported too:
// the median, the quartiles and the extremes of the wall times, the stages of the client's entry
// (each as the median time since the tap), and the CPU time: the client's process from the tap
// (the client alone: the devservice is elsewhere) and ffplay's from its launch. With --trace
// every entry's stages are printed too.
//
// ffplay probes its input briefly (-probesize 32 -analyzeduration 1): its default probing of a
// stream of pictures alone waits FLV's 90 s of analysis for sound the stream never carries
// (--ffplay-default-probe measures that).
//
// Usage: room_entry_benchmark [--runs N] [--host ID] [--ffplay PATH | --no-ffplay]
//                             [--ffplay-default-probe] [--trace]
// (QT_QPA_PLATFORM as in the environment, else offscreen; build it in Release for figures.)
#include "app/ZOVANTEAPP_FID_5208396.h"
#include "app/splash_screen.h"
#include "comps/ALERT4_MSG.h"
#include "comps/Comp.h"
#include "comps/MobileLoading.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "runtime/media/media_frame.h"
#include "runtime/net/net_stream.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/media/video_display.h"
#include "ui/media/video_stream_player.h"
#include "ui/mobile/view_navigator.h"
#include "views/lists/FMS_FRAM.h"
#include "views/room/FMS_CHAT_FRAM.h"
#include "views_web/ZOVANTEAPP_HOME.h"

#include "tests/support/tap.h"
#include "tests/views/room/ffplay_first_frame.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;
using model::Model;

namespace {

constexpr int kWaitMs = 20000;
// The demo's picture groups last a second: a random pause within it puts each entry at a random
// point of the key-frame cycle.
constexpr int kKeyFrameCycleMs = 1000;
// ffplay's default probing of a stream of pictures alone lasts FLV's 90 s of analysis.
constexpr int kDefaultProbeWaitMs = 150000;

// Runs the event loop until `done` holds, or `timeoutMs` has passed.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer wake;
    wake.start(5);
    while (!done() && elapsed.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}

// Runs the event loop for a random time within the key-frame cycle.
void pauseAtRandom() {
    const int pause = QRandomGenerator::global()->bounded(kKeyFrameCycleMs);
    QElapsedTimer elapsed;
    elapsed.start();
    waitUntil([&] { return elapsed.elapsed() >= pause; }, pause + 100);
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The stages of one entry, in the order they happen, with what each stands for.
const std::vector<std::pair<QString, QString>> kStages = {
    {u"menu"_s, u"the host's menu open after the tap on its row"_s},
    {u"CON_105"_s, u"\"視訊聊天\" tapped: the room entered"_s},
    {u"NET_112"_s, u"the room-server answer handled (the room connects)"_s},
    {u"connect"_s, u"the media server received the RTMP connect"_s},
    {u"NET_202"_s, u"the client heard the connect accepted (sign-in sent)"_s},
    {u"ACT_222"_s, u"the room's free video announced: the picture stream played"_s},
    {u"first tag"_s, u"the first video tag of the stream arrived (the codec header)"_s},
    {u"key frame"_s, u"the media server sent the viewer its first key frame"_s},
    {u"picture"_s, u"the player handed out its first decoded picture"_s},
    {u"shown"_s, u"remoteVideo painted the picture"_s},
};

// Marks each stage the first time it happens, in ms since the tap.
class EntryStamps {
public:
    void start() {
        m_times.clear();
        m_startNs = room_bench::monotonicNs();
        m_cpuStart = processCpuMs();
        m_cpu = -1;
    }
    void mark(const QString& stage) { markAt(stage, room_bench::monotonicNs()); }
    // At a moment another process reported on the machine's monotonic clock.
    void markAt(const QString& stage, qint64 ns) {
        if (m_startNs == 0 || m_times.contains(stage))
            return;
        m_times[stage] = (ns - m_startNs) / 1e6;
        if (stage == u"shown")
            m_cpu = processCpuMs() - m_cpuStart;
    }
    void stop() { m_startNs = 0; }
    bool has(const QString& stage) const { return m_times.contains(stage); }
    double at(const QString& stage) const { return m_times.value(stage, -1); }
    double cpu() const { return m_cpu; }

private:
    qint64 m_startNs = 0;
    QHash<QString, double> m_times;
    double m_cpuStart = 0;
    double m_cpu = -1;
};

// The devservice's process (room_entry_server) and what it reported.
class ServerProcess {
public:
    struct Door {
        QString application, stream, connectionId;
    };

    ~ServerProcess() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    bool start(QString* error) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                         [this] { read(); });
        m_process.start(
            QDir(QCoreApplication::applicationDirPath()).filePath(u"room_entry_server"_s));
        if (!waitUntil(
                [this] {
                    return m_ready || !m_failure.isEmpty() ||
                           m_process.state() == QProcess::NotRunning;
                },
                60000) ||
            !m_ready) {
            *error = u"the devservice did not start: "_s + m_failure;
            return false;
        }
        return true;
    }

    QString serviceAddress() const { return m_service; }
    QString photoAddress() const { return m_photos; }
    const QStringList& mediaPorts() const { return m_mediaPorts; }
    // Connections closed at the media server so far, and those still open.
    int closed() const { return m_closed; }
    int openSessions() const { return m_openSessions; }
    // The last RTMP connect received, and the last viewer sent its first key frame (ns).
    qint64 lastConnectNs() const { return m_lastConnectNs; }
    qint64 lastViewerStartedNs() const { return m_lastViewerStartedNs; }

    // The connect and key-frame moments, told as they are read.
    std::function<void(qint64)> onConnect;
    std::function<void(qint64, const QString&)> onViewerStarted;

    // The room's door for a viewer that is not the client: a connection id issued for it.
    std::optional<Door> door(const QString& hostId) {
        m_door.reset();
        m_process.write("door " + hostId.toLatin1() + '\n');
        waitUntil([this] { return m_door.has_value(); }, 5000);
        return m_door;
    }

private:
    void read() {
        m_pending += m_process.readAllStandardOutput();
        for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
            const QList<QByteArray> words = m_pending.left(end).split(' ');
            m_pending.remove(0, end + 1);
            handle(words);
        }
    }

    void handle(const QList<QByteArray>& words) {
        const QByteArray& what = words.front();
        if (what == "ready" && words.size() >= 4) {
            m_service = QString::fromLatin1(words[1]);
            m_photos = QString::fromLatin1(words[2]);
            for (const QByteArray& port : words.mid(3))
                m_mediaPorts << QString::fromLatin1(port);
            m_ready = true;
        } else if (what == "failed") {
            m_failure = QString::fromLocal8Bit(words.mid(1).join(' '));
        } else if (what == "connect" && words.size() == 2) {
            m_lastConnectNs = words[1].toLongLong();
            if (onConnect)
                onConnect(m_lastConnectNs);
        } else if (what == "viewer-started" && words.size() == 3) {
            m_lastViewerStartedNs = words[1].toLongLong();
            if (onViewerStarted)
                onViewerStarted(m_lastViewerStartedNs, QString::fromLatin1(words[2]));
        } else if (what == "closed" && words.size() == 3) {
            ++m_closed;
            m_openSessions = words[2].toInt();
        } else if (what == "door" && words.size() == 4) {
            m_door = Door{QString::fromLatin1(words[1]), QString::fromLatin1(words[2]),
                          QString::fromLatin1(words[3])};
        }
    }

    QProcess m_process;
    QByteArray m_pending;
    bool m_ready = false;
    QString m_failure, m_service, m_photos;
    QStringList m_mediaPorts;
    int m_closed = 0;
    int m_openSessions = 0;
    qint64 m_lastConnectNs = 0;
    qint64 m_lastViewerStartedNs = 0;
    std::optional<Door> m_door;
};

// Marks "shown" when the display it watches paints with a picture.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(EntryStamps& stamps)
        : m_stamps(stamps) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* display = static_cast<ui::VideoDisplay*>(watched);
            if (!display->frame().isNull())
                m_stamps.mark(u"shown"_s);
        }
        return false;
    }

private:
    EntryStamps& m_stamps;
};

// The figures of a set of runs.
struct Spread {
    double median = -1, q1 = -1, q3 = -1, min = -1, max = -1;
};

Spread spreadOf(std::vector<double> values) {
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }),
                 values.end());
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        const double position = q * double(values.size() - 1);
        const auto low = std::size_t(position);
        const std::size_t high = std::min(low + 1, values.size() - 1);
        return values[low] + (values[high] - values[low]) * (position - double(low));
    };
    return {at(0.5), at(0.25), at(0.75), values.front(), values.back()};
}

void printSpread(const char* what, const std::vector<double>& values) {
    const Spread s = spreadOf(values);
    std::printf("  %-44s median %7.1f ms   quartiles %7.1f – %7.1f   range %7.1f – %7.1f\n", what,
                s.median, s.q1, s.q3, s.min, s.max);
}

class Bench {
public:
    Bench(ServerProcess& service, QString hostId)
        : m_service(service)
        , m_hostId(std::move(hostId)) {}

    bool startClient(QString* error) {
        app::ZOVANTEAPP_FID_5208396::setServiceAddresses(m_service.serviceAddress(),
                                                         m_service.photoAddress());
        views_web::ZOVANTEAPP_HOME::setProbeAddress(QUrl(m_service.serviceAddress() + u"/"_s));
        m_client = std::make_unique<app::ZOVANTEAPP_FID_5208396>();
        m_client->show();
        if (!waitUntil([this] { return home() && !m_client->splashScreen(); })) {
            *error = u"the client did not start"_s;
            return false;
        }
        // The demo's media server is the one on loopback, on whatever port it took.
        Model::FMS->PORT_LIST = m_service.mediaPorts();
        listen();
        return true;
    }

    // One entry into the host's room and out again; false with `error` when it failed.
    bool enterOnce(QString* error) {
        if (!showHostList(error))
            return false;
        views::FMS_FRAM* screen = hostList();
        const int row = rowOfHost();
        const QPoint point = screen->FMS_LIST->mapTo(
            m_client.get(), screen->FMS_LIST->rowRect(row).center().toPoint());

        pauseAtRandom();
        m_stamps.start();
        tap(m_client.get(), point);
        if (!waitUntil([] { return comps::Comp::ALERT4()->isOpen(); }, 5000)) {
            *error = u"the host's menu did not open"_s;
            return false;
        }
        m_stamps.mark(u"menu"_s);
        ui::Button* chat = videoChatButton();
        if (!chat) {
            *error = u"the menu has no \"視訊聊天\""_s;
            return false;
        }
        tap(chat, chat->rect().center());
        const bool shown = waitUntil([this] { return m_stamps.has(u"shown"_s); });
        // The server's report of the connect and the key frame may still be on its way.
        waitUntil([this] { return m_stamps.has(u"connect"_s) && m_stamps.has(u"key frame"_s); },
                  2000);
        m_stamps.stop();
        if (!shown) {
            *error = u"no picture within %1 ms; last stage: %2"_s.arg(kWaitMs).arg(lastStage());
            return false;
        }
        return leave(error);
    }

    const EntryStamps& stamps() const { return m_stamps; }

private:
    views_web::ZOVANTEAPP_HOME* home() const {
        return m_client
                   ? qobject_cast<views_web::ZOVANTEAPP_HOME*>(m_client->navigator()->activeView())
                   : nullptr;
    }
    views::FMS_FRAM* hostList() const {
        ui::ViewNavigator* navigator = home() ? home()->FMS_FRAM() : nullptr;
        return navigator ? qobject_cast<views::FMS_FRAM*>(navigator->activeView()) : nullptr;
    }
    views::FMS_CHAT_FRAM* room() const {
        ui::ViewNavigator* navigator = home() ? home()->FRAME_FMS_MENU() : nullptr;
        return navigator ? qobject_cast<views::FMS_CHAT_FRAM*>(navigator->activeView()) : nullptr;
    }

    int rowOfHost() const {
        const auto& rows = *Model::FMS_LIST_DATA.get();
        for (int i = 0; i < rows.length(); ++i)
            if (rows.getItemAt(i)->AID == m_hostId)
                return i;
        return -1;
    }

    // The free host list on screen with the host's row, and no row still selected by the last
    // tap (the list clears the selection a moment after a tap).
    bool showHostList(QString* error) {
        if (Model::currentState != u"FMS_LIST")
            Model::setValue(Model::CON_104, runtime::Value::null());
        const bool ready = waitUntil([this] {
            views::FMS_FRAM* screen = hostList();
            return screen && screen->isVisible() && Model::currentState == u"FMS_LIST" &&
                   rowOfHost() >= 0 && screen->FMS_LIST->selectedIndex() == -1 &&
                   !comps::Comp::ML()->isOpen();
        });
        if (!ready) {
            *error = u"the free host list does not show host %1"_s.arg(m_hostId);
            return false;
        }
        m_client->validateNow();
        return true;
    }

    ui::Button* videoChatButton() const {
        for (ui::Button* button : comps::Comp::ALERT4()->findChildren<ui::Button*>())
            if (button->label() == comps::ALERT4_MSG::MXML_001.GET() && button->isVisible())
                return button;
        return nullptr;
    }

    // The room's "all hosts" button: the room is left and the free list shown again; the
    // media server has seen the connection go before the next entry.
    bool leave(QString* error) {
        views::FMS_CHAT_FRAM* r = room();
        if (!r) {
            *error = u"no room on screen"_s;
            return false;
        }
        const int closedBefore = m_service.closed();
        r->FMS_LIST_ALL_UPDATE_BTN_CLICK();
        if (!waitUntil([&] { return m_service.closed() > closedBefore; })) {
            *error = u"the room's connection did not close"_s;
            return false;
        }
        return true;
    }

    QString lastStage() const {
        QString last = u"the tap"_s;
        for (const auto& [stage, meaning] : kStages)
            if (m_stamps.has(stage))
                last = stage;
        return last;
    }

    // The bus keys and the media server's signals that mark the stages, and, once the picture
    // stream is handed to the room, its first video tag, its player's first picture and the
    // display's first paint with it.
    void listen() {
        model::Model* bus = Model::getModel();
        for (const QString& key : {Model::CON_105, Model::NET_112, Model::NET_202})
            bus->addEventListener(key, &m_context,
                                  [this, key](runtime::Event&) { m_stamps.mark(key); });
        bus->addEventListener(Model::ACT_222, &m_context, [this](runtime::Event&) {
            m_stamps.mark(u"ACT_222"_s);
            watchPicture();
        });
        m_service.onConnect = [this](qint64 ns) { m_stamps.markAt(u"connect"_s, ns); };
        const QString videoStream = u"LIVE_"_s + m_hostId;
        m_service.onViewerStarted = [this, videoStream](qint64 ns, const QString& stream) {
            if (stream == videoStream)
                m_stamps.markAt(u"key frame"_s, ns);
        };
    }

    // Heard after the room's own ACT_222 listener, which has attached the stream by then.
    void watchPicture() {
        views::FMS_CHAT_FRAM* r = room();
        if (!r || !r->remoteVideo || !r->remotePlayer || !r->remoteStream)
            return;
        QObject::connect(r->remoteStream.get(), &runtime::NetStream::frameReceived,
                         r->remotePlayer.data(), [this](const runtime::MediaFrame& frame) {
                             if (frame.kind == runtime::MediaFrame::Kind::Video)
                                 m_stamps.mark(u"first tag"_s);
                         });
        QObject::connect(&r->remotePlayer->player(), &runtime::MediaPlayer::pictureReady,
                         r->remotePlayer.data(), [this] { m_stamps.mark(u"picture"_s); });
        if (m_watchedDisplay != r->remoteVideo) {
            if (m_watchedDisplay)
                m_watchedDisplay->removeEventFilter(&m_paints);
            m_watchedDisplay = r->remoteVideo;
            m_watchedDisplay->installEventFilter(&m_paints);
        }
    }

    ServerProcess& m_service;
    QString m_hostId;
    std::unique_ptr<app::ZOVANTEAPP_FID_5208396> m_client;
    EntryStamps m_stamps;
    PaintWatch m_paints{m_stamps};
    QPointer<ui::VideoDisplay> m_watchedDisplay;
    QObject m_context;
};

// An ffplay run, with when the media server heard its connect and sent its first key frame (ms
// after the launch).
struct FfplayFigures {
    room_bench::FfplayRun run;
    double connectMs = -1;
    double keyFrameMs = -1;
};

struct Options {
    int runs = 11;
    QString hostId = u"10001"_s;
    QString ffplay;
    QStringList ffplayProbe = room_bench::kShortProbe;
    bool trace = false;
};

Options parse(int argc, char** argv) {
    Options options;
    options.ffplay = QStandardPaths::findExecutable(u"ffplay"_s);
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--runs") == 0 && hasValue)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--host") == 0 && hasValue)
            options.hostId = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--ffplay") == 0 && hasValue)
            options.ffplay = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--ffplay-default-probe") == 0)
            options.ffplayProbe.clear();
        else if (std::strcmp(argv[i], "--no-ffplay") == 0)
            options.ffplay.clear();
        else if (std::strcmp(argv[i], "--trace") == 0)
            options.trace = true;
    }
    return options;
}

// ffplay on the host's picture stream, at the room's door as a guest viewer with a connection
// id issued for the room.
std::optional<room_bench::FfplayStream> ffplayStream(ServerProcess& service,
                                                     const QString& hostId) {
    const auto door = service.door(hostId);
    if (!door)
        return std::nullopt;
    const QString address = u"rtmp://127.0.0.1:%1/%2/%3"_s.arg(service.mediaPorts().value(0),
                                                               door->application, door->stream);
    // name, application kind, host, user id (none: a guest), connection id, sex, region, age
    const QString arguments =
        u"S:ffplay S:UU_APP S:%1 S: S:%2 S:1 S:0 S:0"_s.arg(hostId, door->connectionId);
    return room_bench::FfplayStream{address, door->application, door->stream, arguments};
}

void printStages(const std::vector<EntryStamps>& entries) {
    std::printf("\nclient stages (median ms since the tap on the host's row):\n");
    for (const auto& [stage, meaning] : kStages) {
        std::vector<double> times;
        for (const EntryStamps& e : entries)
            times.push_back(e.at(stage));
        std::printf("  %-10s %7.1f   %s\n", qPrintable(stage), spreadOf(times).median,
                    qPrintable(meaning));
    }
}

void printTrace(const char* label, const EntryStamps& e) {
    std::printf("  %s:", label);
    for (const auto& [stage, meaning] : kStages)
        std::printf(" %s %.1f", qPrintable(stage), e.at(stage));
    std::printf("\n");
}

// The per-round ratios of the client's figure to ffplay's.
std::vector<double> ratios(const std::vector<double>& client, const std::vector<double>& ffplay) {
    std::vector<double> result;
    for (std::size_t i = 0; i < std::min(client.size(), ffplay.size()); ++i)
        if (client[i] > 0 && ffplay[i] > 0)
            result.push_back(client[i] / ffplay[i]);
    return result;
}

void printRatios(const char* what, const std::vector<double>& values) {
    const Spread s = spreadOf(values);
    std::printf("  %-44s median %5.2fx   quartiles %5.2f – %5.2f   range %5.2f – %5.2f\n", what,
                s.median, s.q1, s.q3, s.min, s.max);
}

QString loadAverage() {
    QFile file(u"/proc/loadavg"_s);
    if (!file.open(QIODevice::ReadOnly))
        return u"unknown"_s;
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

int run(const Options& options) {
    // A scratch account store; no secret service, so nothing is kept beyond the run.
    const QString scratch = QDir::temp().filePath(u"zovante-room-entry-benchmark"_s);
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch);

    ServerProcess service;
    QString error;
    if (!service.start(&error)) {
        std::fprintf(stderr, "room_entry_benchmark: %s\n", qPrintable(error));
        return 1;
    }
    Bench bench(service, options.hostId);
    if (!bench.startClient(&error)) {
        std::fprintf(stderr, "room_entry_benchmark: %s\n", qPrintable(error));
        return 1;
    }
    const bool withFfplay = !options.ffplay.isEmpty();
    std::printf(
        "room entry, host %s (%s), %d entries of each after one warm-up, platform %s, "
        "ffplay probe: %s, load average %s\n",
        qPrintable(options.hostId), withFfplay ? "client and ffplay taking turns" : "client only",
        options.runs, qPrintable(QGuiApplication::platformName()),
        options.ffplayProbe.isEmpty() ? "default" : qPrintable(options.ffplayProbe.join(u' ')),
        qPrintable(loadAverage()));

    std::vector<EntryStamps> entries;
    std::vector<FfplayFigures> ffplays;
    EntryStamps warmUpEntry;
    std::optional<FfplayFigures> warmUpFfplay;
    for (int round = 0; round <= options.runs; ++round) {
        if (!bench.enterOnce(&error)) {
            std::fprintf(stderr, "room_entry_benchmark: entry %d: %s\n", round, qPrintable(error));
            return 1;
        }
        (round == 0 ? warmUpEntry : entries.emplace_back()) = bench.stamps();
        if (options.trace)
            printTrace(round == 0 ? "warm-up" : "client", bench.stamps());
        if (!withFfplay)
            continue;
        const auto stream = ffplayStream(service, options.hostId);
        if (!stream) {
            std::fprintf(stderr, "room_entry_benchmark: no door for ffplay\n");
            return 1;
        }
        pauseAtRandom();
        const auto ffplay = room_bench::runFfplayToFirstFrame(
            options.ffplay, *stream, options.ffplayProbe,
            options.ffplayProbe.isEmpty() ? kDefaultProbeWaitMs : kWaitMs, &error);
        if (!ffplay) {
            std::fprintf(stderr, "room_entry_benchmark: ffplay %d: %s\n", round, qPrintable(error));
            return 1;
        }
        // The server's report of ffplay's connect and key frame may still be on its way.
        waitUntil([&] { return service.lastViewerStartedNs() > ffplay->launchedNs; }, 2000);
        auto since = [&](qint64 ns) {
            return ns > ffplay->launchedNs ? (ns - ffplay->launchedNs) / 1e6 : -1.0;
        };
        const FfplayFigures figures{*ffplay, since(service.lastConnectNs()),
                                    since(service.lastViewerStartedNs())};
        (round == 0 ? warmUpFfplay.emplace() : ffplays.emplace_back()) = figures;
        if (options.trace)
            std::printf("  ffplay: started %.1f connect %.1f key frame %.1f first picture %.1f\n",
                        ffplay->startedMs, figures.connectMs, figures.keyFrameMs,
                        ffplay->firstFrameMs);
        // ffplay's connection gone at the server before the client's next entry.
        waitUntil([&] { return service.openSessions() == 0; }, 5000);
    }

    auto client = [&](const std::function<double(const EntryStamps&)>& figure) {
        std::vector<double> values;
        for (const EntryStamps& e : entries)
            values.push_back(figure(e));
        return values;
    };
    auto player = [&](const std::function<double(const FfplayFigures&)>& figure) {
        std::vector<double> values;
        for (const FfplayFigures& f : ffplays)
            values.push_back(figure(f));
        return values;
    };
    auto since = [](double end, double start) { return end >= 0 && start >= 0 ? end - start : -1; };
    const auto shown = [](const EntryStamps& e) { return e.at(u"shown"_s); };
    const auto clientFromConnect =
        client([&](const EntryStamps& e) { return since(shown(e), e.at(u"connect"_s)); });
    const auto clientFromKeyFrame =
        client([&](const EntryStamps& e) { return since(shown(e), e.at(u"key frame"_s)); });
    const auto ffplayFromConnect =
        player([&](const FfplayFigures& f) { return since(f.run.firstFrameMs, f.connectMs); });
    const auto ffplayFromKeyFrame =
        player([&](const FfplayFigures& f) { return since(f.run.firstFrameMs, f.keyFrameMs); });

    if (withFfplay) {
        std::printf("\nclient / ffplay, median of the %zu per-round ratios (wall time):\n",
                    std::min(entries.size(), ffplays.size()));
        printRatios("from the server's RTMP connect", ratios(clientFromConnect, ffplayFromConnect));
        printRatios("from the server's first key frame sent",
                    ratios(clientFromKeyFrame, ffplayFromKeyFrame));
    }
    std::printf("\nwall time to the first picture on screen:\n");
    printSpread("client: RTMP connect at the server -> shown", clientFromConnect);
    if (withFfplay)
        printSpread("ffplay: RTMP connect at the server -> picture", ffplayFromConnect);
    printSpread("client: key frame sent by the server -> shown", clientFromKeyFrame);
    if (withFfplay)
        printSpread("ffplay: key frame sent by the server -> picture", ffplayFromKeyFrame);
    printSpread("client: tap on the host's row -> shown", client(shown));
    if (withFfplay) {
        printSpread("ffplay: launch -> first picture",
                    player([](const FfplayFigures& f) { return f.run.firstFrameMs; }));
        printSpread("ffplay: launch -> RTMP connect at the server",
                    player([](const FfplayFigures& f) { return f.connectMs; }));
    }
    std::printf("\nCPU time to the first picture:\n");
    printSpread("client process from the tap (client alone)",
                client([](const EntryStamps& e) { return e.cpu(); }));
    if (withFfplay)
        printSpread("ffplay process from its launch",
                    player([](const FfplayFigures& f) { return f.run.cpuMs; }));
    printStages(entries);
    std::printf("\nwarm-up (first entry after start): client %.1f ms", warmUpEntry.at(u"shown"_s));
    if (warmUpFfplay)
        std::printf(", ffplay %.1f ms", warmUpFfplay->run.firstFrameMs);
    std::printf("\nload average after: %s\n", qPrintable(loadAverage()));
    QDir(scratch).removeRecursively();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The account store in a scratch place, and no secret service: the client enters as a guest.
    qputenv("XDG_DATA_HOME",
            QDir::temp().filePath(u"zovante-room-entry-benchmark"_s).toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zovante-no-bus");
    // Test devices only, as the tests and the demo use: the room never opens the machine's own.
    if (!qEnvironmentVariableIsSet("ZOVANTE_TEST_DEVICES"))
        qputenv("ZOVANTE_TEST_DEVICES", "cameras:1,microphones:1");
    QApplication application(argc, argv);
    return run(parse(argc, argv));
}
