#include "ui/media/video_display.h"

#include <QPainter>

namespace ui {

VideoDisplay::VideoDisplay(QWidget* parent)
    : Component(parent) {}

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
    const QSizeF box(width(), height());
    const QSizeF scaled = QSizeF(m_frame.size()).scaled(box, Qt::KeepAspectRatio);
    return QRectF((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2,
                  scaled.width(), scaled.height());
}

void VideoDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha());
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(frameRect(), m_frame);
}

} // namespace ui
