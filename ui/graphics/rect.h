#pragma once

#include "ui/core/component.h"
#include "ui/graphics/paint.h"

namespace ui {

// A rectangle with a fill, a stroke and corner radii. Like every graphic element it does not
// take the mouse: presses reach what lies below it.
class Rect : public Component {
    Q_OBJECT
public:
    explicit Rect(QWidget* parent = nullptr);

    const RectShape& shape() const { return m_shape; }
    void setShape(const RectShape& shape);
    void setFill(const Paint& fill);
    void setSolidFill(quint32 color, double alpha = 1);
    void setStroke(const Stroke& stroke);
    void setRadiusX(double r);
    void setRadiusY(double r);
    void setCornerRadii(const CornerRadii& radii);

    PlainPainting plainPainting() const override;
    void paintContent(QPainter& painter) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RectShape m_shape;
};

} // namespace ui
