#include "runtime/rtmp/rtmp_stream_channel.h"

#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"
#include "runtime/rtmp/command.h"
#include "runtime/rtmp/control_messages.h"
#include "runtime/rtmp/rtmp_connection.h"

#include <cmath>

namespace runtime::rtmp {

using namespace Qt::StringLiterals;

namespace {

// The start argument of play: -2000 ms plays the live stream, else the recorded one.
constexpr double kPlayLiveOrRecorded = -2000;

bool isKeyFrame(const MediaFrame& frame) {
    return !frame.payload.isEmpty() && (quint8(frame.payload[0]) >> 4) == 1;
}

} // namespace

RtmpStreamChannel::RtmpStreamChannel(RtmpBackend& backend, NetStream& stream)
    : m_backend(&backend)
    , m_stream(stream)
    , m_bufferTime(stream.bufferTime()) {}

RtmpStreamChannel::~RtmpStreamChannel() {
    if (m_backend)
        m_backend->forget(this);
}

void RtmpStreamChannel::detach(bool dropPending) {
    m_backend = nullptr;
    if (dropPending)
        *m_live = false;
}

void RtmpStreamChannel::created(quint32 streamId) {
    m_streamId = streamId;
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto& step : waiting)
        step();
}

void RtmpStreamChannel::creationFailed() {
    m_waiting.clear();
    m_stream.postStatus(status::kStreamFailed, m_live);
}

void RtmpStreamChannel::play(const Value& name) {
    if (!m_backend)
        return;
    if (!ready()) {
        m_waiting.append([this, name] { play(name); });
        return;
    }
    Command command{command::kPlay, 0, Value::null(), {name}};
    if (name.isString())
        command.arguments.append(kPlayLiveOrRecorded);
    m_backend->sendCommand(chunk_stream::kStreamCommand, command, m_streamId);
    if (name.isString()) {
        m_mode = Mode::Playing;
        sendBufferLength();
    } else {
        m_mode = Mode::Idle;
    }
}

void RtmpStreamChannel::publish(const QString& name, const QString& type) {
    if (!m_backend)
        return;
    if (!ready()) {
        m_waiting.append([this, name, type] { publish(name, type); });
        return;
    }
    m_mode = Mode::Publishing;
    m_publishRunning = false;
    m_hasTimeBase = false;
    m_backend->sendCommand(chunk_stream::kStreamCommand,
                           Command{command::kPublish, 0, Value::null(), {name, type}}, m_streamId);
}

void RtmpStreamChannel::setBufferTime(double seconds) {
    m_bufferTime = seconds;
    if (ready() && m_mode == Mode::Playing)
        sendBufferLength();
}

void RtmpStreamChannel::sendBufferLength() {
    const double ms = std::round(m_bufferTime * 1000);
    m_backend->sendMessage(chunk_stream::kControl,
                           control::setBufferLength(m_streamId, quint32(qBound(0.0, ms, 4e9))));
}

void RtmpStreamChannel::sendFrame(const MediaFrame& frame) {
    if (!ready() || m_mode != Mode::Publishing || !m_publishRunning)
        return;
    const bool video = frame.kind == MediaFrame::Kind::Video;
    if (m_backend->bytesToWrite() > kMaxQueuedBytes) {
        // A dropped video frame spoils the ones that build on it until the next key frame.
        if (video)
            m_videoNeedsKeyFrame = true;
        return;
    }
    if (video && m_videoNeedsKeyFrame) {
        if (!isKeyFrame(frame))
            return;
        m_videoNeedsKeyFrame = false;
    }
    if (!m_hasTimeBase) {
        m_hasTimeBase = true;
        m_timeBase = frame.timestamp;
    }
    const quint32 timestamp = frame.timestamp >= m_timeBase ? frame.timestamp - m_timeBase : 0;
    m_backend->sendMessage(video ? chunk_stream::kVideo : chunk_stream::kAudio,
                           makeMessage(video ? MessageType::Video : MessageType::Audio, m_streamId,
                                       timestamp, frame.payload));
}

void RtmpStreamChannel::close() {
    if (!m_backend)
        return;
    if (m_streamId != 0) {
        if (m_mode != Mode::Idle)
            m_backend->sendCommand(chunk_stream::kStreamCommand,
                                   Command{command::kCloseStream, 0, Value::null(), {}},
                                   m_streamId);
        m_backend->sendCommand(
            chunk_stream::kCommand,
            Command{command::kDeleteStream, 0, Value::null(), {double(m_streamId)}}, 0);
    }
    m_mode = Mode::Idle;
    m_waiting.clear();
    *m_live = false;
    // Forgetting the channel tells the backend to give back a stream it has not named yet.
    m_backend->forget(this);
    m_backend = nullptr;
}

void RtmpStreamChannel::status(const Value& info) {
    const QString code = info[u"code"_s].asText();
    if (code == status::kPublishStart) {
        // Video goes out from a key frame on: pictures that build on ones never sent would be
        // noise to every viewer until the next key frame.
        m_publishRunning = true;
        m_videoNeedsKeyFrame = true;
    } else if (code == status::kPublishBadName || code == status::kUnpublishSuccess)
        m_publishRunning = false;
    if (info.isObject())
        m_stream.postStatus(info, m_live);
}

void RtmpStreamChannel::receive(const Message& message) {
    switch (message.type()) {
    case MessageType::Audio:
    case MessageType::Video:
        m_stream.postFrame(MediaFrame{message.type() == MessageType::Audio
                                          ? MediaFrame::Kind::Audio
                                          : MediaFrame::Kind::Video,
                                      message.timestamp, message.payload},
                           m_live);
        return;
    case MessageType::DataAmf0:
    case MessageType::DataAmf3: {
        const Result<DataMessage> read = readData(message);
        if (!read.ok())
            return;
        const DataMessage& data = read.value();
        // A stream relayed as its publisher sent it keeps the "@setDataFrame" in front.
        if (data.name == command::kOnMetaData)
            m_stream.postMetaData(data.arguments.value(0), m_live);
        else if (data.name == command::kSetDataFrame &&
                 data.arguments.value(0).string() == command::kOnMetaData)
            m_stream.postMetaData(data.arguments.value(1), m_live);
        return;
    }
    default:
        return;
    }
}

} // namespace runtime::rtmp
