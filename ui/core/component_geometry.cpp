// Component: turning layout bounds into widget geometry, for a child placed by its parent's
// layout, for a root that sizes itself and for a pop-up that sizes itself against its window.
#include "ui/core/component.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace ui {

// --- Children ----------------------------------------------------------------------------------

void Component::layoutSizeChanged() {
    if (m_geometryHeld)
        m_geometryPending = true;
    else
        applyGeometry();
    sizeChanged();
}

void Component::layoutPositionChanged() {
    if (m_geometryHeld)
        m_geometryPending = true;
    else
        applyGeometry();
}

namespace {

// floor(v + 0.5) as a whole number of pixels, without a call into the maths library (every
// element of a scrolled group comes through here on every move).
int roundHalfUp(double v) {
    const double shifted = v + 0.5;
    const auto whole = static_cast<long long>(shifted); // towards zero
    return int(double(whole) > shifted ? whole - 1 : whole);
}

// Wholly beyond an edge of an area of the given size, by a pixel or more.
bool liesOutside(const QRect& r, const QSize& area) {
    return r.x() + r.width() < 0 || r.y() + r.height() < 0 || r.x() > area.width() ||
           r.y() > area.height();
}

} // namespace

void Component::applyGeometry() {
    if (Component* parent = parentComponent())
        applyGeometryIn(parent);
}

void Component::applyGeometryIn(Component* parent) {
    const int left = roundHalfUp(m_bounds.left());
    const int top = roundHalfUp(m_bounds.top());
    const int right = roundHalfUp(m_bounds.right());
    const int bottom = roundHalfUp(m_bounds.bottom());
    const QRect geometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
    const QRect current = this->geometry();
    m_geometryPending = false;
    m_geometryDeferred = false;
    if (current == geometry)
        return;
    // Qt clips a child to its parent: an element that lies outside its group before and after
    // shows nothing and takes no input whether it moves or not. Moving a widget costs Qt a
    // repaint of where it was and is, so a scrolled group of hundreds of elements moves only
    // those in view; the rest follow when they come into view (here) or the group changes size
    // (its resizeEvent).
    const QSize area = parent->size();
    if (parent->m_isGroup && liesOutside(current, area) && liesOutside(geometry, area)) {
        m_geometryDeferred = true;
        parent->m_hasDeferredChildren = true;
        return;
    }
    setGeometry(geometry);
    // Qt repaints nothing for a widget with its updates off that moves or changes its size.
    if (m_paintedByAncestor)
        invalidateDisplay();
}

// --- Roots -------------------------------------------------------------------------------------

void Component::validateRootGeometry() {
    // A root sizes itself: its explicit size, its preferred size while it is a window nobody
    // has sized, or else the size it was given.
    double w = m_spec.explicitWidth, h = m_spec.explicitHeight;
    const bool unsizedWindow =
        isWindow() && (!testAttribute(Qt::WA_Resized) || size() == m_rootSizeSet);
    if (!isSet(w))
        w = unsizedWindow ? std::ceil(preferredWidth()) : width();
    if (!isSet(h))
        h = unsizedWindow ? std::ceil(preferredHeight()) : height();
    const QSize size(int(std::ceil(w)), int(std::ceil(h)));
    if (this->size() != size)
        resize(size);
    // Only a size the root chose itself marks it as unsized; once someone else has sized it
    // (the user resizing the window), it keeps the size it is given.
    m_rootSizeSet = unsizedWindow ? size : QSize();
    if (m_bounds.width() != w || m_bounds.height() != h) {
        m_bounds = QRectF(pos(), QSizeF(w, h));
        sizeChanged();
    }
}

void Component::applyDeferredChildGeometry() {
    m_hasDeferredChildren = false;
    for (QObject* object : children()) {
        auto* child = qobject_cast<Component*>(object);
        if (child && child->m_geometryDeferred && !child->m_geometryHeld)
            child->applyGeometryIn(this);
    }
}

void Component::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Children left outside the old size may lie inside the new one.
    if (m_hasDeferredChildren)
        applyDeferredChildGeometry();
    if (parentComponent())
        return;
    // A root sized from outside (a window, a Qt layout) lays out again in its new size.
    if (m_bounds.size() != QSizeF(event->size())) {
        m_bounds.setSize(event->size());
        sizeChanged();
    }
}

// --- Pop-ups -----------------------------------------------------------------------------------

void Component::setPopUpRoot(bool popUp) {
    m_popUpRoot = popUp;
    invalidateDisplayList();
}

void Component::validatePopUpGeometry() {
    // Sized like a window of its own against the window it lies on: explicit size, else a
    // percentage of that window, else its preferred size; placed at its own x and y.
    const QWidget* stage = parentWidget();
    const QSizeF stageSize = stage ? QSizeF(stage->size()) : QSizeF();
    auto side = [](double explicitSize, double percent, double stageSide, double preferred) {
        if (isSet(explicitSize))
            return explicitSize;
        if (isSet(percent))
            return stageSide * percent / 100.0;
        return preferred;
    };
    const double w = side(m_spec.explicitWidth, m_spec.percentWidth, stageSize.width(),
                          std::ceil(preferredWidth()));
    const double h = side(m_spec.explicitHeight, m_spec.percentHeight, stageSize.height(),
                          std::ceil(preferredHeight()));
    const QRectF bounds(m_bounds.topLeft(), QSizeF(w, h));
    const QRect geometry(int(std::floor(bounds.left() + 0.5)), int(std::floor(bounds.top() + 0.5)),
                         int(std::ceil(w)), int(std::ceil(h)));
    if (this->geometry() != geometry)
        setGeometry(geometry);
    if (m_bounds != bounds) {
        const bool resized = m_bounds.size() != bounds.size();
        m_bounds = bounds;
        if (resized)
            sizeChanged();
    }
}

} // namespace ui
