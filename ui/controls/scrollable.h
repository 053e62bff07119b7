#pragma once

#include <QPointF>

class QWheelEvent;

namespace ui {

class Component;

// Something a finger drags to scroll (a Scroller, a List). A press on anything inside it that
// moves further than kDragThreshold becomes a drag of the innermost scrollable that can move in
// the drag's main direction; the pressed component then gets no click.
class Scrollable {
public:
    static constexpr double kDragThreshold = 10;

    virtual ~Scrollable() = default;
    virtual Component* scrollComponent() = 0;
    virtual QPointF scrollPosition() const = 0;
    virtual void setScrollPosition(QPointF position) = 0;
    // How far each direction can scroll (0 when the content fits or scrolling is off).
    virtual QPointF maxScrollPosition() const = 0;
    // A drag of this scrollable begins or ends.
    virtual void dragStarted() {}
    virtual void dragEnded() {}

    bool canScrollHorizontally() const { return maxScrollPosition().x() > 0; }
    bool canScrollVertically() const { return maxScrollPosition().y() > 0; }
    // Scrolls by a wheel event within the limits; returns whether anything moved.
    bool scrollByWheel(const QWheelEvent* event);

    // Installs the drag tracking (once per application; scrollables call it when created).
    static void installTouchScrolling();
};

} // namespace ui
