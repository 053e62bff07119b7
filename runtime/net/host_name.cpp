/*
 * Decides by its own character checks, without a lookup, whether a text is a bare host name or IP
 * address. A colon sends it to the IPv6 parser, a text of digits and dots alone to the IPv4
 * parser, and anything else is checked label by label. A text that fails in its branch is refused
 * and not tried as another kind.
 */
#include "runtime/net/host_name.h"

#include <QList>
#include <QStringView>

namespace runtime {

namespace {

// Compares the range itself because QChar::isDigit also accepts the digits of other scripts.
bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isLabel(QStringView label) {
    // The empty test must come first, as front and back need a character. It also refuses "a..b"
    // and a name with a trailing dot.
    if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
        return false;
    for (const QChar c : label) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                        (u >= u'0' && u <= u'9') || u == u'-';
        if (!ok)
            return false;
    }
    return true;
}

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool isIpv4Literal(QStringView text);

// RFC 4291 §2.2 text forms: eight groups of 1 to 4 hex digits, one run of zero groups written
// "::", and the last two groups optionally as a dotted quad. Nothing else: no spaces, no zone.
bool isIpv6Address(QStringView text) {
    const qsizetype gap = text.indexOf(u"::");
    // Searching from gap + 1 finds overlapping pairs too, so ":::" is refused.
    if (gap >= 0 && text.indexOf(u"::", gap + 1) >= 0)
        return false;
    // Adds the groups of one side of the gap to `groups`. An empty side is valid and adds none.
    const auto groupsOf = [](QStringView part, int& groups, bool& dottedTail) {
        if (part.isEmpty())
            return true;
        const auto pieces = part.split(u':');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QStringView piece = pieces[i];
            // A dotted quad may only be the last piece and fills 32 bits, so it counts as two
            // groups.
            if (i == pieces.size() - 1 && piece.contains(u'.')) {
                if (!isIpv4Literal(piece))
                    return false;
                dottedTail = true;
                groups += 2;
                continue;
            }
            // A single colon at the start or end leaves an empty piece, which fails here.
            if (piece.isEmpty() || piece.size() > 4)
                return false;
            for (const QChar c : piece)
                if (!isHexDigit(c))
                    return false;
            ++groups;
        }
        return true;
    };
    int groups = 0;
    bool dottedTail = false;
    if (gap < 0)
        return groupsOf(text, groups, dottedTail) && groups == 8;
    bool dottedHead = false;
    // A quad before the gap would not be the end of the address, so it is refused.
    if (!groupsOf(text.first(gap), groups, dottedHead) || dottedHead)
        return false;
    // `groups` now counts both sides; at most seven, because the gap stands for at least one
    // group.
    return groupsOf(text.sliced(gap + 2), groups, dottedTail) && groups <= 7;
}

bool isIpv6Literal(QStringView text) {
    // Brackets come off only as a pair; a lone one fails later as no hex digit.
    if (text.startsWith(u'[') && text.endsWith(u']'))
        text = text.sliced(1, text.size() - 2);
    return isIpv6Address(text);
}

// Four decimal numbers 0 to 255 of ASCII digits only: no signs, no spaces, and no leading zeros,
// which some parsers read as octal.
bool isIpv4Literal(QStringView text) {
    const auto parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QStringView part : parts) {
        // Three digits at most keep n below 1000, so it cannot overflow.
        if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part.front() == u'0'))
            return false;
        int n = 0;
        for (const QChar c : part) {
            if (!isAsciiDigit(c))
                return false;
            n = n * 10 + (c.unicode() - u'0');
        }
        if (n > 255)
            return false;
    }
    return true;
}

} // namespace

bool isHostNameOrIpLiteral(const QString& text) {
    // The two extra characters allow for IPv6 brackets; names meet the plain limit further down.
    if (text.isEmpty() || text.size() > 253 + 2)
        return false;
    if (text.contains(u':'))
        return isIpv6Literal(text);
    bool digitsAndDots = true;
    for (const QChar c : text)
        digitsAndDots = digitsAndDots && (isAsciiDigit(c) || c == u'.');
    // Without this branch "1.2.3" would pass as a name of three valid labels.
    if (digitsAndDots)
        return isIpv4Literal(text);
    if (text.size() > 253)
        return false;
    const auto labels = QStringView(text).split(u'.');
    for (const QStringView label : labels)
        if (!isLabel(label))
            return false;
    return true;
}

} // namespace runtime
