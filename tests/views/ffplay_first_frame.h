#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// ffplay's time to its first picture on an RTMP stream: the program is started with the
// showinfo filter on its video, and the first picture is the moment the filter's line for
// picture 0 reaches this process (decoded and handed to ffplay's display queue, which shows it
// within its 10 ms refresh). ffplay draws with SDL's offscreen driver and plays no sound, so it
// needs no display; it is killed once the picture has come.
namespace room_bench {

struct FfplayRun {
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

// `timeoutMs` bounds the wait for the first picture; nullopt with `error` when none came.
std::optional<FfplayRun> runFfplayToFirstFrame(const QString& ffplay, const FfplayStream& stream,
                                               int timeoutMs, QString* error);

} // namespace room_bench
