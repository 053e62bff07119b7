#include "runtime/system/process_threads.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <pthread.h>

using namespace std::chrono_literals;

namespace {

// Detached threads, as Qt starts its own, each working for a moment and then ending:
// joined or not, a thread is gone only when the kernel has ended it.
void startEndingThreads(int count, const char* name, std::atomic<int>& ended) {
    for (int i = 0; i < count; ++i) {
        pthread_t thread;
        ASSERT_EQ(0, pthread_create(
                         &thread, nullptr,
                         [](void* counter) -> void* {
                             QDeadlineTimer working(50);
                             while (!working.hasExpired())
                                 ;
                             static_cast<std::atomic<int>*>(counter)->fetch_add(1);
                             return nullptr;
                         },
                         &ended));
        pthread_setname_np(thread, name);
        pthread_detach(thread);
    }
}

} // namespace

TEST(ProcessThreads, EndingThreadsAreWaitedForAndIdleOnesAreNamed) {
    std::atomic<int> ended{0};
    startEndingThreads(8, "ending thread", ended);

    // One that stays, asleep.
    QThread idle;
    idle.setObjectName(QStringLiteral("idle thread"));
    idle.start();
    while (!idle.isRunning())
        QThread::yieldCurrentThread();

    const QStringList left = runtime::waitForIdleThreads(10s);
    EXPECT_EQ(8, ended.load());
    EXPECT_FALSE(left.contains(QStringLiteral("ending thread"))) << left.join(u',').toStdString();
    EXPECT_TRUE(left.contains(QStringLiteral("idle thread"))) << left.join(u',').toStdString();
    idle.quit();
    idle.wait();
}

TEST(ProcessThreads, AThreadThatKeepsRunningIsWaitedForOnlyUntilTheDeadline) {
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    QThread* busy = QThread::create([&] {
        running = true;
        while (!stop.load())
            ;
    });
    busy->setObjectName(QStringLiteral("busy thread")); // named before its function runs
    busy->start();
    while (!running.load())
        QThread::yieldCurrentThread();
    const QStringList left = runtime::waitForIdleThreads(200ms);
    stop = true;
    busy->wait();
    delete busy;
    EXPECT_TRUE(left.contains(QStringLiteral("busy thread"))) << left.join(u',').toStdString();
}

TEST(ProcessThreads, TheProgramsOwnThreadsAreToldFromTheLibraries) {
    EXPECT_TRUE(runtime::isOwnThread(QStringLiteral("zovante decoder")));
    EXPECT_TRUE(runtime::isOwnThread(QStringLiteral("QNetworkAccessM")));
    for (const char* library : {"gmain", "gdbus", "QDBusConnection", "ThreadPoolForeg"})
        EXPECT_FALSE(runtime::isOwnThread(QString::fromLatin1(library))) << library;
}
