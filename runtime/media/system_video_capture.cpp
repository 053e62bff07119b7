/*
 * Captures pictures from a system camera through Qt Multimedia. openCamera picks the device by its
 * place in the current list, and start builds a new camera, session and sink for it. Frames
 * reaching the sink go to onFrame, which drops those that come too early for the asked rate,
 * converts the others to QImage and hands them to the listener with the milliseconds since start.
 */
#include "runtime/media/system_media.h"

#include <QCamera>
#include <QCameraDevice>
#include <QElapsedTimer>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>
#include <limits>

namespace runtime::system_media {

namespace {

// The device's format nearest to `size` (by area, then by how far the frame rate reaches).
QCameraFormat nearestFormat(const QCameraDevice& device, QSize size, double fps) {
    QCameraFormat best;
    double bestScore = std::numeric_limits<double>::max();
    const double wanted = double(size.width()) * size.height();
    for (const QCameraFormat& format : device.videoFormats()) {
        const QSize r = format.resolution();
        double score = std::abs(double(r.width()) * r.height() - wanted);
        // The penalty is one wanted area, so it can be outweighed: for 320x240 at 30 fps, the same
        // size at 15 fps scores 76800 and still beats 640x480 at 30 fps, which scores 230400.
        if (format.maxFrameRate() < fps)
            score += wanted; // a slower format only when nothing else is near
        // The strict comparison keeps the first of equally good formats. A device that lists none
        // leaves `best` null, and start then sets no format.
        if (score < bestScore) {
            bestScore = score;
            best = format;
        }
    }
    return best;
}

class SystemVideoCapture : public QObject, public SystemVideoInput {
public:
    SystemVideoCapture(QCameraDevice device, CaptureListener listener)
        : m_device(std::move(device))
        , m_listener(std::move(listener)) {}
    ~SystemVideoCapture() override { stop(); }

    void start(QSize size, double fps, bool favorArea) override {
        // A second start replaces the running capture instead of adding to it.
        stop();
        // 15 fps gives 66.7 ms; a rate of zero or less gives 0, which lets every frame through.
        m_interval = fps > 0 ? 1000.0 / fps : 0;
        m_camera = std::make_unique<QCamera>(m_device);
        if (favorArea) {
            const QCameraFormat format = nearestFormat(m_device, size, fps);
            if (!format.isNull())
                m_camera->setCameraFormat(format);
        }
        m_session = std::make_unique<QMediaCaptureSession>();
        m_sink = std::make_unique<QVideoSink>();
        m_session->setCamera(m_camera.get());
        m_session->setVideoSink(m_sink.get());
        connect(m_sink.get(), &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame& frame) { onFrame(frame); });
        connect(m_camera.get(), &QCamera::errorOccurred, this,
                [this](QCamera::Error error, const QString& text) {
                    if (error != QCamera::NoError)
                        m_listener.failed(text);
                });
        m_clock.start();
        // -1 means no picture yet, so the first one is not held to the interval.
        m_last = -1;
        m_camera->start();
    }

    void stop() override {
        if (m_camera)
            m_camera->stop();
        // The session goes first because it points to the sink and the camera without owning them.
        m_session.reset();
        m_sink.reset();
        m_camera.reset();
    }

private:
    void onFrame(const QVideoFrame& frame) {
        const qint64 now = m_clock.elapsed();
        // Pictures come at the device's rate; the camera's mode may ask for fewer.
        if (m_last >= 0 && now - m_last < m_interval * 0.9)
            return;
        const QImage image = frame.toImage();
        if (image.isNull())
            return;
        // Set only after a successful conversion, so an unreadable frame does not hold back the
        // next one.
        m_last = now;
        m_listener.picture(image, now);
    }

    QCameraDevice m_device;
    CaptureListener m_listener;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    QElapsedTimer m_clock;
    qint64 m_last = -1;
    double m_interval = 0;
};

} // namespace

std::unique_ptr<SystemVideoInput> openCamera(int index, CaptureListener listener) {
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (index < 0 || index >= devices.size())
        return nullptr;
    return std::make_unique<SystemVideoCapture>(devices[index], std::move(listener));
}

} // namespace runtime::system_media
