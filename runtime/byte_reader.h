#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <cstring>

namespace runtime {

// The one defensive reader for every decoder of the runtime (AMF, the remoting packet, RTMP).
// Every read checks what remains; the first failure sticks, is kept with its byte offset, and
// every later read returns zeros, so a decoder can read on and check `failed()` where it suits
// it. Multi-byte integers are big-endian (network order), as every format we read uses.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView data)
        : m_data(data) {}

    bool failed() const { return !m_error.isNull(); }
    // "what went wrong (at byte N)", or a null text while nothing has failed.
    QString error() const { return m_error; }
    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return failed() ? 0 : m_data.size() - m_pos; }
    bool atEnd() const { return remaining() == 0; }

    // Records a failure (only the first one counts) and stops further reads.
    void fail(const QString& what);
    // Fails unless `count` more bytes remain; `what` names the field for the message.
    // The reads are inline: decoders call them for every few bytes they read.
    bool require(qsizetype count, const char* what) {
        if (!failed() && count >= 0 && count <= m_data.size() - m_pos)
            return true;
        failShort(count, what);
        return false;
    }

    quint8 u8(const char* what = "byte") { return require(1, what) ? quint8(m_data[m_pos++]) : 0; }
    quint16 u16(const char* what = "16-bit integer") { return bigEndian<quint16>(what); }
    qint16 s16(const char* what = "16-bit integer") { return qint16(u16(what)); }
    quint32 u24(const char* what = "24-bit integer");
    quint32 u32(const char* what = "32-bit integer") { return bigEndian<quint32>(what); }
    double f64(const char* what = "number") {
        const quint64 bits = bigEndian<quint64>(what);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A view of the next `count` bytes (empty on failure); valid while the input lives.
    QByteArrayView bytes(qsizetype count, const char* what = "bytes") {
        if (!require(count, what))
            return {};
        const QByteArrayView v = m_data.sliced(m_pos, count);
        m_pos += count;
        return v;
    }
    // The next byte without consuming it; -1 at the end or after a failure.
    int peek() const { return remaining() > 0 ? quint8(m_data[m_pos]) : -1; }

private:
    template <class T>
    T bigEndian(const char* what) {
        if (!require(sizeof(T), what))
            return 0;
        const T v = qFromBigEndian<T>(m_data.data() + m_pos);
        m_pos += sizeof(T);
        return v;
    }
    void failShort(qsizetype count, const char* what);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    QString m_error;
};

} // namespace runtime
