#pragma once

#include "runtime/rtmp/rtmp_message.h"

#include <QByteArray>
#include <QHash>

// The sending half of the RTMP chunk stream (RTMP Specification 1.0, §5.3): whole messages in,
// chunk bytes out. Pure. Each message gets the smallest header its chunk stream allows: type 0
// for a new stream, another message stream or a timestamp going back; type 1 when length or
// type change; type 2 for a new timestamp step; type 3 when the step repeats, and for every
// chunk after a message's first.
namespace runtime::rtmp {

class ChunkEncoder {
public:
    // Takes effect for the next message; send the Set Chunk Size message first.
    void setChunkSize(quint32 size) { m_chunkSize = size ? size : 1; }
    quint32 chunkSize() const { return m_chunkSize; }

    // Appends the chunks of `message` on chunk stream `csid` (2 to 65599) to `out`.
    void encode(quint32 csid, const Message& message, QByteArray& out);

private:
    struct ChunkStream {
        bool hasHeader = false;
        bool deltaKnown = false; // the last header was type 1 or 2, so type 3 repeats its step
        bool extended = false;
        quint32 streamId = 0;
        quint32 length = 0;
        quint8 typeId = 0;
        quint32 timestamp = 0;
        quint32 delta = 0;
    };

    quint32 m_chunkSize = kDefaultChunkSize;
    QHash<quint32, ChunkStream> m_streams;
};

} // namespace runtime::rtmp
