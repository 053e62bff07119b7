#pragma once

// The home view's second look at the request arrays the screens raise: the sign-in pair, the
// account request arrays and the member actions (gift, report, contact, board). The screens
// check first and more strictly; these bounds are the home view's own.
#include "runtime/value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace views_web {

// Element `index` of an array payload; undefined for anything else or past the end.
runtime::Value element(const runtime::Value& payload, int index);

// The length of a text element in UTF-16 units, as a script reads `v[i].length`; none when the
// element is missing or is not a text.
std::optional<qsizetype> textLength(const runtime::Value& payload, int index);

// Whether the sign-in pair may be sent: account 2 to 24, password 2 to 34 characters.
bool signInAccepted(const runtime::Value& pair);

// Whether the account request array of `command` (CON_143, CON_146, CON_109, CON_118 or
// CON_139) may be sent.
bool accountRequestAccepted(const QString& command, const runtime::Value& array);

// Whether element [3] of a member action request equals one of `codes` (loose equality, so
// the number 10 passes for "10").
bool hasMemberActionCode(const runtime::Value& request, const QStringList& codes);

// The report, contact and board reason codes "0" to "10".
const QStringList& reportCodes();
// The gift amounts.
const QStringList& giftCodes();

} // namespace views_web
