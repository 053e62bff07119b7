#pragma once

#include "runtime/media/media_clock.h"
#include "runtime/media/media_frame.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

namespace runtime {

class AudioSink;
class AudioTagDecoder;
class NetStream;
class DecodeWorker;
class VideoTagDecoder;

// Plays what a NetStream receives: its tags are decoded on a thread of the player's own, the
// pictures come back converted for display and are handed out (pictureReady) when the stream's
// clock reaches them, the sound goes to an AudioSink at the stream's soundTransform().volume.
// Playback starts once the stream's bufferTime of media has arrived; when the server stops the
// play ("NetStream.Play.Stop", "NetStream.Play.UnpublishNotify") the picture is cleared and a new
// start buffers again. The clock is the stream's
// own sound; a stream without sound follows the clock its stream names (syncClock(): the sound
// stream of the same show, whose player moves that clock on as its sound plays, pictures or
// none), else the real time from its first picture. While the followed clock stands (no sound
// arrives) the pictures go on in real time from where it stood, and follow the sound again once
// it plays. A picture whose time has
// passed when a newer one is due is dropped, never shown late. Memory stays bounded: tags that
// wait for the decoder and pictures that wait for their time are capped, and the video
// decoder then resumes from the next key frame. A stream that stops, is replaced or whose
// player is destroyed is let go at once: the tags still waiting for the decoder are dropped.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPendingTags = 240;
    // Pictures waiting for their time: enough for the buffer and the sound's allowed lag at
    // 30 pictures a second, and never more than 64 MiB of them.
    static constexpr int kMaxQueuedPictures = 48;
    static constexpr qint64 kMaxQueuedPictureBytes = 64LL << 20;
    // A picture this far from the clock belongs to another time line: the clock restarts there.
    static constexpr qint64 kResyncMs = 2000;
    // Sound waiting in the sink beyond the stream's buffer time and this is skipped.
    static constexpr qint64 kMaxSoundLagMs = 500;

    struct Statistics {
        int decodedPictures = 0;
        int shownPictures = 0;
        int droppedPictures = 0;   // late, or beyond the caps
        int skippedTags = 0;       // refused by a decoder
        qint64 soundBytes = 0;     // written to the sink
        qint64 skippedSoundMs = 0; // skipped to catch up after a stall
    };

    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;

    // Plays `stream` (already playing, or about to); null stops. The previous stream's picture
    // and sound are dropped. A stream that closes or ends stops the player, which then hands out
    // cleared().
    void attach(NetStream* stream);
    NetStream* stream() const;

    // The sink for this player's sound, instead of AudioSink::make() on the first sound.
    void setAudioSink(std::unique_ptr<AudioSink> sink);
    // The decoders of this player's tags, instead of the media module's; before the first
    // attach().
    void setDecoders(std::unique_ptr<VideoTagDecoder> video,
                     std::unique_ptr<AudioTagDecoder> audio);
    // The clock this player's sound drives, for a video player of the same show to follow.
    std::shared_ptr<MediaClock> clock() const { return m_clock; }

    const Statistics& statistics() const { return m_statistics; }
    // The picture shown last, null when none is (before the first, after the stream ended).
    const QImage& currentPicture() const { return m_current; }

signals:
    void pictureReady(const QImage& picture);
    void cleared();

private:
    struct Picture {
        QImage image;
        quint32 timestamp;
    };

    void onFrame(const runtime::MediaFrame& frame);
    void onPicture(quint64 generation, const QImage& image, quint32 timestamp);
    void onSound(quint64 generation, const QByteArray& pcm, quint32 timestamp);
    void onSkipped(quint64 generation);
    void writeSound(const QByteArray& pcm);
    void tick();
    void stop();
    // Forgets what was received and shown, and drops the tags waiting for the decoder; the
    // stream, if any, plays on from its next tags.
    void restart();
    // The time of this player's own sound, which it also sets on clock().
    std::optional<qint64> soundNow();
    // The followed clock on this stream's time line, while that clock runs.
    std::optional<qint64> followedNow() const;
    std::optional<qint64> clockNow();
    bool buffered() const;

    QThread m_thread;
    DecodeWorker* m_worker = nullptr;
    QPointer<NetStream> m_stream;
    QMetaObject::Connection m_frames;
    quint64 m_statusListener = 0;
    quint64 m_generation = 0;
    QTimer m_ticks;

    std::unique_ptr<AudioSink> m_sink;
    std::shared_ptr<MediaClock> m_clock = std::make_shared<MediaClock>();
    std::shared_ptr<MediaClock> m_followed;
    std::optional<qint64> m_clockSetTo; // what clock() was last set to
    qint64 m_followOffset = 0;          // from the followed clock's time line to this stream's

    // Buffering: the span of timestamps received since play began.
    bool m_started = false;
    bool m_firstTag = true;
    quint32 m_firstTimestamp = 0;
    quint32 m_lastTimestamp = 0;
    QElapsedTimer m_sinceFirstTag;
    bool m_waitForKeyFrame = false;

    // Sound: the timestamp its first sample stands for, and what waits for the start.
    bool m_hasSound = false;
    qint64 m_soundStart = 0;
    qint64 m_soundPlayedBefore = 0; // what the sink had played when this sound began
    qint64 m_soundWrittenBytes = 0;
    QList<QByteArray> m_waitingSound;
    qint64 m_waitingSoundBytes = 0;
    // The real-time clock of a stream without sound: the timestamp it started at.
    qint64 m_wallStart = 0;
    QElapsedTimer m_wall;

    std::deque<Picture> m_pictures;
    qint64 m_queuedPictureBytes = 0;
    QImage m_current;
    Statistics m_statistics;
};

} // namespace runtime
