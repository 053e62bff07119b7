// Number <-> text conversions by the ECMAScript rules (ECMA-262, Number::toString and
// StringNumericLiteral), kept apart from the rest of Value because they are the fiddly part.
#include "runtime/value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace runtime {

using namespace Qt::StringLiterals;

// Converts numbers to text and text to numbers in two halves that share no state. Number to text
// settles NaN, zero and the infinities first, strips the sign, then lays out the shortest digits
// either plainly or with an exponent. Text to number trims white space, then tries hexadecimal,
// Infinity and decimal in that order, and gives NaN when something is left over. The decimal
// branch copies what it has checked into an ASCII string, and only then does from_chars compute
// the value.
QString Value::numberToText(double n) {
    if (std::isnan(n))
        return u"NaN"_s;
    // Must come before to_chars, which writes negative zero with a minus; n < 0 does not catch
    // that, so the minus would land among the digits.
    if (n == 0)
        return u"0"_s; // both zeros
    // Infinity has no 'e' in its to_chars form, so the exponent parsing below would throw.
    if (std::isinf(n))
        return n < 0 ? u"-Infinity"_s : u"Infinity"_s;

    QString sign;
    if (n < 0) {
        sign = u"-"_s;
        n = -n;
    }

    // The shortest scientific form gives the digits s (k of them) and the exponent, so that
    // n = s * 10^(e - k + 1); ECMA-262 calls e + 1 "n".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.')
            digits += c;
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const int k = int(digits.size());
    const int point = exponent + 1;

    std::string out;
    // A whole number is padded with zeros: 1500 is 1.5e+03, so digits "15", k 2, point 4, and two
    // zeros follow.
    if (k <= point && point <= 21) {
        out = digits + std::string(point - k, '0');
    } else if (0 < point && point <= 21) {
        // The point falls inside the digits: 12.5 has digits "125" and point 2.
        out = digits.substr(0, point) + '.' + digits.substr(point);
    } else if (-6 < point && point <= 0) {
        // Small fractions get leading zeros: 0.00015 has point -3, hence "0." + "000" + "15".
        out = "0." + std::string(-point, '0') + digits;
    } else {
        // Reached from 1e21 upwards (point 22) and below 1e-6: 1.5e-7 has point -6 and becomes
        // "1.5e-7", without the padded "07" of to_chars.
        const int e = point - 1;
        out = digits.substr(0, 1);
        if (k > 1)
            out += '.' + digits.substr(1);
        out += e < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(e));
    }
    return sign + QString::fromLatin1(out);
}

// White space and line terminators that ToNumber trims.
static bool isScriptSpace(char16_t c) {
    // The controls, line and paragraph separators and U+FEFF are listed because their Unicode
    // category is not Separator_Space; the default catches the rest, such as U+3000.
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x2028:
    case 0x2029:
    case 0xFEFF:
        return true;
    default:
        return QChar(c).category() == QChar::Separator_Space;
    }
}

// ASCII digits only, so the narrowing to char in textToNumber loses nothing.
static bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

double Value::textToNumber(const QString& text) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isScriptSpace(text.at(begin).unicode()))
        ++begin;
    while (end > begin && isScriptSpace(text.at(end - 1).unicode()))
        --end;
    // Blank text counts as 0, not NaN; past this point s[0] exists.
    if (begin == end)
        return 0;

    const QStringView s = QStringView(text).mid(begin, end - begin);

    // A bare "0x" fails the size test and ends as NaN in the decimal branch, as does a signed
    // "-0x10".
    if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
        double value = 0;
        for (qsizetype i = 2; i < s.size(); ++i) {
            const char16_t c = s[i].unicode();
            int digit;
            if (isDigit(c))
                digit = c - u'0';
            else if (c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            else
                return nan;
            // "0x1F" goes 1, then 1 * 16 + 15 = 31.
            value = value * 16 + digit;
        }
        return value;
    }

    qsizetype i = 0;
    bool negative = false;
    if (s[0] == u'+' || s[0] == u'-') {
        negative = s[0] == u'-';
        ++i;
    }
    // The sign is kept apart because from_chars does not accept a leading plus.
    const QStringView rest = s.mid(i);
    if (rest == u"Infinity")
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();

    // Check the decimal grammar ourselves; from_chars would also take "inf", "nan" and hex.
    std::string ascii;
    qsizetype j = 0;
    int intDigits = 0;
    int fracDigits = 0;
    while (j < rest.size() && isDigit(rest[j].unicode())) {
        ascii += char(rest[j].unicode());
        ++j;
        ++intDigits;
    }
    if (j < rest.size() && rest[j] == u'.') {
        ascii += '.';
        ++j;
        while (j < rest.size() && isDigit(rest[j].unicode())) {
            ascii += char(rest[j].unicode());
            ++j;
            ++fracDigits;
        }
    }
    // "5." and ".5" pass with one digit on either side; "." or a lone sign does not.
    if (intDigits + fracDigits == 0)
        return nan;
    if (j < rest.size() && (rest[j] == u'e' || rest[j] == u'E')) {
        ascii += 'e';
        ++j;
        if (j < rest.size() && (rest[j] == u'+' || rest[j] == u'-')) {
            ascii += char(rest[j].unicode());
            ++j;
        }
        int expDigits = 0;
        while (j < rest.size() && isDigit(rest[j].unicode())) {
            ascii += char(rest[j].unicode());
            ++j;
            ++expDigits;
        }
        if (expDigits == 0)
            return nan;
    }
    // Leftover characters spoil the whole text: "12px" stops at j = 2 of 4.
    if (j != rest.size())
        return nan;

    double value = 0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow gives Infinity, underflow zero, as the script does.
        const auto e = ascii.find('e');
        const bool tiny = e != std::string::npos && ascii[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (res.ec != std::errc()) {
        return nan;
    }
    // Negating last makes "-0" a negative zero.
    return negative ? -value : value;
}

} // namespace runtime
