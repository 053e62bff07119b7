#include "runtime/byte_reader.h"

#include <QtEndian>

#include <cstring>

namespace runtime {

using namespace Qt::StringLiterals;

void ByteReader::fail(const QString& what) {
    if (!failed())
        m_error = what + u" (at byte "_s + QString::number(m_pos) + u')';
}

bool ByteReader::require(qsizetype count, const char* what) {
    if (failed())
        return false;
    if (count < 0 || count > m_data.size() - m_pos) {
        fail(QString::fromUtf8(what) + u": needs "_s + QString::number(count) + u" bytes, "_s +
             QString::number(m_data.size() - m_pos) + u" left"_s);
        return false;
    }
    return true;
}

quint8 ByteReader::u8(const char* what) {
    if (!require(1, what))
        return 0;
    return quint8(m_data[m_pos++]);
}

quint16 ByteReader::u16(const char* what) {
    if (!require(2, what))
        return 0;
    const quint16 v = qFromBigEndian<quint16>(m_data.data() + m_pos);
    m_pos += 2;
    return v;
}

quint32 ByteReader::u24(const char* what) {
    if (!require(3, what))
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(m_data.data() + m_pos);
    m_pos += 3;
    return (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | quint32(p[2]);
}

quint32 ByteReader::u32(const char* what) {
    if (!require(4, what))
        return 0;
    const quint32 v = qFromBigEndian<quint32>(m_data.data() + m_pos);
    m_pos += 4;
    return v;
}

double ByteReader::f64(const char* what) {
    if (!require(8, what))
        return 0;
    const quint64 bits = qFromBigEndian<quint64>(m_data.data() + m_pos);
    m_pos += 8;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QByteArrayView ByteReader::bytes(qsizetype count, const char* what) {
    if (!require(count, what))
        return {};
    QByteArrayView v = m_data.sliced(m_pos, count);
    m_pos += count;
    return v;
}

} // namespace runtime
