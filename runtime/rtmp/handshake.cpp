#include "runtime/rtmp/handshake.h"

#include <QtEndian>

#include <algorithm>

namespace runtime::rtmp::handshake {

using namespace Qt::StringLiterals;

QByteArray hello(quint32 time, QByteArrayView random) {
    QByteArray out(1 + kPacketSize, '\0');
    out[0] = char(kVersion);
    qToBigEndian(time, out.data() + 1);
    // The rest stays zero where fewer random bytes are given (an empty view has no data at all).
    std::copy_n(random.data(), qMin(random.size(), kRandomSize), out.data() + 9);
    return out;
}

namespace {

Result<QByteArray> echo(QByteArrayView versionAndPacket, quint32 readTime) {
    if (versionAndPacket.size() < 1 + kPacketSize)
        return Error{u"short packet"_s};
    const quint8 version = quint8(versionAndPacket[0]);
    // 6 and 8 are the encrypted forms, which this runtime does not speak.
    if (version != kVersion)
        return Error{u"version "_s + QString::number(version) + u", not 3"_s};
    QByteArray packet = versionAndPacket.sliced(1, kPacketSize).toByteArray();
    qToBigEndian(readTime, packet.data() + 4);
    return packet;
}

} // namespace

Result<QByteArray> answer(QByteArrayView versionAndPacket, quint32 readTime) {
    return echo(versionAndPacket, readTime).withContext(u"RTMP handshake"_s);
}

} // namespace runtime::rtmp::handshake
