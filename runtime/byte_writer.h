#pragma once

#include <QByteArray>
#include <QtEndian>

namespace runtime {

// The writing side of ByteReader: multi-byte integers appended big-endian (network order), as
// every format we write uses.
inline void appendU16(QByteArray& out, quint16 v) {
    char bytes[2];
    qToBigEndian(v, bytes);
    out.append(bytes, 2);
}

inline void appendU24(QByteArray& out, quint32 v) {
    out.append(char(v >> 16));
    out.append(char(v >> 8));
    out.append(char(v));
}

inline void appendU32(QByteArray& out, quint32 v) {
    char bytes[4];
    qToBigEndian(v, bytes);
    out.append(bytes, 4);
}

inline void appendU64(QByteArray& out, quint64 v) {
    char bytes[8];
    qToBigEndian(v, bytes);
    out.append(bytes, 8);
}

} // namespace runtime
