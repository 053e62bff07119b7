#pragma once

// Silence at the real pace, for a player with no sound device: the runtime's sink when the media
// module is missing, and the system sink's own when its device is missing or fails. Header
// only, since both sides of the module use it.
#include "runtime/media/audio_decoder.h"
#include "runtime/media/audio_sink.h"

#include <QElapsedTimer>

namespace runtime {

// Sound a sink has not played yet: two seconds at most, the oldest forgotten beyond.
inline constexpr qint64 kMaxQueuedSoundBytes =
    2 * PcmFormat::kSampleRate * PcmFormat::kBytesPerFrame;

// Time passes only while there is sound to play.
class SilentAudioSink : public AudioSink {
public:
    void write(const QByteArray& pcm) override {
        advance();
        m_queuedMs += PcmFormat::millisecondsOf(pcm.size());
        m_queuedMs = qMin(m_queuedMs, PcmFormat::millisecondsOf(kMaxQueuedSoundBytes));
    }
    qint64 playedMilliseconds() override {
        advance();
        return m_playedMs;
    }
    void setVolume(double) override {}

private:
    void advance() {
        if (!m_pace.isValid()) {
            m_pace.start();
            return;
        }
        const qint64 step = qMin(m_pace.restart(), m_queuedMs);
        m_playedMs += step;
        m_queuedMs -= step;
    }

    QElapsedTimer m_pace;
    qint64 m_playedMs = 0;
    qint64 m_queuedMs = 0;
};

} // namespace runtime
