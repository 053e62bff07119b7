#include "ui/text/text_restriction.h"

namespace ui {

TextRestriction::TextRestriction(const QString& pattern)
    : m_restricted(true) {
    bool allow = true;
    bool sawAllow = false;
    const qsizetype n = pattern.size();
    auto charAt = [&](qsizetype& i, bool& escaped) {
        escaped = false;
        if (pattern[i] == u'\\' && i + 1 < n) {
            escaped = true;
            ++i;
        }
        return pattern[i].unicode();
    };
    for (qsizetype i = 0; i < n; ++i) {
        bool escaped = false;
        const char16_t c = charAt(i, escaped);
        if (!escaped && c == u'^') {
            allow = !allow;
            continue;
        }
        char16_t to = c;
        // "x-y" is a range when a character follows the hyphen.
        if (i + 2 < n && pattern[i + 1] == u'-') {
            qsizetype j = i + 2;
            bool endEscaped = false;
            to = charAt(j, endEscaped);
            i = j;
        }
        m_ranges.push_back({std::min(c, to), std::max(c, to), allow});
        sawAllow = sawAllow || allow;
    }
    // A restriction that only refuses lets in everything else.
    m_onlyRefusals = !m_ranges.empty() && !sawAllow;
}

bool TextRestriction::allows(QChar c) const {
    if (!m_restricted)
        return true;
    bool allowed = m_onlyRefusals;
    for (const Range& r : m_ranges) {
        if (c.unicode() >= r.from && c.unicode() <= r.to)
            allowed = r.allow;
    }
    return allowed;
}

QString TextRestriction::filter(const QString& text) const {
    if (!m_restricted)
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (allows(c))
            out += c;
    }
    return out;
}

} // namespace ui
