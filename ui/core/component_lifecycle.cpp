// Component: initialization (children, first state, "initialize") and creation completion.
#include "ui/core/component.h"

#include "runtime/deferred_calls.h"

#include <QPointer>

namespace ui {

void Component::initialize() {
    if (m_initialized)
        return;
    m_initialized = true;
    createChildren();
    const auto children = findChildren<Component*>(Qt::FindDirectChildrenOnly);
    for (Component* child : children)
        child->initialize();
    QString requested = m_hasPendingState ? m_pendingState : QString();
    m_hasPendingState = false;
    if (!requested.isEmpty() && !m_states.hasState(requested)) {
        changeState(requested); // reports the unknown name; the first state is entered instead
        requested.clear();
    }
    if (!requested.isEmpty() || !m_states.stateNames().isEmpty())
        changeState(requested);
    dispatchEvent(std::make_shared<runtime::Event>(event::kInitialize));
    invalidateSize();
    invalidateDisplayList();
    // Completion waits until the event that created the component has been handled, and comes
    // before any network result reaches it (see runtime/deferred_calls.h).
    runtime::callLater(this, [this] {
        // The layout pass may take this component out and delete it (a renderer replacing its
        // parts): then there is nothing left to complete.
        const QPointer<Component> self(this);
        validateNow();
        if (!self)
            return;
        m_creationComplete = true;
        dispatchEvent(std::make_shared<runtime::Event>(event::kCreationComplete));
    });
}

void Component::showEvent(QShowEvent* event) {
    if (!m_initialized && !parentComponent())
        initialize();
    QWidget::showEvent(event);
}

} // namespace ui
