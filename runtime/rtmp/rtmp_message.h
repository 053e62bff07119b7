#pragma once

#include <QByteArray>
#include <QtGlobal>

// RTMP messages as the chunk layer carries them (Adobe RTMP Specification 1.0, §5.3 and §5.4).
namespace runtime::rtmp {

// Message type ids (§5.4 protocol control, §6.2 user control, §7.1 the rest), defined once.
enum class MessageType : quint8 {
    SetChunkSize = 1,
    Abort = 2,
    Acknowledgement = 3,
    UserControl = 4,
    WindowAcknowledgementSize = 5,
    SetPeerBandwidth = 6,
    Audio = 8,
    Video = 9,
    DataAmf3 = 15,
    SharedObjectAmf3 = 16,
    CommandAmf3 = 17,
    DataAmf0 = 18,
    SharedObjectAmf0 = 19,
    CommandAmf0 = 20,
    Aggregate = 22,
};

// One whole message: what a sender hands to the chunk layer and a receiver gets back.
struct Message {
    quint8 typeId = 0;
    quint32 streamId = 0;  // the message stream; 0 is the connection itself
    quint32 timestamp = 0; // milliseconds, wrapping at 2^32
    QByteArray payload;

    MessageType type() const { return MessageType(typeId); }
    bool operator==(const Message&) const = default;
};

inline Message makeMessage(MessageType type, quint32 streamId, quint32 timestamp,
                           QByteArray payload) {
    return Message{quint8(type), streamId, timestamp, std::move(payload)};
}

// Chunk stream ids this runtime sends on. 2 is reserved for protocol control (§5.4); the others
// only keep commands, data, audio and video apart so that their headers compress well.
namespace chunk_stream {
inline constexpr quint32 kControl = 2;
inline constexpr quint32 kCommand = 3;
inline constexpr quint32 kStreamCommand = 5;
inline constexpr quint32 kAudio = 6;
inline constexpr quint32 kVideo = 7;
} // namespace chunk_stream

// The chunk size every connection starts with (§5.4.1), and what we switch to after the
// handshake: larger chunks cost fewer headers for video.
inline constexpr quint32 kDefaultChunkSize = 128;
inline constexpr quint32 kOutgoingChunkSize = 4096;
// A message's length field has 24 bits; no chunk can usefully be longer than that.
inline constexpr quint32 kMaxMessageLength = 0xFFFFFF;

} // namespace runtime::rtmp
