#pragma once

#include "runtime/result.h"

#include <QByteArray>
#include <QByteArrayView>

// The plain RTMP handshake (RTMP Specification 1.0, §5.2): version 3, then 1536 bytes each way
// and their echoes. Servers that also know the digest form accept the plain one when the four
// bytes after C1's time are zero, as ours are. Pure: time and random bytes come from the caller.
namespace runtime::rtmp::handshake {

inline constexpr quint8 kVersion = 3;
inline constexpr qsizetype kPacketSize = 1536;
inline constexpr qsizetype kRandomSize = kPacketSize - 8;

// C0 and C1, or S0 and S1: the version, the sender's time, four zero bytes, 1528 random bytes
// (`random` is cut or zero-padded to that size).
QByteArray hello(quint32 time, QByteArrayView random);

// What a side makes of the other's version byte and first packet: the echo (C2 or S2), the peer's
// packet with our read time in bytes 4..7. Refused unless the version byte is 3.
// `versionAndPacket` is S0 + S1 (or C0 + C1): 1537 bytes.
Result<QByteArray> answer(QByteArrayView versionAndPacket, quint32 readTime);

} // namespace runtime::rtmp::handshake
