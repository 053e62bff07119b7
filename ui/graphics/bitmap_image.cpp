#include "ui/graphics/bitmap_image.h"

#include <QPainter>

namespace ui {

BitmapImage::BitmapImage(QWidget* parent)
    : Component(parent) {
    setMouseEnabled(false);
}

void BitmapImage::setSource(const ImageSource& source) {
    if (source == m_source)
        return;
    m_source = source;
    invalidateSize();
    update();
}

void BitmapImage::setSmooth(bool smooth) {
    m_smooth = smooth;
    update();
}

void BitmapImage::setScaleMode(ScaleMode mode) {
    m_scaleMode = mode;
    update();
}

void BitmapImage::measure() {
    const QSizeF natural = m_source.naturalSize();
    setMeasuredSize(natural.width(), natural.height());
}

void BitmapImage::paintEvent(QPaintEvent*) {
    if (m_source.isNull())
        return;
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha());
    QRectF target(rect());
    const QSizeF natural = m_source.naturalSize();
    if (m_scaleMode != ScaleMode::Stretch && natural.width() > 0 && natural.height() > 0) {
        const double sx = target.width() / natural.width();
        const double sy = target.height() / natural.height();
        const double s = m_scaleMode == ScaleMode::Letterbox ? std::min(sx, sy) : std::max(sx, sy);
        const QSizeF size = natural * s;
        target = QRectF(target.center() - QPointF(size.width(), size.height()) / 2, size);
    }
    m_source.paint(painter, target, m_smooth);
}

} // namespace ui
