#pragma once

#include "runtime/rtmp/rtmp_message.h"

#include <QList>
#include <QString>

// Aggregate messages (RTMP Specification 1.0, §7.1.6): several audio, video and data messages in
// one payload, each in the layout of an FLV tag followed by its back pointer. Pure.
namespace runtime::rtmp {

struct AggregateResult {
    QList<Message> messages;
    QString error; // null when the whole payload was read
    bool ok() const { return error.isNull(); }
};

// The messages inside an aggregate, on the aggregate's message stream, their timestamps moved so
// that the first one falls on the aggregate's own timestamp.
AggregateResult splitAggregate(const Message& aggregate);

} // namespace runtime::rtmp
