#include "runtime/rtmp/aggregate.h"

#include "runtime/byte_reader.h"

namespace runtime::rtmp {

using namespace Qt::StringLiterals;

AggregateResult splitAggregate(const Message& aggregate) {
    AggregateResult result;
    ByteReader in(aggregate.payload);
    bool first = true;
    quint32 base = 0;
    while (!in.atEnd()) {
        Message message;
        message.typeId = in.u8("sub-message type");
        const quint32 size = in.u24("sub-message size");
        const quint32 low = in.u24("sub-message timestamp");
        const quint32 timestamp = (quint32(in.u8("sub-message timestamp")) << 24) | low;
        in.u24("sub-message stream id");
        message.payload = in.bytes(size, "sub-message data").toByteArray();
        in.u32("back pointer");
        if (in.failed()) {
            result.error = u"RTMP aggregate: "_s + in.error();
            result.messages.clear();
            return result;
        }
        if (first) {
            base = timestamp;
            first = false;
        }
        message.streamId = aggregate.streamId;
        message.timestamp = aggregate.timestamp + (timestamp - base);
        result.messages.append(std::move(message));
    }
    return result;
}

} // namespace runtime::rtmp
