#pragma once

#include "runtime/event_dispatcher.h"
#include "runtime/media/capture_devices.h"
#include "runtime/media/flv_video_encoder.h"
#include "runtime/media/media_frame.h"

#include <QImage>
#include <QSize>
#include <QStringList>

#include <memory>

namespace runtime {

class VideoCapture;
class VideoTagEncoder;

// The runtime's camera: one capture device, as a source of Sorenson Spark video for a
// publishing stream and of plain pictures for a preview. It captures only while something needs
// it (a stream it is attached to, a preview that acquired it), encoding at the mode and
// quality set. Status events ("Camera.Muted", "Camera.Unmuted") tell when access to the device
// is withdrawn or granted; activity events when motion above the motion level starts, and when
// none was seen for the motion timeout. getCamera hands out one object per device for the run.
class Camera : public MediaSource, public EventDispatcher {
    Q_OBJECT
public:
    ~Camera() override;

    // The cameras' names in the platform's order; a name's index is the camera's number.
    static QStringList names();
    // The camera whose number is given as decimal text ("0", "1"); null when there is none.
    // An empty name gives the first camera.
    static std::shared_ptr<Camera> getCamera(const QString& name = {});

    // Capture size and rate; with favorArea the device's native size nearest to the one asked
    // is captured (and scaled to it). A capture that runs takes the new mode at once.
    void setMode(int width, int height, double fps, bool favorArea = true);
    // Bytes per second at most (0: as many as the quality needs) and picture quality 1 to 100
    // (0: whatever the bandwidth allows).
    void setQuality(int bandwidth, int quality);
    // The motion (0 to 100) that counts as activity, and the milliseconds without it after
    // which activity ends.
    void setMotionLevel(int motionLevel, int timeout = 2000);

    int index() const { return m_index; }
    QString name() const { return m_name; }
    // The side of the device the camera looks out of.
    CameraPosition position() const;
    int width() const { return m_encoding.size.width(); }
    int height() const { return m_encoding.size.height(); }
    double fps() const { return m_encoding.fps; }
    bool favorArea() const { return m_favorArea; }
    int bandwidth() const { return m_encoding.bandwidth; }
    int quality() const { return m_encoding.quality; }
    int keyFrameInterval() const { return m_encoding.keyFrameInterval; }
    int motionLevel() const { return m_motionLevel; }
    int motionTimeout() const { return m_motionTimeout; }
    // The motion of the latest picture, 0 to 100; -1 while the camera does not capture.
    double activityLevel() const { return m_activityLevel; }
    // True while access to the device is denied or the device is gone.
    bool muted() const { return m_muted; }
    bool capturing() const { return m_capture != nullptr; }

signals:
    // Every captured picture, at the camera's mode, for a preview.
    void pictureReady(const QImage& picture);

protected:
    void demandChanged(bool wanted) override;

private:
    Camera(int index, QString name, bool test);
    void startCapture();
    void stopCapture();
    void onPicture(const QImage& picture, qint64 milliseconds);
    void measureMotion(const QImage& picture, qint64 milliseconds);
    void setMuted(bool muted);
    void readAccess();

    int m_index;
    QString m_name;
    bool m_test;
    bool m_favorArea = true;
    VideoEncoding m_encoding;
    int m_motionLevel = 50;
    int m_motionTimeout = 2000;
    double m_activityLevel = -1;
    bool m_active = false;
    qint64 m_lastMotion = 0;
    QImage m_lastThumbnail;
    bool m_muted = false;
    std::unique_ptr<VideoCapture> m_capture;
    // From the media module, with the first capture.
    std::unique_ptr<VideoTagEncoder> m_encoder;
};

} // namespace runtime
