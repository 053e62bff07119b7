// startup_benchmark: cold start of the client beside a bare Qt window started the same way.
// Each run is a fresh process (the same QApplication set-up for every kind), timed from the
// moment this program starts it; this program serves the demo's web services on loopback for
// the client. The kinds take turns run by run. Reported per kind, as the median of the runs:
//   first frame   the window's first paint (the client's is its splash screen), in wall time
//                 and in the process's CPU time;
//   started       the client's start event handled: its first screen state applied;
//   screen shown  the splash gone and the first screen on view (at least a second, by design);
//   idle RSS      resident memory three seconds after the start, idle;
// and, at idle, the web engine's helper processes alive and the engine's libraries (with Qt Quick
// and QML) mapped into the process, and the media libraries (FFmpeg, Qt Multimedia) mapped
// (there must be none of any). The client runs in startup_client, which links what the client
// links and nothing else. The bare window runs twice: in startup_client and in bare_window (Qt
// Widgets only), to tell the cost of the client's program from the client's own start; the last
// line gives the client's ratios to the latter.
// Usage: startup_benchmark [--runs N]   (QT_QPA_PLATFORM as in the environment, else offscreen)
#include "devservice/demo/demo_data.h"
#include "devservice/demo/demo_web_services.h"
#include "devservice/remoting_gateway.h"

#include "tests/app/startup_probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

using namespace Qt::StringLiterals;

namespace {

using namespace startup_probe;

double median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int runParent(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));

    devservice::demo::DemoSettings settings;
    auto data = devservice::demo::DemoData::standard(settings);
    devservice::RemotingGateway gateway;
    if (!gateway.listen()) {
        std::fprintf(stderr, "startup_benchmark: cannot listen\n");
        return 1;
    }
    devservice::demo::DemoWebServices services(data, settings,
                                               {gateway.baseAddress(), gateway.baseAddress()},
                                               [](const QString&) { return 0; });
    services.install(gateway);
    gateway.setPageHandler(
        [](const devservice::HttpRequest&, std::shared_ptr<devservice::HttpReply> reply) {
            reply->send({200, "text/plain", "ok"});
        });

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(u"QT_QPA_PLATFORM"_s))
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // A fresh, empty account store for every start.
    const QString scratch = QDir::temp().filePath(u"zovante-startup-benchmark"_s);
    std::printf("%d runs of each, platform %s\n", runs,
                qPrintable(environment.value(u"QT_QPA_PLATFORM"_s)));
    // The bare window twice: in a program that links only Qt Widgets, and in the client's.
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString bareProgram = programs.filePath(u"bare_window"_s);
    const QString clientProgram = programs.filePath(u"startup_client"_s);
    // The kinds take turns, round by round, so that a change in the machine's load falls on all
    // of them alike.
    const QStringList kinds = {u"Qt only"_s, u"bare"_s, u"client"_s};
    std::map<QString, std::map<QString, std::vector<double>>> figures; // kind -> name -> runs
    for (int run = 0; run < runs; ++run) {
        for (const QString& kind : kinds) {
            QDir(scratch).removeRecursively();
            QDir().mkpath(scratch);
            environment.insert(u"XDG_DATA_HOME"_s, scratch);
            QProcess child;
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const QStringList arguments = {u"--child"_s,   kind,
                                           u"--t0"_s,      QString::number(monotonicNs()),
                                           u"--service"_s, gateway.baseAddress()};
            child.start(kind == u"Qt only" ? bareProgram : clientProgram, arguments);
            // The parent serves the web services while the child runs.
            while (child.state() != QProcess::NotRunning) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                child.waitForFinished(5);
            }
            for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> parts = line.split(' ');
                if (parts.size() == 2)
                    figures[kind][QString::fromLatin1(parts[0])].push_back(parts[1].toDouble());
            }
        }
    }
    auto figure = [&](const QString& kind, const QString& name) {
        return median(figures[kind][name]);
    };
    for (const QString& kind : kinds) {
        std::printf("%-7s first frame %7.1f ms (CPU %6.1f ms)", qPrintable(kind),
                    figure(kind, u"first-frame-ms"_s), figure(kind, u"first-frame-cpu-ms"_s));
        if (kind == u"client")
            std::printf(", started %7.1f ms, screen shown %7.1f ms", figure(kind, u"started-ms"_s),
                        figure(kind, u"shown-ms"_s));
        std::printf(", idle RSS %6.1f MiB, web engine processes %.0f, libraries mapped %.0f, media "
                    "libraries mapped %.0f\n",
                    figure(kind, u"rss-kb"_s) / 1024, figure(kind, u"webengine-children"_s),
                    figure(kind, u"webengine-mapped"_s), figure(kind, u"media-mapped"_s));
    }
    // The client against the window that links only Qt Widgets.
    std::printf("client / Qt only: first frame %.2fx (CPU %.2fx), idle RSS %.2fx\n",
                figure(u"client"_s, u"first-frame-ms"_s) /
                    figure(u"Qt only"_s, u"first-frame-ms"_s),
                figure(u"client"_s, u"first-frame-cpu-ms"_s) /
                    figure(u"Qt only"_s, u"first-frame-cpu-ms"_s),
                figure(u"client"_s, u"rss-kb"_s) / figure(u"Qt only"_s, u"rss-kb"_s));
    QDir(scratch).removeRecursively();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return runParent(argc, argv);
}
