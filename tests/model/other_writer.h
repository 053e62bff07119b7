#pragma once

// Another writer of a database file, as another process (the client started twice) would be:
// SQLite locks a file between the connections of one process as it does between processes.
#include "runtime/storage/sql_connection.h"
#include "runtime/storage/sql_statement.h"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace account_test {

// A connection of its own, on a thread of its own, that takes the file's write lock (BEGIN
// IMMEDIATE) when it is made and holds it until release() (from any thread) or its end; it
// writes nothing.
class OtherWriter {
public:
    explicit OtherWriter(const QString& path)
        : m_thread([this, path] { run(path); }) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_started; });
    }
    ~OtherWriter() {
        release();
        m_thread.join();
    }

    bool holdsTheLock() const { return m_locked; }
    void release() {
        {
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }

private:
    void run(const QString& path) {
        runtime::SQLConnection db;
        const bool locked = db.open(path, runtime::SQLConnection::OpenMode::Update) &&
                            runtime::SQLStatement(&db, QStringLiteral("BEGIN IMMEDIATE")).execute();
        std::unique_lock lock(m_mutex);
        m_locked = locked;
        m_started = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        if (locked)
            runtime::SQLStatement(&db, QStringLiteral("ROLLBACK")).execute();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_locked = false;
    bool m_released = false;
    std::thread m_thread;
};

// While it lives, the connections opened meanwhile say when they sleep to wait for a lock another
// connection holds (SQLite's wait goes through its file system's sleep): `onWait` runs then, on
// the waiting thread.
class LockWaitWatch {
public:
    explicit LockWaitWatch(std::function<void()> onWait)
        : m_onWait(std::move(onWait)) {
        m_base = sqlite3_vfs_find(nullptr);
        m_vfs = *m_base;
        m_vfs.zName = "lock-wait-watch";
        m_vfs.xSleep = &sleep;
        s_current = this;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~LockWaitWatch() {
        sqlite3_vfs_register(m_base, 1);
        sqlite3_vfs_unregister(&m_vfs);
        s_current = nullptr;
    }
    LockWaitWatch(const LockWaitWatch&) = delete;
    LockWaitWatch& operator=(const LockWaitWatch&) = delete;

    bool waited() const { return m_waited; }

private:
    static int sleep(sqlite3_vfs*, int microseconds) {
        LockWaitWatch* watch = s_current;
        watch->m_waited = true;
        if (watch->m_onWait)
            watch->m_onWait();
        return watch->m_base->xSleep(watch->m_base, microseconds);
    }

    static inline LockWaitWatch* s_current = nullptr;
    std::function<void()> m_onWait;
    sqlite3_vfs* m_base = nullptr;
    sqlite3_vfs m_vfs{};
    std::atomic<bool> m_waited{false};
};

} // namespace account_test
