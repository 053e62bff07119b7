#pragma once

// The private secret service of tests/support/with-secret-service handled the way a desktop
// session can: its login keyring locked and unlocked over D-Bus, and the service ended, which the
// bus starts again with the next call, its keyring then loaded locked from disk (showing its
// secrets' attributes only hashed). Calls on the session bus the test process shares with
// libsecret.
#include "tests/support/wait_until.h"

#include <QTimer>

// GLib's headers use the word Qt defines as the `signals` keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <csignal>
#include <optional>

namespace keyring_test {

inline constexpr const char* kService = "org.freedesktop.secrets";
inline constexpr const char* kLogin = "/org/freedesktop/secrets/collection/login";
// with-secret-service makes the login keyring with the line it writes to the service: a newline.
inline constexpr char kLoginPassword[] = "\n";

// One call on the session bus; null (and the message printed) when it failed.
inline GVariant* callBus(const char* destination, const char* path, const char* interface,
                         const char* method, GVariant* arguments) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        qWarning("no session bus: %s", error->message);
        g_error_free(error);
        return nullptr;
    }
    GVariant* reply =
        g_dbus_connection_call_sync(bus, destination, path, interface, method, arguments, nullptr,
                                    G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    g_object_unref(bus);
    if (!reply) {
        qWarning("%s.%s failed: %s", interface, method, error->message);
        g_error_free(error);
    }
    return reply;
}

inline bool succeeded(GVariant* reply) {
    if (reply)
        g_variant_unref(reply);
    return reply != nullptr;
}

// Whether the secret service is on the bus (asking does not start it).
inline bool serviceRunning() {
    GVariant* reply =
        callBus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "NameHasOwner", g_variant_new("(s)", kService));
    gboolean running = false;
    if (reply) {
        g_variant_get(reply, "(b)", &running);
        g_variant_unref(reply);
    }
    return running;
}

// The process of the secret service running now.
inline std::optional<pid_t> servicePid() {
    GVariant* reply =
        callBus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "GetConnectionUnixProcessID", g_variant_new("(s)", kService));
    if (!reply)
        return std::nullopt;
    guint32 pid = 0;
    g_variant_get(reply, "(u)", &pid);
    g_variant_unref(reply);
    return pid_t(pid);
}

inline bool lockLogin() {
    const char* collections[] = {kLogin, nullptr};
    return succeeded(callBus(kService, "/org/freedesktop/secrets", "org.freedesktop.Secret.Service",
                             "Lock", g_variant_new("(^ao)", collections)));
}

// Unlocks the login keyring with its password, as a log-in does, without a prompt.
inline bool unlockLogin() {
    GVariant* opened =
        callBus(kService, "/org/freedesktop/secrets", "org.freedesktop.Secret.Service",
                "OpenSession", g_variant_new("(sv)", "plain", g_variant_new_string("")));
    if (!opened)
        return false;
    GVariant* output = nullptr;
    const char* session = nullptr;
    g_variant_get(opened, "(v&o)", &output, &session);
    GVariant* master = g_variant_new("(o@ay@ays)", session,
                                     g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, "", 0, 1),
                                     g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, kLoginPassword,
                                                               sizeof kLoginPassword - 1, 1),
                                     "text/plain");
    const bool unlocked = succeeded(
        callBus(kService, "/org/freedesktop/secrets",
                "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface",
                "UnlockWithMasterPassword", g_variant_new("(o@(oayays))", kLogin, master)));
    g_variant_unref(output);
    g_variant_unref(opened);
    return unlocked;
}

// Ends the secret service and waits until it has left the bus. The next call to it starts it
// again, its login keyring locked.
inline bool endService() {
    const std::optional<pid_t> pid = servicePid();
    if (!pid || ::kill(*pid, SIGTERM) != 0)
        return false;
    // Nothing this thread waits on says when the service has gone: the loop is woken to ask.
    QTimer wake;
    wake.start(10);
    return testing_support::waitUntil([] { return !serviceRunning(); });
}

} // namespace keyring_test
