#pragma once

#include "runtime/event_dispatcher.h"
#include "runtime/media/media_clock.h"
#include "runtime/media/media_frame.h"
#include "runtime/net/net_connection.h"
#include "runtime/net/stream_channel.h"
#include "runtime/sound_transform.h"
#include "runtime/value.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace runtime {

// The runtime's NetStream: one stream of a NetConnection, for playing or publishing. The
// connection's backend makes its road on the wire when it is created; a stream of a connection
// that cannot carry streams (not connected, or HTTP) reports "NetStream.Failed" to what it is
// asked. Status events ("netStatus", info.code "NetStream.Play.Start", ...) come from the event
// loop, as the server sends them. What a playing stream receives goes out through
// metaDataReceived() and frameReceived(), in the order it arrived; decoding is the receiver's
// business. close() is virtual so that tests can record it.
class NetStream : public QObject, public EventDispatcher, public HostObject {
    Q_OBJECT
public:
    // The platform's default buffer, in seconds.
    static constexpr double kDefaultBufferTime = 0.1;

    explicit NetStream(NetConnection* connection);
    ~NetStream() override;

    // Plays the named stream (live, or recorded when no live one exists).
    void play(const QString& name);
    // play(false) stops playing and keeps the stream for another use; play(true) does nothing.
    void play(bool play);
    void play(const char*) = delete; // a literal would otherwise pick play(bool)
    // Publishes under `name`; a null type publishes live.
    void publish(const QString& name, const QString& type = {});
    // Stops playing or publishing and detaches the stream from its connection; a closed
    // stream is not used again.
    virtual void close();

    // The video source of a publish: its video frames go out while the publish runs; null
    // detaches. `snapshotMilliseconds` -1 sends every frame, 0 one key frame, more one key frame
    // per that many milliseconds.
    void attachCamera(MediaSource* camera, int snapshotMilliseconds = -1);
    // The audio source of a publish; null detaches.
    void attachAudio(MediaSource* microphone);

    double bufferTime() const { return m_bufferTime; }
    void setBufferTime(double seconds);
    // Kept for whoever plays the stream's sound; the stream itself only holds it.
    SoundTransform soundTransform() const { return m_soundTransform; }
    void setSoundTransform(const SoundTransform& transform) { m_soundTransform = transform; }
    // The clock a player of this stream shows its pictures by when the stream has no sound of
    // its own: the sound of the same show, played on another stream.
    std::shared_ptr<MediaClock> syncClock() const { return m_syncClock; }
    void setSyncClock(std::shared_ptr<MediaClock> clock) { m_syncClock = std::move(clock); }

    NetConnection* connection() const { return m_connection; }
    bool closed() const { return m_closed; }

    // For backends: delivery from the event loop, never inside the call that caused it. A
    // delivery is dropped when the stream was closed meanwhile, or when `live` (the backend's
    // token) has turned false: the connection ended.
    using LiveToken = std::shared_ptr<const bool>;
    void postStatus(const QString& code, LiveToken live = {});
    void postStatus(const Value& info, LiveToken live = {});
    void postMetaData(const Value& data, LiveToken live = {});
    void postFrame(const MediaFrame& frame, LiveToken live = {});

signals:
    void metaDataReceived(const runtime::Value& data);
    void frameReceived(const runtime::MediaFrame& frame);

private:
    StreamChannel* channel();
    void forward(const MediaFrame& frame);
    void post(std::function<void()> delivery, LiveToken live);

    QPointer<NetConnection> m_connection;
    std::unique_ptr<StreamChannel> m_channel;
    bool m_closed = false;
    double m_bufferTime = kDefaultBufferTime;
    SoundTransform m_soundTransform;
    std::shared_ptr<MediaClock> m_syncClock;
    QPointer<MediaSource> m_camera;
    QPointer<MediaSource> m_microphone;
    QMetaObject::Connection m_cameraConnection;
    QMetaObject::Connection m_microphoneConnection;
    int m_snapshotMilliseconds = -1;
    bool m_snapshotTaken = false;
    quint32 m_lastSnapshot = 0;
};

} // namespace runtime
