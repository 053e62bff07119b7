#pragma once

#include "runtime/rtmp/rtmp_message.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The receiving half of the RTMP chunk stream (RTMP Specification 1.0, §5.3): bytes in, whole
// messages out. Pure: no sockets, no clocks. Chunk Size and Abort messages change how the
// following chunks are read, so the decoder applies them itself the moment they complete (and
// still hands them on). Everything is treated as hostile: chunk data is consumed as it arrives,
// nothing is allocated ahead of the bytes that back it, and the payload of messages begun but
// not finished is bounded over all chunk streams.
namespace runtime::rtmp {

class ChunkDecoder {
public:
    struct Limits {
        // Payload bytes of unfinished messages over all chunk streams. One message is at most
        // 16 MiB; a peer interleaving a few of them is legal, an unbounded number is not.
        qsizetype maxPendingBytes = 64 * 1024 * 1024;
    };

    enum class Result {
        Message,  // `message` holds the next whole message
        NeedMore, // every byte so far is consumed or waits for the rest of its header
        Error,    // the stream is broken; error() says how; the decoder stays failed
    };

    ChunkDecoder();
    explicit ChunkDecoder(Limits limits);

    // Adds received bytes. Cheap: decoding happens in next().
    void append(QByteArrayView bytes);
    // Decodes until one message is whole, the input runs out, or the stream proves broken.
    Result next(Message& message);

    QString error() const { return m_error; }
    bool failed() const { return !m_error.isNull(); }
    quint32 chunkSize() const { return m_chunkSize; }
    // Payload bytes held for messages not yet whole.
    qsizetype pendingBytes() const { return m_pending; }

private:
    struct ChunkStream {
        bool hasHeader = false;
        bool extended = false;      // the last full header carried an extended timestamp
        quint32 timestampField = 0; // the last timestamp or delta read, reused by type 3
        quint32 timestamp = 0;      // of the message being read (or the last one)
        quint32 length = 0;
        quint8 typeId = 0;
        quint32 streamId = 0;
        bool inProgress = false;
        QByteArray payload;
    };

    Result fail(const QString& what);
    // Parses the next chunk header if it is all there: 1 done, 0 need more, -1 failed.
    int readHeader();
    // Moves the current chunk's data that has arrived into its message, and goes on through the
    // chunks that only continue it; false when the unfinished messages grow past the limit.
    bool readChunkData();
    void applyControl(const Message& message);

    Limits m_limits;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    quint32 m_chunkSize = kDefaultChunkSize;
    QHash<quint32, ChunkStream> m_streams;
    // The stream of the last chunk header (valid until the next header adds a stream to the
    // table) and, while its data is being read, the bytes of the chunk still to come.
    ChunkStream* m_current = nullptr;
    quint32 m_currentCsid = 0;
    quint32 m_chunkRemaining = 0;
    bool m_inChunk = false;
    qsizetype m_pending = 0;
    QString m_error;
};

} // namespace runtime::rtmp
