/*
 * Carries one stream's commands and media between its user and the channel its connection opened.
 * Commands go down through channel(), and frames from the attached sources go through forward(),
 * which thins video when snapshots are asked for. What the backend reports comes back through the
 * post functions, which all end in post() and so run later from the event loop. close() ends both
 * directions: it drops the channel and the sources, and deliveries still queued are discarded.
 */
#include "runtime/net/net_stream.h"

#include "runtime/deferred_calls.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"

namespace runtime {

namespace {

// Video tag bodies begin with the frame type in the high nibble; 1 is a key frame.
bool isKeyFrame(const MediaFrame& frame) {
    return !frame.payload.isEmpty() && (quint8(frame.payload[0]) >> 4) == 1;
}

} // namespace

NetStream::NetStream(NetConnection* connection)
    : m_connection(connection) {
    // The channel is asked for only here, so a null answer lasts for the stream's whole life.
    if (m_connection)
        m_channel = m_connection->openStream(*this);
}

NetStream::~NetStream() {
    // Dropping a stream gives it back to the server, as collecting it would, and lets go of
    // its devices.
    if (m_channel)
        m_channel->close();
    attachCamera(nullptr);
    attachAudio(nullptr);
}

StreamChannel* NetStream::channel() {
    if (m_closed)
        return nullptr;
    if (!m_channel)
        postStatus(status::kStreamFailed);
    return m_channel.get();
}

void NetStream::play(const QString& name) {
    if (StreamChannel* c = channel())
        c->play(name);
}

void NetStream::play(bool play) {
    if (play)
        return;
    if (StreamChannel* c = channel())
        c->play(false);
}

void NetStream::publish(const QString& name, const QString& type) {
    if (StreamChannel* c = channel())
        c->publish(name, type.isNull() ? QStringLiteral("live") : type);
}

void NetStream::close() {
    if (m_channel)
        m_channel->close();
    m_channel.reset();
    attachCamera(nullptr);
    attachAudio(nullptr);
    m_closed = true;
    m_connection = nullptr;
}

void NetStream::attachCamera(MediaSource* camera, int snapshotMilliseconds) {
    // The old link goes first, even when the same camera is attached again; otherwise each of its
    // frames would be forwarded twice.
    QObject::disconnect(m_cameraConnection);
    if (m_camera)
        m_camera->release();
    m_camera = camera;
    m_snapshotMilliseconds = snapshotMilliseconds;
    // A new attachment starts its snapshots afresh, so its first key frame goes out whatever
    // m_lastSnapshot still holds.
    m_snapshotTaken = false;
    if (camera) {
        m_cameraConnection = QObject::connect(camera, &MediaSource::frameReady, this,
                                              [this](const MediaFrame& frame) {
                                                  if (frame.kind == MediaFrame::Kind::Video)
                                                      forward(frame);
                                              });
        camera->acquire();
    }
}

void NetStream::attachAudio(MediaSource* microphone) {
    QObject::disconnect(m_microphoneConnection);
    if (m_microphone)
        m_microphone->release();
    m_microphone = microphone;
    if (microphone) {
        m_microphoneConnection = QObject::connect(microphone, &MediaSource::frameReady, this,
                                                  [this](const MediaFrame& frame) {
                                                      if (frame.kind == MediaFrame::Kind::Audio)
                                                          forward(frame);
                                                  });
        microphone->acquire();
    }
}

void NetStream::forward(const MediaFrame& frame) {
    if (!m_channel)
        return;
    if (frame.kind == MediaFrame::Kind::Video && m_snapshotMilliseconds >= 0) {
        if (!isKeyFrame(frame))
            return;
        // With an interval of 1000 and the last snapshot at 5000, a key frame at 5900 is skipped
        // and one at 6000 is sent. With 0, nothing follows the first.
        const bool due = !m_snapshotTaken ||
                         (m_snapshotMilliseconds > 0 &&
                          frame.timestamp - m_lastSnapshot >= quint32(m_snapshotMilliseconds));
        if (!due)
            return;
        m_snapshotTaken = true;
        m_lastSnapshot = frame.timestamp;
    }
    m_channel->sendFrame(frame);
}

void NetStream::setBufferTime(double seconds) {
    m_bufferTime = seconds < 0 ? 0 : seconds;
    if (m_channel)
        m_channel->setBufferTime(m_bufferTime);
}

void NetStream::post(std::function<void()> delivery, LiveToken live) {
    postNetworkResult(this, [this, delivery = std::move(delivery), live = std::move(live)] {
        // Checked when the delivery runs, not when it is posted, so a close() in between still
        // stops it. A null token sets no condition.
        if (!m_closed && (!live || *live))
            delivery();
    });
}

void NetStream::postStatus(const QString& code, LiveToken live) {
    postStatus(NetStatusEvent::withCode(code)->info(), std::move(live));
}

void NetStream::postStatus(const Value& info, LiveToken live) {
    post([this, info] { dispatchEvent(std::make_shared<NetStatusEvent>(info)); }, std::move(live));
}

void NetStream::postMetaData(const Value& data, LiveToken live) {
    post([this, data] { emit metaDataReceived(data); }, std::move(live));
}

void NetStream::postFrame(const MediaFrame& frame, LiveToken live) {
    post([this, frame] { emit frameReceived(frame); }, std::move(live));
}

} // namespace runtime
