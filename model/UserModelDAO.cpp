#include "model/UserModelDAO.h"

#include "model/UserModel.h"
#include "runtime/storage/documents_directory.h"
#include "runtime/storage/sql_connection.h"
#include "runtime/storage/sql_statement.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace model {

namespace {

const QString kDatabaseFile = u"QAVEN_USER.db"_s;

} // namespace

UserModelDAO::UserModelDAO() = default;

UserModelDAO::~UserModelDAO() = default;

runtime::SQLConnection* UserModelDAO::sqlConnection() {
    if (!_sqlConnection) {
        const QString directory = runtime::documentsDirectory();
        // Without a documents directory there is no file: the open below then fails.
        openDatabase(directory.isEmpty() ? QString() : QDir(directory).filePath(kDatabaseFile));
    }
    return _sqlConnection.get();
}

runtime::Value UserModelDAO::getItem() {
    runtime::SQLStatement select(sqlConnection(), u"SELECT UID,NICKNAME,PASSWORD FROM USER"_s);
    if (!run(select))
        return runtime::Value::null();
    const QList<runtime::Value>& rows = select.result();
    if (rows.size() > 1) {
        reset();
        return runtime::Value::null();
    }
    if (rows.isEmpty())
        return runtime::Value::null();

    const runtime::Value row = rows.first();
    const runtime::Value uid = row[u"UID"_s];
    QString password = row[u"PASSWORD"_s].asText();
    if (!password.isEmpty()) {
        // A row of an earlier version keeps the password in clear: move it into the protected
        // storage and blank the column. Without a secret service the password is used for this
        // start only; it is not left in the file either way.
        m_credentials.store({uid.asText(), password});
        runtime::SQLStatement blank(sqlConnection(),
                                    u"UPDATE USER SET PASSWORD=:PASSWORD WHERE UID=:UID"_s);
        blank.setParameter(u":PASSWORD"_s, u""_s);
        blank.setParameter(u":UID"_s, uid);
        if (!run(blank))
            return runtime::Value::null();
    } else {
        const auto credential = m_credentials.load();
        password = credential && runtime::Value(credential->userId).looseEquals(uid)
                       ? credential->password
                       : u""_s;
    }
    row.set(u"PASSWORD"_s, password);
    return row;
}

void UserModelDAO::reset() {
    runtime::SQLStatement clear(sqlConnection(), u"DELETE FROM USER"_s);
    run(clear);
    // Signing out forgets the credential even when the table could not be reached.
    m_credentials.remove();
}

void UserModelDAO::create(const std::shared_ptr<UserModel>& USER) {
    if (!USER) {
        DEV(u"Error message:no user record"_s);
        return;
    }
    // Without a user id there is no account to remember, and the one stored stays: replacing
    // it would forget a good account for nothing (and the database must never number a row).
    const QString uid = USER->U_ID;
    if (uid.isEmpty()) {
        DEV(u"Error message:no user id"_s);
        return;
    }

    const std::optional<bool> stored = holds(uid);
    if (!stored)
        return;
    if (*stored) {
        renewStoredCredential(uid, USER->UIDPASSWORD);
        return;
    }

    reset();
    runtime::SQLStatement insert(
        sqlConnection(),
        u"INSERT INTO USER (UID,NICKNAME,PASSWORD) VALUES (:UID,:NICKNAME,:PASSWORD)"_s);
    insert.setParameter(u":UID"_s, uid);
    insert.setParameter(u":NICKNAME"_s, USER->NICKNAME);
    insert.setParameter(u":PASSWORD"_s, u""_s);
    if (!run(insert))
        return;
    m_credentials.store({uid, USER->UIDPASSWORD});
}

void UserModelDAO::renewCredential(const std::shared_ptr<UserModel>& USER) {
    if (!USER || USER->U_ID.isEmpty())
        return;
    if (holds(USER->U_ID).value_or(false))
        renewStoredCredential(USER->U_ID, USER->UIDPASSWORD);
}

std::optional<bool> UserModelDAO::holds(const QString& uid) {
    runtime::SQLStatement select(sqlConnection(),
                                 u"SELECT UID,NICKNAME,PASSWORD FROM USER WHERE UID=:UID"_s);
    select.setParameter(u":UID"_s, uid);
    if (!run(select))
        return std::nullopt;
    return !select.result().isEmpty();
}

void UserModelDAO::renewStoredCredential(const QString& uid, const QString& password) {
    m_credentials.store({uid, password});
    runtime::SQLStatement blank(sqlConnection(),
                                u"UPDATE USER SET PASSWORD=:PASSWORD WHERE UID=:UID"_s);
    blank.setParameter(u":PASSWORD"_s, u""_s);
    blank.setParameter(u":UID"_s, uid);
    run(blank);
}

void UserModelDAO::openDatabase(const QString& file) {
    _sqlConnection = std::make_unique<runtime::SQLConnection>();
    if (!_sqlConnection->open(file, runtime::SQLConnection::OpenMode::Create, false, 1024)) {
        DEV(u"Error message:"_s + _sqlConnection->lastError().message);
        return;
    }
    DEV(u"the database was created successfully"_s);
    createDatabase();
}

void UserModelDAO::createDatabase() {
    runtime::SQLStatement table(
        sqlConnection(),
        u"CREATE TABLE IF NOT EXISTS USER ( UID INTEGER PRIMARY KEY AUTOINCREMENT,NICKNAME VARCHAR(100),PASSWORD VARCHAR(100))"_s);
    run(table);
}

void UserModelDAO::populateDatabase() {}

bool UserModelDAO::run(runtime::SQLStatement& statement) {
    if (statement.execute())
        return true;
    DEV(u"Error message:"_s + statement.error().message);
    return false;
}

void UserModelDAO::DEV(const QString& message) {
    Q_UNUSED(message);
}

} // namespace model
