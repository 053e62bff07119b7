#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// ffplay's time to its first picture on an RTMP stream: the program is started with the
// showinfo filter on its video and its log at its default level (info, which showinfo's lines
// need; no debug logging, which would cost ffplay time of its own), and the first picture is the
// moment the filter's line for picture 0 reaches this process (decoded and handed to ffplay's
// display queue, which shows it within its 10 ms refresh). ffplay draws with SDL's offscreen
// driver and plays no sound, so it needs no display; it is killed once the picture has come.
namespace room_bench {

// The machine's monotonic clock, in ns: the clock the benchmark's other processes report on.
qint64 monotonicNs();

struct FfplayRun {
    qint64 launchedNs = 0;    // the times below count from here
    double startedMs = -1;    // the program running (fork and exec done)
    double firstFrameMs = -1; // showinfo's picture 0
    double cpuMs = -1;        // ffplay's own CPU time up to the first picture
};

struct FfplayStream {
    QString address;     // "rtmp://127.0.0.1:<port>/<application>/<stream>"
    QString application; // with its slash: "FCS_CHAT3/10001"
    QString stream;
    QString connectArguments; // -rtmp_conn: the extra connect arguments, "S:a S:b ..."
};

// How long ffplay probes its input before it plays. Over RTMP its FLV input announces sound
// and video whatever the stream holds, so on a stream of pictures alone the default probing
// waits for sound until FLV's 90 s of analysis have passed; the short probe plays from the
// first tags, as a live player does.
inline const QStringList kShortProbe = {QStringLiteral("-probesize"), QStringLiteral("32"),
                                        QStringLiteral("-analyzeduration"), QStringLiteral("1")};

// `timeoutMs` bounds the wait for the first picture; nullopt with `error` when none came.
// `probe`: ffplay's input options (kShortProbe, or none for its defaults).
std::optional<FfplayRun> runFfplayToFirstFrame(const QString& ffplay, const FfplayStream& stream,
                                               const QStringList& probe, int timeoutMs,
                                               QString* error);

} // namespace room_bench
