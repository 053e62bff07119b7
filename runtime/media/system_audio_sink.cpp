#include "runtime/media/system_media.h"

#include "runtime/media/media_log.h"
#include "runtime/media/silent_audio_sink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <mutex>

namespace runtime::system_media {

namespace {

// Nothing changes from one sink to the next while a run has no usable device (every room entry
// makes one): the warning is said once a run.
void warnOnce(std::once_flag& said, const char* text) {
    std::call_once(said, [text] { qCWarning(lcMedia) << text; });
}

std::once_flag g_cannotStartSaid;
std::once_flag g_noDeviceSaid;

void appendBounded(QByteArray& queue, const QByteArray& pcm) {
    queue += pcm;
    if (queue.size() > kMaxQueuedSoundBytes) {
        qint64 excess = queue.size() - kMaxQueuedSoundBytes;
        excess -= excess % PcmFormat::kBytesPerFrame;
        queue.remove(0, excess);
    }
}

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
            warnOnce(g_cannotStartSaid, "sound device cannot start; sound plays in silence");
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
        m_silent = std::make_unique<SilentAudioSink>();
        m_silent->write(m_queue);
        m_queue.clear();
    }

    QAudioSink* m_sink = nullptr;
    QPointer<QIODevice> m_device;
    QByteArray m_queue;
    QTimer m_pump;
    std::unique_ptr<SilentAudioSink> m_silent;
};
} // namespace

std::unique_ptr<AudioSink> openDefaultSink() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        warnOnce(g_noDeviceSaid, "no sound device; sound plays in silence");
        return std::make_unique<SilentAudioSink>();
    }
    return std::make_unique<SystemSink>(device);
}

} // namespace runtime::system_media
