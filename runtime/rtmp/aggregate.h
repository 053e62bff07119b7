#pragma once

#include "runtime/result.h"
#include "runtime/rtmp/rtmp_message.h"

#include <QList>

// Aggregate messages (RTMP Specification 1.0, §7.1.6): several audio, video and data messages in
// one payload, each in the layout of an FLV tag followed by its back pointer. Pure.
namespace runtime::rtmp {

// The messages inside an aggregate, on the aggregate's message stream, their timestamps moved so
// that the first one falls on the aggregate's own timestamp. A damaged payload is refused whole:
// none of its messages are passed on.
Result<QList<Message>> splitAggregate(const Message& aggregate);

} // namespace runtime::rtmp
