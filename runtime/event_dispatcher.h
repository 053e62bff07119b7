#pragma once

#include "runtime/event.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace runtime {

// The runtime's event dispatcher, with the rules the client's code relies on:
// - listeners are identified by (owner, member function); registering the same pair again for
//   the same type has no further effect;
// - dispatch is synchronous, in registration order, over a snapshot taken when it starts: a
//   listener added during a dispatch is not called for it, one removed during it still is;
// - a listener whose owner has been destroyed is skipped and forgotten, never called.
// It is a mix-in rather than a QObject so that widgets and records can both be dispatchers.
class EventDispatcher {
public:
    using ListenerId = quint64;

    EventDispatcher()
        : EventDispatcher(nullptr) {}
    // `target` is the object events name as their target; null means the dispatcher itself.
    explicit EventDispatcher(EventDispatcher* target);
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    template <class Owner, class E>
    requires std::is_base_of_v<QObject, Owner> && std::is_base_of_v<Event, E>
    void addEventListener(const QString& type, Owner* owner, void (Owner::*member)(E&)) {
        auto call = [owner, member](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e))
                (owner->*member)(*typed);
        };
        addListener(type, makeKey(owner, member), static_cast<QObject*>(owner), std::move(call));
    }

    template <class Owner, class E>
    requires std::is_base_of_v<QObject, Owner> && std::is_base_of_v<Event, E>
    void removeEventListener(const QString& type, Owner* owner, void (Owner::*member)(E&)) {
        removeListener(type, makeKey(owner, member));
    }

    // A function listener. Every registration is a new listener, removed by the returned id.
    // When `context` is given the listener lives no longer than it.
    ListenerId addEventListener(const QString& type, QObject* context,
                                std::function<void(Event&)> listener);
    void removeEventListener(const QString& type, ListenerId id);

    bool hasEventListener(const QString& type) const;

    // Sends the event to the listeners of its type; returns false when a listener prevented
    // the default action of a cancellable event.
    bool dispatchEvent(const std::shared_ptr<Event>& event);

private:
    struct Key {
        const void* owner = nullptr;
        std::array<unsigned char, 16> member{};
        ListenerId id = 0; // function listeners only
        bool operator==(const Key&) const = default;
    };
    struct Listener {
        Key key;
        bool tracksOwner = false;
        QPointer<QObject> owner;
        std::function<void(Event&)> call;
    };

    template <class Owner, class Member>
    static Key makeKey(Owner* owner, Member member) {
        static_assert(sizeof(Member) <= sizeof(Key::member));
        Key key;
        key.owner = static_cast<const QObject*>(owner);
        std::memcpy(key.member.data(), &member, sizeof(Member));
        return key;
    }

    void addListener(const QString& type, const Key& key, QObject* owner,
                     std::function<void(Event&)> call);
    void removeListener(const QString& type, const Key& key);
    void forgetDeadListeners(std::vector<std::shared_ptr<Listener>>& list);

    EventDispatcher* m_target;
    QHash<QString, std::vector<std::shared_ptr<Listener>>> m_listeners;
    ListenerId m_nextId = 1;
};

} // namespace runtime
