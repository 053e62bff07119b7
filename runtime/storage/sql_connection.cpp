#include "runtime/storage/sql_connection.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>

namespace runtime {

namespace {

std::atomic<std::chrono::milliseconds::rep> g_busyTimeoutMs{5000};

constexpr QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// A file to be written is made private to its user before SQLite opens it: a new one is
// created empty (an empty file is an empty database) with no rights for anyone else, and one
// that others could read is narrowed. SQLite gives its journal the file's rights. A failure
// here is left to the open to report.
void makePrivate(const QString& path, bool create) {
    const QFileInfo info(path);
    if (create && !info.exists() && !info.isSymLink()) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kPrivate);
        return;
    }
    if (info.isFile() && (info.permissions() & kOthers))
        QFile::setPermissions(path, kPrivate);
}

bool runPragma(sqlite3* db, const char* sql, int* code) {
    *code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return *code == SQLITE_OK;
}

} // namespace

bool SQLError::refusedValue() const {
    const int primary = code & 0xff;
    return primary == SQLITE_MISMATCH || primary == SQLITE_CONSTRAINT;
}

bool SQLError::unreadableFile() const {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool SQLError::doesNotFitSchema() const {
    return (code & 0xff) == SQLITE_ERROR;
}

std::chrono::milliseconds sqlBusyTimeout() {
    return std::chrono::milliseconds(g_busyTimeoutMs.load());
}

void setSqlBusyTimeout(std::chrono::milliseconds timeout) {
    g_busyTimeoutMs.store(timeout.count());
}

SQLConnection::SQLConnection() = default;

SQLConnection::~SQLConnection() {
    close();
}

bool SQLConnection::open(const QString& path, OpenMode mode, bool autoCompact, int pageSize) {
    close();
    m_error = {};
    // An empty name would make SQLite open a private temporary database, which no caller wants.
    if (path.isEmpty())
        return fail(SQLITE_CANTOPEN, QStringLiteral("no database file given"));

    if (QFileInfo(path).isDir())
        return fail(SQLITE_NOTADB, QStringLiteral("a folder is in the database's place"));
    if (mode != OpenMode::Read)
        makePrivate(path, mode == OpenMode::Create);

    int flags = 0;
    switch (mode) {
    case OpenMode::Read:
        flags = SQLITE_OPEN_READONLY;
        break;
    case OpenMode::Update:
        flags = SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::Create:
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    sqlite3* db = nullptr;
    int code =
        sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
        sqlite3_close(db);
        return fail(code, message);
    }
    sqlite3_extended_result_codes(db, 1);
    // Another process may be writing the file (the client started twice): a statement waits
    // for its lock rather than failing at once.
    sqlite3_busy_timeout(db, int(g_busyTimeoutMs.load()));

    // secure_delete first, so nothing this connection frees stays readable in the file. The
    // other two only shape a new file. Reading the schema also proves the file is a database.
    const QByteArray pageSizePragma = "PRAGMA page_size=" + QByteArray::number(pageSize);
    const char* autoVacuumPragma =
        autoCompact ? "PRAGMA auto_vacuum=FULL" : "PRAGMA auto_vacuum=NONE";
    if (!runPragma(db, "PRAGMA secure_delete=ON", &code) ||
        !runPragma(db, pageSizePragma.constData(), &code) ||
        !runPragma(db, autoVacuumPragma, &code) ||
        !runPragma(db, "SELECT count(*) FROM sqlite_schema", &code)) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return fail(code, message);
    }
    m_db = db;
    return true;
}

void SQLConnection::close() {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool SQLConnection::fail(int code, const QString& message) {
    m_error = {code, message};
    return false;
}

} // namespace runtime
