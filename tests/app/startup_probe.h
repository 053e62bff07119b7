#pragma once

// What a started process reports to startup_benchmark: its own clock readings against the
// moment the benchmark started it, its resident memory, the web engine's helpers under it and
// the engine's libraries mapped into it.
#include "tests/support/mapped_libraries.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QObject>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace startup_probe {

using namespace Qt::StringLiterals;

inline qint64 monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// CPU time this process has used, all its threads.
inline double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline long residentKb() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

inline int webEngineChildren() {
    int count = 0;
    const QString self = QString::number(getpid());
    for (const QString& pid : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(u"/proc/%1/stat"_s.arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLatin1(stat.readAll());
        const qsizetype open = line.indexOf(u'('), close = line.lastIndexOf(u')');
        const QStringList rest = line.mid(close + 2).split(u' ');
        if (rest.size() > 1 && rest[1] == self &&
            line.mid(open + 1, close - open - 1).startsWith(u"QtWebEngine"))
            ++count;
    }
    return count;
}

// Catches the first paint of a window.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(qint64 t0)
        : m_t0(t0) {}
    double ms = -1;    // wall time from the start
    double cpuMs = -1; // CPU time of the process by then

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && ms < 0) {
            ms = (monotonicNs() - m_t0) / 1e6;
            cpuMs = processCpuMs();
        }
        return false;
    }

private:
    qint64 m_t0;
};

// Prints the figures, one "name value" line each.
inline void reportFigures(const FirstPaint& firstPaint, double startedMs, double shownMs) {
    std::printf("first-frame-ms %.1f\nfirst-frame-cpu-ms %.1f\nstarted-ms %.1f\nshown-ms %.1f\n"
                "rss-kb %ld\nwebengine-children %d\nwebengine-mapped %d\nmedia-mapped %d\n",
                firstPaint.ms, firstPaint.cpuMs, startedMs, shownMs, residentKb(),
                webEngineChildren(), int(testing_support::webEngineLibrariesMapped().size()),
                int(testing_support::mediaLibrariesMapped().size()));
    std::fflush(stdout);
}

} // namespace startup_probe
