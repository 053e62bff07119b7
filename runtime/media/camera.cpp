/*
 * Runs one capture device while it is wanted and turns its pictures into preview signals, encoded
 * video frames and motion events. Each picture is brought to the set mode, measured for motion,
 * handed to previews and then encoded if somebody listens for frames. Being muted outranks demand:
 * startCapture does nothing while muted, and unmuting starts the capture again if it is still
 * wanted. A null m_capture means idle, while the encoder is kept from one capture to the next and
 * reopened at each start.
 */
#include "runtime/media/camera.h"

#include "runtime/media/capture_device_parts.h"
#include "runtime/media/capture_devices.h"
#include "runtime/media/media_backend.h"
#include "runtime/media/video_capture.h"

#include <QMetaMethod>

#include <algorithm>
#include <cmath>
#include <vector>

namespace runtime {

using namespace Qt::StringLiterals;

namespace {

// Access to a test camera is denied by the test; a system camera is denied once it is gone.
bool denied(bool test, int index, const QString& name) {
    return test ? CaptureDevices::instance().isTestCameraDenied(index)
                : !capture_parts::stillPresent(Camera::names(), index, name);
}

// Motion is measured on a small grey copy of each picture.
constexpr QSize kMotionSample{32, 24};

} // namespace

QStringList Camera::names() {
    return CaptureDevices::instance().cameraNames();
}

std::shared_ptr<Camera> Camera::getCamera(const QString& name) {
    bool ok = true;
    // An empty name means number 0. Text such as "abc" fails the conversion, and "-1" converts but
    // is refused by handOut, so both give null.
    const int index = name.isEmpty() ? 0 : name.toInt(&ok);
    if (!ok)
        return nullptr;
    return capture_parts::handOut<Camera>(
        index, names(), [](int i, const QString& n, bool test) { return new Camera(i, n, test); });
}

Camera::Camera(int index, QString name, bool test)
    : m_index(index)
    , m_name(std::move(name))
    , m_test(test) {
    capture_parts::watchAccess(
        this, m_test, [this] { stopCapture(); }, [this] { readAccess(); });
    // Set directly and not through setMuted, so the state a camera begins with is not reported as
    // a status event.
    m_muted = denied(m_test, m_index, m_name);
}

Camera::~Camera() {
    stopCapture();
}

CameraPosition Camera::position() const {
    return CaptureDevices::instance().cameraPosition(m_index);
}

void Camera::setMode(int width, int height, double fps, bool favorArea) {
    m_encoding.size = QSize(std::max(1, width), std::max(1, height));
    m_encoding.fps = fps > 0 ? fps : 15;
    m_favorArea = favorArea;
    // A running capture is restarted because size and rate are passed on only in startCapture. An
    // active camera therefore reports the end of its activity in between.
    if (capturing()) {
        stopCapture();
        startCapture();
    }
}

void Camera::setQuality(int bandwidth, int quality) {
    m_encoding.bandwidth = std::max(0, bandwidth);
    m_encoding.quality = std::clamp(quality, 0, 100);
    // Reopening starts a fresh codec and a full budget. An encoder that is not open takes the new
    // values at the next startCapture.
    if (m_encoder && m_encoder->isOpen())
        m_encoder->open(m_encoding);
}

void Camera::setMotionLevel(int motionLevel, int timeout) {
    m_motionLevel = std::clamp(motionLevel, 0, 100);
    m_motionTimeout = std::max(0, timeout);
}

void Camera::demandChanged(bool wanted) {
    if (wanted)
        startCapture();
    else
        stopCapture();
}

void Camera::startCapture() {
    if (m_capture || m_muted)
        return;
    m_capture = m_test ? std::make_unique<TestPatternCapture>(m_index + 1)
                       : makeSystemVideoCapture(m_index);
    // A device that yields no capture is treated like one whose access is denied, so listeners
    // learn of it through the muted status.
    if (!m_capture) {
        setMuted(true);
        return;
    }
    connect(m_capture.get(), &VideoCapture::picture, this, &Camera::onPicture);
    connect(m_capture.get(), &VideoCapture::failed, this, [this](const QString& reason) {
        qWarning("camera %s: %s", qPrintable(m_name), qPrintable(reason));
        setMuted(true);
    });
    // Without codecs the encoder stays null; the capture still runs and serves previews and
    // motion.
    if (!m_encoder)
        if (MediaCodecs* codecs = mediaCodecs())
            m_encoder = codecs->createVideoEncoder();
    if (m_encoder)
        m_encoder->open(m_encoding);
    m_activityLevel = 0;
    // Without the old thumbnail, the first picture has nothing to be compared with and measures as
    // motion 0, not as a jump from the previous capture.
    m_lastThumbnail = {};
    m_capture->start(m_encoding.size, m_encoding.fps, m_favorArea);
}

void Camera::stopCapture() {
    capture_parts::endCapture(m_capture, this, m_activityLevel, m_active);
}

void Camera::onPicture(const QImage& picture, qint64 milliseconds) {
    const QImage atMode =
        picture.size() == m_encoding.size
            ? picture
            : picture.scaled(m_encoding.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    measureMotion(atMode, milliseconds);
    emit pictureReady(atMode);
    // Listeners called by the two steps above may have stopped the capture, so it is checked again
    // here. Encoding is skipped when nothing is connected to frameReady, as with a mere preview.
    if (!m_capture || !m_encoder ||
        !isSignalConnected(QMetaMethod::fromSignal(&MediaSource::frameReady)))
        return;
    const QByteArray body = m_encoder->encode(atMode, milliseconds);
    // An empty body means the encoder gave nothing for this picture, for instance because its byte
    // budget is spent; no frame goes out then.
    if (!body.isEmpty())
        emit frameReady(MediaFrame{MediaFrame::Kind::Video, quint32(milliseconds), body});
}

void Camera::measureMotion(const QImage& picture, qint64 milliseconds) {
    const QImage thumbnail = picture.scaled(kMotionSample, Qt::IgnoreAspectRatio)
                                 .convertToFormat(QImage::Format_Grayscale8);
    double difference = 0;
    if (!m_lastThumbnail.isNull()) {
        for (int y = 0; y < thumbnail.height(); ++y) {
            const uchar* a = thumbnail.constScanLine(y);
            const uchar* b = m_lastThumbnail.constScanLine(y);
            for (int x = 0; x < thumbnail.width(); ++x)
                difference += std::abs(int(a[x]) - int(b[x]));
        }
        difference /= double(thumbnail.width() * thumbnail.height());
    }
    m_lastThumbnail = thumbnail;
    // A mean change of half the grey scale's quarter counts as full motion.
    m_activityLevel = std::min(100.0, std::round(difference * 100.0 / 32.0));
    // A mean grey change of 8 gives level 25 and one of 16 gives 50, which just reaches the
    // default motion level. With a motion level of 0 every picture counts as activity.
    capture_parts::followActivity(this, m_activityLevel >= m_motionLevel, milliseconds,
                                  m_motionTimeout, m_lastMotion, m_active);
}

void Camera::readAccess() {
    setMuted(denied(m_test, m_index, m_name));
}

void Camera::setMuted(bool muted) {
    // Access is read again on each change of devices, so an unchanged state must end here or
    // listeners would get repeated status events.
    if (m_muted == muted)
        return;
    // The flag has to change before startCapture, which returns at once while it is set.
    m_muted = muted;
    if (m_muted)
        stopCapture();
    else if (isWanted())
        startCapture();
    capture_parts::reportStatusLater(this, this, muted ? u"Camera.Muted"_s : u"Camera.Unmuted"_s);
}

} // namespace runtime
