/*
 * Builds mouse events and gives back their origin as a Component, or null when the stored pointer
 * is null or of another type.
 */
#include "ui/core/ui_events.h"

#include "ui/core/component.h"

namespace ui {

MouseEvent::MouseEvent(QString type, Component* origin, QPointF localPos, bool bubbles,
                       bool buttonDown)
    : runtime::Event(std::move(type), bubbles)
    , m_origin(origin)
    , m_localPos(localPos)
    , m_buttonDown(buttonDown) {}

Component* MouseEvent::origin() const {
    return qobject_cast<Component*>(m_origin.data());
}

} // namespace ui
