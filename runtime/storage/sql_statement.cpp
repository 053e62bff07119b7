#include "runtime/storage/sql_statement.h"

#include "runtime/storage/storage_steps.h"

#include <sqlite3.h>

#include <cmath>
#include <memory>

namespace runtime {

namespace {

using StatementHandle = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Binds one value; SQLITE_MISMATCH for kinds a column cannot hold.
int bindValue(sqlite3_stmt* stmt, int position, const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Undefined:
    case Value::Kind::Null:
        return sqlite3_bind_null(stmt, position);
    case Value::Kind::Boolean:
        return sqlite3_bind_int(stmt, position, value.boolean() ? 1 : 0);
    case Value::Kind::Number: {
        const double n = value.number();
        // Whole numbers go in as integers so that they compare equal to INTEGER columns.
        if (std::trunc(n) == n && std::fabs(n) < 9.2e18)
            return sqlite3_bind_int64(stmt, position, sqlite3_int64(n));
        return sqlite3_bind_double(stmt, position, n);
    }
    case Value::Kind::String: {
        const QString text = value.string();
        return sqlite3_bind_text16(stmt, position, text.utf16(), int(text.size() * 2),
                                   SQLITE_TRANSIENT);
    }
    case Value::Kind::ByteArray: {
        const auto bytes = value.byteArray();
        return sqlite3_bind_blob(stmt, position, bytes->constData(), int(bytes->size()),
                                 SQLITE_TRANSIENT);
    }
    case Value::Kind::Date:
        return sqlite3_bind_double(stmt, position, value.dateMs());
    case Value::Kind::Array:
    case Value::Kind::Object:
    case Value::Kind::Host:
        break;
    }
    return SQLITE_MISMATCH;
}

Value columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return Value(double(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt, column));
        const int bytes = sqlite3_column_bytes16(stmt, column);
        return Value(QString::fromUtf16(text, bytes / 2));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return Value::bytes(QByteArray(data, sqlite3_column_bytes(stmt, column)));
    }
    default:
        return Value::null();
    }
}

} // namespace

void SQLStatement::setParameter(const QString& name, const Value& value) {
    for (auto& [existing, stored] : m_named) {
        if (existing == name) {
            stored = value;
            return;
        }
    }
    m_named.append({name, value});
}

void SQLStatement::setParameter(int index, const Value& value) {
    for (auto& [existing, stored] : m_positional) {
        if (existing == index) {
            stored = value;
            return;
        }
    }
    m_positional.append({index, value});
}

void SQLStatement::clearParameters() {
    m_named.clear();
    m_positional.clear();
}

bool SQLStatement::execute() {
    m_rows.clear();
    m_rowsAffected = 0;
    m_lastInsertRowId = 0;
    m_error = {};
    if (!m_connection || !m_connection->connected())
        return fail(SQLITE_MISUSE, QStringLiteral("the connection is not open"));
    sqlite3* db = m_connection->m_db;

    const QByteArray sql = m_text.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int code = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, &tail);
    StatementHandle stmt(raw, &sqlite3_finalize);
    if (code != SQLITE_OK)
        return fail(code, QString::fromUtf8(sqlite3_errmsg(db)));
    if (!stmt)
        return fail(SQLITE_MISUSE, QStringLiteral("the text holds no statement"));
    if (!QByteArray(tail).trimmed().isEmpty())
        return fail(SQLITE_MISUSE, QStringLiteral("the text holds more than one statement"));

    for (const auto& [name, value] : m_named) {
        const int position = sqlite3_bind_parameter_index(stmt.get(), name.toUtf8().constData());
        if (position == 0)
            return fail(SQLITE_RANGE, QStringLiteral("no parameter named ") + name);
        if ((code = bindValue(stmt.get(), position, value)) != SQLITE_OK)
            return fail(code, QStringLiteral("cannot bind parameter ") + name);
    }
    for (const auto& [index, value] : m_positional) {
        if (index < 0 || index >= sqlite3_bind_parameter_count(stmt.get()))
            return fail(SQLITE_RANGE, QStringLiteral("no parameter at index %1").arg(index));
        if ((code = bindValue(stmt.get(), index + 1, value)) != SQLITE_OK)
            return fail(code, QStringLiteral("cannot bind parameter %1").arg(index));
    }

    const int columns = sqlite3_column_count(stmt.get());
    QList<QString> names;
    for (int c = 0; c < columns; ++c)
        names.append(QString::fromUtf8(sqlite3_column_name(stmt.get(), c)));
    announceStorageStep(StorageStepPhase::Before, sql.constData());
    while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        Value row = Value::object();
        for (int c = 0; c < columns; ++c)
            row.set(names.at(c), columnValue(stmt.get(), c));
        m_rows.append(row);
    }
    announceStorageStep(StorageStepPhase::After, sql.constData());
    if (code != SQLITE_DONE) {
        m_rows.clear();
        return fail(code, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    if (!sqlite3_stmt_readonly(stmt.get())) {
        m_rowsAffected = sqlite3_changes64(db);
        m_lastInsertRowId = sqlite3_last_insert_rowid(db);
    }
    return true;
}

bool SQLStatement::fail(int code, const QString& message) {
    m_error = {code, message};
    return false;
}

} // namespace runtime
