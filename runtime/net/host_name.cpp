#include "runtime/net/host_name.h"

#include <QHostAddress>

namespace runtime {

namespace {

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isLabel(QStringView label) {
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

bool isIpv6Literal(QStringView text) {
    if (text.startsWith(u'[') && text.endsWith(u']'))
        text = text.mid(1, text.size() - 2);
    if (!text.contains(u':') || text.contains(u'%'))
        return false;
    const QHostAddress address(text.toString());
    return address.protocol() == QAbstractSocket::IPv6Protocol;
}

bool isIpv4Literal(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok);
        // No signs, no leading zeros that some parsers read as octal.
        if (!ok || part.isEmpty() || part.size() > 3 || n > 255 || !isAsciiDigit(part.front()) ||
            (part.size() > 1 && part.front() == u'0'))
            return false;
    }
    return true;
}

} // namespace

bool isHostNameOrIpLiteral(const QString& text) {
    if (text.isEmpty() || text.size() > 253 + 2)
        return false;
    if (text.contains(u':'))
        return isIpv6Literal(text);
    bool digitsAndDots = true;
    for (const QChar c : text)
        digitsAndDots = digitsAndDots && (isAsciiDigit(c) || c == u'.');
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
