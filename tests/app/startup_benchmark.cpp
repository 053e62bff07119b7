// startup_benchmark: cold start of the client beside its anchor, a bare Qt window that shows
// the same Chinese texts in the same fonts (bare_window). Each run is a fresh process, timed from
// the moment this program starts it; this program serves the demo's web services on loopback
// for the client. The two take turns round by round (which goes first alternates), and each
// figure is compared round by round: the median of the per-round ratios, with their quartiles.
//   first frame   the first pixels on screen: the client's splash picture, the anchor's text,
//                 painted and flushed to the screen (startup_probe.h), in wall and CPU time;
//   started       the client's start event handled: its first screen state applied;
//   screen shown  the splash gone and the first screen on view (at least a second, by design);
//   idle memory   two seconds after the first screen (the anchor's text) came on view: resident
//                 (RSS), proportional (PSS: a shared page counts as its share among the
//                 processes that map it) and private; and the PSS by where it lies (heap and
//                 anonymous memory, the program's own code and data, each library and font);
// and, at idle, the web engine's helper processes alive and the engine's libraries (with Qt Quick
// and QML) mapped into the process, and the media libraries (FFmpeg, Qt Multimedia) mapped
// (there must be none of any). The client runs in startup_client, which links what the client
// links and nothing else. The machine's load average is printed before and after.
// The processes draw on a display of the benchmark's own (Xvfb, started for the run), unless
// QT_QPA_PLATFORM is set (offscreen, or xcb on the DISPLAY given); without Xvfb, offscreen.
// Usage: startup_benchmark [--runs N]
#include "devservice/demo/demo_data.h"
#include "devservice/demo/demo_web_services.h"
#include "devservice/remoting_gateway.h"

#include "tests/app/startup_probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace {

using namespace startup_probe;

const QString kAnchor = u"anchor"_s;
const QString kClient = u"client"_s;

struct Spread {
    double median = -1, q1 = -1, q3 = -1;
};

Spread spreadOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        const double position = q * double(values.size() - 1);
        const auto low = std::size_t(position);
        const std::size_t high = std::min(low + 1, values.size() - 1);
        return values[low] + (values[high] - values[low]) * (position - double(low));
    };
    return {at(0.5), at(0.25), at(0.75)};
}

QString loadAverage() {
    QFile file(u"/proc/loadavg"_s);
    if (!file.open(QIODevice::ReadOnly))
        return u"unknown"_s;
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

// One run's figures: name -> value ("pss-of <origin>" for the memory of each origin).
using Figures = std::map<QString, double>;

class Runs {
public:
    void add(const QString& kind, Figures figures) { m_runs[kind].push_back(std::move(figures)); }
    std::size_t rounds() const {
        return std::min(m_runs.count(kAnchor) ? m_runs.at(kAnchor).size() : 0,
                        m_runs.count(kClient) ? m_runs.at(kClient).size() : 0);
    }
    // A figure of every run of a kind; `missing` where a run lacks it.
    std::vector<double> values(const QString& kind, const QString& name,
                               double missing = -1) const {
        std::vector<double> result;
        if (!m_runs.count(kind))
            return result;
        for (const Figures& run : m_runs.at(kind)) {
            const auto it = run.find(name);
            result.push_back(it == run.end() ? missing : it->second);
        }
        return result;
    }
    Spread spread(const QString& kind, const QString& name) const {
        std::vector<double> measured = values(kind, name);
        std::erase_if(measured, [](double v) { return v < 0; });
        return spreadOf(measured);
    }
    // The client's figure over the anchor's, round by round.
    Spread ratio(const QString& name) const {
        const auto client = values(kClient, name), anchor = values(kAnchor, name);
        std::vector<double> ratios;
        for (std::size_t i = 0; i < rounds(); ++i)
            if (client[i] > 0 && anchor[i] > 0)
                ratios.push_back(client[i] / anchor[i]);
        return spreadOf(ratios);
    }
    // The client's figure minus the anchor's, round by round (0 where a run lacks it).
    Spread difference(const QString& name) const {
        const auto client = values(kClient, name, 0), anchor = values(kAnchor, name, 0);
        std::vector<double> differences;
        for (std::size_t i = 0; i < rounds(); ++i)
            differences.push_back(client[i] - anchor[i]);
        return spreadOf(differences);
    }
    std::set<QString> origins() const {
        std::set<QString> names;
        for (const auto& [kind, runs] : m_runs)
            for (const Figures& run : runs)
                for (const auto& [name, value] : run)
                    if (name.startsWith(u"pss-of "_s))
                        names.insert(name);
        return names;
    }

private:
    std::map<QString, std::vector<Figures>> m_runs;
};

Figures parseFigures(const QByteArray& output) {
    Figures figures;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            figures[QString::fromLatin1(parts[0])] = parts[1].toDouble();
        else if (parts.size() == 3 && parts[0] == "pss-of")
            figures[u"pss-of "_s + QString::fromLatin1(parts[1]).replace(u'_', u' ')] =
                parts[2].toDouble();
    }
    return figures;
}

void printRatio(const Runs& runs, const char* what, const QString& name) {
    const Spread r = runs.ratio(name);
    std::printf("  %-22s %5.2fx   (quartiles %.2f – %.2f)\n", what, r.median, r.q1, r.q3);
}

// A display of this run's own (Xvfb), so that the first frame is flushed to an X server as on a
// desktop; its number, or empty when Xvfb cannot be started.
QString startDisplay(QProcess& server) {
    const QString program = QStandardPaths::findExecutable(u"Xvfb"_s);
    if (program.isEmpty())
        return {};
    // Xvfb takes the first free display number and writes it to its standard output.
    server.start(program, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"800x600x24"_s,
                           u"-nolisten"_s, u"tcp"_s});
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(10000))
        number += server.readAllStandardOutput();
    return QString::fromLatin1(number.trimmed());
}

int runParent(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    int runs = 15;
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
    QProcess display;
    if (!environment.contains(u"QT_QPA_PLATFORM"_s)) {
        const QString number = startDisplay(display);
        if (number.isEmpty()) {
            environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        } else {
            environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
            environment.insert(u"DISPLAY"_s, u":"_s + number);
        }
    }
    // A fresh, empty account store for every start.
    const QString scratch = QDir::temp().filePath(u"zovante-startup-benchmark"_s);
    std::printf("%d rounds, platform %s, load average %s\n", runs,
                qPrintable(environment.value(u"QT_QPA_PLATFORM"_s)), qPrintable(loadAverage()));
    const QDir programs(QCoreApplication::applicationDirPath());
    const std::map<QString, QString> programOf = {
        {kAnchor, programs.filePath(u"bare_window"_s)},
        {kClient, programs.filePath(u"startup_client"_s)}};
    Runs figures;
    for (int round = 0; round < runs; ++round) {
        // Which goes first alternates, so that neither always follows the other.
        const QStringList order =
            round % 2 == 0 ? QStringList{kAnchor, kClient} : QStringList{kClient, kAnchor};
        for (const QString& kind : order) {
            QDir(scratch).removeRecursively();
            QDir().mkpath(scratch);
            environment.insert(u"XDG_DATA_HOME"_s, scratch);
            QProcess child;
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(programOf.at(kind), {u"--t0"_s, QString::number(monotonicNs()),
                                             u"--service"_s, gateway.baseAddress()});
            // The parent serves the web services while the child runs.
            while (child.state() != QProcess::NotRunning) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                child.waitForFinished(5);
            }
            figures.add(kind, parseFigures(child.readAllStandardOutput()));
        }
    }
    std::printf("load average after: %s\n\n", qPrintable(loadAverage()));

    std::printf("medians (quartiles)                       anchor                    client\n");
    auto row = [&](const char* what, const QString& name, double scale, const char* unit) {
        const Spread a = figures.spread(kAnchor, name), c = figures.spread(kClient, name);
        std::printf("  %-26s %7.1f (%6.1f – %6.1f) %7.1f (%6.1f – %6.1f) %s\n", what,
                    a.median * scale, a.q1 * scale, a.q3 * scale, c.median * scale, c.q1 * scale,
                    c.q3 * scale, unit);
    };
    row("first frame on screen", u"first-frame-ms"_s, 1, "ms");
    row("first frame, CPU", u"first-frame-cpu-ms"_s, 1, "ms");
    row("started", u"started-ms"_s, 1, "ms");
    row("screen shown", u"shown-ms"_s, 1, "ms");
    row("CPU until idle", u"idle-cpu-ms"_s, 1, "ms");
    row("idle RSS", u"rss-kb"_s, 1 / 1024.0, "MiB");
    row("idle PSS", u"pss-kb"_s, 1 / 1024.0, "MiB");
    row("idle private", u"private-kb"_s, 1 / 1024.0, "MiB");
    row("web engine processes", u"webengine-children"_s, 1, "");
    row("web engine libraries", u"webengine-mapped"_s, 1, "");
    row("media libraries", u"media-mapped"_s, 1, "");

    std::printf("\nclient / anchor, median of the %zu per-round ratios:\n", figures.rounds());
    printRatio(figures, "first frame", u"first-frame-ms"_s);
    printRatio(figures, "first frame, CPU", u"first-frame-cpu-ms"_s);
    printRatio(figures, "idle RSS", u"rss-kb"_s);
    printRatio(figures, "idle PSS", u"pss-kb"_s);
    printRatio(figures, "idle private", u"private-kb"_s);

    // Where the client's proportional memory differs from the anchor's, largest first.
    struct Origin {
        QString name;
        Spread difference;
        double anchor, client;
    };
    std::vector<Origin> origins;
    for (const QString& name : figures.origins()) {
        Origin o{name.mid(7), figures.difference(name),
                 spreadOf(figures.values(kAnchor, name, 0)).median,
                 spreadOf(figures.values(kClient, name, 0)).median};
        if (std::max({std::abs(o.difference.median), o.anchor, o.client}) >= 100)
            origins.push_back(o);
    }
    std::sort(origins.begin(), origins.end(), [](const Origin& a, const Origin& b) {
        return std::abs(a.difference.median) > std::abs(b.difference.median);
    });
    std::printf(
        "\nidle PSS by origin (MiB; medians; client - anchor per round), 100 KiB or more:\n");
    for (const Origin& o : origins)
        std::printf("  %-34s anchor %6.2f  client %6.2f  difference %+6.2f\n", qPrintable(o.name),
                    o.anchor / 1024, o.client / 1024, o.difference.median / 1024);
    QDir(scratch).removeRecursively();
    if (display.state() != QProcess::NotRunning) {
        display.terminate();
        display.waitForFinished(5000);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return runParent(argc, argv);
}
