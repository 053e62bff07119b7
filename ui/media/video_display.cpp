#include "ui/media/video_display.h"

#include <QPainter>

namespace ui {

VideoDisplay::VideoDisplay(QWidget* parent)
    : Component(parent) {}

// A source the display owns goes with it, and its last signals must not reach a display that is
// half destroyed.
VideoDisplay::~VideoDisplay() {
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
}

void VideoDisplay::attachSource(VideoFrameSource* source) {
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &VideoFrameSource::frameReady, this, &VideoDisplay::showFrame);
        connect(source, &VideoFrameSource::cleared, this, &VideoDisplay::clear);
    } else {
        clear();
    }
}

void VideoDisplay::showFrame(const QImage& frame) {
    m_frame = frame;
    update();
}

void VideoDisplay::clear() {
    m_frame = {};
    update();
}

QRectF VideoDisplay::frameRect() const {
    if (m_frame.isNull())
        return {};
    const QSizeF box = ownBox().size();
    const QSizeF scaled = QSizeF(m_frame.size()).scaled(box, Qt::KeepAspectRatio);
    return QRectF((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2,
                  scaled.width(), scaled.height());
}

void VideoDisplay::setTransform(const QTransform& transform) {
    m_transform = transform;
    for (VideoDisplay* child : findChildren<VideoDisplay*>(Qt::FindDirectChildrenOnly))
        child->placeInHolder();
}

const VideoDisplay* VideoDisplay::holder() const {
    return qobject_cast<const VideoDisplay*>(parentWidget());
}

QRectF VideoDisplay::ownBox() const {
    if (holder())
        return QRectF(QPointF(), layoutBounds().size());
    return QRectF(QPointF(), QSizeF(size()));
}

void VideoDisplay::placeInHolder() {
    const VideoDisplay* display = holder();
    if (!display)
        return;
    const QRect box = display->transform().mapRect(layoutBounds()).toRect();
    if (geometry() != box)
        setGeometry(box);
    update();
}

void VideoDisplay::layoutSizeChanged() {
    Component::layoutSizeChanged();
    placeInHolder();
}

void VideoDisplay::layoutPositionChanged() {
    Component::layoutPositionChanged();
    placeInHolder();
}

void VideoDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha());
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (const VideoDisplay* display = holder()) {
        // Drawn in the own box, carried by the holder's transform, seen from this box's corner.
        const QTransform placed =
            QTransform::fromTranslate(layoutBounds().x(), layoutBounds().y()) *
            display->transform() * QTransform::fromTranslate(-x(), -y());
        painter.setTransform(placed);
    }
    painter.drawImage(frameRect(), m_frame);
}

} // namespace ui
