#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>

// Encoded media as streams carry it: one frame is the body of an FLV audio or video tag (its
// first byte names the codec), with a timestamp in milliseconds.
namespace runtime {

struct MediaFrame {
    enum class Kind : quint8 { Audio = 8, Video = 9 }; // the FLV tag and RTMP message types
    Kind kind = Kind::Video;
    quint32 timestamp = 0;
    QByteArray payload;

    bool operator==(const MediaFrame&) const = default;
};

// A source of encoded frames that a publishing stream sends: a camera, a microphone, a file.
// Timestamps run on the source's own clock; sources attached to one stream share that clock.
// A stream attached as camera takes the source's video frames, attached as audio its audio.
// Whoever needs the frames (a publishing stream, a preview) acquires the source and releases it
// when done, so that a source that captures from a device runs only while it is needed.
class MediaSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void acquire() {
        if (++m_users == 1)
            demandChanged(true);
    }
    void release() {
        if (m_users > 0 && --m_users == 0)
            demandChanged(false);
    }
    bool isWanted() const { return m_users > 0; }

signals:
    void frameReady(const runtime::MediaFrame& frame);

protected:
    // The first user came or the last one left.
    virtual void demandChanged(bool wanted) { Q_UNUSED(wanted); }

private:
    int m_users = 0;
};

} // namespace runtime

Q_DECLARE_METATYPE(runtime::MediaFrame)
