#include "runtime/media/system_media.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <cstring>

namespace runtime::system_media {

namespace {

class SystemAudioCapture : public QObject, public SystemAudioInput {
public:
    SystemAudioCapture(QAudioDevice device, CaptureListener listener)
        : m_device(std::move(device))
        , m_listener(std::move(listener)) {}
    ~SystemAudioCapture() override { stop(); }

    int start() override {
        stop();
        QAudioFormat format = m_device.preferredFormat();
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Float);
        if (!m_device.isFormatSupported(format)) {
            format.setSampleFormat(QAudioFormat::Int16);
            if (!m_device.isFormatSupported(format))
                return 0;
        }
        m_format = format;
        m_source = std::make_unique<QAudioSource>(m_device, format);
        m_input = m_source->start();
        if (!m_input)
            return 0;
        connect(m_input, &QIODevice::readyRead, this, [this] { read(); });
        connect(m_source.get(), &QAudioSource::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError)
                m_listener.failed(QStringLiteral("the audio input stopped"));
        });
        return format.sampleRate();
    }

    void stop() override {
        if (m_source)
            m_source->stop();
        m_input = nullptr;
        m_source.reset();
    }

private:
    void read() {
        if (!m_input)
            return;
        const QByteArray bytes = m_input->readAll();
        QVector<float> out;
        if (m_format.sampleFormat() == QAudioFormat::Float) {
            out.resize(bytes.size() / qsizetype(sizeof(float)));
            std::memcpy(out.data(), bytes.constData(), size_t(out.size()) * sizeof(float));
        } else {
            const auto* in = reinterpret_cast<const qint16*>(bytes.constData());
            out.resize(bytes.size() / qsizetype(sizeof(qint16)));
            for (qsizetype i = 0; i < out.size(); ++i)
                out[i] = in[i] / 32768.0f;
        }
        if (!out.isEmpty())
            m_listener.samples(out);
    }

    QAudioDevice m_device;
    CaptureListener m_listener;
    QAudioFormat m_format;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_input = nullptr;
};

} // namespace

std::unique_ptr<SystemAudioInput> openAudioInput(int index, CaptureListener listener) {
    const QList<QAudioDevice> devices = QMediaDevices::audioInputs();
    if (index < 0 || index >= devices.size())
        return nullptr;
    return std::make_unique<SystemAudioCapture>(devices[index], std::move(listener));
}

} // namespace runtime::system_media
