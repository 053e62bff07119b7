/*
 * Walks the aggregate's payload front to back, one sub-message per pass, until the reader reaches
 * the end; an empty payload gives an empty list.
 */
#include "runtime/rtmp/aggregate.h"

#include "runtime/byte_reader.h"

namespace runtime::rtmp {

using namespace Qt::StringLiterals;

namespace {

Result<QList<Message>> readMessages(const Message& aggregate) {
    QList<Message> messages;
    ByteReader in(aggregate.payload);
    bool first = true;
    quint32 base = 0;
    while (!in.atEnd()) {
        Message message;
        message.typeId = in.u8("sub-message type");
        const quint32 size = in.u24("sub-message size");
        const quint32 low = in.u24("sub-message timestamp");
        // The low 24 bits come first and the top byte after them: low 0x000010 and top byte 0x01
        // make 0x01000010.
        const quint32 timestamp = (quint32(in.u8("sub-message timestamp")) << 24) | low;
        in.u24("sub-message stream id");
        message.payload = in.bytes(size, "sub-message data").toByteArray();
        in.u32("back pointer");
        if (in.failed())
            return Error{in.error()};
        if (first) {
            base = timestamp;
            first = false;
        }
        message.streamId = aggregate.streamId;
        // With the aggregate at 1000, sub-messages stamped 500 and 540 come out at 1000 and 1040.
        message.timestamp = aggregate.timestamp + (timestamp - base);
        messages.append(std::move(message));
    }
    return messages;
}

} // namespace

Result<QList<Message>> splitAggregate(const Message& aggregate) {
    return readMessages(aggregate).withContext(u"RTMP aggregate"_s);
}

} // namespace runtime::rtmp
