/*
 * Starts ffplay on an RTMP stream and times its way to the first picture by watching for marks in
 * its debug log. Handlers on the process fill one run record and raise a flag, while a loop turns
 * Qt's event loop until the flag is up or the time is over. The marks are read from one clock,
 * started just before the launch. ffplay is killed either way, and only a recorded first picture
 * counts as success.
 */
#include "tests/views/ffplay_first_frame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <unistd.h>

namespace room_bench {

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
    // The list begins at the state, the third field of the line, so indexes 11 and 12 are fields
    // 14 and 15. With 100 ticks a second, 20 + 5 ticks give 250 ms.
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
    QElapsedTimer clock;
    QByteArray log;
    QByteArray partLine;
    bool done = false;
    QObject::connect(&process, &QProcess::started, &process,
                     [&] { run.startedMs = clock.nsecsElapsed() / 1e6; });
    // Lines are read whole: a chunk of the log may end inside one.
    QObject::connect(&process, &QProcess::readyReadStandardError, &process, [&] {
        const QByteArray chunk = process.readAllStandardError();
        const double now = clock.nsecsElapsed() / 1e6;
        log += chunk;
        partLine += chunk;
        const qsizetype end = partLine.lastIndexOf('\n');
        if (end < 0)
            return;
        const QByteArray lines = partLine.left(end);
        partLine.remove(0, end + 1);
        // Each mark is taken only while it is still negative, so the first match wins. Marks
        // arriving in one chunk share its time.
        if (run.openingMs < 0 && lines.contains("Opening 'rtmp://"))
            run.openingMs = now;
        if (run.keyFrameMs < 0 && lines.contains("nal_unit_type: 5(IDR)"))
            run.keyFrameMs = now;
        if (run.firstFrameMs < 0 && lines.contains("Parsed_showinfo") &&
            lines.contains(" n:   0 ")) {
            run.firstFrameMs = now;
            // Read before the kill, because the /proc entry goes away with the process.
            run.cpuMs = processCpuMs(process.processId());
            done = true;
        }
    });
    // An early exit ends the wait too; firstFrameMs then stays −1 and the log's tail is reported.
    QObject::connect(&process, &QProcess::finished, &process, [&] { done = true; });

    const QStringList arguments =
        QStringList{u"-hide_banner"_s, u"-nostats"_s, u"-loglevel"_s, u"debug"_s,
                    u"-an"_s,          u"-vf"_s,      u"showinfo"_s} +
        probe +
        QStringList{u"-rtmp_app"_s,  stream.application,      u"-rtmp_playpath"_s, stream.stream,
                    u"-rtmp_conn"_s, stream.connectArguments, stream.address};
    clock.start();
    run.launched = std::chrono::steady_clock::now();
    process.start(ffplay, arguments);
    QTimer wake;
    // WaitForMoreEvents blocks while ffplay is silent; the timer wakes the loop so that the
    // timeout is checked.
    wake.start(5);
    while (!done && clock.elapsed() < timeoutMs)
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
