/*
 * Builds the failure messages of ByteReader and reads its 24-bit integers.
 */
#include "runtime/byte_reader.h"

#include <QtEndian>

#include <cstring>

namespace runtime {

using namespace Qt::StringLiterals;

void ByteReader::fail(const QString& what) {
    if (!failed())
        m_error = what + u" (at byte "_s + QString::number(m_pos) + u')';
}

void ByteReader::failShort(qsizetype count, const char* what) {
    // Tested before the text is built, so reads after a failure cost no string work.
    if (!failed())
        fail(QString::fromUtf8(what) + u": needs "_s + QString::number(count) + u" bytes, "_s +
             QString::number(m_data.size() - m_pos) + u" left"_s);
}

quint32 ByteReader::u24(const char* what) {
    if (!require(3, what))
        return 0;
    // Unsigned bytes keep values above 127 from sign-extending; 01 02 03 gives 66051.
    const auto* p = reinterpret_cast<const uchar*>(m_data.data() + m_pos);
    m_pos += 3;
    return (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | quint32(p[2]);
}

} // namespace runtime
