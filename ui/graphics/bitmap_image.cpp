/*
 * Shows one image source as a component: the source's natural size becomes the measured size, and
 * painting fits the picture into the widget's rectangle by the scale mode. Widget paint events go
 * through the same paintContent() that other callers can use with their own painter.
 */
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
    invalidateDisplay();
}

void BitmapImage::setSmooth(bool smooth) {
    m_smooth = smooth;
    invalidateDisplay();
}

void BitmapImage::setScaleMode(ScaleMode mode) {
    m_scaleMode = mode;
    invalidateDisplay();
}

void BitmapImage::measure() {
    const QSizeF natural = m_source.naturalSize();
    setMeasuredSize(natural.width(), natural.height());
}

Component::PlainPainting BitmapImage::plainPainting() const {
    // A subclass with its own Q_OBJECT has another meta object and reports None unless it
    // overrides this.
    return metaObject() == &staticMetaObject ? PlainPainting::Content : PlainPainting::None;
}

void BitmapImage::paintEvent(QPaintEvent*) {
    if (m_source.isNull())
        return;
    QPainter painter(this);
    paintContent(painter);
}

void BitmapImage::paintContent(QPainter& painter) {
    if (m_source.isNull())
        return;
    painter.setOpacity(effectiveAlpha());
    QRectF target(rect());
    const QSizeF natural = m_source.naturalSize();
    if (m_scaleMode != ScaleMode::Stretch && natural.width() > 0 && natural.height() > 0) {
        const double sx = target.width() / natural.width();
        const double sy = target.height() / natural.height();
        // A 100x50 picture in a 200x200 element has factors 2 and 4: Letterbox draws 200x100 from
        // y 50, Zoom 400x200 from x -100.
        const double s = m_scaleMode == ScaleMode::Letterbox ? std::min(sx, sy) : std::max(sx, sy);
        const QSizeF size = natural * s;
        target = QRectF(target.center() - QPointF(size.width(), size.height()) / 2, size);
    }
    m_source.paint(painter, target, m_smooth);
}

} // namespace ui
