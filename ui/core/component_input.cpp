// Component: mouse input, the pressed state buttons draw from, and the bubbling of mouse events
// from the component hit up through its ancestors.
#include "ui/core/component.h"

#include <QMouseEvent>
#include <QPointer>

#include <vector>

namespace ui {

void Component::setMouseEnabled(bool enabled) {
    m_mouseEnabled = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

// --- Press -------------------------------------------------------------------------------------

void Component::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    m_pressed = true;
    m_pointerInside = true;
    pressChanged();
    dispatchBubbling(event::kMouseDown, event->position());
}

void Component::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) {
        event->ignore();
        return;
    }
    const bool inside = QRectF(rect()).contains(event->position());
    if (inside != m_pointerInside) {
        m_pointerInside = inside;
        QPointer<Component> self(this);
        pressChanged();
        if (self && !inside)
            dispatchBubbling(event::kMouseOut, event->position());
    }
}

void Component::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF pos = event->position();
    const bool inside = QRectF(rect()).contains(pos);
    m_pressed = false;
    m_pointerInside = false;
    QPointer<Component> self(this);
    pressChanged();
    dispatchBubbling(event::kMouseUp, pos);
    if (!self)
        return;
    if (inside) {
        dispatchBubbling(event::kClick, pos);
        // The finger is gone: the pointer has left the component too.
        if (self)
            dispatchBubbling(event::kMouseOut, pos);
    } else {
        dispatchEvent(std::make_shared<MouseEvent>(event::kReleaseOutside, this, pos, false));
    }
}

void Component::cancelPress() {
    if (!m_pressed)
        return;
    const bool wasInside = m_pointerInside;
    m_pressed = false;
    m_pointerInside = false;
    QPointer<Component> self(this);
    pressChanged();
    if (self && wasInside)
        dispatchBubbling(event::kMouseOut, QPointF());
}

// --- Bubbling ----------------------------------------------------------------------------------

void Component::dispatchMouseEvent(const QString& type, const QPointF& localPos, bool buttonDown) {
    dispatchBubbling(type, localPos, buttonDown);
}

void Component::dispatchBubbling(const QString& type, const QPointF& localPos, bool buttonDown) {
    // Positions are taken before any listener runs: a listener may destroy the tree.
    struct Stop {
        QPointer<Component> component;
        QPointF pos;
    };
    std::vector<Stop> chain;
    // A pop-up lies on the stage but is not part of it: its events end with it.
    for (Component* c = this; c; c = c->m_popUpRoot ? nullptr : c->parentComponent()) {
        const QPointF offset = c == this ? QPointF() : QPointF(mapTo(c, QPoint(0, 0)));
        chain.push_back({c, localPos + offset});
    }
    QPointer<Component> origin(this);
    for (const Stop& stop : chain) {
        if (!stop.component)
            continue;
        auto e = std::make_shared<MouseEvent>(type, origin.data(), stop.pos, true, buttonDown);
        stop.component->dispatchEvent(e);
        if (e->propagationStopped())
            break;
    }
}

} // namespace ui
