/*
 * Stores the bounds a layout gives an element and calls the change hooks only when they differ, so
 * repeating a layout with the same result notifies nobody.
 */
#include "ui/layout/layout_element.h"

namespace ui {

void LayoutElementBase::setLayoutBoundsSize(double width, double height) {
    const double w = isSet(width) ? width : preferredWidth();
    const double h = isSet(height) ? height : preferredHeight();
    if (w == m_bounds.width() && h == m_bounds.height())
        return;
    m_bounds.setSize(QSizeF(w, h));
    layoutSizeChanged();
}

void LayoutElementBase::setLayoutBoundsPosition(double x, double y) {
    if (x == m_bounds.x() && y == m_bounds.y())
        return;
    m_bounds.moveTo(x, y);
    layoutPositionChanged();
}

} // namespace ui
