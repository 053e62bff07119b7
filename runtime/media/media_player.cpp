#include "runtime/media/media_player.h"

#include "runtime/media/audio_decoder.h"
#include "runtime/media/audio_sink.h"
#include "runtime/media/media_backend.h"
#include "runtime/media/media_log.h"
#include "runtime/media/video_decoder.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"
#include "runtime/system/process_threads.h"

#include <atomic>

namespace runtime {

namespace {

// Sound decoded before playback starts, kept at most this long.
constexpr qint64 kMaxWaitingSoundBytes = PcmFormat::kSampleRate * PcmFormat::kBytesPerFrame * 5;
// A stream that never fills its buffer (a still picture, a trickle) starts after this.
constexpr qint64 kMaxBufferingMs = 1500;
constexpr int kTickMs = 10;

bool isHeader(const MediaFrame& frame) {
    const QByteArray& p = frame.payload;
    if (p.size() < 2)
        return false;
    if (frame.kind == MediaFrame::Kind::Video)
        return (quint8(p[0]) & 0x0F) == VideoDecoder::H264 && p[1] == 0;
    return (quint8(p[0]) >> 4) == AudioDecoder::Aac && p[1] == 0;
}

bool isKeyFrame(const MediaFrame& frame) {
    return !frame.payload.isEmpty() && (quint8(frame.payload[0]) >> 4) == 1;
}

} // namespace

// Lives on the player's thread and owns the decoders of the stream being played. They come from
// the media module with the first stream attached, before any tag is handed to this thread;
// without the module they stay null and every tag is skipped.
class DecodeWorker : public QObject {
public:
    std::atomic<int> pending{0};
    // The player's generation, as its thread sees it: a tag of an earlier one (a stream stopped
    // or replaced since) is dropped undecoded, so a decoder that has fallen behind lets go of
    // the stream it was left with at once.
    std::atomic<quint64> generation{0};
    std::unique_ptr<VideoTagDecoder> video;
    std::unique_ptr<AudioTagDecoder> audio;
};

MediaPlayer::MediaPlayer(QObject* parent)
    : QObject(parent) {
    m_thread.setObjectName(QLatin1String(kOwnThreadPrefix) + QStringLiteral("decoder"));
    m_worker = new DecodeWorker;
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    m_ticks.setInterval(kTickMs);
    m_ticks.setTimerType(Qt::PreciseTimer);
    connect(&m_ticks, &QTimer::timeout, this, &MediaPlayer::tick);
}

MediaPlayer::~MediaPlayer() {
    // No decoded result may be posted to this object once its destruction begins. The tags still
    // waiting are dropped, not decoded: the thread ends after the one in hand.
    m_thread.requestInterruption();
    m_thread.quit();
    m_thread.wait();
}

NetStream* MediaPlayer::stream() const {
    return m_stream;
}

void MediaPlayer::setAudioSink(std::unique_ptr<AudioSink> sink) {
    m_sink = std::move(sink);
}

void MediaPlayer::setDecoders(std::unique_ptr<VideoTagDecoder> video,
                              std::unique_ptr<AudioTagDecoder> audio) {
    // No tag has reached the decoding thread yet: the decoders are not in use there.
    m_worker->video = std::move(video);
    m_worker->audio = std::move(audio);
}

void MediaPlayer::attach(NetStream* stream) {
    if (stream == m_stream && stream)
        return;
    stop();
    if (!stream || stream->closed())
        return;
    if (!m_worker->video)
        if (MediaCodecs* codecs = mediaCodecs()) {
            m_worker->video = codecs->createVideoDecoder();
            m_worker->audio = codecs->createAudioDecoder();
        }
    m_stream = stream;
    m_followed = stream->syncClock();
    m_frames = connect(stream, &NetStream::frameReceived, this, &MediaPlayer::onFrame);
    // The show ended on the server: its last picture is not kept on screen, and a new start
    // buffers afresh.
    m_statusListener =
        stream->addEventListener(NetStatusEvent::NET_STATUS, this, [this](Event& event) {
            const QString code = static_cast<NetStatusEvent&>(event).code();
            if (code == status::kPlayStop || code == status::kPlayUnpublishNotify)
                restart();
        });
    m_ticks.start();
}

void MediaPlayer::stop() {
    if (m_stream)
        m_stream->removeEventListener(NetStatusEvent::NET_STATUS, m_statusListener);
    disconnect(m_frames);
    m_stream = nullptr;
    m_followed.reset();
    m_ticks.stop();
    restart();
}

void MediaPlayer::restart() {
    const bool wasShowing = !m_current.isNull();
    ++m_generation;
    m_worker->generation.store(m_generation);
    m_started = false;
    m_firstTag = true;
    m_waitForKeyFrame = false;
    m_hasSound = false;
    m_waitingSound.clear();
    m_waitingSoundBytes = 0;
    m_pictures.clear();
    m_queuedPictureBytes = 0;
    m_current = {};
    m_clock->stop();
    m_clockSetTo.reset();
    m_followOffset = 0;
    m_wall.invalidate();
    if (wasShowing)
        emit cleared();
}

void MediaPlayer::onFrame(const MediaFrame& frame) {
    if (m_firstTag) {
        m_firstTag = false;
        m_firstTimestamp = frame.timestamp;
        m_sinceFirstTag.start();
    }
    m_lastTimestamp = qMax(m_lastTimestamp, frame.timestamp);
    const bool video = frame.kind == MediaFrame::Kind::Video;
    const bool header = isHeader(frame);
    if (!header && m_worker->pending.load() >= kMaxPendingTags) {
        // The decoder cannot keep up: drop, and let the picture start again at a key frame.
        if (video) {
            ++m_statistics.droppedPictures;
            m_waitForKeyFrame = true;
        }
        return;
    }
    if (video && m_waitForKeyFrame && !header) {
        if (!isKeyFrame(frame)) {
            ++m_statistics.droppedPictures;
            return;
        }
        m_waitForKeyFrame = false;
    }
    ++m_worker->pending;
    QPointer<MediaPlayer> self(this);
    const quint64 generation = m_generation;
    DecodeWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [self, worker, frame, generation] {
        const auto done = qScopeGuard([worker] { --worker->pending; });
        if (generation != worker->generation.load() ||
            QThread::currentThread()->isInterruptionRequested())
            return; // its stream was left, or the player is going
        if (!worker->video) {
            QMetaObject::invokeMethod(self, [self, generation] {
                if (self)
                    self->onSkipped(generation);
            });
            return;
        }
        if (frame.kind == MediaFrame::Kind::Video) {
            auto pictures = worker->video->decode(frame.payload, frame.timestamp);
            if (!pictures.ok()) {
                qCWarning(lcMedia) << "skipped:" << pictures.error();
                QMetaObject::invokeMethod(self, [self, generation] {
                    if (self)
                        self->onSkipped(generation);
                });
                return;
            }
            for (const DecodedPicture& picture : pictures.value())
                QMetaObject::invokeMethod(self, [self, generation, picture] {
                    if (self)
                        self->onPicture(generation, picture.image, picture.timestamp);
                });
        } else {
            auto pcm = worker->audio->decode(frame.payload);
            if (!pcm.ok()) {
                qCWarning(lcMedia) << "skipped:" << pcm.error();
                QMetaObject::invokeMethod(self, [self, generation] {
                    if (self)
                        self->onSkipped(generation);
                });
                return;
            }
            if (!pcm.value().isEmpty())
                QMetaObject::invokeMethod(
                    self, [self, generation, pcm = pcm.value(), ts = frame.timestamp] {
                        if (self)
                            self->onSound(generation, pcm, ts);
                    });
        }
    });
}

void MediaPlayer::onSkipped(quint64 generation) {
    if (generation == m_generation)
        ++m_statistics.skippedTags;
}

void MediaPlayer::onPicture(quint64 generation, const QImage& image, quint32 timestamp) {
    if (generation != m_generation)
        return;
    ++m_statistics.decodedPictures;
    m_pictures.push_back({image, timestamp});
    m_queuedPictureBytes += image.sizeInBytes();
    while (m_pictures.size() > size_t(kMaxQueuedPictures) ||
           (m_queuedPictureBytes > kMaxQueuedPictureBytes && m_pictures.size() > 1)) {
        m_queuedPictureBytes -= m_pictures.front().image.sizeInBytes();
        m_pictures.pop_front();
        ++m_statistics.droppedPictures;
    }
}

void MediaPlayer::onSound(quint64 generation, const QByteArray& pcm, quint32 timestamp) {
    if (generation != m_generation)
        return;
    if (!m_hasSound) {
        m_hasSound = true;
        m_soundStart = timestamp;
        if (!m_sink)
            m_sink = AudioSink::make();
        m_soundPlayedBefore = m_sink->playedMilliseconds();
        m_soundWrittenBytes = 0;
    }
    if (!m_started) {
        m_waitingSound.append(pcm);
        m_waitingSoundBytes += pcm.size();
        while (m_waitingSoundBytes > kMaxWaitingSoundBytes && !m_waitingSound.isEmpty()) {
            m_waitingSoundBytes -= m_waitingSound.first().size();
            m_soundStart += PcmFormat::millisecondsOf(m_waitingSound.first().size());
            m_waitingSound.removeFirst();
        }
        return;
    }
    writeSound(pcm);
}

void MediaPlayer::writeSound(const QByteArray& pcm) {
    // Sound that arrived in a burst after a stall would keep the show late for good: beyond the
    // buffer and half a second, it is skipped and the clock moves on over it.
    const qint64 played = m_sink->playedMilliseconds() - m_soundPlayedBefore;
    const qint64 limit = qint64(m_stream ? m_stream->bufferTime() * 1000 : 0) + kMaxSoundLagMs;
    const qint64 length = PcmFormat::millisecondsOf(pcm.size());
    if (PcmFormat::millisecondsOf(m_soundWrittenBytes) - played > limit) {
        m_soundStart += length;
        m_statistics.skippedSoundMs += length;
        return;
    }
    m_sink->write(pcm);
    m_soundWrittenBytes += pcm.size();
    m_statistics.soundBytes += pcm.size();
}

bool MediaPlayer::buffered() const {
    if (m_firstTag)
        return false;
    const qint64 wanted = qint64(m_stream ? m_stream->bufferTime() * 1000 : 0);
    return qint64(m_lastTimestamp) - qint64(m_firstTimestamp) >= wanted ||
           m_sinceFirstTag.elapsed() >= qMax<qint64>(wanted, kMaxBufferingMs);
}

std::optional<qint64> MediaPlayer::soundNow() {
    if (!m_hasSound || !m_sink)
        return std::nullopt;
    const qint64 now =
        m_soundStart + qMax<qint64>(0, m_sink->playedMilliseconds() - m_soundPlayedBefore);
    // Set only as the sound moves on: between two settings the clock runs on in real time,
    // and sound that stands (none arrives) soon leaves it stopped for its followers.
    if (now != m_clockSetTo) {
        m_clock->set(now);
        m_clockSetTo = now;
    }
    return now;
}

std::optional<qint64> MediaPlayer::followedNow() const {
    if (!m_followed)
        return std::nullopt;
    const auto followed = m_followed->now();
    if (!followed)
        return std::nullopt;
    return *followed + m_followOffset;
}

std::optional<qint64> MediaPlayer::clockNow() {
    if (const auto sound = soundNow())
        return sound;
    if (const auto followed = followedNow()) {
        // Should the followed sound stop, the pictures go on in real time from here.
        m_wallStart = *followed;
        m_wall.start();
        return followed;
    }
    if (m_wall.isValid())
        return m_wallStart + m_wall.elapsed();
    return std::nullopt;
}

void MediaPlayer::tick() {
    if (!m_stream || m_stream->closed()) {
        stop();
        return;
    }
    if (m_sink)
        m_sink->setVolume(m_stream->soundTransform().volume);
    if (!m_started) {
        if (!buffered())
            return;
        m_started = true;
        for (const QByteArray& pcm : std::as_const(m_waitingSound))
            writeSound(pcm);
        m_waitingSound.clear();
        m_waitingSoundBytes = 0;
    }
    // The sound's clock moves on with the sound, also for a player without pictures of its
    // own: the player of the same show's picture stream follows it.
    soundNow();
    if (m_pictures.empty())
        return;
    std::optional<qint64> now = clockNow();
    const qint64 front = m_pictures.front().timestamp;
    if (!now || qAbs(front - *now) > kResyncMs) {
        // No clock yet, or one of another time line: the clock restarts at the picture.
        if (now && m_hasSound)
            m_soundStart += front - *now; // the sound's stamps drifted from the pictures'
        else if (now && followedNow())
            m_followOffset += front - *now; // the followed sound is stamped on another line
        m_wallStart = front;
        m_wall.start();
        now = clockNow();
    }
    std::optional<Picture> due;
    while (!m_pictures.empty() && qint64(m_pictures.front().timestamp) <= *now) {
        if (due) {
            ++m_statistics.droppedPictures;
            qCDebug(lcMedia) << "late picture" << due->timestamp << "at" << *now << "queued"
                             << m_pictures.size();
        }
        due = std::move(m_pictures.front());
        m_queuedPictureBytes -= due->image.sizeInBytes();
        m_pictures.pop_front();
    }
    if (!due)
        return;
    m_current = due->image;
    ++m_statistics.shownPictures;
    emit pictureReady(m_current);
}

} // namespace runtime
