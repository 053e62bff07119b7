#include "runtime/storage/credential_store.h"

#include <QJsonDocument>
#include <QJsonObject>

// GLib's headers use the word Qt defines as the `signals` keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

#include <cstring>

namespace runtime {

namespace {

// The entry is found by its name; its secret holds the user id and the password together, so
// that the user id is only ever read with the password it belongs to.
const SecretSchema* schema() {
    static const SecretSchema s = {
        "org.zovante.Credential",
        SECRET_SCHEMA_NONE,
        {{"entry", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &s;
}

// Overwrites a buffer that held a password before it is released.
void wipe(QByteArray& bytes) {
    if (!bytes.isEmpty())
        std::memset(bytes.data(), 0, size_t(bytes.size()));
    bytes.clear();
}

} // namespace

CredentialStore::CredentialStore(QString entry)
    : m_entry(std::move(entry)) {}

bool CredentialStore::store(const Credential& credential) const {
    QByteArray secret =
        QJsonDocument(QJsonObject{{QStringLiteral("userId"), credential.userId},
                                  {QStringLiteral("password"), credential.password}})
            .toJson(QJsonDocument::Compact);
    const QByteArray entry = m_entry.toUtf8();
    const QByteArray label = "Zovante: " + entry;
    GError* error = nullptr;
    // Same attributes replace the existing item, so the entry stays one.
    const gboolean stored = secret_password_store_sync(
        schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(), nullptr, &error,
        "entry", entry.constData(), nullptr);
    wipe(secret);
    if (error)
        g_error_free(error);
    return stored;
}

std::optional<Credential> CredentialStore::load() const {
    const QByteArray entry = m_entry.toUtf8();
    GError* error = nullptr;
    gchar* secret =
        secret_password_lookup_sync(schema(), nullptr, &error, "entry", entry.constData(), nullptr);
    if (error)
        g_error_free(error);
    if (!secret)
        return std::nullopt;
    QByteArray bytes(secret);
    secret_password_free(secret); // wipes before freeing
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    wipe(bytes);
    const auto userId = object.value(QStringLiteral("userId"));
    const auto password = object.value(QStringLiteral("password"));
    if (!userId.isString() || !password.isString())
        return std::nullopt;
    return Credential{userId.toString(), password.toString()};
}

bool CredentialStore::remove() const {
    const QByteArray entry = m_entry.toUtf8();
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "entry", entry.constData(), nullptr);
    const bool answered = !error;
    if (error)
        g_error_free(error);
    return answered;
}

} // namespace runtime
