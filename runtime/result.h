#pragma once

#include <QString>

#include <utility>

namespace runtime {

// Why something could not be read or written. Returned where a Result<T> is expected, it makes a
// failed result of that type, so each layer hands a failure on in the type it returns.
struct Error {
    QString text;
};

// What a decoder or encoder hands back: a value, or the text of why there is none, never both.
// The text grows as the failure travels up: the innermost layer (usually ByteReader) says what
// went wrong and where, and each layer on the way puts its own words in front with
// withContext(), once, so that the caller reads the whole path, e.g.
// "RTMP command: AMF0 string: needs 8 bytes, 3 left (at byte 12)".
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value)
        : m_value(std::move(value)) {}
    Result(Error error)
        : m_error(std::move(error.text))
        , m_ok(false) {}

    bool ok() const { return m_ok; }
    // Only a result that is ok() has a value; asking a failure for one is a programming error.
    const T& value() const& {
        Q_ASSERT(m_ok);
        return m_value;
    }
    // By value, so that `for (x : f().value())` does not refer into a destroyed temporary.
    T value() && {
        Q_ASSERT(m_ok);
        return std::move(m_value);
    }
    // A null text while ok().
    const QString& error() const { return m_error; }

    // A failure comes back as "context: its text"; a value passes through untouched.
    Result withContext(const QString& context) && {
        if (!m_ok)
            m_error = context + QStringLiteral(": ") + m_error;
        return std::move(*this);
    }

private:
    T m_value{};
    QString m_error;
    bool m_ok = true;
};

} // namespace runtime
