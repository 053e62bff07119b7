#pragma once

#include "runtime/rtmp/rtmp_message.h"

#include <optional>

// Protocol control messages (RTMP Specification 1.0, §5.4) and user control events (§6.2,
// §7.1.7): building them, and reading them defensively. Pure.
namespace runtime::rtmp::control {

enum class UserControlEvent : quint16 {
    StreamBegin = 0,
    StreamEof = 1,
    StreamDry = 2,
    SetBufferLength = 3, // stream id, then the buffer in milliseconds
    StreamIsRecorded = 4,
    PingRequest = 6, // a timestamp the other side echoes in a PingResponse
    PingResponse = 7,
};

// Limit types of Set Peer Bandwidth (§5.4.5).
enum class BandwidthLimit : quint8 { Hard = 0, Soft = 1, Dynamic = 2 };

Message setChunkSize(quint32 size);
Message abort(quint32 csid);
Message acknowledgement(quint32 sequenceNumber);
Message windowAcknowledgementSize(quint32 size);
Message setPeerBandwidth(quint32 size, BandwidthLimit limit);
Message userControl(UserControlEvent event, quint32 value);
Message setBufferLength(quint32 streamId, quint32 milliseconds);

// The 32-bit value of Set Chunk Size, Abort, Acknowledgement and Window Acknowledgement Size.
std::optional<quint32> readValue(const Message& message);

struct PeerBandwidth {
    quint32 size = 0;
    quint8 limit = 0;
};
std::optional<PeerBandwidth> readPeerBandwidth(const Message& message);

struct UserControl {
    quint16 event = 0;
    quint32 value = 0;        // stream id or ping timestamp
    quint32 bufferLength = 0; // SetBufferLength only
};
std::optional<UserControl> readUserControl(const Message& message);

} // namespace runtime::rtmp::control
