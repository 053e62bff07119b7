#include "runtime/rtmp/handshake.h"

#include <QtEndian>

namespace runtime::rtmp::handshake {

using namespace Qt::StringLiterals;

QByteArray hello(quint32 time, QByteArrayView random) {
    QByteArray out(1 + kPacketSize, '\0');
    out[0] = char(kVersion);
    qToBigEndian(time, out.data() + 1);
    const qsizetype n = qMin(random.size(), kRandomSize);
    memcpy(out.data() + 9, random.data(), size_t(n));
    return out;
}

Reply answer(QByteArrayView versionAndPacket, quint32 readTime) {
    Reply reply;
    if (versionAndPacket.size() < 1 + kPacketSize) {
        reply.error = u"RTMP handshake: short packet"_s;
        return reply;
    }
    const quint8 version = quint8(versionAndPacket[0]);
    if (version != kVersion) {
        // 6 and 8 are the encrypted forms, which this runtime does not speak.
        reply.error = u"RTMP handshake: version "_s + QString::number(version) + u", not 3"_s;
        return reply;
    }
    reply.echo = versionAndPacket.sliced(1, kPacketSize).toByteArray();
    qToBigEndian(readTime, reply.echo.data() + 4);
    return reply;
}

} // namespace runtime::rtmp::handshake
