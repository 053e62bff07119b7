/*
 * Switches a component from one named view state to another by undoing the old state's overrides
 * and then applying the new state's. RemoveChild and SetStyle record on apply() what remove() must
 * put back, so the calls have to come in pairs, with removal in reverse order. Targets and groups
 * are held by QPointer, so an override whose target has been destroyed does nothing. Children that
 * states add come from DeferredChild holders, which keep them between visits.
 */
#include "ui/core/view_states.h"

#include "ui/core/component.h"
#include "ui/layout/group.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStates, "zovante.ui.states")

namespace ui {

void ViewStates::addState(State state) {
    // A repeated name replaces the earlier state in its place, so the declaration order, and with
    // it the default state, does not change.
    if (State* existing = find(state.name())) {
        qCWarning(lcStates) << m_ownerName << "declares state" << state.name() << "twice";
        *existing = std::move(state);
        return;
    }
    m_states.push_back(std::move(state));
}

// The pointer leads into the vector, so it must not be kept across addState(), which may move the
// elements.
State* ViewStates::find(const QString& name) {
    for (State& s : m_states) {
        if (s.name() == name)
            return &s;
    }
    return nullptr;
}

bool ViewStates::hasState(const QString& name) const {
    return const_cast<ViewStates*>(this)->find(name) != nullptr;
}

QStringList ViewStates::stateNames() const {
    QStringList names;
    for (const State& s : m_states)
        names << s.name();
    return names;
}

bool ViewStates::setCurrentState(const QString& name) {
    const QString target = name.isEmpty() && !m_states.empty() ? m_states.front().name() : name;
    State* next = find(target);
    if (!next) {
        // A developer's mistake, not the user's: the component stays as it is.
        qCWarning(lcStates).noquote()
            << (m_ownerName.isEmpty() ? QStringLiteral("component") : m_ownerName) << "has no state"
            << target << "; it stays in" << m_current;
        return false;
    }
    // Entering the state already shown must not apply its overrides again: they would record their
    // own values as the old ones to restore.
    if (target == m_current)
        return true;
    if (State* old = find(m_current)) {
        const auto& overrides = old->overrides();
        // If two overrides set the same style, the second has saved the first one's value, so only
        // undoing the last one first ends at the original.
        for (auto it = overrides.rbegin(); it != overrides.rend(); ++it)
            (*it)->remove();
    }
    m_current = target;
    for (const auto& o : next->overrides())
        o->apply();
    return true;
}

void ViewStates::refresh() {
    if (State* current = find(m_current)) {
        for (const auto& o : current->overrides())
            o->refresh();
    }
}

Position Position::first() {
    return {Kind::First, nullptr};
}

Position Position::last() {
    return {Kind::Last, nullptr};
}

Position Position::before(Component* c) {
    return {Kind::Before, c};
}

Position Position::after(Component* c) {
    return {Kind::After, c};
}

Component* DeferredChild::existing() const {
    return m_instance;
}

Component* DeferredChild::instance() {
    // The QPointer becomes null when the child is destroyed, and the factory then builds a new one
    // on the next call.
    if (!m_instance && m_factory)
        m_instance = m_factory();
    return m_instance;
}

AddChild::AddChild(std::shared_ptr<DeferredChild> child, Group* destination, Position position)
    : m_child(std::move(child))
    , m_destination(destination)
    , m_position(std::move(position)) {}

AddChild::AddChild(std::shared_ptr<DeferredChild> child, std::shared_ptr<DeferredChild> destination,
                   Position position)
    : m_child(std::move(child))
    , m_deferredDestination(std::move(destination))
    , m_position(std::move(position)) {}

Group* AddChild::destination(bool make) const {
    if (!m_deferredDestination)
        return m_destination;
    // Only apply() asks for the group to be made; remove() just looks it up, so leaving a state
    // never creates a group. The cast gives null for a component that is not a Group.
    return qobject_cast<Group*>(make ? m_deferredDestination->instance()
                                     : m_deferredDestination->existing());
}

void AddChild::apply() {
    Group* const destination = this->destination(true);
    if (!destination || !m_child)
        return;
    Component* child = m_child->instance();
    if (!child)
        return;
    // Appending is the default, and it also holds when the sibling's index comes back negative.
    // With the sibling at 2, Before gives 2 and After gives 3.
    int index = destination->numElements();
    switch (m_position.kind) {
    case Position::Kind::First:
        index = 0;
        break;
    case Position::Kind::Last:
        break;
    case Position::Kind::Before:
    case Position::Kind::After: {
        const int at = destination->elementIndex(m_position.relativeTo);
        if (at >= 0)
            index = m_position.kind == Position::Kind::Before ? at : at + 1;
        break;
    }
    }
    destination->addElementAt(child, index);
}

void AddChild::remove() {
    Group* const destination = this->destination(false);
    if (destination && m_child && m_child->existing())
        destination->removeElement(m_child->existing());
}

RemoveChild::RemoveChild(Component* target)
    : m_target(target) {}

void RemoveChild::apply() {
    if (!m_target)
        return;
    m_parent = m_target->parentGroup();
    if (!m_parent)
        return;
    // The index has to be read before the removal, since it is the slot remove() puts the target
    // back into.
    m_index = m_parent->elementIndex(m_target);
    m_parent->removeElement(m_target);
}

void RemoveChild::remove() {
    if (m_target && m_parent && m_index >= 0)
        m_parent->addElementAt(m_target, m_index);
    // Forgetting the group and index makes a second remove() without a new apply() do nothing.
    m_parent = nullptr;
    m_index = -1;
}

SetStyle::SetStyle(Component* target, QString name, QVariant value)
    : m_target(target)
    , m_name(std::move(name))
    , m_value(std::move(value)) {}

void SetStyle::apply() {
    if (!m_target)
        return;
    // Having an own value is recorded apart from the value itself, so remove() can clear the style
    // instead of setting an empty one.
    m_hadOwn = m_target->hasOwnStyle(m_name);
    m_old = m_target->ownStyle(m_name);
    m_applied = true;
    m_target->setStyle(m_name, m_value);
}

void SetStyle::remove() {
    if (!m_applied || !m_target)
        return;
    m_applied = false;
    if (m_hadOwn)
        m_target->setStyle(m_name, m_old);
    else
        m_target->clearStyle(m_name);
}

} // namespace ui
