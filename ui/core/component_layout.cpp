// Component: measuring, invalidation and the deferred layout passes with their size notices.
#include "ui/core/component.h"

#include "ui/core/layout_manager.h"

#include <cmath>

namespace ui {

// --- Measuring ---------------------------------------------------------------------------------

void Component::ensureMeasured() const {
    if (m_measureValid || m_measuring)
        return;
    m_measuring = true;
    m_measuredMinWidth = 0;
    m_measuredMinHeight = 0;
    const_cast<Component*>(this)->measure();
    m_measuring = false;
    m_measureValid = true;
}

double Component::measuredWidth() const {
    ensureMeasured();
    return m_measuredWidth;
}

double Component::measuredHeight() const {
    ensureMeasured();
    return m_measuredHeight;
}

double Component::measuredMinWidth() const {
    ensureMeasured();
    return m_measuredMinWidth;
}

double Component::measuredMinHeight() const {
    ensureMeasured();
    return m_measuredMinHeight;
}

void Component::measure() {
    setMeasuredSize(0, 0);
}

void Component::setMeasuredSize(double width, double height) {
    m_measuredWidth = width;
    m_measuredHeight = height;
}

void Component::setMeasuredMinSize(double width, double height) {
    m_measuredMinWidth = width;
    m_measuredMinHeight = height;
}

QSize Component::sizeHint() const {
    return QSize(int(std::ceil(preferredWidth())), int(std::ceil(preferredHeight())));
}

QSize Component::minimumSizeHint() const {
    return QSize(int(std::ceil(minBoundsWidth())), int(std::ceil(minBoundsHeight())));
}

// --- Invalidation ------------------------------------------------------------------------------

void Component::invalidateSize() {
    m_measureValid = false;
    // Only a parent that is none of ours (a plain widget, a Qt layout) reads the size hint; our
    // own hear of it through invalidateParentLayout. A layout request posted to them on every
    // change costs a search of the event queue and is never read.
    if (!parentComponent() || parentWidget()->layout())
        updateGeometry();
    invalidateParentLayout();
}

void Component::invalidateDisplayList() {
    invalidateDisplay();
    if (m_displayListPending)
        return;
    m_displayListPending = true;
    LayoutManager::instance().scheduleLayout(this);
}

void Component::invalidateParentLayout() {
    if (m_popUpRoot) {
        // A pop-up is placed by itself, not by the layout of the window it lies on.
        invalidateDisplayList();
        return;
    }
    if (Component* p = parentComponent()) {
        p->invalidateSize();
        p->invalidateDisplayList();
    } else {
        invalidateDisplayList();
    }
}

// --- Validation --------------------------------------------------------------------------------

void Component::validateNow() {
    LayoutManager::instance().validateAll();
}

void Component::validateDisplayList() {
    m_displayListPending = false;
    if (m_popUpRoot) {
        validatePopUpGeometry();
    } else if (!parentComponent()) {
        if (!m_initialized)
            initialize();
        validateRootGeometry();
    }
    updateDisplayList(m_bounds.width(), m_bounds.height());
}

void Component::updateDisplayList(double, double) {}

// --- Size notices ------------------------------------------------------------------------------

void Component::sizeChanged() {
    invalidateDisplayList();
    if (m_sizeNoticePending)
        return;
    m_sizeNoticePending = true;
    LayoutManager::instance().scheduleSizeNotice(this);
}

void Component::dispatchSizeNotices() {
    m_sizeNoticePending = false;
    const QSizeF size = m_bounds.size();
    if (size == m_notifiedSize)
        return;
    const QSizeF old = m_notifiedSize;
    m_notifiedSize = size;
    dispatchEvent(std::make_shared<runtime::Event>(event::kResize));
    if (old.width() != size.width())
        dispatchEvent(std::make_shared<runtime::Event>(event::kWidthChanged));
    if (old.height() != size.height())
        dispatchEvent(std::make_shared<runtime::Event>(event::kHeightChanged));
    emit resized();
}

} // namespace ui
