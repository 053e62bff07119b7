#pragma once

#include "ui/media/video_display.h"

#include <QPointer>

#include <memory>

namespace runtime {
class Camera;
}

namespace ui {

// The viewer's own camera for a VideoDisplay: the camera's pictures as they are captured. The
// camera captures only while a preview needs it: a preview whose parent is a widget holds the
// camera while that widget is visible (a hidden preview costs no capture), one without holds it
// for its whole life. A preview that goes clears the display.
class CameraPreview : public VideoFrameSource {
    Q_OBJECT
public:
    explicit CameraPreview(std::shared_ptr<runtime::Camera> camera, QObject* parent = nullptr);
    ~CameraPreview() override;

    const std::shared_ptr<runtime::Camera>& camera() const { return m_camera; }
    // Whether the preview holds its camera now.
    bool holdsCamera() const { return m_holding; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateDemand();

    std::shared_ptr<runtime::Camera> m_camera;
    QPointer<QWidget> m_shownIn;
    bool m_holding = false;
};

} // namespace ui
