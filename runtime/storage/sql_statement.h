#pragma once

#include "runtime/storage/sql_connection.h"
#include "runtime/value.h"

#include <QList>
#include <QString>

#include <utility>

namespace runtime {

// One SQL statement on a connection, run synchronously. Values only ever reach SQLite as bound
// parameters: named (":UID", "@UID", "$UID") or positional ("?", counted from 0). Rows come back
// whole, each an object with one member per result column: INTEGER and REAL columns as numbers,
// TEXT as texts, BLOB as byte arrays, NULL as null.
class SQLStatement {
public:
    explicit SQLStatement(SQLConnection* connection = nullptr, QString text = {})
        : m_connection(connection)
        , m_text(std::move(text)) {}

    void setSqlConnection(SQLConnection* connection) { m_connection = connection; }
    void setText(const QString& text) { m_text = text; }
    const QString& text() const { return m_text; }

    // Parameters may be numbers, texts, booleans, byte arrays, null or undefined (both bind NULL).
    void setParameter(const QString& name, const Value& value);
    void setParameter(int index, const Value& value);
    void clearParameters();

    // Runs the statement to its end. False when it cannot be prepared or run, a parameter is of
    // a kind SQLite cannot hold or names no parameter of the text, or the text holds more than
    // one statement; error() tells why.
    bool execute();

    const QList<Value>& result() const { return m_rows; }
    qint64 rowsAffected() const { return m_rowsAffected; }
    qint64 lastInsertRowID() const { return m_lastInsertRowId; }
    const SQLError& error() const { return m_error; }

private:
    bool fail(int code, const QString& message);

    SQLConnection* m_connection;
    QString m_text;
    QList<std::pair<QString, Value>> m_named;
    QList<std::pair<int, Value>> m_positional;
    QList<Value> m_rows;
    qint64 m_rowsAffected = 0;
    qint64 m_lastInsertRowId = 0;
    SQLError m_error;
};

} // namespace runtime
