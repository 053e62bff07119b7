// Component: its view states and the change from one to another.
#include "ui/core/component.h"

using namespace Qt::StringLiterals;

namespace ui {

void Component::addState(State state) {
    m_states.addState(std::move(state));
}

// Before initialize() runs, the name is only stored, and a later call replaces an earlier one;
// initialize() enters it once the children have been created.
void Component::setCurrentState(const QString& name) {
    if (!m_initialized) {
        m_pendingState = name;
        m_hasPendingState = true;
        return;
    }
    changeState(name);
}

QString Component::currentState() const {
    // A stored request counts as the current state although it has not been entered yet.
    return m_hasPendingState ? m_pendingState : m_states.currentState();
}

void Component::changeState(const QString& name) {
    m_states.setOwnerName(QString::fromLatin1(metaObject()->className()) +
                          (objectName().isEmpty() ? QString() : u" "_s + objectName()));
    const QStringList names = m_states.stateNames();
    // An empty name selects the first state: with "up" and "down" added in that order, it becomes
    // "up".
    const QString target = name.isEmpty() && !names.isEmpty() ? names.front() : name;
    const QString old = m_states.currentState();
    if (target == old)
        return;
    if (!m_states.hasState(target)) {
        m_states.setCurrentState(target); // reports the unknown name
        return;
    }
    // The switch lies between the two events, so listeners of this one still read the old state.
    dispatchEvent(std::make_shared<StateChangeEvent>(event::kCurrentStateChanging, old, target));
    m_states.setCurrentState(target);
    dispatchEvent(std::make_shared<StateChangeEvent>(event::kCurrentStateChange, old, target));
    invalidateSize();
    invalidateDisplayList();
}

} // namespace ui
