/*
 * Holds one shape and paints it over the widget's whole rectangle. The setters store their part of
 * the shape and invalidate the display, and both a paint event and a direct call of paintContent
 * draw it the same way.
 */
#include "ui/graphics/rect.h"

#include <QPainter>

namespace ui {

Rect::Rect(QWidget* parent)
    : Component(parent) {
    setMouseEnabled(false);
}

void Rect::setShape(const RectShape& shape) {
    m_shape = shape;
    invalidateDisplay();
}

void Rect::setFill(const Paint& fill) {
    m_shape.fill = fill;
    invalidateDisplay();
}

void Rect::setSolidFill(quint32 color, double alpha) {
    setFill(SolidColor{color, alpha});
}

void Rect::setStroke(const Stroke& stroke) {
    m_shape.stroke = stroke;
    invalidateDisplay();
}

void Rect::setRadiusX(double r) {
    m_shape.radiusX = r;
    invalidateDisplay();
}

void Rect::setRadiusY(double r) {
    m_shape.radiusY = r;
    invalidateDisplay();
}

void Rect::setCornerRadii(const CornerRadii& radii) {
    m_shape.corners = radii;
    invalidateDisplay();
}

Component::PlainPainting Rect::plainPainting() const {
    // The comparison is exact, so a subclass with its own meta-object answers None, as it may draw
    // something else.
    return metaObject() == &staticMetaObject ? PlainPainting::Content : PlainPainting::None;
}

void Rect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintContent(painter);
}

void Rect::paintContent(QPainter& painter) {
    painter.setOpacity(effectiveAlpha());
    m_shape.paint(painter, QRectF(rect()));
}

} // namespace ui
