#include "devservice/live_streams.h"

#include "devservice/media_session.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/rtmp/command.h"

namespace devservice {

using namespace Qt::StringLiterals;
using runtime::MediaFrame;
using runtime::Value;
using runtime::rtmp::control::UserControlEvent;
namespace flv = runtime::flv;
namespace status = runtime::status;

namespace {

constexpr quint8 kCodecAvc = 7;
constexpr quint8 kCodecAac = 10;

bool isKeyFrame(const MediaFrame& frame) {
    return frame.kind == MediaFrame::Kind::Video && !frame.payload.isEmpty() &&
           (quint8(frame.payload[0]) >> 4) == 1;
}

// AVC and AAC streams carry their decoder set-up in a first packet of type 0.
bool isSequenceHeader(const MediaFrame& frame) {
    if (frame.payload.size() < 2 || frame.payload[1] != 0)
        return false;
    const quint8 first = quint8(frame.payload[0]);
    return frame.kind == MediaFrame::Kind::Video ? (first & 0x0F) == kCodecAvc
                                                 : (first >> 4) == kCodecAac;
}

} // namespace

void LiveStreams::serveFile(const QString& name, const flv::File& file) {
    m_files.insert(name, file);
}

void LiveStreams::serveSource(const QString& name, runtime::MediaSource* source,
                              const Value& metaData) {
    Stream& stream = m_streams[name];
    QObject::disconnect(stream.sourceConnection);
    stream.source = source;
    stream.metaData = metaData;
    dropPictureGroup(stream); // another source, another time line
    stream.sourceConnection =
        connect(source, &runtime::MediaSource::frameReady, this,
                [this, name](const MediaFrame& frame) { relay(name, frame); });
    for (Viewer& viewer : stream.viewers)
        viewer.session->sendStatus(viewer.streamId, status::kPlayPublishNotify,
                                   name + u" is now published."_s);
}

void LiveStreams::play(MediaSession* session, quint32 streamId, const QString& name) {
    stopPlaying(session, streamId, false);
    session->sendUserControl(UserControlEvent::StreamBegin, streamId);
    session->sendStatus(streamId, status::kPlayReset, u"Playing and resetting "_s + name + u'.');
    session->sendStatus(streamId, status::kPlayStart, u"Started playing "_s + name + u'.');

    Stream& stream = m_streams[name];
    if (!isLive(stream) && m_files.contains(name)) {
        // A file plays whole and ends.
        const flv::File& file = m_files[name];
        for (const flv::Tag& tag : file.tags) {
            if (tag.type == flv::Audio || tag.type == flv::Video) {
                session->sendFrame(streamId,
                                   MediaFrame{tag.type == flv::Audio ? MediaFrame::Kind::Audio
                                                                     : MediaFrame::Kind::Video,
                                              tag.timestamp, tag.payload});
            } else if (tag.type == flv::ScriptData) {
                const auto data = runtime::rtmp::readData(runtime::rtmp::makeMessage(
                    runtime::rtmp::MessageType::DataAmf0, 0, 0, tag.payload));
                if (data.ok() && data.value().name == runtime::rtmp::command::kOnMetaData)
                    session->sendMetaData(streamId, data.value().arguments.value(0));
            }
        }
        session->sendUserControl(UserControlEvent::StreamEof, streamId);
        session->sendStatus(streamId, status::kPlayStop, u"Stopped playing "_s + name + u'.');
        return;
    }
    stream.viewers.append(Viewer{session, streamId, true});
    if (isLive(stream) && startViewer(stream, stream.viewers.last()))
        emit viewerStarted(name, session);
}

bool LiveStreams::startViewer(Stream& stream, Viewer& viewer) {
    if (!stream.metaData.isUndefined())
        viewer.session->sendMetaData(viewer.streamId, stream.metaData);
    if (!stream.videoHeader.isEmpty())
        viewer.session->sendFrame(viewer.streamId,
                                  MediaFrame{MediaFrame::Kind::Video, 0, stream.videoHeader});
    if (!stream.audioHeader.isEmpty())
        viewer.session->sendFrame(viewer.streamId,
                                  MediaFrame{MediaFrame::Kind::Audio, 0, stream.audioHeader});
    // The picture group brings the viewer's picture now; without one it waits for a key frame.
    for (const MediaFrame& frame : std::as_const(stream.pictureGroup))
        viewer.session->sendFrame(viewer.streamId, frame);
    viewer.waitingForKeyFrame = stream.pictureGroup.isEmpty();
    return !viewer.waitingForKeyFrame;
}

void LiveStreams::keepInPictureGroup(Stream& stream, const MediaFrame& frame) {
    if (isKeyFrame(frame))
        dropPictureGroup(stream);
    else if (stream.pictureGroup.isEmpty())
        return; // nothing of it can be shown before the next key frame
    stream.pictureGroup.append(frame);
    stream.pictureGroupBytes += frame.payload.size();
    if (stream.pictureGroup.size() > kMaxPictureGroupFrames ||
        stream.pictureGroupBytes > kMaxPictureGroupBytes)
        dropPictureGroup(stream);
}

void LiveStreams::dropPictureGroup(Stream& stream) {
    stream.pictureGroup.clear();
    stream.pictureGroupBytes = 0;
}

void LiveStreams::stopPlaying(MediaSession* session, quint32 streamId, bool notify) {
    for (auto it = m_streams.begin(); it != m_streams.end(); ++it) {
        auto& viewers = it->viewers;
        for (qsizetype i = 0; i < viewers.size(); ++i) {
            if (viewers[i].session == session && viewers[i].streamId == streamId) {
                viewers.removeAt(i);
                if (notify)
                    session->sendStatus(streamId, status::kPlayStop,
                                        u"Stopped playing "_s + it.key() + u'.');
                return;
            }
        }
    }
    if (notify)
        session->sendStatus(streamId, status::kPlayStop, u"Stopped playing."_s);
}

bool LiveStreams::publish(MediaSession* session, quint32 streamId, const QString& name) {
    Stream& stream = m_streams[name];
    if (isLive(stream))
        return false;
    stream.publisher = session;
    stream.publisherStreamId = streamId;
    stream.metaData = Value();
    stream.videoHeader.clear();
    stream.audioHeader.clear();
    dropPictureGroup(stream);
    for (Viewer& viewer : stream.viewers) {
        viewer.session->sendStatus(viewer.streamId, status::kPlayPublishNotify,
                                   name + u" is now published."_s);
        startViewer(stream, viewer);
    }
    emit publishStarted(name);
    return true;
}

QString LiveStreams::nameOf(MediaSession* session, quint32 streamId) const {
    for (auto it = m_streams.cbegin(); it != m_streams.cend(); ++it)
        if (it->publisher == session && it->publisherStreamId == streamId)
            return it.key();
    return {};
}

void LiveStreams::endPublish(const QString& name) {
    Stream& stream = m_streams[name];
    stream.publisher = nullptr;
    stream.publisherStreamId = 0;
    dropPictureGroup(stream);
    for (const Viewer& viewer : std::as_const(stream.viewers))
        viewer.session->sendStatus(viewer.streamId, status::kPlayUnpublishNotify,
                                   name + u" is now unpublished."_s);
}

void LiveStreams::unpublish(MediaSession* session, quint32 streamId) {
    const QString name = nameOf(session, streamId);
    if (name.isNull())
        return;
    endPublish(name);
    session->sendStatus(streamId, status::kUnpublishSuccess, name + u" is now unpublished."_s);
}

void LiveStreams::published(MediaSession* session, quint32 streamId, const MediaFrame& frame) {
    const QString name = nameOf(session, streamId);
    if (name.isNull())
        return;
    Stream& stream = m_streams[name];
    stream.received.append(frame);
    if (stream.received.size() > kMaxKeptFrames)
        stream.received.removeFirst();
    emit frameReceived(name, frame);
    relay(name, frame);
}

void LiveStreams::publishedMetaData(MediaSession* session, quint32 streamId, const Value& data) {
    const QString name = nameOf(session, streamId);
    if (name.isNull())
        return;
    Stream& stream = m_streams[name];
    stream.metaData = data;
    stream.receivedMetaData = data;
    for (const Viewer& viewer : std::as_const(stream.viewers))
        viewer.session->sendMetaData(viewer.streamId, data);
}

void LiveStreams::relay(const QString& name, const MediaFrame& frame) {
    Stream& stream = m_streams[name];
    if (isSequenceHeader(frame)) {
        QByteArray& header =
            frame.kind == MediaFrame::Kind::Video ? stream.videoHeader : stream.audioHeader;
        // What was kept was encoded with the set-up it replaces; the same one again (a clip
        // that loops) keeps the group.
        if (header != frame.payload)
            dropPictureGroup(stream);
        header = frame.payload;
    } else {
        keepInPictureGroup(stream, frame);
    }
    QList<MediaSession*> started;
    for (Viewer& viewer : stream.viewers) {
        if (frame.kind == MediaFrame::Kind::Video && viewer.waitingForKeyFrame &&
            !isSequenceHeader(frame)) {
            if (!isKeyFrame(frame))
                continue;
            viewer.waitingForKeyFrame = false;
            started.append(viewer.session);
        }
        viewer.session->sendFrame(viewer.streamId, frame);
    }
    // Told once the loop is done: a listener may change the viewers.
    for (MediaSession* session : std::as_const(started))
        emit viewerStarted(name, session);
}

void LiveStreams::forget(MediaSession* session) {
    for (auto it = m_streams.begin(); it != m_streams.end(); ++it) {
        it->viewers.removeIf([session](const Viewer& v) { return v.session == session; });
        if (it->publisher == session)
            endPublish(it.key());
    }
}

QList<MediaFrame> LiveStreams::received(const QString& name) const {
    return m_streams.value(name).received;
}

Value LiveStreams::receivedMetaData(const QString& name) const {
    return m_streams.value(name).receivedMetaData;
}

bool LiveStreams::isPublished(const QString& name) const {
    const auto it = m_streams.constFind(name);
    return it != m_streams.cend() && isLive(*it);
}

} // namespace devservice
