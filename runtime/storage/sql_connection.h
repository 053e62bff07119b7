#pragma once

#include <QString>

#include <chrono>

struct sqlite3;

namespace runtime {

// A failure reported by SQLite: its result code and message. A code of 0 is no error.
struct SQLError {
    int code = 0;
    QString message;
    bool failed() const { return code != 0; }
    // The statement was refused for a value it was given (a value of another type than its
    // column holds, a broken constraint), not for the state of the database or the file.
    bool refusedValue() const;
    // The file is no database that can be read: not one at all, damaged, or a folder.
    bool unreadableFile() const;
    // The statement does not fit the database: a table or column it names is not there.
    bool doesNotFitSchema() const;
};

// How long a statement waits for a lock another connection holds on the file (another process
// writing the same database) before it fails: 5 s. Read when a connection opens; tests shorten
// it.
std::chrono::milliseconds sqlBusyTimeout();
void setSqlBusyTimeout(std::chrono::milliseconds timeout);

// A synchronous connection to one SQLite database file. Every call runs to completion on the
// calling thread; a statement that finds the file locked by another connection waits up to
// sqlBusyTimeout() for it. Deleted and overwritten data is zeroed on disk (secure_delete), so that
// a value removed from the database does not linger in freed pages. A file opened to be written is
// private to its user (mode 0600, which SQLite gives its journal too): a new one is made so, and
// one that others could read is narrowed.
class SQLConnection {
public:
    enum class OpenMode {
        Read,   // the file must exist; read only
        Update, // the file must exist; read and write
        Create, // read and write; the file is created when missing
    };

    SQLConnection();
    ~SQLConnection();
    SQLConnection(const SQLConnection&) = delete;
    SQLConnection& operator=(const SQLConnection&) = delete;

    // Opens `path`; false (and lastError()) when it cannot be opened or is no database. The
    // page size and automatic compaction take effect only when the file is new. A connection
    // that is already open is closed first.
    bool open(const QString& path, OpenMode mode = OpenMode::Create, bool autoCompact = false,
              int pageSize = 1024);
    bool connected() const { return m_db != nullptr; }
    void close();
    const SQLError& lastError() const { return m_error; }

private:
    friend class SQLStatement;
    bool fail(int code, const QString& message);

    sqlite3* m_db = nullptr;
    SQLError m_error;
};

} // namespace runtime
