#pragma once

// Silence at the real pace, for a player with no sound device: the runtime's sink when the media
// module is missing, and the system sink's own when its device is missing or fails. Header
// only, since both sides of the module use it.
#include "runtime/media/audio_decoder.h"
#include "runtime/media/audio_sink.h"

#include <QElapsedTimer>

#include <functional>

namespace runtime {

// Sound a sink has not played yet: two seconds at most, the oldest forgotten beyond.
inline constexpr qint64 kMaxQueuedSoundBytes =
    2 * PcmFormat::kSampleRate * PcmFormat::kBytesPerFrame;

// Time passes only while there is sound to play. It is counted in sample frames, not in whole
// milliseconds per write: a decoded frame of sound lasts a fraction of a millisecond more than
// its whole milliseconds (46.44 ms for AAC at 22.05 kHz), and dropping the fraction on every
// write would slow the stream's clock by about 1 %, seconds behind its pictures within minutes.
class SilentAudioSink : public AudioSink {
public:
    // Nanoseconds of a steady clock; the real one unless a test gives its own.
    using Clock = std::function<qint64()>;

    explicit SilentAudioSink(Clock clock = {})
        : m_clock(std::move(clock)) {
        m_steady.start();
    }

    void write(const QByteArray& pcm) override {
        advance();
        m_queuedFrames += pcm.size() / PcmFormat::kBytesPerFrame;
        m_queuedFrames = qMin(m_queuedFrames, kMaxQueuedSoundBytes / PcmFormat::kBytesPerFrame);
    }
    qint64 playedMilliseconds() override {
        advance();
        return m_playedFrames * 1000 / PcmFormat::kSampleRate;
    }
    void setVolume(double) override {}

private:
    static constexpr qint64 kNanosecondsPerSecond = 1'000'000'000;
    // More than the queue ever holds: a longer pause cannot play more, and the sum stays small.
    static constexpr qint64 kMaxPendingNs = 60 * kNanosecondsPerSecond;

    void advance() {
        const qint64 now = m_clock ? m_clock() : m_steady.nsecsElapsed();
        if (!m_started) {
            m_started = true;
            m_lastNs = now;
            return;
        }
        m_pendingNs = qMin(m_pendingNs + (now - m_lastNs), kMaxPendingNs);
        m_lastNs = now;
        const qint64 due = m_pendingNs * PcmFormat::kSampleRate / kNanosecondsPerSecond;
        if (due >= m_queuedFrames) {
            // Out of sound: the time beyond it is not played.
            m_playedFrames += m_queuedFrames;
            m_queuedFrames = 0;
            m_pendingNs = 0;
            return;
        }
        m_playedFrames += due;
        m_queuedFrames -= due;
        m_pendingNs -= due * kNanosecondsPerSecond / PcmFormat::kSampleRate;
    }

    Clock m_clock;
    QElapsedTimer m_steady;
    bool m_started = false;
    qint64 m_lastNs = 0;
    qint64 m_pendingNs = 0;
    qint64 m_playedFrames = 0;
    qint64 m_queuedFrames = 0;
};

} // namespace runtime
