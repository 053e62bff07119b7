#include "tests/views/room/ffplay_first_frame.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <ctime>
#include <unistd.h>

namespace room_bench {

qint64 monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

using namespace Qt::StringLiterals;

namespace {

// utime + stime of a running process, from /proc.
double processCpuMs(qint64 pid) {
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces; the fields count from after its closing parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

} // namespace

std::optional<FfplayRun> runFfplayToFirstFrame(const QString& ffplay, const FfplayStream& stream,
                                               const QStringList& probe, int timeoutMs,
                                               QString* error) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"SDL_VIDEODRIVER"_s, u"offscreen"_s);
    environment.insert(u"SDL_AUDIODRIVER"_s, u"dummy"_s);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);

    FfplayRun run;
    QByteArray log;
    QByteArray partLine;
    bool done = false;
    QObject::connect(&process, &QProcess::started, &process,
                     [&] { run.startedMs = (monotonicNs() - run.launchedNs) / 1e6; });
    // Lines are read whole: a chunk of the log may end inside one.
    QObject::connect(&process, &QProcess::readyReadStandardError, &process, [&] {
        const QByteArray chunk = process.readAllStandardError();
        const double now = (monotonicNs() - run.launchedNs) / 1e6;
        log += chunk;
        partLine += chunk;
        const qsizetype end = partLine.lastIndexOf('\n');
        if (end < 0)
            return;
        const QByteArray lines = partLine.left(end);
        partLine.remove(0, end + 1);
        if (run.firstFrameMs < 0 && lines.contains("Parsed_showinfo") &&
            lines.contains(" n:   0 ")) {
            run.firstFrameMs = now;
            run.cpuMs = processCpuMs(process.processId());
            done = true;
        }
    });
    QObject::connect(&process, &QProcess::finished, &process, [&] { done = true; });

    const QStringList arguments =
        QStringList{u"-hide_banner"_s, u"-nostats"_s, u"-an"_s, u"-vf"_s, u"showinfo"_s} + probe +
        QStringList{u"-rtmp_app"_s,  stream.application,      u"-rtmp_playpath"_s, stream.stream,
                    u"-rtmp_conn"_s, stream.connectArguments, stream.address};
    run.launchedNs = monotonicNs();
    process.start(ffplay, arguments);
    QTimer wake;
    wake.start(5);
    while (!done && monotonicNs() - run.launchedNs < qint64(timeoutMs) * 1000000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    process.kill();
    process.waitForFinished(5000);
    if (run.firstFrameMs < 0) {
        if (error)
            *error = u"ffplay showed no picture: "_s +
                     QString::fromLocal8Bit(log + process.readAllStandardError()).right(2000);
        return std::nullopt;
    }
    return run;
}

} // namespace room_bench
