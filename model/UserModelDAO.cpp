#include "model/UserModelDAO.h"

#include "model/UserModel.h"
#include "runtime/storage/documents_directory.h"
#include "runtime/storage/sql_connection.h"
#include "runtime/storage/sql_statement.h"
#include "runtime/storage/storage_steps.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace model {

namespace {

const QString kDatabaseFile = u"QAVEN_USER.db"_s;

// The files SQLite keeps beside a database, which belong to it.
const QStringList kCompanionSuffixes = {u"-journal"_s, u"-wal"_s, u"-shm"_s};

// Renames `file` (a file or a folder) and its companions to the first free name of
// "<file>.unreadable", "<file>.unreadable-2", ...; false when it could not be renamed.
bool setAside(const QString& file) {
    QString aside = file + u".unreadable"_s;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = file + u".unreadable-"_s + QString::number(n);
    const QByteArray step = "set aside " + QFileInfo(file).fileName().toUtf8();
    runtime::announceStorageStep(runtime::StorageStepPhase::Before, step.constData());
    // The companions first: a journal left beside a fresh store would be played into it.
    for (const QString& suffix : kCompanionSuffixes) {
        if (QFileInfo::exists(file + suffix))
            QDir().rename(file + suffix, aside + suffix);
    }
    const bool renamed = QDir().rename(file, aside);
    runtime::announceStorageStep(runtime::StorageStepPhase::After, step.constData());
    return renamed;
}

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

void UserModelDAO::beginOperation() {
    m_credentials.setDeadline(QDeadlineTimer(runtime::secretServiceTimeout()));
}

void UserModelDAO::interruptSecretService() {
    m_credentials.interrupt();
}

runtime::Value UserModelDAO::getItem() {
    beginOperation();
    runtime::SQLStatement select(sqlConnection(), u"SELECT UID,NICKNAME,PASSWORD FROM USER"_s);
    if (!run(select))
        return runtime::Value::null();
    const QList<runtime::Value>& rows = select.result();
    if (rows.size() > 1) {
        forgetAll();
        return runtime::Value::null();
    }
    // No row, no secret: the store never keeps one without a row.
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
        removeSecretsBut(uid.asText());
    } else {
        const std::optional<QString> stored = storedPassword(uid);
        if (!stored) {
            // The secret service answered and holds no secret for the row (a sign-out or a
            // first sign-in was interrupted, or the secret was deleted): the account can no
            // longer sign in by itself, so it is forgotten and the client starts as a guest.
            run(u"DELETE FROM USER"_s);
            return runtime::Value::null();
        }
        password = *stored;
    }
    row.set(u"PASSWORD"_s, password);
    return row;
}

std::optional<QString> UserModelDAO::storedPassword(const runtime::Value& uid) {
    // Without an answer, or with a secret that cannot be read (a keyring left locked shows its
    // secrets' attributes only hashed), the row's secret may well be there: this start has no
    // password, and the row and every secret stay for the next.
    const std::optional<runtime::SecretListing> held = m_credentials.list();
    if (!held)
        return u""_s;
    // The row's secret is filed under the user id as the web services gave it, which the table
    // may hold as another text of the same number.
    QString kept;
    for (const QString& id : held->userIds) {
        if (runtime::Value(id).looseEquals(uid) && (kept.isNull() || id == uid.asText()))
            kept = id;
    }
    std::optional<QString> password;
    if (!kept.isNull()) {
        // A secret that cannot be read now gives this start no password, but stays.
        const auto credential = m_credentials.load(kept);
        password = credential ? credential->password : u""_s;
    } else if (held->earlierSecret) {
        // The one secret an earlier version kept for the entry: filed under its user id, and
        // removed below only once that has worked. Listed but not read, it is unknown.
        const auto earlier = m_credentials.loadEarlierSecret();
        if (!earlier)
            return u""_s;
        if (runtime::Value(earlier->userId).looseEquals(uid)) {
            if (!m_credentials.store({uid.asText(), earlier->password}))
                return earlier->password;
            kept = uid.asText();
            password = earlier->password;
        }
    }
    // Whatever else the entry holds was left by an interrupted change of account.
    removeSecretsBut(kept, held->userIds);
    return password;
}

void UserModelDAO::reset() {
    beginOperation();
    forgetAll();
}

void UserModelDAO::forgetAll() {
    // Signing out forgets the credential even when the table could not be reached.
    removeSecretsBut(QString());
    run(u"DELETE FROM USER"_s);
}

void UserModelDAO::create(const std::shared_ptr<UserModel>& USER) {
    beginOperation();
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
    const std::optional<qsizetype> rows = rowCount();
    if (!rows)
        return;

    // A crash between any two steps below leaves the account remembered before, or the new
    // one, each with its secret; the next start removes the secret left over.
    if (*rows == 0) {
        // Nothing remembered: the row first, so that no secret is kept without a row.
        if (replaceRow(uid, USER->NICKNAME) != RowChange::Replaced) {
            forgetAll();
            return;
        }
        m_credentials.store({uid, USER->UIDPASSWORD});
    } else {
        // Another account is remembered: the new secret first, then the row in one
        // transaction, then the old secret.
        m_credentials.store({uid, USER->UIDPASSWORD});
        switch (replaceRow(uid, USER->NICKNAME)) {
        case RowChange::Replaced:
            break;
        case RowChange::Refused:
            // The account signed in last cannot be remembered (the table refuses its user
            // id): remember none rather than an earlier one.
            forgetAll();
            return;
        case RowChange::Failed:
            // The database could not be written (another process held it past the wait): no
            // switch took place, and the account remembered before stays whole. Only the new
            // secret goes (also one whose storing is still on its way: the service handles
            // the calls in order).
            m_credentials.remove(uid);
            return;
        }
    }
    removeSecretsBut(uid);
}

void UserModelDAO::renewCredential(const std::shared_ptr<UserModel>& USER) {
    beginOperation();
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

std::optional<qsizetype> UserModelDAO::rowCount() {
    runtime::SQLStatement select(sqlConnection(), u"SELECT UID FROM USER"_s);
    if (!run(select))
        return std::nullopt;
    return select.result().size();
}

void UserModelDAO::renewStoredCredential(const QString& uid, const QString& password) {
    m_credentials.store({uid, password});
    runtime::SQLStatement blank(sqlConnection(),
                                u"UPDATE USER SET PASSWORD=:PASSWORD WHERE UID=:UID"_s);
    blank.setParameter(u":PASSWORD"_s, u""_s);
    blank.setParameter(u":UID"_s, uid);
    run(blank);
}

UserModelDAO::RowChange UserModelDAO::replaceRow(const QString& uid, const QString& nickname) {
    if (!run(u"BEGIN IMMEDIATE"_s))
        return RowChange::Failed;
    runtime::SQLStatement insert(
        sqlConnection(),
        u"INSERT INTO USER (UID,NICKNAME,PASSWORD) VALUES (:UID,:NICKNAME,:PASSWORD)"_s);
    insert.setParameter(u":UID"_s, uid);
    insert.setParameter(u":NICKNAME"_s, nickname);
    insert.setParameter(u":PASSWORD"_s, u""_s);
    if (run(u"DELETE FROM USER"_s) && run(insert) && run(u"COMMIT"_s))
        return RowChange::Replaced;
    run(u"ROLLBACK"_s);
    return insert.error().refusedValue() ? RowChange::Refused : RowChange::Failed;
}

void UserModelDAO::removeSecretsBut(const QString& kept) {
    if (const std::optional<QStringList> held = m_credentials.userIds())
        removeSecretsBut(kept, *held);
}

void UserModelDAO::removeSecretsBut(const QString& kept, const QStringList& held) {
    for (const QString& id : held) {
        if (id != kept)
            m_credentials.remove(id);
    }
    m_credentials.removeEarlierSecret();
}

void UserModelDAO::openDatabase(const QString& file) {
    _sqlConnection = std::make_unique<runtime::SQLConnection>();
    if (openStore(file) != Opened::Unreadable)
        return;
    // The secrets first: a crash before the file is set aside finds it unreadable again, and
    // one after finds a store without a row, which never looks for a secret. When the service
    // does not answer, the secrets stay until a start with a row removes those of other ids.
    _sqlConnection->close();
    removeSecretsBut(QString());
    if (!setAside(file)) {
        DEV(u"Error message:the unreadable database cannot be set aside"_s);
        return;
    }
    openStore(file);
}

UserModelDAO::Opened UserModelDAO::openStore(const QString& file) {
    if (!_sqlConnection->open(file, runtime::SQLConnection::OpenMode::Create, false, 1024)) {
        DEV(u"Error message:"_s + _sqlConnection->lastError().message);
        return _sqlConnection->lastError().unreadableFile() ? Opened::Unreadable : Opened::NoStore;
    }
    DEV(u"the database was created successfully"_s);
    createDatabase();
    // The table must be the store's own: one of another shape (another program's file) could
    // hold no account.
    runtime::SQLStatement probe(_sqlConnection.get(), u"SELECT UID,NICKNAME,PASSWORD FROM USER"_s);
    if (run(probe))
        return Opened::Store;
    const runtime::SQLError& error = probe.error();
    return error.unreadableFile() || error.doesNotFitSchema() ? Opened::Unreadable
                                                              : Opened::NoStore;
}

void UserModelDAO::createDatabase() {
    run(u"CREATE TABLE IF NOT EXISTS USER ( UID INTEGER PRIMARY KEY AUTOINCREMENT,NICKNAME VARCHAR(100),PASSWORD VARCHAR(100))"_s);
}

void UserModelDAO::populateDatabase() {}

bool UserModelDAO::run(runtime::SQLStatement& statement) {
    if (statement.execute())
        return true;
    DEV(u"Error message:"_s + statement.error().message);
    return false;
}

bool UserModelDAO::run(const QString& text) {
    runtime::SQLStatement statement(sqlConnection(), text);
    return run(statement);
}

void UserModelDAO::DEV(const QString& message) {
    Q_UNUSED(message);
}

} // namespace model
