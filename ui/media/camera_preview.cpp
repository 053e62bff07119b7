/*
 * Passes a camera's pictures on as video frames and holds the camera only while they are wanted.
 * The constructor and the parent widget's show and hide events all lead to updateDemand, which
 * compares the need with m_holding. The destructor gives back a hold that is still open.
 */
#include "ui/media/camera_preview.h"

#include "runtime/media/camera.h"

#include <QEvent>
#include <QWidget>

namespace ui {

CameraPreview::CameraPreview(std::shared_ptr<runtime::Camera> camera, QObject* parent)
    : VideoFrameSource(parent)
    , m_camera(std::move(camera)) {
    if (!m_camera)
        return;
    connect(m_camera.get(), &runtime::Camera::pictureReady, this, &VideoFrameSource::frameReady);
    if (auto* widget = qobject_cast<QWidget*>(parent)) {
        m_shownIn = widget;
        widget->installEventFilter(this);
    }
    updateDemand();
}

CameraPreview::~CameraPreview() {
    // Null when the widget itself is being destroyed and deletes this object as its child.
    if (m_shownIn)
        m_shownIn->removeEventFilter(this);
    if (m_holding)
        m_camera->release();
    emit cleared();
}

bool CameraPreview::eventFilter(QObject* watched, QEvent* event) {
    // A widget hidden with one of its ancestors gets its own hide event, and a show event when
    // it appears again.
    if (watched == m_shownIn && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        updateDemand();
    return VideoFrameSource::eventFilter(watched, event);
}

void CameraPreview::updateDemand() {
    const bool wanted = m_camera && (!m_shownIn || m_shownIn->isVisible());
    // A repeated show or hide event changes nothing here, so each acquire is matched by one
    // release.
    if (wanted == m_holding)
        return;
    m_holding = wanted;
    if (wanted)
        m_camera->acquire();
    else
        m_camera->release();
}

} // namespace ui
