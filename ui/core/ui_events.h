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
// The pointer moved while pressed (buttonDown) over the component.
inline const QString kMouseMove = QStringLiteral("mouseMove");
// A press that began on the component and ended outside it (not bubbling).
inline const QString kReleaseOutside = QStringLiteral("releaseOutside");
// The pointer of a press left the component: it moved off it, or the press ended, by a release
// or because a scroller took the gesture over (a finger lifted from a touch screen leaves no
// pointer behind). Bubbles from the component pressed.
inline const QString kMouseOut = QStringLiteral("mouseOut");
// Life cycle.
inline const QString kInitialize = QStringLiteral("initialize");
inline const QString kCreationComplete = QStringLiteral("creationComplete");
// Size: after a layout pass gave the component another size.
inline const QString kResize = QStringLiteral("resize");
inline const QString kWidthChanged = QStringLiteral("widthChanged");
inline const QString kHeightChanged = QStringLiteral("heightChanged");
// Views: made the active view of its navigator on screen, or no longer; the application came to
// the foreground or went to the background.
inline const QString kViewActivate = QStringLiteral("viewActivate");
inline const QString kViewDeactivate = QStringLiteral("viewDeactivate");
inline const QString kActivate = QStringLiteral("activate");
inline const QString kDeactivate = QStringLiteral("deactivate");
// Taken out of its group (also by a view state).
inline const QString kRemove = QStringLiteral("remove");
// View states.
inline const QString kCurrentStateChanging = QStringLiteral("currentStateChanging");
inline const QString kCurrentStateChange = QStringLiteral("currentStateChange");
} // namespace event

// A mouse event as one component in the bubbling chain sees it.
class MouseEvent : public runtime::Event {
public:
    MouseEvent(QString type, Component* origin, QPointF localPos, bool bubbles = true,
               bool buttonDown = false);

    // The component the pointer hit; null once it is destroyed.
    Component* origin() const;
    // The pointer's position in the coordinates of the component this dispatch is on.
    QPointF localPos() const { return m_localPos; }
    // Whether the button (the finger) is down.
    bool buttonDown() const { return m_buttonDown; }

    void stopPropagation() { m_stopped = true; }
    bool propagationStopped() const { return m_stopped; }

private:
    QPointer<QObject> m_origin;
    QPointF m_localPos;
    bool m_buttonDown = false;
    bool m_stopped = false;
};

// A selection about to change ("changing", cancelable: preventDefault keeps the old one) or
// changed ("change"), as list-like components dispatch them for the user's own changes.
class IndexChangeEvent : public runtime::Event {
public:
    inline static const QString CHANGING = QStringLiteral("changing");
    inline static const QString CHANGE = QStringLiteral("change");

    IndexChangeEvent(QString type, int oldIndex, int newIndex)
        : runtime::Event(type, false, type == CHANGING)
        , m_oldIndex(oldIndex)
        , m_newIndex(newIndex) {}
    int oldIndex() const { return m_oldIndex; }
    int newIndex() const { return m_newIndex; }

private:
    int m_oldIndex;
    int m_newIndex;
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
