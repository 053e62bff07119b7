#pragma once

#include <QString>

#include <optional>

namespace runtime {

// A user id with its password.
struct Credential {
    QString userId;
    QString password;
};

// One entry of the application in the desktop's protected credential storage (the secret
// service, reached through libsecret, which is opened with the first call that needs it). The
// store never falls back to anything else: when no secret service answers, or libsecret cannot
// be opened (a warning says so), nothing is kept, and nothing is ever written in clear.
class CredentialStore {
public:
    // `entry` names the application's entry; one store object per entry name.
    explicit CredentialStore(QString entry);

    // Stores the credential, replacing the entry. False when no secret service took it.
    bool store(const Credential& credential) const;
    // The entry's credential; none when there is no entry or no secret service answers.
    std::optional<Credential> load() const;
    // Removes the entry. False when no secret service answered; true when there was none.
    bool remove() const;

    const QString& entry() const { return m_entry; }

private:
    QString m_entry;
};

} // namespace runtime
