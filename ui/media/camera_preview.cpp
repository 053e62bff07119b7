#include "ui/media/camera_preview.h"

#include "runtime/media/camera.h"

namespace ui {

CameraPreview::CameraPreview(std::shared_ptr<runtime::Camera> camera, QObject* parent)
    : VideoFrameSource(parent)
    , m_camera(std::move(camera)) {
    if (!m_camera)
        return;
    connect(m_camera.get(), &runtime::Camera::pictureReady, this, &VideoFrameSource::frameReady);
    m_camera->acquire();
}

CameraPreview::~CameraPreview() {
    if (m_camera)
        m_camera->release();
    emit cleared();
}

} // namespace ui
