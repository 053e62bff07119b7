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

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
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
    // libsecret's calls are made in their asynchronous form, so that a call the service does
    // not answer can be given up (see runBounded).
    decltype(&secret_password_store) store = nullptr;
    decltype(&secret_password_store_finish) storeFinish = nullptr;
    decltype(&secret_password_lookup) lookup = nullptr;
    decltype(&secret_password_lookup_finish) lookupFinish = nullptr;
    decltype(&secret_password_clear) clear = nullptr;
    decltype(&secret_password_clear_finish) clearFinish = nullptr;
    decltype(&secret_password_free) freePassword = nullptr;
    decltype(&g_error_free) freeError = nullptr;
    // Listing the secrets of an entry goes to the secret service's own interface over D-Bus:
    // libsecret would make an object for every secret found just to read its attributes.
    decltype(&g_bus_get) sessionBus = nullptr;
    decltype(&g_bus_get_finish) sessionBusFinish = nullptr;
    decltype(&g_dbus_connection_call) call = nullptr;
    decltype(&g_dbus_connection_call_finish) callFinish = nullptr;
    decltype(&g_variant_new) makeVariant = nullptr;
    decltype(&g_variant_new_parsed) parseVariant = nullptr;
    decltype(&g_variant_get) readVariant = nullptr;
    decltype(&g_variant_lookup) lookUpVariant = nullptr;
    decltype(&g_variant_iter_next) nextInVariant = nullptr;
    decltype(&g_variant_iter_free) freeVariantIter = nullptr;
    decltype(&g_variant_unref) releaseVariant = nullptr;
    decltype(&g_object_ref) retainObject = nullptr;
    decltype(&g_object_unref) releaseObject = nullptr;
    // Waiting for one call, on a main context of the calling thread's own, until it has
    // finished or its time is up.
    decltype(&g_main_context_new) newContext = nullptr;
    decltype(&g_main_context_unref) releaseContext = nullptr;
    decltype(&g_main_context_push_thread_default) pushContext = nullptr;
    decltype(&g_main_context_pop_thread_default) popContext = nullptr;
    decltype(&g_main_context_iteration) iterate = nullptr;
    decltype(&g_timeout_source_new) timeoutSource = nullptr;
    decltype(&g_source_set_callback) setSourceCallback = nullptr;
    decltype(&g_source_attach) attachSource = nullptr;
    decltype(&g_source_destroy) destroySource = nullptr;
    decltype(&g_source_unref) releaseSource = nullptr;
    decltype(&g_cancellable_new) newCancellable = nullptr;
    decltype(&g_cancellable_cancel) cancel = nullptr;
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
        if (!resolve(library, "secret_password_store", calls.store) ||
            !resolve(library, "secret_password_store_finish", calls.storeFinish) ||
            !resolve(library, "secret_password_lookup", calls.lookup) ||
            !resolve(library, "secret_password_lookup_finish", calls.lookupFinish) ||
            !resolve(library, "secret_password_clear", calls.clear) ||
            !resolve(library, "secret_password_clear_finish", calls.clearFinish) ||
            !resolve(library, "secret_password_free", calls.freePassword) ||
            !resolve(library, "g_error_free", calls.freeError) ||
            !resolve(library, "g_bus_get", calls.sessionBus) ||
            !resolve(library, "g_bus_get_finish", calls.sessionBusFinish) ||
            !resolve(library, "g_dbus_connection_call", calls.call) ||
            !resolve(library, "g_dbus_connection_call_finish", calls.callFinish) ||
            !resolve(library, "g_variant_new", calls.makeVariant) ||
            !resolve(library, "g_variant_new_parsed", calls.parseVariant) ||
            !resolve(library, "g_variant_get", calls.readVariant) ||
            !resolve(library, "g_variant_lookup", calls.lookUpVariant) ||
            !resolve(library, "g_variant_iter_next", calls.nextInVariant) ||
            !resolve(library, "g_variant_iter_free", calls.freeVariantIter) ||
            !resolve(library, "g_variant_unref", calls.releaseVariant) ||
            !resolve(library, "g_object_ref", calls.retainObject) ||
            !resolve(library, "g_object_unref", calls.releaseObject) ||
            !resolve(library, "g_main_context_new", calls.newContext) ||
            !resolve(library, "g_main_context_unref", calls.releaseContext) ||
            !resolve(library, "g_main_context_push_thread_default", calls.pushContext) ||
            !resolve(library, "g_main_context_pop_thread_default", calls.popContext) ||
            !resolve(library, "g_main_context_iteration", calls.iterate) ||
            !resolve(library, "g_timeout_source_new", calls.timeoutSource) ||
            !resolve(library, "g_source_set_callback", calls.setSourceCallback) ||
            !resolve(library, "g_source_attach", calls.attachSource) ||
            !resolve(library, "g_source_destroy", calls.destroySource) ||
            !resolve(library, "g_source_unref", calls.releaseSource) ||
            !resolve(library, "g_cancellable_new", calls.newCancellable) ||
            !resolve(library, "g_cancellable_cancel", calls.cancel))
            return std::nullopt;
        return calls;
    }();
    return loaded ? &*loaded : nullptr;
}

std::atomic<std::chrono::milliseconds::rep> g_timeoutMs{5000};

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

// False when the call reported an error (no service answered, or it was given up); frees the
// error.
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

void onFinished(GObject*, GAsyncResult* result, gpointer finished) {
    *static_cast<GAsyncResult**>(finished) =
        static_cast<GAsyncResult*>(secretLibrary()->retainObject(result));
}

gboolean onTimeUp(gpointer cancellable) {
    secretLibrary()->cancel(static_cast<GCancellable*>(cancellable));
    return G_SOURCE_REMOVE;
}

// Begins one asynchronous call with the cancellable, the callback and its data it is given.
using StartCall = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

} // namespace

// The state of a store's calls: its deadline (used by the store's own thread) and, shared with
// interrupt(), the call waiting now.
struct CredentialStore::Calls {
    std::optional<QDeadlineTimer> deadline;
    std::mutex mutex;
    GCancellable* waiting = nullptr;
    bool interrupted = false;

    // How long the next call may wait, in milliseconds; 0 or less: it is not made.
    qint64 timeLeftMs() const {
        if (!deadline || deadline->isForever())
            return qint64(g_timeoutMs.load());
        return deadline->remainingTime();
    }

    // Makes one call on a main context of this thread's own and waits for its result until
    // it has come or the time left has passed: then the call is cancelled, and it finishes
    // with that error. The result is the caller's to finish and release; null when the call
    // was not made.
    GAsyncResult* runBounded(const SecretLibrary& lib, const StartCall& start) {
        const qint64 timeLeft = timeLeftMs();
        if (timeLeft <= 0)
            return nullptr;
        GCancellable* cancellable = lib.newCancellable();
        {
            const std::lock_guard lock(mutex);
            if (interrupted) {
                lib.releaseObject(cancellable);
                return nullptr;
            }
            waiting = cancellable;
        }
        GMainContext* context = lib.newContext();
        lib.pushContext(context);
        GAsyncResult* result = nullptr;
        start(cancellable, &onFinished, &result);
        GSource* timeUp = lib.timeoutSource(guint(std::min<qint64>(timeLeft, G_MAXUINT)));
        lib.setSourceCallback(timeUp, &onTimeUp, cancellable, nullptr);
        lib.attachSource(timeUp, context);
        while (!result)
            lib.iterate(context, TRUE);
        lib.destroySource(timeUp);
        lib.releaseSource(timeUp);
        {
            const std::lock_guard lock(mutex);
            waiting = nullptr;
        }
        lib.popContext(context);
        lib.releaseContext(context);
        lib.releaseObject(cancellable);
        return result;
    }
};

std::chrono::milliseconds secretServiceTimeout() {
    return std::chrono::milliseconds(g_timeoutMs.load());
}

void setSecretServiceTimeout(std::chrono::milliseconds timeout) {
    g_timeoutMs.store(timeout.count());
}

CredentialStore::CredentialStore(QString entry)
    : m_entry(std::move(entry))
    , m_calls(std::make_shared<Calls>()) {}

CredentialStore::~CredentialStore() = default;

void CredentialStore::setDeadline(QDeadlineTimer deadline) {
    m_calls->deadline = deadline;
}

void CredentialStore::interrupt() {
    const std::lock_guard lock(m_calls->mutex);
    m_calls->interrupted = true;
    if (m_calls->waiting)
        secretLibrary()->cancel(m_calls->waiting);
}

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
    announceStorageStep(StorageStepPhase::Before, step.constData());
    // Same attributes replace the existing secret, so a user id keeps one.
    GAsyncResult* result = m_calls->runBounded(
        *secrets, [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secrets->store(accountSchema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                           secret.constData(), cancellable, done, data, "entry", entry.constData(),
                           "userId", userId.constData(), nullptr);
        });
    gboolean stored = false;
    if (result) {
        GError* error = nullptr;
        stored = secrets->storeFinish(result, &error);
        answered(*secrets, error);
        secrets->releaseObject(result);
    }
    announceStorageStep(StorageStepPhase::After, step.constData());
    wipe(secret);
    return stored;
}

std::optional<Credential> CredentialStore::load(const QString& userId) const {
    const SecretLibrary* secrets = secretLibrary();
    if (!secrets)
        return std::nullopt;
    const QByteArray entry = m_entry.toUtf8();
    const QByteArray id = userId.toUtf8();
    GAsyncResult* result = m_calls->runBounded(
        *secrets, [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secrets->lookup(accountSchema(), cancellable, done, data, "entry", entry.constData(),
                            "userId", id.constData(), nullptr);
        });
    if (!result)
        return std::nullopt;
    GError* error = nullptr;
    gchar* secret = secrets->lookupFinish(result, &error);
    answered(*secrets, error);
    secrets->releaseObject(result);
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
    announceStorageStep(StorageStepPhase::Before, step.constData());
    GAsyncResult* result = m_calls->runBounded(
        *secrets, [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secrets->clear(accountSchema(), cancellable, done, data, "entry", entry.constData(),
                           "userId", id.constData(), nullptr);
        });
    bool removed = false;
    if (result) {
        GError* error = nullptr;
        secrets->clearFinish(result, &error);
        removed = answered(*secrets, error);
        secrets->releaseObject(result);
    }
    announceStorageStep(StorageStepPhase::After, step.constData());
    return removed;
}

std::optional<SecretListing> CredentialStore::list() const {
    const SecretLibrary* secrets = secretLibrary();
    if (!secrets)
        return std::nullopt;
    GError* error = nullptr;
    GAsyncResult* result = m_calls->runBounded(
        *secrets, [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secrets->sessionBus(G_BUS_TYPE_SESSION, cancellable, done, data);
        });
    if (!result)
        return std::nullopt;
    GDBusConnection* bus = secrets->sessionBusFinish(result, &error);
    secrets->releaseObject(result);
    if (!answered(*secrets, error) || !bus)
        return std::nullopt;
    // One method call of the service; null when it did not answer.
    const auto call = [&](const char* path, const char* interface, const char* method,
                          GVariant* arguments) -> GVariant* {
        GAsyncResult* called = m_calls->runBounded(
            *secrets, [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
                secrets->call(bus, kServiceName, path, interface, method, arguments, nullptr,
                              G_DBUS_CALL_FLAGS_NONE, -1, cancellable, done, data);
            });
        if (!called) {
            // Never sent: the floating arguments are still ours.
            secrets->releaseVariant(arguments);
            return nullptr;
        }
        GVariant* reply = secrets->callFinish(bus, called, &error);
        secrets->releaseObject(called);
        if (!answered(*secrets, error)) {
            if (reply)
                secrets->releaseVariant(reply);
            return nullptr;
        }
        return reply;
    };

    // Every secret of the entry, whatever its schema: a keyring loaded locked from disk shows
    // the schema's name only hashed, so a search by schema would not find its secrets at all.
    const QByteArray entry = m_entry.toUtf8();
    GVariant* found =
        call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "SearchItems",
             secrets->parseVariant("({'entry': %s},)", entry.constData()));
    if (!found) {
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
        if (!reply) {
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
    GAsyncResult* result = m_calls->runBounded(
        *secrets, [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secrets->lookup(earlierSchema(), cancellable, done, data, "entry", entry.constData(),
                            nullptr);
        });
    if (!result)
        return std::nullopt;
    GError* error = nullptr;
    gchar* secret = secrets->lookupFinish(result, &error);
    answered(*secrets, error);
    secrets->releaseObject(result);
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
    announceStorageStep(StorageStepPhase::Before, step.constData());
    GAsyncResult* result = m_calls->runBounded(
        *secrets, [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secrets->clear(earlierSchema(), cancellable, done, data, "entry", entry.constData(),
                           nullptr);
        });
    bool removed = false;
    if (result) {
        GError* error = nullptr;
        secrets->clearFinish(result, &error);
        removed = answered(*secrets, error);
        secrets->releaseObject(result);
    }
    announceStorageStep(StorageStepPhase::After, step.constData());
    return removed;
}

} // namespace runtime
