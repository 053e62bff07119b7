/*
 * Turns a message into chunk bytes by comparing it with the last one sent on the same chunk stream
 * and leaving out what the receiver can carry over. Each call updates that record. The output must
 * therefore reach the peer whole and in the order of the calls, or later short headers would be
 * read against the wrong state.
 */
#include "runtime/rtmp/chunk_encoder.h"

#include "runtime/byte_writer.h"

#include <QtEndian>

#include <algorithm>

namespace runtime::rtmp {

namespace {

constexpr quint32 kExtendedTimestampMarker = 0xFFFFFF;

// The two-byte form covers ids 64 to 319. Above that the offset goes out low byte first: csid 320
// gives v = 256, written as 0x00, 0x01.
void appendBasicHeader(QByteArray& out, int fmt, quint32 csid) {
    const char top = char(fmt << 6);
    if (csid < 64) {
        out.append(char(top | char(csid)));
    } else if (csid < 320) {
        out.append(top);
        out.append(char(csid - 64));
    } else {
        const quint32 v = csid - 64;
        out.append(char(top | 1));
        out.append(char(v & 0xFF));
        out.append(char(v >> 8));
    }
}

} // namespace

void ChunkEncoder::encode(quint32 csid, const Message& message, QByteArray& out) {
    ChunkStream& stream = m_streams[csid];
    const quint32 length = quint32(std::min<qsizetype>(message.payload.size(), kMaxMessageLength));

    int fmt = 0;
    quint32 field = message.timestamp;
    if (stream.hasHeader && stream.streamId == message.streamId &&
        message.timestamp >= stream.timestamp) {
        field = message.timestamp - stream.timestamp;
        if (stream.length != length || stream.typeId != message.typeId)
            fmt = 1;
        else if (stream.deltaKnown && stream.delta == field)
            fmt = 3;
        else
            fmt = 2;
    }

    // A type 3 header has no timestamp field to hold the marker, so the receiver relies on the
    // earlier header to know whether four more bytes follow.
    const bool extended = fmt == 3 ? stream.extended : field >= kExtendedTimestampMarker;
    appendBasicHeader(out, fmt, csid);
    if (fmt <= 2)
        appendU24(out, extended ? kExtendedTimestampMarker : field);
    if (fmt <= 1) {
        appendU24(out, length);
        out.append(char(message.typeId));
    }
    if (fmt == 0) {
        char id[4];
        qToLittleEndian(message.streamId, id);
        out.append(id, 4);
    }
    if (extended)
        appendU32(out, field);

    stream.hasHeader = true;
    // After a type 0 header the receiver's last field is an absolute time, not a step. Messages at
    // 1000, 1040 and 1080 that are otherwise alike therefore go out as types 0, 2 and 3.
    stream.deltaKnown = fmt != 0;
    stream.extended = extended;
    stream.streamId = message.streamId;
    stream.length = length;
    stream.typeId = message.typeId;
    stream.timestamp = message.timestamp;
    stream.delta = fmt == 0 ? 0 : field;

    // The payload, cut into chunks; each later chunk has a type 3 header (with the extended
    // timestamp again when the first header had one).
    const char* data = message.payload.constData();
    // With a chunk size of 128, 300 bytes go out as 128, 128 and 44; an empty payload leaves just
    // the header.
    quint32 sent = std::min(length, m_chunkSize);
    out.append(data, sent);
    while (sent < length) {
        appendBasicHeader(out, 3, csid);
        if (extended)
            appendU32(out, field);
        const quint32 n = std::min(length - sent, m_chunkSize);
        out.append(data + sent, n);
        sent += n;
    }
}

} // namespace runtime::rtmp
