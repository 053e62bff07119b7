#include "runtime/system/process_threads.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <dlfcn.h>
#include <unistd.h>

// Present only in a build with a leak checker (AddressSanitizer's or LeakSanitizer's runtime).
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace runtime {

namespace {

struct ThreadEntry {
    QString id;
    QString name;
    char state = '?'; // the kernel's: R running, S sleeping, ...
};

QByteArray readSmallFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kernel's list of the process's threads; one that ends while listed is left out.
QList<ThreadEntry> threadEntries() {
    QList<ThreadEntry> entries;
    const QString tasks = QStringLiteral("/proc/self/task/");
    for (const QString& id : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray name = readSmallFile(tasks + id + QStringLiteral("/comm")).trimmed();
        // "tid (name) state ...": the name may hold spaces and parentheses, the state follows
        // the last parenthesis.
        const QByteArray stat = readSmallFile(tasks + id + QStringLiteral("/stat"));
        const qsizetype close = stat.lastIndexOf(')');
        if (name.isEmpty() || close < 0 || close + 2 >= stat.size())
            continue;
        entries.append({id, QString::fromUtf8(name), stat.at(close + 2)});
    }
    return entries;
}

// A function of a library the process has already loaded; null when it is not loaded, so that
// ending the process never loads anything.
template <class Function>
Function loadedFunction(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto function = reinterpret_cast<Function>(dlsym(handle, name));
    dlclose(handle);
    return function;
}

// GLib keeps idle threads of its pools in reserve (the secret service's library runs work on
// them), each ending on its own after a while: they are told to end now, and none is kept from
// now on. libsecret's shared proxy of the secret service is released too.
void releaseGLibThreads() {
    if (auto disconnect =
            loadedFunction<void (*)()>("libsecret-1.so.0", "secret_service_disconnect"))
        disconnect();
    auto setMaxUnused =
        loadedFunction<void (*)(int)>("libglib-2.0.so.0", "g_thread_pool_set_max_unused_threads");
    auto stopUnused =
        loadedFunction<void (*)()>("libglib-2.0.so.0", "g_thread_pool_stop_unused_threads");
    if (setMaxUnused && stopUnused) {
        setMaxUnused(0);
        stopUnused();
    }
}

// A thread of GLib's pools, which ends once it has been idle for half a second now that none is
// kept in reserve.
bool isGLibPoolThread(const QString& name) {
    return name == QLatin1String("pool");
}

// The ids of the other threads when all of them sleep for good; a list holding an empty id when
// one does not (a thread that runs, starts or ends, or a pool thread that is about to end).
QStringList sleepingThreadIds(const QString& self, QStringList& names) {
    QStringList ids;
    names.clear();
    bool allAsleep = true;
    for (const ThreadEntry& entry : threadEntries()) {
        if (entry.id == self)
            continue;
        ids.append(entry.id);
        names.append(entry.name);
        allAsleep = allAsleep && entry.state == 'S' && !isGLibPoolThread(entry.name);
    }
    return allAsleep ? ids : QStringList{QString()};
}

} // namespace

QStringList processThreadNames() {
    QStringList names;
    for (const ThreadEntry& entry : threadEntries())
        names.append(entry.name);
    return names;
}

bool isOwnThread(const QString& name) {
    return name.startsWith(QLatin1String(kOwnThreadPrefix)) ||
           name == QLatin1String("QNetworkAccessM");
}

QStringList waitForIdleThreads(std::chrono::milliseconds deadline) {
    const QString self = QString::number(gettid());
    const QDeadlineTimer until(deadline);
    QStringList names;
    QStringList before = sleepingThreadIds(self, names);
    for (;;) {
        QThread::msleep(2);
        const QStringList now = sleepingThreadIds(self, names);
        if ((now == before && !now.contains(QString())) || until.hasExpired())
            return names;
        before = now;
    }
}

QStringList endBackgroundThreads(std::chrono::milliseconds deadline) {
    releaseGLibThreads();
    const QStringList left = waitForIdleThreads(deadline);
    if (__lsan_do_leak_check)
        __lsan_do_leak_check();
    return left;
}

} // namespace runtime
