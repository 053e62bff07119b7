#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace ui {

// Which characters a user may type or paste into a text field, written as a pattern: characters and
// ranges ("a-z0-9A-Z"), "^" switching to characters that are refused from there on ("a-z^q"), and a
// backslash taking the next character as it is ("\-", "\^", "\\"). No restriction lets everything
// in; an empty one lets nothing in. Characters are UTF-16 code units, as the field counts them.
class TextRestriction {
public:
    TextRestriction() = default; // no restriction
    explicit TextRestriction(const QString& pattern);

    bool isRestricted() const { return m_restricted; }
    bool allows(QChar c) const;
    // The text with every refused character left out.
    QString filter(const QString& text) const;

private:
    struct Range {
        char16_t from;
        char16_t to;
        bool allow;
    };
    bool m_restricted = false;
    bool m_onlyRefusals = false;
    std::vector<Range> m_ranges;
};

} // namespace ui
