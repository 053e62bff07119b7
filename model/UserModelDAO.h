#pragma once

#include "runtime/storage/credential_store.h"
#include "runtime/value.h"

#include <QString>

#include <memory>
#include <optional>

namespace runtime {
class SQLConnection;
class SQLStatement;
} // namespace runtime

namespace model {

class UserModel;

// The name of the account store's entry in the protected credential storage.
inline const QString kAccountCredentialEntry = QStringLiteral("QAVEN_USER");

// The local account store (`Model::DAO`): the account that signed in last, so that the next
// start signs in with it. One SQLite table of at most one row holds its user id and account
// name; its password lives only in the protected credential storage, one secret per user id.
// Every failure is silent: a store that cannot be used remembers nothing and the client starts
// as a guest.
//
// A crash at any moment leaves either the account remembered before or the new one, each with
// its password. The store keeps a secret only while the table holds a row (a secret is stored
// after the row when the table was empty, and a sign-out removes the secrets before the row), so
// a start that finds no row has no secret to look for. A start that finds a row removes every
// other secret, and forgets a row whose secret the secret service says it does not hold; a
// secret it cannot read (no answer, a locked keyring) may still be there, and the row stays.
//
// Each operation runs to its end on the calling thread: SQLite waits for a lock another process
// holds (runtime::sqlBusyTimeout()), and the secret service is waited for at most
// runtime::secretServiceTimeout() over the whole operation. The client runs them off the UI
// thread, through AccountStore.
class UserModelDAO : public runtime::HostObject {
public:
    UserModelDAO();
    ~UserModelDAO() override;

    // The connection to "QAVEN_USER.db" in the documents directory, opened on first use and
    // kept for the run (unopened when opening failed; every statement then fails). A file that
    // cannot be read as the store is set aside (see openDatabase).
    runtime::SQLConnection* sqlConnection();
    // The stored account: an object {UID (number), NICKNAME, PASSWORD (the password from the
    // credential storage, or "" when no secret service answers)}, or null when none is stored.
    // Cleans up what an interrupted change left (see above). A table of more than one row is
    // emptied. A row of an earlier version that still holds its password, or whose password
    // is in the one secret earlier versions kept, has it moved under its user id.
    runtime::Value getItem();
    // Forgets the stored account and its credential.
    void reset();
    // Stores the account of `USER` (U_ID, NICKNAME, UIDPASSWORD): the same user id again only
    // renews the credential; another one replaces the row (new secret first, the row in one
    // transaction, the old secrets last). A user without a user id changes nothing; one the
    // table cannot hold leaves the store empty.
    void create(const std::shared_ptr<UserModel>& USER);
    // Renews the stored credential when the store holds `USER`'s account (same user id);
    // otherwise changes nothing.
    void renewCredential(const std::shared_ptr<UserModel>& USER);
    // Opens a new connection on `file` and creates the table. A file that cannot be read as the
    // store (not a database, damaged, a table of another shape, a folder) would leave every
    // start a guest and remember no sign-in: it is renamed aside ("<file>.unreadable", or with
    // a number when that name is taken; never deleted) and a fresh store takes its place. No
    // secret can belong to a row then: every secret of the entry is removed first.
    void openDatabase(const QString& file);
    // From any thread: a call to the secret service waiting now, and every later one, ends
    // as unanswered (for a program that is ending).
    void interruptSecretService();

protected:
    void createDatabase();
    void populateDatabase();

private:
    enum class RowChange { Replaced, Refused, Failed };
    enum class Opened { Store, NoStore, Unreadable };

    // Bounds the secret service's part of the operation beginning now.
    void beginOperation();
    // The secrets before the row, so that no secret is ever kept without a row.
    void forgetAll();
    Opened openStore(const QString& file);
    // Whether the table holds the account `uid`; none when it could not be read.
    std::optional<bool> holds(const QString& uid);
    // The number of rows; none when the table could not be read.
    std::optional<qsizetype> rowCount();
    void renewStoredCredential(const QString& uid, const QString& password);
    // Replaces the table's rows with the one account, in one transaction. Refused when the
    // table refuses the row's values, Failed when the database could not be written (locked by
    // another process past the wait, an I/O error); both leave the table as it was.
    RowChange replaceRow(const QString& uid, const QString& nickname);
    // The password of the row `uid`; none when the secret service answered and holds no secret
    // for it; "" when that is unknown (no answer, a secret that cannot be read).
    std::optional<QString> storedPassword(const runtime::Value& uid);
    // Removes every secret of the entry but the one of `kept` (a null text keeps none), and the
    // secret of earlier versions; `held` is what the entry holds, when already read.
    void removeSecretsBut(const QString& kept);
    void removeSecretsBut(const QString& kept, const QStringList& held);
    // Runs one statement with its bound parameters; false when it failed.
    bool run(runtime::SQLStatement& statement);
    bool run(const QString& text);
    void DEV(const QString& message);

    std::unique_ptr<runtime::SQLConnection> _sqlConnection;
    runtime::CredentialStore m_credentials{kAccountCredentialEntry};
};

} // namespace model
