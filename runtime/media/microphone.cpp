#include "runtime/media/microphone.h"

#include "runtime/media/audio_capture.h"
#include "runtime/media/capture_device_parts.h"
#include "runtime/media/capture_devices.h"
#include "runtime/media/media_backend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace runtime {

using namespace Qt::StringLiterals;

namespace {

// Access to the test microphones is denied by the test; a system input is denied once it is
// gone.
bool denied(bool test, int index, const QString& name) {
    return test ? CaptureDevices::instance().testDevices().value_or(TestDeviceSettings{}).denied
                : !capture_parts::stillPresent(Microphone::names(), index, name);
}

} // namespace

QStringList Microphone::names() {
    return CaptureDevices::instance().microphoneNames();
}

std::shared_ptr<Microphone> Microphone::getMicrophone(int index) {
    return capture_parts::handOut<Microphone>(
        index == -1 ? 0 : index, names(),
        [](int i, const QString& n, bool test) { return new Microphone(i, n, test); });
}

Microphone::Microphone(int index, QString name, bool test)
    : m_index(index)
    , m_name(std::move(name))
    , m_test(test) {
    capture_parts::watchAccess(
        this, m_test, [this] { stopCapture(); }, [this] { readAccess(); });
    m_muted = denied(m_test, m_index, m_name);
}

Microphone::~Microphone() {
    stopCapture();
}

void Microphone::setSilenceLevel(int level, int timeout) {
    m_silenceLevel = std::clamp(level, 0, 100);
    m_silenceTimeout = std::max(0, timeout);
}

void Microphone::demandChanged(bool wanted) {
    if (wanted)
        startCapture();
    else
        stopCapture();
}

void Microphone::startCapture() {
    if (m_capture || m_muted)
        return;
    m_capture =
        m_test ? std::make_unique<TestToneCapture>(m_index) : makeSystemAudioCapture(m_index);
    if (!m_capture) {
        setMuted(true);
        return;
    }
    connect(m_capture.get(), &AudioCapture::samples, this, &Microphone::onSamples);
    connect(m_capture.get(), &AudioCapture::failed, this, [this](const QString& reason) {
        qWarning("microphone %s: %s", qPrintable(m_name), qPrintable(reason));
        setMuted(true);
    });
    m_samplesIn = 0;
    m_blocksOut = 0;
    m_activityLevel = 0;
    if (!m_encoder)
        if (MediaCodecs* codecs = mediaCodecs())
            m_encoder = codecs->createAudioEncoder();
    m_inputRate = m_capture->start();
    if (m_inputRate <= 0 || !m_encoder || !m_encoder->open(m_inputRate)) {
        stopCapture();
        setMuted(true);
    }
}

void Microphone::stopCapture() {
    capture_parts::endCapture(m_capture, this, m_activityLevel, m_active);
}

void Microphone::onSamples(const QVector<float>& samples) {
    if (!m_capture || samples.isEmpty())
        return;
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    m_samplesIn += samples.size();
    const qint64 now = m_samplesIn * 1000 / m_inputRate;
    m_activityLevel = std::min(100.0, std::round(peak * 100.0));
    capture_parts::followActivity(this, m_activityLevel > m_silenceLevel, now, m_silenceTimeout,
                                  m_lastSound, m_active);
    if (!m_capture)
        return;
    // Each block's time is where its first sample lies on the microphone's clock.
    if (!m_encoder)
        return;
    for (const QByteArray& body : m_encoder->encode(samples.constData(), int(samples.size()))) {
        const auto time = quint32(m_blocksOut * NellymoserEncoder::kBlockSamples * 1000 /
                                  NellymoserEncoder::kSampleRate);
        ++m_blocksOut;
        emit frameReady(MediaFrame{MediaFrame::Kind::Audio, time, body});
    }
}

void Microphone::readAccess() {
    setMuted(denied(m_test, m_index, m_name));
}

void Microphone::setMuted(bool muted) {
    if (m_muted == muted)
        return;
    m_muted = muted;
    if (m_muted)
        stopCapture();
    else if (isWanted())
        startCapture();
    capture_parts::reportStatusLater(this, this,
                                     muted ? u"Microphone.Muted"_s : u"Microphone.Unmuted"_s);
}

} // namespace runtime
