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
// name; its password lives only in the protected credential storage. Every failure is silent:
// a store that cannot be used remembers nothing and the client starts as a guest.
class UserModelDAO : public runtime::HostObject {
public:
    UserModelDAO();
    ~UserModelDAO() override;

    // The connection to "QAVEN_USER.db" in the documents directory, opened on first use and
    // kept for the run (unopened when opening failed; every statement then fails).
    runtime::SQLConnection* sqlConnection();
    // The stored account: an object {UID (number), NICKNAME, PASSWORD (the password from the
    // credential storage, or "")}, or null when none is stored. A table of more than one row is
    // emptied. A row of an earlier version that still holds its password has it moved out.
    runtime::Value getItem();
    // Forgets the stored account and its credential.
    void reset();
    // Stores the account of `USER` (U_ID, NICKNAME, UIDPASSWORD): the same user id again only
    // renews the credential; another one replaces the row. A user without a user id changes
    // nothing.
    void create(const std::shared_ptr<UserModel>& USER);
    // Renews the stored credential when the store holds `USER`'s account (same user id);
    // otherwise changes nothing.
    void renewCredential(const std::shared_ptr<UserModel>& USER);
    // Opens a new connection on `file` and creates the table.
    void openDatabase(const QString& file);

protected:
    void createDatabase();
    void populateDatabase();

private:
    // Whether the table holds the account `uid`; none when it could not be read.
    std::optional<bool> holds(const QString& uid);
    void renewStoredCredential(const QString& uid, const QString& password);
    // Runs one statement with its bound parameters; false when it failed.
    bool run(runtime::SQLStatement& statement);
    void DEV(const QString& message);

    std::unique_ptr<runtime::SQLConnection> _sqlConnection;
    runtime::CredentialStore m_credentials{kAccountCredentialEntry};
};

} // namespace model
