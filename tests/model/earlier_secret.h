#pragma once

// The account store's secret as earlier versions of the client kept it: one secret for the whole
// entry, found by the entry's name alone, holding the user id and the password.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// GLib's headers use the word Qt defines as the `signals` keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

namespace account_test {

inline bool storeEarlierSecret(const QString& entry, const QString& userId,
                               const QString& password) {
    static const SecretSchema schema = {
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
    const QByteArray secret = QJsonDocument(QJsonObject{{QStringLiteral("userId"), userId},
                                                        {QStringLiteral("password"), password}})
                                  .toJson(QJsonDocument::Compact);
    const QByteArray name = entry.toUtf8();
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(
        &schema, SECRET_COLLECTION_DEFAULT, ("Zovante: " + name).constData(), secret.constData(),
        nullptr, &error, "entry", name.constData(), nullptr);
    if (error)
        g_error_free(error);
    return stored;
}

} // namespace account_test
