#include "runtime/media/audio_sink.h"

#include "runtime/media/audio_decoder.h"
#include "runtime/media/media_log.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

namespace runtime {

namespace {

std::function<std::unique_ptr<AudioSink>()>& installedMaker() {
    static std::function<std::unique_ptr<AudioSink>()> maker;
    return maker;
}

// Sound the device has not taken yet: two seconds at most, the oldest forgotten beyond.
constexpr qint64 kMaxQueuedBytes = 2 * PcmFormat::kSampleRate * PcmFormat::kBytesPerFrame;

void appendBounded(QByteArray& queue, const QByteArray& pcm) {
    queue += pcm;
    if (queue.size() > kMaxQueuedBytes) {
        qint64 excess = queue.size() - kMaxQueuedBytes;
        excess -= excess % PcmFormat::kBytesPerFrame;
        queue.remove(0, excess);
    }
}

// Silence at the real pace: time passes only while there is sound to play.
class SilentSink : public AudioSink {
public:
    void write(const QByteArray& pcm) override {
        advance();
        m_queuedMs += PcmFormat::millisecondsOf(pcm.size());
        m_queuedMs = qMin(m_queuedMs, PcmFormat::millisecondsOf(kMaxQueuedBytes));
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

// QAudioSink in push mode: what the device cannot take yet waits here and is pushed on a short
// timer. A sink that fails falls back to silence and keeps the clock running.
class SystemSink : public QObject, public AudioSink {
public:
    explicit SystemSink(const QAudioDevice& device) {
        QAudioFormat format;
        format.setSampleRate(PcmFormat::kSampleRate);
        format.setChannelCount(PcmFormat::kChannels);
        format.setSampleFormat(QAudioFormat::Int16);
        m_sink = new QAudioSink(device, format, this);
        m_device = m_sink->start();
        if (!m_device || m_sink->error() != QAudio::NoError) {
            qCWarning(lcMedia) << "sound device cannot start; sound plays in silence";
            fallBack();
            return;
        }
        m_pump.setInterval(10);
        connect(&m_pump, &QTimer::timeout, this, &SystemSink::push);
        m_pump.start();
    }

    void write(const QByteArray& pcm) override {
        if (m_silent)
            return m_silent->write(pcm);
        appendBounded(m_queue, pcm);
        push();
    }
    qint64 playedMilliseconds() override {
        if (m_silent)
            return m_silent->playedMilliseconds();
        return m_sink->processedUSecs() / 1000 -
               PcmFormat::millisecondsOf(m_sink->bufferSize() - m_sink->bytesFree());
    }
    void setVolume(double volume) override {
        if (m_sink)
            m_sink->setVolume(qBound(0.0, volume, 1.0));
    }

private:
    void push() {
        if (m_silent || !m_device)
            return;
        if (m_sink->error() != QAudio::NoError && m_sink->error() != QAudio::UnderrunError) {
            qCWarning(lcMedia) << "sound device failed; sound plays in silence";
            fallBack();
            return;
        }
        qint64 free = qMin<qint64>(m_sink->bytesFree(), m_queue.size());
        free -= free % PcmFormat::kBytesPerFrame;
        if (free <= 0)
            return;
        const qint64 written = m_device->write(m_queue.constData(), free);
        if (written > 0)
            m_queue.remove(0, written);
    }
    void fallBack() {
        m_pump.stop();
        m_silent = std::make_unique<SilentSink>();
        m_silent->write(m_queue);
        m_queue.clear();
    }

    QAudioSink* m_sink = nullptr;
    QPointer<QIODevice> m_device;
    QByteArray m_queue;
    QTimer m_pump;
    std::unique_ptr<SilentSink> m_silent;
};

} // namespace

std::unique_ptr<AudioSink> makeSystemAudioSink() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        qCWarning(lcMedia) << "no sound device; sound plays in silence";
        return std::make_unique<SilentSink>();
    }
    return std::make_unique<SystemSink>(device);
}

std::unique_ptr<AudioSink> AudioSink::make() {
    if (installedMaker())
        return installedMaker()();
    return makeSystemAudioSink();
}

void AudioSink::installMaker(std::function<std::unique_ptr<AudioSink>()> maker) {
    installedMaker() = std::move(maker);
}

} // namespace runtime
