#pragma once

// What a started process reports to startup_benchmark: its own clock readings against the
// moment the benchmark started it, its memory (resident, proportional, private, and the
// proportional share of each mapping's origin), the web engine's helpers under it and the
// engine's and the media libraries mapped into it.
#include "tests/support/mapped_libraries.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <ctime>
#include <functional>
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

// The value in kB of a "Name:   123 kB" line.
inline long kilobytesOf(const QByteArray& line) {
    return line.mid(line.indexOf(':') + 1).trimmed().split(' ').front().toLong();
}

struct Memory {
    long rssKb = -1;
    long pssKb = -1;     // each shared page counted as its share among the processes mapping it
    long privateKb = -1; // pages this process alone maps
};

inline Memory memoryNow() {
    QFile rollup(u"/proc/self/smaps_rollup"_s);
    if (!rollup.open(QIODevice::ReadOnly))
        return {};
    Memory memory{0, 0, 0};
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Rss:"))
            memory.rssKb = kilobytesOf(line);
        else if (line.startsWith("Pss:"))
            memory.pssKb = kilobytesOf(line);
        else if (line.startsWith("Private_Clean:") || line.startsWith("Private_Dirty:"))
            memory.privateKb += kilobytesOf(line);
    }
    return memory;
}

// Where a mapping's memory comes from: "heap and anonymous", "program" (the executable: the
// product's own code and data), a shared library by its name ("libQt6Network"), a font file by
// its name, "other files" (caches, locale data), or "kernel" ([vdso], [vvar]) and "stack".
inline QString originOf(const QByteArray& path, const QByteArray& program) {
    if (path.isEmpty() || path == "[heap]" || path.startsWith("[anon"))
        return u"heap and anonymous"_s;
    if (path.startsWith("[stack"))
        return u"stack"_s;
    if (path.startsWith('['))
        return u"kernel"_s;
    if (path == program)
        return u"program"_s;
    const QString name = QFileInfo(QString::fromLocal8Bit(path)).fileName();
    const qsizetype so = name.indexOf(u".so"_s);
    if (so > 0)
        return name.left(so);
    if (name.endsWith(u".ttc"_s) || name.endsWith(u".ttf"_s) || name.endsWith(u".otf"_s))
        return u"font "_s + name;
    return u"other files"_s;
}

// The proportional memory of every origin, in kB, from /proc/self/smaps.
inline QHash<QString, long> pssByOrigin() {
    QHash<QString, long> byOrigin;
    QFile smaps(u"/proc/self/smaps"_s);
    if (!smaps.open(QIODevice::ReadOnly))
        return byOrigin;
    const QByteArray program = QFile::symLinkTarget(u"/proc/self/exe"_s).toLocal8Bit();
    QString origin;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        // A mapping's header: "start-end perms offset dev inode [path]".
        const QByteArray first = line.left(line.indexOf(' '));
        if (first.contains('-') && !first.endsWith(':')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            origin = originOf(fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray(), program);
        } else if (line.startsWith("Pss:")) {
            byOrigin[origin] += kilobytesOf(line);
        }
    }
    return byOrigin;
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

// The application of a started process, which tells when its first frame reached the screen.
// A window's frame is painted and flushed to the screen inside one event the application
// handles (the window's expose or update request, or a repaint asked for inside another event):
// the backing store is flushed after the last widget has painted and before that event's
// handling returns. So the first frame is on screen when the outermost event that was being
// handled while the frame's content painted (see framePainted) returns to the event loop.
class ProbeApplication : public QApplication {
public:
    ProbeApplication(int& argc, char** argv, qint64 t0)
        : QApplication(argc, argv)
        , m_t0(t0) {}

    // The content the first frame must show has painted (called from its paint event).
    void framePainted() { m_painted = true; }

    double firstFrameMs = -1;    // wall time from the start
    double firstFrameCpuMs = -1; // CPU time of the process by then
    std::function<void()> onFirstFrame;

    bool notify(QObject* receiver, QEvent* event) override {
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        if (m_depth == 0 && m_painted && firstFrameMs < 0) {
            firstFrameMs = (monotonicNs() - m_t0) / 1e6;
            firstFrameCpuMs = processCpuMs();
            if (onFirstFrame)
                onFirstFrame();
        }
        return result;
    }

private:
    qint64 m_t0;
    int m_depth = 0;
    bool m_painted = false;
};

// Prints the figures, one "name value" line each ("pss-of <origin> <kB>" for the origins).
inline void reportFigures(const ProbeApplication& application, double startedMs, double shownMs) {
    const Memory memory = memoryNow();
    std::printf("first-frame-ms %.1f\nfirst-frame-cpu-ms %.1f\nstarted-ms %.1f\nshown-ms %.1f\n"
                "idle-cpu-ms %.1f\nrss-kb %ld\npss-kb %ld\nprivate-kb %ld\nwebengine-children "
                "%d\nwebengine-mapped %d\nmedia-mapped %d\n",
                application.firstFrameMs, application.firstFrameCpuMs, startedMs, shownMs,
                processCpuMs(), memory.rssKb, memory.pssKb, memory.privateKb, webEngineChildren(),
                int(testing_support::webEngineLibrariesMapped().size()),
                int(testing_support::mediaLibrariesMapped().size()));
    const QHash<QString, long> origins = pssByOrigin();
    for (auto it = origins.cbegin(); it != origins.cend(); ++it)
        std::printf("pss-of %s %ld\n", qPrintable(QString(it.key()).replace(u' ', u'_')),
                    it.value());
    std::fflush(stdout);
}

} // namespace startup_probe
