#include "ui/controls/scrollable.h"
#include "ui/core/component.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>

namespace ui {

namespace {

QPointF clampPosition(QPointF p, QPointF max) {
    return {std::clamp(p.x(), 0.0, std::max(0.0, max.x())),
            std::clamp(p.y(), 0.0, std::max(0.0, max.y()))};
}

Component* componentAt(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* c = qobject_cast<Component*>(w))
            return c;
    }
    return nullptr;
}

// Watches every press in the application: a press that travels becomes a drag of the innermost
// scrollable around it that can move that way; the components under the finger lose their press.
class TouchScrolling : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        // The platform's event comes by here first for the window, which hands a copy to the
        // widget under the pointer (or the one holding the press): that copy is the one to
        // follow, as it names the widget. An event a widget ignores goes on to its parent as
        // another copy and comes by here again.
        if (!watched->isWidgetType())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const Seen seen{type, mouse->timestamp(), mouse->globalPosition()};
        if (seen == m_lastSeen)
            return false;
        m_lastSeen = seen;
        switch (type) {
        case QEvent::MouseButtonPress:
            return press(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return move(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return release(static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool press(QObject* watched, QMouseEvent* event) {
        if (event->button() != Qt::LeftButton)
            return false;
        m_tracking = true;
        m_dragging = nullptr;
        m_pressed = componentAt(static_cast<QWidget*>(watched));
        m_start = event->globalPosition();
        return false;
    }

    bool move(QMouseEvent* event) {
        if (!m_tracking)
            return false;
        const QPointF delta = event->globalPosition() - m_start;
        if (!m_dragging) {
            if (m_pressed) {
                m_pressed->dispatchMouseEvent(
                    event::kMouseMove, m_pressed->mapFromGlobal(event->globalPosition()), true);
            }
            if (std::hypot(delta.x(), delta.y()) < Scrollable::kDragThreshold)
                return false;
            beginDrag(delta);
            if (!m_dragging)
                return false;
        }
        Scrollable* target =
            m_dragging.data() ? dynamic_cast<Scrollable*>(m_dragging.data()) : nullptr;
        if (!target) {
            m_dragging = nullptr;
            return true;
        }
        const QPointF wanted =
            m_startPosition - QPointF(m_horizontal ? delta.x() : 0, m_horizontal ? 0 : delta.y());
        target->setScrollPosition(clampPosition(wanted, target->maxScrollPosition()));
        if (m_pressed) {
            m_pressed->dispatchMouseEvent(event::kMouseMove,
                                          m_pressed->mapFromGlobal(event->globalPosition()), true);
        }
        return true;
    }

    bool release(QMouseEvent* event) {
        if (event->button() != Qt::LeftButton || !m_tracking)
            return false;
        m_tracking = false;
        if (!m_dragging)
            return false;
        if (auto* target = dynamic_cast<Scrollable*>(m_dragging.data()))
            target->dragEnded();
        m_dragging = nullptr;
        return true; // the pressed components already lost their press: no click
    }

    void beginDrag(QPointF delta) {
        const bool horizontal = std::abs(delta.x()) > std::abs(delta.y());
        for (QWidget* w = m_pressed; w; w = w->parentWidget()) {
            auto* s = dynamic_cast<Scrollable*>(w);
            if (!s || !(horizontal ? s->canScrollHorizontally() : s->canScrollVertically()))
                continue;
            m_dragging = s->scrollComponent();
            m_horizontal = horizontal;
            m_startPosition = s->scrollPosition();
            for (QWidget* p = m_pressed; p; p = p->parentWidget()) {
                if (auto* c = qobject_cast<Component*>(p))
                    c->cancelPress();
            }
            s->dragStarted();
            return;
        }
        m_tracking = false; // nothing scrolls this way: the press goes on as it is
    }

    struct Seen {
        QEvent::Type type = QEvent::None;
        quint64 timestamp = 0;
        QPointF position;
        bool operator==(const Seen&) const = default;
    };

    Seen m_lastSeen;
    bool m_tracking = false;
    QPointer<Component> m_pressed;
    QPointer<Component> m_dragging;
    QPointF m_start;
    QPointF m_startPosition;
    bool m_horizontal = false;
};

} // namespace

void Scrollable::installTouchScrolling() {
    static TouchScrolling* tracker = nullptr;
    if (tracker || !qApp)
        return;
    tracker = new TouchScrolling;
    qApp->installEventFilter(tracker);
}

bool Scrollable::scrollByWheel(const QWheelEvent* event) {
    // One notch (120) moves 40 units, as a few lines of text would.
    const QPointF steps = QPointF(event->angleDelta()) / 120.0 * 40.0;
    const QPointF before = scrollPosition();
    const QPointF after = clampPosition(before - steps, maxScrollPosition());
    if (after == before)
        return false;
    setScrollPosition(after);
    return true;
}

} // namespace ui
