// zovante_media_devices: Qt Multimedia's sound output, capture devices and device lists behind
// media_backend.h, loaded with the first sound played or system device listed.
#include "runtime/media/audio_sink.h"
#include "runtime/media/media_backend.h"
#include "runtime/media/system_media.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>

namespace runtime {

namespace {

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

#include "media_devices_module.moc"
