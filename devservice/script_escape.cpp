/*
 * Makes any UTF-16 string plain ASCII in a single pass, one code unit at a time.
 */
#include "devservice/script_escape.h"

namespace devservice {

QString scriptEscape(const QString& text) {
    static const QString kPlain = QStringLiteral("@*_+-./");
    QString out;
    out.reserve(text.size() * 3);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The u < 128 test is needed because isLetterOrNumber also accepts letters of other
        // scripts: é (00E9) becomes %E9 and 中 (4E2D) becomes %u4E2D.
        if ((u < 128 && QChar::isLetterOrNumber(u)) || kPlain.contains(c))
            out += c;
        else if (u < 256)
            out += QLatin1Char('%') + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        else
            out += QStringLiteral("%u") + QString::number(u, 16).toUpper().rightJustified(4, u'0');
    }
    return out;
}

} // namespace devservice
