#pragma once

#include "runtime/net/stream_channel.h"
#include "runtime/rtmp/rtmp_message.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

namespace runtime {
class NetStream;
}

// One NetStream on an RTMP connection: "createStream" when it is made, then "play" (with the
// buffer length the server should keep), "publish", "closeStream" and "deleteStream" on its
// message stream; the server's "onStatus", metadata, audio and video for that message stream
// come back to the NetStream. Commands given before the server has named the stream wait.
namespace runtime::rtmp {

class RtmpBackend;

class RtmpStreamChannel : public StreamChannel {
public:
    RtmpStreamChannel(RtmpBackend& backend, NetStream& stream);
    ~RtmpStreamChannel() override;

    void play(const Value& name) override;
    void publish(const QString& name, const QString& type) override;
    void setBufferTime(double seconds) override;
    void sendFrame(const MediaFrame& frame) override;
    void close() override;

    // From the backend.
    quint32 streamId() const { return m_streamId; }
    // Named by the server and asked to play a stream (not stopped since).
    bool isPlaying() const { return m_streamId != 0 && m_mode == Mode::Playing; }
    void created(quint32 streamId);
    void creationFailed();
    void receive(const Message& message);
    void status(const Value& info);
    // The connection is gone: nothing more goes out. After a local close, nothing still on its
    // way comes in either; what arrived before the peer ended it is still delivered.
    void detach(bool dropPending);

private:
    enum class Mode { Idle, Playing, Publishing };

    bool ready() const { return m_backend && m_streamId != 0; }
    void sendBufferLength();

    RtmpBackend* m_backend;
    NetStream& m_stream;
    std::shared_ptr<bool> m_live = std::make_shared<bool>(true);
    quint32 m_streamId = 0;
    Mode m_mode = Mode::Idle;
    double m_bufferTime;
    QList<std::function<void()>> m_waiting;
    bool m_publishRunning = false;
    bool m_hasTimeBase = false;
    quint32 m_timeBase = 0;
    bool m_videoNeedsKeyFrame = false;
};

} // namespace runtime::rtmp
