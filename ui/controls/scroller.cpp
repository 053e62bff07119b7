/*
 * Shows one group at the scroller's own size and leaves the scrolling to it: positions and content
 * sizes are read from that group, and are 0 while there is none. The policies decide which
 * directions have a range; they are passed to the group and limit the maximum that wheel turns and
 * touch drags are clamped to.
 */
#include "ui/controls/scroller.h"

#include "ui/layout/group.h"

#include <QWheelEvent>

namespace ui {

Scroller::Scroller(QWidget* parent)
    : Component(parent) {
    // One filter serves the whole application, so once it is installed, later scrollers add
    // nothing here.
    installTouchScrolling();
}

void Scroller::setViewport(Group* viewport) {
    // Setting the same viewport again must stop here, or the next step would schedule the group
    // being kept for deletion.
    if (viewport == m_viewport)
        return;
    if (m_viewport)
        m_viewport->deleteLater();
    m_viewport = viewport;
    if (m_viewport) {
        m_viewport->setScrollFollowsEnd(scrolledDirections());
        m_viewport->setParent(this);
        m_viewport->show();
        if (isInitialized())
            m_viewport->initialize();
    }
    invalidateSize();
    invalidateDisplayList();
}

Qt::Orientations Scroller::scrolledDirections() const {
    Qt::Orientations directions;
    if (m_horizontalPolicy != ScrollPolicy::Off)
        directions |= Qt::Horizontal;
    if (m_verticalPolicy != ScrollPolicy::Off)
        directions |= Qt::Vertical;
    return directions;
}

void Scroller::setHorizontalScrollPolicy(ScrollPolicy policy) {
    m_horizontalPolicy = policy;
    if (m_viewport)
        m_viewport->setScrollFollowsEnd(scrolledDirections());
    invalidateDisplayList();
}

void Scroller::setVerticalScrollPolicy(ScrollPolicy policy) {
    m_verticalPolicy = policy;
    if (m_viewport)
        m_viewport->setScrollFollowsEnd(scrolledDirections());
    invalidateDisplayList();
}

double Scroller::horizontalScrollPosition() const {
    return m_viewport ? m_viewport->horizontalScrollPosition() : 0;
}

double Scroller::verticalScrollPosition() const {
    return m_viewport ? m_viewport->verticalScrollPosition() : 0;
}

void Scroller::setHorizontalScrollPosition(double position) {
    if (m_viewport)
        m_viewport->setHorizontalScrollPosition(position);
}

void Scroller::setVerticalScrollPosition(double position) {
    if (m_viewport)
        m_viewport->setVerticalScrollPosition(position);
}

double Scroller::contentWidth() const {
    return m_viewport ? m_viewport->contentWidth() : 0;
}

double Scroller::contentHeight() const {
    return m_viewport ? m_viewport->contentHeight() : 0;
}

QPointF Scroller::scrollPosition() const {
    return {horizontalScrollPosition(), verticalScrollPosition()};
}

void Scroller::setScrollPosition(QPointF position) {
    setHorizontalScrollPosition(position.x());
    setVerticalScrollPosition(position.y());
}

QPointF Scroller::maxScrollPosition() const {
    if (!m_viewport)
        return {};
    // An off direction has no range, so drags and wheel turns clamp to 0 there. Otherwise content
    // 500 wide in a viewport of 300 gives 200, and content of 250 gives 0, not -50.
    const double x = m_horizontalPolicy == ScrollPolicy::Off
                         ? 0
                         : std::max(0.0, contentWidth() - m_viewport->layoutWidth());
    const double y = m_verticalPolicy == ScrollPolicy::Off
                         ? 0
                         : std::max(0.0, contentHeight() - m_viewport->layoutHeight());
    return {x, y};
}

void Scroller::measure() {
    if (!m_viewport) {
        setMeasuredSize(0, 0);
        return;
    }
    setMeasuredSize(m_viewport->preferredWidth(), m_viewport->preferredHeight());
}

void Scroller::updateDisplayList(double width, double height) {
    if (!m_viewport)
        return;
    // The viewport fills the scroller and clips its content; what is larger scrolls.
    m_viewport->setLayoutBoundsSize(width, height);
    m_viewport->setLayoutBoundsPosition(0, 0);
}

void Scroller::wheelEvent(QWheelEvent* event) {
    // False means the clamped position did not change; the ignored event then goes on to the
    // parent widget, where an outer scroller can use it. At 190 of 200 one notch down moves to
    // 200, and the next is ignored.
    if (scrollByWheel(event))
        event->accept();
    else
        event->ignore();
}

} // namespace ui
