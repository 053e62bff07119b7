/*
 * Keeps one ordered list of shared listeners per event type and calls them synchronously.
 * Member-function and function listeners both end up in addListener and removeListener and differ
 * only in their key. Listeners of destroyed owners are not removed at once but when their type is
 * next added to or dispatched, so hasEventListener tests for them itself.
 */
#include "runtime/event_dispatcher.h"

#include <algorithm>

namespace runtime {

EventDispatcher::EventDispatcher(EventDispatcher* target)
    : m_target(target ? target : this) {}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::forgetDeadListeners(std::vector<std::shared_ptr<Listener>>& list) {
    std::erase_if(list, [](const auto& l) { return l->tracksOwner && !l->owner; });
}

void EventDispatcher::addListener(const QString& type, const Key& key, QObject* owner,
                                  std::function<void(Event&)> call) {
    auto& list = m_listeners[type];
    // This has to come before the duplicate test: a new object can get the address of a destroyed
    // owner, and its equal key would then count as already registered.
    forgetDeadListeners(list);
    const bool known =
        std::any_of(list.begin(), list.end(), [&](const auto& l) { return l->key == key; });
    if (known)
        return;
    auto listener = std::make_shared<Listener>();
    listener->key = key;
    // A null QPointer alone could mean either no owner or a destroyed one; this flag tells them
    // apart.
    listener->tracksOwner = owner != nullptr;
    listener->owner = owner;
    listener->call = std::move(call);
    list.push_back(std::move(listener));
}

void EventDispatcher::removeListener(const QString& type, const Key& key) {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end())
        return;
    std::erase_if(*it, [&](const auto& l) { return l->key == key; });
    if (it->empty())
        m_listeners.erase(it);
}

EventDispatcher::ListenerId
EventDispatcher::addEventListener(const QString& type, QObject* context,
                                  std::function<void(Event&)> listener) {
    Key key;
    // Ids start at 1 while member-function keys keep 0, so the two kinds never compare equal.
    key.id = m_nextId++;
    addListener(type, key, context, std::move(listener));
    return key.id;
}

void EventDispatcher::removeEventListener(const QString& type, ListenerId id) {
    Key key;
    key.id = id;
    removeListener(type, key);
}

bool EventDispatcher::hasEventListener(const QString& type) const {
    auto it = m_listeners.constFind(type);
    if (it == m_listeners.constEnd())
        return false;
    return std::any_of(it->begin(), it->end(),
                       [](const auto& l) { return !l->tracksOwner || l->owner; });
}

bool EventDispatcher::dispatchEvent(const std::shared_ptr<Event>& event) {
    event->m_target = m_target;
    auto it = m_listeners.find(event->type());
    if (it == m_listeners.end())
        return !event->isDefaultPrevented();
    forgetDeadListeners(*it);
    // The snapshot keeps the listeners alive even if they are removed, or this dispatcher is
    // destroyed, while the dispatch runs.
    const std::vector<std::shared_ptr<Listener>> snapshot = *it;
    for (const auto& listener : snapshot) {
        // Checked again here because an earlier listener of this dispatch may have destroyed the
        // owner.
        if (listener->tracksOwner && !listener->owner)
            continue;
        listener->call(*event);
    }
    return !event->isDefaultPrevented();
}

} // namespace runtime
