/*
 * Builds control messages from numbers and reads such numbers back out of payloads. The builders
 * all end in control(), which fixes the stream and timestamp. The readers look at the payload
 * alone, so the caller must choose the right one by message type. A payload too short for its
 * fields gives nullopt, while bytes beyond them are ignored.
 */
#include "runtime/rtmp/control_messages.h"

#include "runtime/byte_reader.h"
#include "runtime/byte_writer.h"

namespace runtime::rtmp::control {

namespace {

// Protocol control messages travel on message stream 0, timestamp 0 (§5.4).
Message control(MessageType type, QByteArray payload) {
    return makeMessage(type, 0, 0, std::move(payload));
}

Message value32(MessageType type, quint32 v) {
    QByteArray payload;
    appendU32(payload, v);
    return control(type, payload);
}

} // namespace

Message setChunkSize(quint32 size) {
    // The top bit of this field must be zero, so it is masked off: 0x80000080 goes out as 128.
    return value32(MessageType::SetChunkSize, size & 0x7FFFFFFF);
}

Message abort(quint32 csid) {
    return value32(MessageType::Abort, csid);
}

Message acknowledgement(quint32 sequenceNumber) {
    return value32(MessageType::Acknowledgement, sequenceNumber);
}

Message windowAcknowledgementSize(quint32 size) {
    return value32(MessageType::WindowAcknowledgementSize, size);
}

Message setPeerBandwidth(quint32 size, BandwidthLimit limit) {
    QByteArray payload;
    appendU32(payload, size);
    payload.append(char(limit));
    return control(MessageType::SetPeerBandwidth, payload);
}

Message userControl(UserControlEvent event, quint32 value) {
    QByteArray payload;
    appendU16(payload, quint16(event));
    appendU32(payload, value);
    return control(MessageType::UserControl, payload);
}

Message setBufferLength(quint32 streamId, quint32 milliseconds) {
    Message message = userControl(UserControlEvent::SetBufferLength, streamId);
    // This event carries a second number after the stream id, making the payload 2 + 4 + 4 = 10
    // bytes.
    appendU32(message.payload, milliseconds);
    return message;
}

std::optional<quint32> readValue(const Message& message) {
    ByteReader in(message.payload);
    const quint32 v = in.u32();
    if (in.failed())
        return std::nullopt;
    return v;
}

std::optional<PeerBandwidth> readPeerBandwidth(const Message& message) {
    ByteReader in(message.payload);
    PeerBandwidth bandwidth;
    bandwidth.size = in.u32();
    // Kept as the raw byte and not checked against BandwidthLimit, so the caller has to handle
    // unknown values.
    bandwidth.limit = in.u8();
    if (in.failed())
        return std::nullopt;
    return bandwidth;
}

std::optional<UserControl> readUserControl(const Message& message) {
    ByteReader in(message.payload);
    UserControl event;
    event.event = in.u16();
    event.value = in.u32();
    // Reading the extra number for other events would make their six-byte payloads fail.
    if (event.event == quint16(UserControlEvent::SetBufferLength))
        event.bufferLength = in.u32();
    if (in.failed())
        return std::nullopt;
    return event;
}

} // namespace runtime::rtmp::control
