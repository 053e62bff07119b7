#pragma once

#include "runtime/media/flv.h"
#include "runtime/media/media_frame.h"
#include "runtime/value.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// The named streams of the devservice media server, with live semantics: a stream comes from a
// publishing client, a media source the test or the demo offers, or an FLV file played whole to
// each viewer. A viewer of a name nobody publishes waits for a publisher. Late viewers get the
// metadata and codec headers first, then the running picture group (every frame since the last
// video key frame, as live servers keep it), so their picture starts at once; where there is
// none (no key frame yet, a new video set-up since, or a group past its bound) video starts at
// the next key frame. Published frames are kept for tests to read back.
namespace devservice {

class MediaSession;

class LiveStreams : public QObject {
    Q_OBJECT
public:
    // Frames kept per published name; older ones are forgotten.
    static constexpr qsizetype kMaxKeptFrames = 20000;
    // The running picture group is kept up to these bounds; a longer one is dropped, and late
    // viewers wait for the next key frame.
    static constexpr qsizetype kMaxPictureGroupFrames = 1000;
    static constexpr qsizetype kMaxPictureGroupBytes = 8 * 1024 * 1024;

    // Offers: a file played from its start to each viewer, or a live source.
    void serveFile(const QString& name, const runtime::flv::File& file);
    void serveSource(const QString& name, runtime::MediaSource* source,
                     const runtime::Value& metaData = {});

    // From sessions.
    void play(MediaSession* session, quint32 streamId, const QString& name);
    // Stops a viewer; `notify` sends "NetStream.Play.Stop".
    void stopPlaying(MediaSession* session, quint32 streamId, bool notify);
    // False when someone already publishes the name.
    bool publish(MediaSession* session, quint32 streamId, const QString& name);
    void unpublish(MediaSession* session, quint32 streamId);
    void published(MediaSession* session, quint32 streamId, const runtime::MediaFrame& frame);
    void publishedMetaData(MediaSession* session, quint32 streamId, const runtime::Value& data);
    void forget(MediaSession* session);

    // What clients published under `name`, in arrival order, with their timestamps.
    QList<runtime::MediaFrame> received(const QString& name) const;
    runtime::Value receivedMetaData(const QString& name) const;
    bool isPublished(const QString& name) const;

signals:
    void publishStarted(const QString& name);
    void frameReceived(const QString& name, const runtime::MediaFrame& frame);
    // A viewer of `name` was sent its first key frame (the running picture group's or the next
    // one): its video starts (benchmarks time it).
    void viewerStarted(const QString& name, devservice::MediaSession* session);

private:
    struct Viewer {
        MediaSession* session = nullptr;
        quint32 streamId = 0;
        bool waitingForKeyFrame = true;
    };
    struct Stream {
        MediaSession* publisher = nullptr;
        quint32 publisherStreamId = 0;
        QPointer<runtime::MediaSource> source;
        QMetaObject::Connection sourceConnection;
        runtime::Value metaData;
        QByteArray videoHeader; // AVC sequence header, sent to late viewers first
        QByteArray audioHeader; // AAC sequence header
        // Audio and video since the last video key frame, that key frame first; empty when
        // there is no group to start a viewer with.
        QList<runtime::MediaFrame> pictureGroup;
        qsizetype pictureGroupBytes = 0;
        QList<Viewer> viewers;
        QList<runtime::MediaFrame> received;
        runtime::Value receivedMetaData;
    };

    bool isLive(const Stream& stream) const { return stream.publisher || stream.source; }
    // Sends a late viewer what it needs first; true when that included a key frame.
    bool startViewer(Stream& stream, Viewer& viewer);
    static void keepInPictureGroup(Stream& stream, const runtime::MediaFrame& frame);
    static void dropPictureGroup(Stream& stream);
    void relay(const QString& name, const runtime::MediaFrame& frame);
    void endPublish(const QString& name);
    QString nameOf(MediaSession* session, quint32 streamId) const;

    QHash<QString, Stream> m_streams;
    QHash<QString, runtime::flv::File> m_files;
};

} // namespace devservice
