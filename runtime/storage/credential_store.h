#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace runtime {

// A user id with its password.
struct Credential {
    QString userId;
    QString password;
};

// What an entry holds, read from its secrets' attributes.
struct SecretListing {
    // The user ids that hold a secret.
    QStringList userIds;
    // Whether the one secret earlier versions kept for the whole entry is there.
    bool earlierSecret = false;
};

// How long a call waits for the secret service before it counts as unanswered: 5 s (see
// CredentialStore::setDeadline). The service answers local calls at once; it keeps a call
// waiting only when it is stopped, hung or waits for the user to unlock a keyring. Tests
// shorten it.
std::chrono::milliseconds secretServiceTimeout();
void setSecretServiceTimeout(std::chrono::milliseconds timeout);

// One entry of the application in the desktop's protected credential storage (the secret
// service, reached through libsecret, which is opened with the first call that needs it). The
// entry keeps one secret per user id, so that a new account's secret can be stored before the
// old one is removed. The store never falls back to anything else: when no secret service
// answers, or libsecret cannot be opened (a warning says so), nothing is kept, and nothing is
// ever written in clear.
//
// Every call blocks the calling thread until the service has answered, for at most
// secretServiceTimeout(), so a store is used off the UI thread. A call the service has not
// answered in time is cancelled and counts as unanswered; the service may still carry it out
// once it runs again, in the order the calls were sent.
class CredentialStore {
public:
    // `entry` names the application's entry; one store object per entry name.
    explicit CredentialStore(QString entry);
    ~CredentialStore();
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    // Stores the credential under its user id, replacing that user id's secret only. False when
    // no secret service took it.
    bool store(const Credential& credential) const;
    // The credential of `userId`; none when it has none or no secret service answers.
    std::optional<Credential> load(const QString& userId) const;
    // Removes the secret of `userId`. False when no secret service answered; true when there
    // was none.
    bool remove(const QString& userId) const;
    // What the entry holds, read from the secrets' attributes without unlocking anything. None
    // when it is unknown: no secret service answered, or a secret of the entry cannot be read
    // (its keyring is locked, and a locked keyring loaded from disk shows only hashed
    // attributes), so it may be any user id's.
    std::optional<SecretListing> list() const;
    // The user ids of list().
    std::optional<QStringList> userIds() const;

    // Earlier versions kept one secret for the whole entry, whatever its user id. It is read
    // (none when there is none or no service answers) so that it can be moved under its user
    // id, and then removed (false when no service answered; true when there was none).
    std::optional<Credential> loadEarlierSecret() const;
    bool removeEarlierSecret() const;

    // The calls from now on wait for the service until `deadline` at the latest, and a call
    // made once it has passed counts as unanswered without being sent: a caller bounds a whole
    // operation of several calls so. Without a deadline each call waits
    // secretServiceTimeout() of its own.
    void setDeadline(QDeadlineTimer deadline);
    // From any thread: the call waiting now ends as unanswered, and so does every later one
    // (for a program that is ending).
    void interrupt();

    const QString& entry() const { return m_entry; }

private:
    QString m_entry;
    struct Calls;
    std::shared_ptr<Calls> m_calls;
};

} // namespace runtime
