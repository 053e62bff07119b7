// zovante_media: the media libraries behind media_backend.h, loaded with the first player,
// capture or system device list that needs them.
#include "runtime/media/audio_decoder.h"
#include "runtime/media/audio_sink.h"
#include "runtime/media/media_backend.h"
#include "runtime/media/nellymoser_encoder.h"
#include "runtime/media/system_media.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>

namespace runtime {

namespace {

class ModuleVideoDecoder : public VideoTagDecoder {
public:
    Result<QList<DecodedPicture>> decode(const QByteArray& tag, quint32 timestamp) override {
        return m_decoder.decode(tag, timestamp);
    }

private:
    VideoDecoder m_decoder;
};

class ModuleAudioDecoder : public AudioTagDecoder {
public:
    Result<QByteArray> decode(const QByteArray& tag) override { return m_decoder.decode(tag); }

private:
    AudioDecoder m_decoder;
};

class ModuleVideoEncoder : public VideoTagEncoder {
public:
    bool open(const VideoEncoding& encoding) override { return m_encoder.open(encoding); }
    bool isOpen() const override { return m_encoder.isOpen(); }
    QByteArray encode(const QImage& picture, qint64 milliseconds) override {
        return m_encoder.encode(picture, milliseconds);
    }

private:
    FlvVideoEncoder m_encoder;
};

class ModuleAudioEncoder : public AudioTagEncoder {
public:
    bool open(int inputRate) override { return m_encoder.open(inputRate); }
    bool isOpen() const override { return m_encoder.isOpen(); }
    QList<QByteArray> encode(const float* samples, int count) override {
        return m_encoder.encode(samples, count);
    }

private:
    NellymoserEncoder m_encoder;
};

CameraPosition positionOf(const QCameraDevice& device) {
    switch (device.position()) {
    case QCameraDevice::BackFace:
        return CameraPosition::Back;
    case QCameraDevice::FrontFace:
        return CameraPosition::Front;
    default:
        return CameraPosition::Unspecified;
    }
}

class QtMediaBackend : public QObject, public MediaBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZOVANTE_MEDIA_BACKEND_IID)
    Q_INTERFACES(runtime::MediaBackend)
public:
    std::unique_ptr<VideoTagDecoder> createVideoDecoder() override {
        return std::make_unique<ModuleVideoDecoder>();
    }
    std::unique_ptr<AudioTagDecoder> createAudioDecoder() override {
        return std::make_unique<ModuleAudioDecoder>();
    }
    std::unique_ptr<VideoTagEncoder> createVideoEncoder() override {
        return std::make_unique<ModuleVideoEncoder>();
    }
    std::unique_ptr<AudioTagEncoder> createAudioEncoder() override {
        return std::make_unique<ModuleAudioEncoder>();
    }
    std::unique_ptr<AudioSink> createAudioSink() override {
        return system_media::openDefaultSink();
    }

    QList<SystemCamera> cameras() override {
        QList<SystemCamera> cameras;
        for (const QCameraDevice& device : QMediaDevices::videoInputs())
            cameras.append({device.description(), positionOf(device)});
        return cameras;
    }
    QStringList audioInputs() override {
        QStringList names;
        for (const QAudioDevice& device : QMediaDevices::audioInputs())
            names << device.description();
        return names;
    }
    void watchDevices(QObject* context, std::function<void()> changed) override {
        connect(&m_devices, &QMediaDevices::videoInputsChanged, context, changed);
        connect(&m_devices, &QMediaDevices::audioInputsChanged, context, changed);
    }
    std::unique_ptr<SystemVideoInput> openCamera(int index, CaptureListener listener) override {
        return system_media::openCamera(index, std::move(listener));
    }
    std::unique_ptr<SystemAudioInput> openAudioInput(int index, CaptureListener listener) override {
        return system_media::openAudioInput(index, std::move(listener));
    }

private:
    // Watches the system's devices, so that a device that goes away is muted.
    QMediaDevices m_devices;
};

} // namespace

} // namespace runtime

#include "media_module.moc"
