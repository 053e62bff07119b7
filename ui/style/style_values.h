#pragma once

#include "ui/core/units.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace ui::style {

// Style values arrive as numbers or as texts ("#ffffff", "0x3073E4", "150%", "bold"); these
// read them the way the style sheet's users expect.

// A 24-bit RGB colour from a number, a "#RRGGBB" or "0xRRGGBB" text, a colour name or a QColor.
std::optional<quint32> toColor(const QVariant& value);
// A number from a number or a numeric text; `fallback` otherwise.
double toNumber(const QVariant& value, double fallback = kUnset);
QString toText(const QVariant& value);
bool toBool(const QVariant& value, bool fallback = false);

} // namespace ui::style
