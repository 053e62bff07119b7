#pragma once

// The text tests of the account forms. Each accepts exactly what the service's script pattern
// accepts, read the script's way: the text is counted in UTF-16 units, "^" and "$" are its start
// and end, and "." is any one unit but a line terminator (\n, \r, U+2028, U+2029).
#include <QString>

namespace views::account {

// "^([a-zA-Z0-9])+([_.-])?([a-zA-Z0-9])+$": letters and digits with at most one "_", "." or
// "-" inside.
bool isAccountName(const QString& text);

// "^[0-9]+$".
bool isDigits(const QString& text);

// "^([a-zA-Z0-9_.-])+@(([a-zA-Z0-9-])+.)+([a-zA-Z0-9]{2,4})+$", decided in one pass over the
// text: a backtracking matcher takes exponential time on some failing texts.
bool isEmailAddress(const QString& text);

} // namespace views::account
