#pragma once

#include "runtime/media/media_frame.h"
#include "runtime/value.h"

#include <QString>

namespace runtime {

// One NetStream's road on the wire, made by the connection's backend (RTMP). The stream owns
// it; commands given before the server has made the stream wait inside it.
class StreamChannel {
public:
    virtual ~StreamChannel() = default;
    // A stream name, or false to stop playing while keeping the stream.
    virtual void play(const Value& name) = 0;
    virtual void publish(const QString& name, const QString& type) = 0;
    virtual void setBufferTime(double seconds) = 0;
    // Sends a frame of a running publish; dropped otherwise, and while the line is congested.
    virtual void sendFrame(const MediaFrame& frame) = 0;
    // Stops whatever runs and gives the stream back to the server.
    virtual void close() = 0;
};

} // namespace runtime
