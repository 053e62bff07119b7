#include "runtime/storage/credential_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>

// GLib's headers use the word Qt defines as the `signals` keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

#include <cstring>
#include <optional>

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

// The calls of libsecret the store makes. The library (with GLib's gio and gcrypt beneath it) is
// opened with the first store, load or removal, not when the program starts: most starts need no
// secret before their first frame, and the library costs start-up time and memory. It stays open
// for the life of the process, since GLib's types cannot be unloaded.
struct SecretLibrary {
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_clear_sync) clear = nullptr;
    decltype(&secret_password_free) freePassword = nullptr;
    decltype(&g_error_free) freeError = nullptr;
};

template <class Function>
bool resolve(QLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        qWarning("The secret service library %s has no %s: no password is kept",
                 qPrintable(library.fileName()), name);
    return function != nullptr;
}

// Null when the library cannot be opened; then nothing is kept, as when no secret service
// answers.
const SecretLibrary* secretLibrary() {
    static const std::optional<SecretLibrary> loaded = []() -> std::optional<SecretLibrary> {
        QLibrary library(QStringLiteral("secret-1"), 0);
        if (!library.load()) {
            qWarning("The secret service library (libsecret-1.so.0) cannot be opened: %s; no "
                     "password is kept",
                     qPrintable(library.errorString()));
            return std::nullopt;
        }
        SecretLibrary calls;
        if (!resolve(library, "secret_password_store_sync", calls.store) ||
            !resolve(library, "secret_password_lookup_sync", calls.lookup) ||
            !resolve(library, "secret_password_clear_sync", calls.clear) ||
            !resolve(library, "secret_password_free", calls.freePassword) ||
            !resolve(library, "g_error_free", calls.freeError))
            return std::nullopt;
        return calls;
    }();
    return loaded ? &*loaded : nullptr;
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
    const SecretLibrary* secrets = secretLibrary();
    if (!secrets) {
        wipe(secret);
        return false;
    }
    const QByteArray entry = m_entry.toUtf8();
    const QByteArray label = "Zovante: " + entry;
    GError* error = nullptr;
    // Same attributes replace the existing item, so the entry stays one.
    const gboolean stored =
        secrets->store(schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(),
                       nullptr, &error, "entry", entry.constData(), nullptr);
    wipe(secret);
    if (error)
        secrets->freeError(error);
    return stored;
}

std::optional<Credential> CredentialStore::load() const {
    const SecretLibrary* secrets = secretLibrary();
    if (!secrets)
        return std::nullopt;
    const QByteArray entry = m_entry.toUtf8();
    GError* error = nullptr;
    gchar* secret = secrets->lookup(schema(), nullptr, &error, "entry", entry.constData(), nullptr);
    if (error)
        secrets->freeError(error);
    if (!secret)
        return std::nullopt;
    QByteArray bytes(secret);
    secrets->freePassword(secret); // wipes before freeing
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    wipe(bytes);
    const auto userId = object.value(QStringLiteral("userId"));
    const auto password = object.value(QStringLiteral("password"));
    if (!userId.isString() || !password.isString())
        return std::nullopt;
    return Credential{userId.toString(), password.toString()};
}

bool CredentialStore::remove() const {
    const SecretLibrary* secrets = secretLibrary();
    if (!secrets)
        return false;
    const QByteArray entry = m_entry.toUtf8();
    GError* error = nullptr;
    secrets->clear(schema(), nullptr, &error, "entry", entry.constData(), nullptr);
    const bool answered = !error;
    if (error)
        secrets->freeError(error);
    return answered;
}

} // namespace runtime
