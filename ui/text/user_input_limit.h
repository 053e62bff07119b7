#pragma once

#include "ui/text/text_restriction.h"

#include <QString>

namespace ui {

// What a field takes in of text the user types, pastes or composes: the characters `restriction`
// allows, cut to the room that `maxChars` UTF-16 code units (0: no limit) leave beside the
// `keptLength` units that stay in the field (its text less the selection the new text replaces).
// The cut never falls between the two halves of a surrogate pair: half a character would be
// stored.
QString limitUserInput(const QString& text, const TextRestriction& restriction, int maxChars,
                       qsizetype keptLength);

} // namespace ui
