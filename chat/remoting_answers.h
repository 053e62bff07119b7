#pragma once

// What the requests of REMOTING share: the gateway paths, raising a result, and the few
// answer-field readings that the value conversions do not name by themselves.
#include "model/Model.h"
#include "runtime/value.h"

#include <QString>

namespace chat::answers {

inline const QString kAppGateway = QStringLiteral("/V6APP/gateway.php");
inline const QString kFreeChatGateway = QStringLiteral("/V6UP/gateway.php");

inline const QString kMainService = QStringLiteral("fcs.FCS_REMOTING");
inline const QString kAccountService = QStringLiteral("fcs_uid.FCS_UID_REMOTING");
inline const QString kHostService = QStringLiteral("fcs_aid.FCS_AID_REMOTING");
inline const QString kAbuseService = QStringLiteral("fcs_abuse.FCS_ABUSE_REMOTING");
inline const QString kBoardService = QStringLiteral("fcs_bbs.FCS_BBS_REMOTING");
inline const QString kContactService = QStringLiteral("fcs_contactus.FCS_CONTACTUS_REMOTING");
inline const QString kVersionService = QStringLiteral("fcs_ver.FCS_VER_REMOTING");

inline void raise(const QString& key, const runtime::Value& value = runtime::Value::null()) {
    model::Model::setValue(key, value);
}

// A field as text, then percent-unescaped; a missing or null field stays no text at all.
inline QString unescapedText(const runtime::Value& field) {
    return field.isNullOrUndefined() ? QString() : runtime::Value::unescape(field.asText());
}

// Writes the field into `target` only when it counts as true ("when present").
inline void takeTextWhenPresent(QString& target, const runtime::Value& field) {
    if (field.toBoolean())
        target = field.asText();
}

inline void takeUnescapedWhenPresent(QString& target, const runtime::Value& field) {
    if (field.toBoolean())
        target = unescapedText(field);
}

// A field whose text is past the bounds of a text (an array standing for an enormous text):
// the answer that carries it is malformed.
inline bool isMalformedText(const runtime::Value& field) {
    return !field.boundedScriptString().has_value();
}

inline bool equalsText(const runtime::Value& field, const QString& text) {
    return field.looseEquals(runtime::Value(text));
}

} // namespace chat::answers
