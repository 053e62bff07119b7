#include "tests/support/json_value.h"

#include <cstdlib>

namespace testing_support {

using namespace Qt::StringLiterals;
using runtime::Value;

namespace {

class JsonParser {
public:
    explicit JsonParser(const QString& text)
        : m_text(text) {}

    Value parseDocument(QString* error) {
        Value v = parseValue();
        skipSpace();
        if (m_error.isNull() && m_pos != m_text.size())
            m_error = u"trailing text"_s;
        if (!m_error.isNull()) {
            if (error)
                *error = m_error + u" at "_s + QString::number(m_pos);
            return {};
        }
        return v;
    }

private:
    void skipSpace() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    bool consume(QChar c) {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool consumeWord(const QString& word) {
        if (QStringView(m_text).mid(m_pos).startsWith(word)) {
            m_pos += word.size();
            return true;
        }
        return false;
    }

    Value parseValue() {
        skipSpace();
        if (m_pos >= m_text.size())
            return fail(u"unexpected end"_s);
        const QChar c = m_text[m_pos];
        if (c == u'{')
            return parseObject();
        if (c == u'[')
            return parseArray();
        if (c == u'"')
            return Value(parseString());
        if (consumeWord(u"true"_s))
            return true;
        if (consumeWord(u"false"_s))
            return false;
        if (consumeWord(u"null"_s))
            return Value::null();
        return parseNumber();
    }

    Value parseObject() {
        ++m_pos;
        Value object = Value::object();
        if (consume(u'}'))
            return object;
        do {
            skipSpace();
            const QString key = parseString();
            if (!consume(u':'))
                return fail(u"expected ':'"_s);
            object.set(key, parseValue());
        } while (m_error.isNull() && consume(u','));
        if (!consume(u'}'))
            return fail(u"expected '}'"_s);
        return object;
    }

    Value parseArray() {
        ++m_pos;
        Value array = Value::array();
        if (consume(u']'))
            return array;
        do
            array.append(parseValue());
        while (m_error.isNull() && consume(u','));
        if (!consume(u']'))
            return fail(u"expected ']'"_s);
        return array;
    }

    QString parseString() {
        if (m_pos >= m_text.size() || m_text[m_pos] != u'"') {
            fail(u"expected a string"_s);
            return {};
        }
        ++m_pos;
        QString out = u""_s;
        while (m_pos < m_text.size() && m_text[m_pos] != u'"') {
            QChar c = m_text[m_pos++];
            if (c != u'\\') {
                out.append(c);
                continue;
            }
            if (m_pos >= m_text.size())
                break;
            const QChar e = m_text[m_pos++];
            switch (e.unicode()) {
            case u'b':
                out.append(u'\b');
                break;
            case u'f':
                out.append(u'\f');
                break;
            case u'n':
                out.append(u'\n');
                break;
            case u'r':
                out.append(u'\r');
                break;
            case u't':
                out.append(u'\t');
                break;
            case u'u': {
                bool ok = false;
                const ushort unit = m_text.mid(m_pos, 4).toUShort(&ok, 16);
                if (!ok) {
                    fail(u"bad \\u escape"_s);
                    return {};
                }
                out.append(QChar(unit)); // surrogate halves pair up by themselves
                m_pos += 4;
                break;
            }
            default:
                out.append(e);
            }
        }
        if (!consume(u'"'))
            fail(u"unterminated string"_s);
        return out;
    }

    Value parseNumber() {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && QStringLiteral("+-0123456789.eE").contains(m_text[m_pos]))
            ++m_pos;
        const QByteArray digits = m_text.mid(start, m_pos - start).toLatin1();
        char* end = nullptr;
        const double n = std::strtod(digits.constData(), &end);
        if (digits.isEmpty() || end != digits.constData() + digits.size())
            return fail(u"bad number"_s);
        return n;
    }

    Value fail(const QString& what) {
        if (m_error.isNull())
            m_error = what;
        m_pos = m_text.size();
        return {};
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    QString m_error;
};

} // namespace

Value parseJson(const QString& text, QString* error) {
    return JsonParser(text).parseDocument(error);
}

} // namespace testing_support
