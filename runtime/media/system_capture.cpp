/*
 * Turns the media backend's cameras and audio inputs into the VideoCapture and AudioCapture
 * objects the runtime works with. Each wrapper hands the backend a listener whose callbacks
 * re-emit pictures, samples and failures as Qt signals, and passes start and stop straight on to
 * the input it owns. Both factory functions run through one template, which returns null when
 * there is no backend or the device did not open, so start and stop can use the input unchecked.
 */
#include "runtime/media/audio_capture.h"
#include "runtime/media/media_backend.h"
#include "runtime/media/video_capture.h"

namespace runtime {

namespace {

// A camera of the system as the media module opens it.
class SystemVideoCapture : public VideoCapture {
public:
    SystemVideoCapture(MediaBackend& backend, int index, QObject* parent)
        : VideoCapture(parent) {
        CaptureListener listener;
        // The callbacks hold a bare `this`; the wrapper owns the input that keeps them, and
        // m_input is destroyed before the QObject base.
        listener.picture = [this](const QImage& image, qint64 ms) { emit picture(image, ms); };
        listener.failed = [this](const QString& reason) { emit failed(reason); };
        m_input = backend.openCamera(index, std::move(listener));
    }
    bool opened() const { return m_input != nullptr; }
    void start(QSize size, double fps, bool favorArea) override {
        m_input->start(size, fps, favorArea);
    }
    void stop() override { m_input->stop(); }

private:
    std::unique_ptr<SystemVideoInput> m_input;
};

// An audio input of the system as the media module opens it.
class SystemAudioCapture : public AudioCapture {
public:
    SystemAudioCapture(MediaBackend& backend, int index, QObject* parent)
        : AudioCapture(parent) {
        CaptureListener listener;
        // `this->` is needed because the parameter hides the signal of the same name.
        listener.samples = [this](const QVector<float>& samples) { emit this->samples(samples); };
        listener.failed = [this](const QString& reason) { emit failed(reason); };
        m_input = backend.openAudioInput(index, std::move(listener));
    }
    bool opened() const { return m_input != nullptr; }
    int start() override { return m_input->start(); }
    void stop() override { m_input->stop(); }

private:
    std::unique_ptr<SystemAudioInput> m_input;
};

template <class Capture, class Base>
std::unique_ptr<Base> openCapture(int index, QObject* parent) {
    MediaBackend* backend = mediaBackend();
    if (!backend)
        return nullptr;
    auto capture = std::make_unique<Capture>(*backend, index, parent);
    // A wrapper without an input is destroyed here, because its start and stop would dereference
    // null.
    if (!capture->opened())
        return nullptr;
    return capture;
}

} // namespace

std::unique_ptr<VideoCapture> makeSystemVideoCapture(int index, QObject* parent) {
    return openCapture<SystemVideoCapture, VideoCapture>(index, parent);
}

std::unique_ptr<AudioCapture> makeSystemAudioCapture(int index, QObject* parent) {
    return openCapture<SystemAudioCapture, AudioCapture>(index, parent);
}

} // namespace runtime
