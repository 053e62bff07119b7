#include "runtime/storage/credential_store.h"

#include "runtime/storage/storage_steps.h"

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

// A secret is found by the entry's name and its user id. The secret itself holds the user id
// and the password together, so that a user id is only ever read with the password it belongs
// to. The schema's name is stored with each secret, so lookups under one schema never see the
// secrets of the other.
const SecretSchema* accountSchema() {
    static const SecretSchema s = {"org.zovante.AccountCredential",
                                   SECRET_SCHEMA_NONE,
                                   {{"entry", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"userId", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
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

// The one secret per entry that earlier versions kept, found by the entry's name alone.
const SecretSchema* earlierSchema() {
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

// The calls of libsecret (and of GLib beneath it) the store makes. The library (with GLib's gio
// and gcrypt beneath it) is opened with the first call of the store, not when the program
// starts: most starts need no secret before their first frame, and the library costs start-up
// time and memory. It stays open for the life of the process, since GLib's types cannot be
// unloaded.
struct SecretLibrary {
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_clear_sync) clear = nullptr;
    decltype(&secret_password_free) freePassword = nullptr;
    decltype(&g_error_free) freeError = nullptr;
    // Listing the secrets of an entry goes to the secret service's own interface over D-Bus:
    // libsecret would make an object for every secret found just to read its attributes.
    decltype(&g_bus_get_sync) sessionBus = nullptr;
    decltype(&g_dbus_connection_call_sync) call = nullptr;
    decltype(&g_variant_new) makeVariant = nullptr;
    decltype(&g_variant_new_parsed) parseVariant = nullptr;
    decltype(&g_variant_get) readVariant = nullptr;
    decltype(&g_variant_lookup) lookUpVariant = nullptr;
    decltype(&g_variant_iter_next) nextInVariant = nullptr;
    decltype(&g_variant_iter_free) freeVariantIter = nullptr;
    decltype(&g_variant_unref) releaseVariant = nullptr;
    decltype(&g_object_unref) releaseObject = nullptr;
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
            !resolve(library, "g_error_free", calls.freeError) ||
            !resolve(library, "g_bus_get_sync", calls.sessionBus) ||
            !resolve(library, "g_dbus_connection_call_sync", calls.call) ||
            !resolve(library, "g_variant_new", calls.makeVariant) ||
            !resolve(library, "g_variant_new_parsed", calls.parseVariant) ||
            !resolve(library, "g_variant_get", calls.readVariant) ||
            !resolve(library, "g_variant_lookup", calls.lookUpVariant) ||
            !resolve(library, "g_variant_iter_next", calls.nextInVariant) ||
            !resolve(library, "g_variant_iter_free", calls.freeVariantIter) ||
            !resolve(library, "g_variant_unref", calls.releaseVariant) ||
            !resolve(library, "g_object_unref", calls.releaseObject))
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

// Takes a secret handed out by libsecret: its credential, when it holds one.
std::optional<Credential> takeSecret(const SecretLibrary& secrets, gchar* secret) {
    QByteArray bytes(secret);
    secrets.freePassword(secret); // wipes before freeing
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    wipe(bytes);
    const auto userId = object.value(QStringLiteral("userId"));
    const auto password = object.value(QStringLiteral("password"));
    if (!userId.isString() || !password.isString())
        return std::nullopt;
    return Credential{userId.toString(), password.toString()};
}

// False when the call reported an error (no service answered); frees the error.
bool answered(const SecretLibrary& secrets, GError*& error) {
    if (!error)
        return true;
    secrets.freeError(error);
    error = nullptr;
    return false;
}

// The secret service's name on the session bus.
constexpr const char* kServiceName = "org.freedesktop.secrets";

QByteArray stepName(const char* change, const QString& entry, const QString& userId = {}) {
    QByteArray name = QByteArray(change) + ' ' + entry.toUtf8();
    if (!userId.isNull())
        name += ' ' + userId.toUtf8();
    return name;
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
    const QByteArray userId = credential.userId.toUtf8();
    const QByteArray label = "Zovante: " + entry + ' ' + userId;
    const QByteArray step = stepName("store secret", m_entry, credential.userId);
    GError* error = nullptr;
    announceStorageStep(StorageStepPhase::Before, step.constData());
    // Same attributes replace the existing secret, so a user id keeps one.
    const gboolean stored = secrets->store(
        accountSchema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(), nullptr,
        &error, "entry", entry.constData(), "userId", userId.constData(), nullptr);
    announceStorageStep(StorageStepPhase::After, step.constData());
    wipe(secret);
    answered(*secrets, error);
    return stored;
}

std::optional<Credential> CredentialStore::load(const QString& userId) const {
    const SecretLibrary* secrets = secretLibrary();
    if (!secrets)
        return std::nullopt;
    const QByteArray entry = m_entry.toUtf8();
    const QByteArray id = userId.toUtf8();
    GError* error = nullptr;
    gchar* secret = secrets->lookup(accountSchema(), nullptr, &error, "entry", entry.constData(),
                                    "userId", id.constData(), nullptr);
    answered(*secrets, error);
    if (!secret)
        return std::nullopt;
    auto credential = takeSecret(*secrets, secret);
    // The secret names its own user id: one filed under another is not handed out.
    if (credential && credential->userId != userId)
        return std::nullopt;
    return credential;
}

bool CredentialStore::remove(const QString& userId) const {
    const SecretLibrary* secrets = secretLibrary();
    if (!secrets)
        return false;
    const QByteArray entry = m_entry.toUtf8();
    const QByteArray id = userId.toUtf8();
    const QByteArray step = stepName("remove secret", m_entry, userId);
    GError* error = nullptr;
    announceStorageStep(StorageStepPhase::Before, step.constData());
    secrets->clear(accountSchema(), nullptr, &error, "entry", entry.constData(), "userId",
                   id.constData(), nullptr);
    announceStorageStep(StorageStepPhase::After, step.constData());
    return answered(*secrets, error);
}

std::optional<SecretListing> CredentialStore::list() const {
    const SecretLibrary* secrets = secretLibrary();
    if (!secrets)
        return std::nullopt;
    GError* error = nullptr;
    GDBusConnection* bus = secrets->sessionBus(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!answered(*secrets, error) || !bus)
        return std::nullopt;
    const auto call = [&](const char* path, const char* interface, const char* method,
                          GVariant* arguments) {
        return secrets->call(bus, kServiceName, path, interface, method, arguments, nullptr,
                             G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    };

    // Every secret of the entry, whatever its schema: a keyring loaded locked from disk shows
    // the schema's name only hashed, so a search by schema would not find its secrets at all.
    const QByteArray entry = m_entry.toUtf8();
    GVariant* found =
        call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "SearchItems",
             secrets->parseVariant("({'entry': %s},)", entry.constData()));
    if (!answered(*secrets, error) || !found) {
        secrets->releaseObject(bus);
        return std::nullopt;
    }
    // A secret that cannot be read (locked, its attributes hashed, removed meanwhile, or the
    // service went away) makes the listing unknown rather than short: a caller removes what the
    // listing does not name, and forgets an account whose secret it does not name.
    SecretListing listing;
    bool complete = true;
    GVariantIter* unlocked = nullptr;
    GVariantIter* locked = nullptr;
    secrets->readVariant(found, "(aoao)", &unlocked, &locked);
    const char* path = nullptr;
    if (locked && secrets->nextInVariant(locked, "&o", &path))
        complete = false;
    while (complete && unlocked && secrets->nextInVariant(unlocked, "&o", &path)) {
        GVariant* reply =
            call(path, "org.freedesktop.DBus.Properties", "Get",
                 secrets->makeVariant("(ss)", "org.freedesktop.Secret.Item", "Attributes"));
        if (!answered(*secrets, error) || !reply) {
            complete = false;
            break;
        }
        GVariant* attributes = nullptr;
        secrets->readVariant(reply, "(v)", &attributes);
        const char* schema = nullptr;
        const char* id = nullptr;
        if (!attributes || !secrets->lookUpVariant(attributes, "xdg:schema", "&s", &schema)) {
            complete = false; // only hashed attributes: whose it is cannot be told
        } else if (std::strcmp(schema, accountSchema()->name) == 0) {
            if (secrets->lookUpVariant(attributes, "userId", "&s", &id))
                listing.userIds.append(QString::fromUtf8(id));
            else
                complete = false;
        } else if (std::strcmp(schema, earlierSchema()->name) == 0) {
            listing.earlierSecret = true;
        }
        // A secret of another schema that carries the same attribute is another program's.
        if (attributes)
            secrets->releaseVariant(attributes);
        secrets->releaseVariant(reply);
    }
    for (GVariantIter* paths : {unlocked, locked}) {
        if (paths)
            secrets->freeVariantIter(paths);
    }
    secrets->releaseVariant(found);
    secrets->releaseObject(bus);
    if (!complete)
        return std::nullopt;
    listing.userIds.removeDuplicates();
    return listing;
}

std::optional<QStringList> CredentialStore::userIds() const {
    if (const auto listing = list())
        return listing->userIds;
    return std::nullopt;
}

std::optional<Credential> CredentialStore::loadEarlierSecret() const {
    const SecretLibrary* secrets = secretLibrary();
    if (!secrets)
        return std::nullopt;
    const QByteArray entry = m_entry.toUtf8();
    GError* error = nullptr;
    gchar* secret =
        secrets->lookup(earlierSchema(), nullptr, &error, "entry", entry.constData(), nullptr);
    answered(*secrets, error);
    if (!secret)
        return std::nullopt;
    return takeSecret(*secrets, secret);
}

bool CredentialStore::removeEarlierSecret() const {
    const SecretLibrary* secrets = secretLibrary();
    if (!secrets)
        return false;
    const QByteArray entry = m_entry.toUtf8();
    const QByteArray step = stepName("remove earlier secret", m_entry);
    GError* error = nullptr;
    announceStorageStep(StorageStepPhase::Before, step.constData());
    secrets->clear(earlierSchema(), nullptr, &error, "entry", entry.constData(), nullptr);
    announceStorageStep(StorageStepPhase::After, step.constData());
    return answered(*secrets, error);
}

} // namespace runtime
