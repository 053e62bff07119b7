#pragma once

#include "runtime/event.h"

#include <QPointF>
#include <QPointer>

namespace ui {

class Component;

// The event types components dispatch (runtime events on the component).
namespace event {
// Mouse and touch; they bubble from the component hit to each of its ancestors.
inline const QString kClick = QStringLiteral("click");
inline const QString kMouseDown = QStringLiteral("mouseDown");
inline const QString kMouseUp = QStringLiteral("mouseUp");
// A press that began on the component and ended outside it (not bubbling).
inline const QString kReleaseOutside = QStringLiteral("releaseOutside");
// Life cycle.
inline const QString kInitialize = QStringLiteral("initialize");
inline const QString kCreationComplete = QStringLiteral("creationComplete");
// Size: after a layout pass gave the component another size.
inline const QString kResize = QStringLiteral("resize");
inline const QString kWidthChanged = QStringLiteral("widthChanged");
inline const QString kHeightChanged = QStringLiteral("heightChanged");
// View states.
inline const QString kCurrentStateChanging = QStringLiteral("currentStateChanging");
inline const QString kCurrentStateChange = QStringLiteral("currentStateChange");
} // namespace event

// A mouse event as one component in the bubbling chain sees it.
class MouseEvent : public runtime::Event {
public:
    MouseEvent(QString type, Component* origin, QPointF localPos, bool bubbles = true);

    // The component the pointer hit; null once it is destroyed.
    Component* origin() const;
    // The pointer's position in the coordinates of the component this dispatch is on.
    QPointF localPos() const { return m_localPos; }

    void stopPropagation() { m_stopped = true; }
    bool propagationStopped() const { return m_stopped; }

private:
    QPointer<QObject> m_origin;
    QPointF m_localPos;
    bool m_stopped = false;
};

// A change of view state: the state left and the state entered.
class StateChangeEvent : public runtime::Event {
public:
    StateChangeEvent(QString type, QString oldState, QString newState)
        : runtime::Event(std::move(type))
        , m_oldState(std::move(oldState))
        , m_newState(std::move(newState)) {}
    const QString& oldState() const { return m_oldState; }
    const QString& newState() const { return m_newState; }

private:
    QString m_oldState;
    QString m_newState;
};

} // namespace ui
