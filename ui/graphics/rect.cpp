#include "ui/graphics/rect.h"

#include <QPainter>

namespace ui {

Rect::Rect(QWidget* parent)
    : Component(parent) {
    setMouseEnabled(false);
}

void Rect::setShape(const RectShape& shape) {
    m_shape = shape;
    update();
}

void Rect::setFill(const Paint& fill) {
    m_shape.fill = fill;
    update();
}

void Rect::setSolidFill(quint32 color, double alpha) {
    setFill(SolidColor{color, alpha});
}

void Rect::setStroke(const Stroke& stroke) {
    m_shape.stroke = stroke;
    update();
}

void Rect::setRadiusX(double r) {
    m_shape.radiusX = r;
    update();
}

void Rect::setRadiusY(double r) {
    m_shape.radiusY = r;
    update();
}

void Rect::setCornerRadii(const CornerRadii& radii) {
    m_shape.corners = radii;
    update();
}

void Rect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha());
    m_shape.paint(painter, QRectF(rect()));
}

} // namespace ui
