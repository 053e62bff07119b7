#include "runtime/rtmp/chunk_decoder.h"

#include "runtime/byte_reader.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace runtime::rtmp {

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kExtendedTimestampMarker = 0xFFFFFF;

// Message header sizes of chunk types 0 to 3 (§5.3.1.2).
constexpr int kMessageHeaderSize[4] = {11, 7, 3, 0};

} // namespace

ChunkDecoder::ChunkDecoder()
    : ChunkDecoder(Limits{}) {}

ChunkDecoder::ChunkDecoder(Limits limits)
    : m_limits(limits) {}

void ChunkDecoder::append(QByteArrayView bytes) {
    if (failed())
        return;
    if (m_pos > 0 && m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    }
    m_buffer.append(bytes);
}

ChunkDecoder::Result ChunkDecoder::fail(const QString& what) {
    if (!failed())
        m_error = u"RTMP: "_s + what;
    m_buffer.clear();
    m_pos = 0;
    return Result::Error;
}

int ChunkDecoder::readHeader() {
    ByteReader in(QByteArrayView(m_buffer).sliced(m_pos));
    // Basic header (§5.3.1.1): fmt in the top two bits; chunk stream ids 0 and 1 announce the
    // two- and three-byte forms (64 + byte, 64 + byte + 256 * byte).
    const quint8 first = in.u8();
    const int fmt = first >> 6;
    quint32 csid = first & 0x3F;
    if (csid == 0)
        csid = 64 + in.u8();
    else if (csid == 1) {
        const quint32 low = in.u8();
        csid = 64 + low + 256 * quint32(in.u8());
    }
    if (in.failed())
        return 0;

    // Chunks mostly follow others of their own stream: the table is searched only on a change.
    if (!m_current || csid != m_currentCsid) {
        m_current = &m_streams[csid];
        m_currentCsid = csid;
    }
    ChunkStream& stream = *m_current;
    if (fmt >= 2 && !stream.hasHeader) {
        // Types 2 and 3 inherit the length and type of an earlier header that never came.
        fail(u"chunk stream "_s + QString::number(csid) + u" continues a header it never had"_s);
        return -1;
    }
    if (fmt < 3 && stream.inProgress) {
        fail(u"chunk stream "_s + QString::number(csid) +
             u" starts a new message before the last one ended"_s);
        return -1;
    }
    if (!in.require(kMessageHeaderSize[fmt], "message header"))
        return 0;
    // Read the whole header before changing anything: it may not all be here yet.
    quint32 field = 0;
    quint32 length = stream.length;
    quint8 typeId = stream.typeId;
    quint32 streamId = stream.streamId;
    if (fmt <= 2)
        field = in.u24();
    if (fmt <= 1) {
        length = in.u24();
        typeId = in.u8();
    }
    if (fmt == 0) {
        const QByteArrayView id = in.bytes(4); // the only little-endian field of RTMP
        if (!in.failed())
            streamId = qFromLittleEndian<quint32>(id.data());
    }
    const bool extended = fmt <= 2 ? field == kExtendedTimestampMarker : stream.extended;
    // A type 3 chunk repeats the extended timestamp when its stream's last full header had one
    // (§5.3.1.3); within a message the value adds nothing, so it is read and dropped.
    if (extended) {
        const quint32 value = in.u32();
        if (fmt <= 2 || !stream.inProgress)
            field = value;
    }
    if (in.failed())
        return 0;

    // The chunk is accepted: commit its header.
    stream.length = length;
    stream.typeId = typeId;
    stream.streamId = streamId;
    stream.extended = extended;
    if (fmt <= 2) {
        stream.timestampField = field;
        stream.timestamp = fmt == 0 ? field : stream.timestamp + field;
    } else if (!stream.inProgress) {
        // A type 3 chunk that begins a message repeats the last header, timestamp step included.
        if (extended)
            stream.timestampField = field;
        stream.timestamp += stream.timestampField;
    }
    stream.hasHeader = true;
    if (!stream.inProgress) {
        stream.inProgress = true;
        stream.payload.clear();
        stream.payload.reserve(qsizetype(std::min<quint32>(stream.length, 64 * 1024)));
    }
    m_chunkRemaining =
        std::min<quint32>(m_chunkSize, stream.length - quint32(stream.payload.size()));
    m_inChunk = true;
    m_pos += in.position();
    return 1;
}

ChunkDecoder::Result ChunkDecoder::next(Message& message) {
    if (failed())
        return Result::Error;
    for (;;) {
        if (!m_inChunk) {
            if (m_pos >= m_buffer.size()) {
                m_buffer.clear();
                m_pos = 0;
                return Result::NeedMore;
            }
            const int header = readHeader();
            if (header < 0)
                return Result::Error;
            if (header == 0) {
                m_buffer.remove(0, m_pos);
                m_pos = 0;
                return Result::NeedMore;
            }
        }

        if (!readChunkData())
            return Result::Error;
        ChunkStream& stream = *m_current;
        if (quint32(stream.payload.size()) < stream.length) {
            if (!m_inChunk)
                continue; // the next chunk's header comes first
            // Every byte so far went into the chunk.
            m_buffer.clear();
            m_pos = 0;
            return Result::NeedMore;
        }

        m_inChunk = false;
        stream.inProgress = false;
        m_pending -= stream.payload.size();
        message.typeId = stream.typeId;
        message.streamId = stream.streamId;
        message.timestamp = stream.timestamp;
        message.payload = std::move(stream.payload);
        stream.payload = QByteArray();
        applyControl(message);
        return failed() ? Result::Error : Result::Message;
    }
}

bool ChunkDecoder::readChunkData() {
    ChunkStream& stream = *m_current;
    const char* in = m_buffer.constData();
    const qsizetype end = m_buffer.size();
    const qsizetype start = stream.payload.size();
    // Room for what has arrived, no more: nothing is allocated ahead of the bytes that back it.
    const qsizetype room = std::min<qsizetype>(end - m_pos, qsizetype(stream.length) - start);
    if (start + room > stream.payload.capacity())
        stream.payload.reserve(std::max(
            start + room, std::min<qsizetype>(stream.length, 2 * stream.payload.capacity())));
    stream.payload.resize(start + room);
    char* out = stream.payload.data() + start;
    // A type 3 chunk that only goes on with this message is one byte of header when its stream
    // id is below 64 and no extended timestamp repeats: those are skipped here without a parse,
    // so small chunks cost little more than their data.
    const char continuation =
        m_currentCsid < 64 && !stream.extended ? char(0xC0 | m_currentCsid) : char(0);
    qsizetype written = 0;
    bool ok = true;
    for (;;) {
        const qsizetype take = std::min<qsizetype>(end - m_pos, m_chunkRemaining);
        if (m_pending + take > m_limits.maxPendingBytes) {
            ok = false;
            break;
        }
        m_pending += take;
        std::memcpy(out + written, in + m_pos, size_t(take));
        written += take;
        m_pos += take;
        m_chunkRemaining -= quint32(take);
        if (m_chunkRemaining > 0 || start + written == qsizetype(stream.length))
            break; // the input ran out inside the chunk, or the message is whole
        if (continuation == 0 || m_pos >= end || in[m_pos] != continuation) {
            m_inChunk = false;
            break;
        }
        ++m_pos;
        m_chunkRemaining = std::min<quint32>(m_chunkSize, stream.length - quint32(start + written));
    }
    stream.payload.resize(start + written);
    if (!ok)
        fail(u"more than "_s + QString::number(m_limits.maxPendingBytes) +
             u" bytes of unfinished messages"_s);
    return ok;
}

void ChunkDecoder::applyControl(const Message& message) {
    if (message.type() != MessageType::SetChunkSize && message.type() != MessageType::Abort)
        return;
    ByteReader in(message.payload);
    const quint32 value =
        in.u32(message.type() == MessageType::SetChunkSize ? "chunk size" : "chunk stream id");
    if (in.failed()) {
        fail(in.error());
        return;
    }
    if (message.type() == MessageType::SetChunkSize) {
        // §5.4.1: the top bit must be zero and the size at least 1. Sizes above the longest
        // possible message behave as that length.
        if (value == 0 || (value & 0x80000000u)) {
            fail(u"chunk size "_s + QString::number(value) + u" is not allowed"_s);
            return;
        }
        m_chunkSize = std::min(value, kMaxMessageLength);
        return;
    }
    auto aborted = m_streams.find(value);
    if (aborted != m_streams.end() && aborted->inProgress) {
        m_pending -= aborted->payload.size();
        aborted->payload = QByteArray();
        aborted->inProgress = false;
    }
}

} // namespace runtime::rtmp
