#pragma once

#include "ui/media/video_display.h"

#include <memory>

namespace runtime {
class Camera;
}

namespace ui {

// The viewer's own camera for a VideoDisplay: the camera's pictures as they are captured. The
// camera captures while a preview holds it; a preview that goes clears the display.
class CameraPreview : public VideoFrameSource {
    Q_OBJECT
public:
    explicit CameraPreview(std::shared_ptr<runtime::Camera> camera, QObject* parent = nullptr);
    ~CameraPreview() override;

    const std::shared_ptr<runtime::Camera>& camera() const { return m_camera; }

private:
    std::shared_ptr<runtime::Camera> m_camera;
};

} // namespace ui
