#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Component;
class Group;

// One change a view state makes: applied on entering the state, undone on leaving it.
class Override {
public:
    virtual ~Override() = default;
    virtual void apply() = 0;
    virtual void remove() = 0;
    // A value the override sets was computed again while the state is shown.
    virtual void refresh() {}
};

// A named view state: its overrides, applied in order and undone in reverse order.
class State {
public:
    explicit State(QString name)
        : m_name(std::move(name)) {}
    State(State&&) = default;
    State& operator=(State&&) = default;

    const QString& name() const { return m_name; }
    State& add(std::unique_ptr<Override> override) & {
        m_overrides.push_back(std::move(override));
        return *this;
    }
    State&& add(std::unique_ptr<Override> override) && {
        m_overrides.push_back(std::move(override));
        return std::move(*this);
    }
    const std::vector<std::unique_ptr<Override>>& overrides() const { return m_overrides; }

private:
    QString m_name;
    std::vector<std::unique_ptr<Override>> m_overrides;
};

// The declared states of a component or a skin and the one shown. Changing the state undoes
// the old state's overrides and applies the new state's. An unknown name changes nothing and is
// reported to the developer log.
class ViewStates {
public:
    explicit ViewStates(QString ownerName = {})
        : m_ownerName(std::move(ownerName)) {}
    ViewStates(const ViewStates&) = delete;
    ViewStates& operator=(const ViewStates&) = delete;

    void setOwnerName(const QString& name) { m_ownerName = name; }
    void addState(State state);
    bool hasState(const QString& name) const;
    QStringList stateNames() const;
    // The state shown; empty before the first one is entered.
    const QString& currentState() const { return m_current; }

    // Enters `name`; the empty name means the first declared state. Returns false, changing
    // nothing, when no such state is declared.
    bool setCurrentState(const QString& name);
    // Sets again the computed values of the state shown (see SetProperty).
    void refresh();

private:
    State* find(const QString& name);

    QString m_ownerName;
    std::vector<State> m_states;
    QString m_current;
};

// A child that a state adds: created by its factory the first time a state needs it, then kept
// and reused, so that leaving and entering again shows the same object. Several states may
// share one.
class DeferredChild {
public:
    explicit DeferredChild(std::function<Component*()> factory)
        : m_factory(std::move(factory)) {}
    Component* instance();
    Component* existing() const;

private:
    std::function<Component*()> m_factory;
    QPointer<Component> m_instance;
};

// Where AddChild puts its child in the destination group.
struct Position {
    enum class Kind { First, Last, Before, After };
    Kind kind = Kind::Last;
    QPointer<Component> relativeTo;

    static Position first();
    static Position last();
    static Position before(Component* c);
    static Position after(Component* c);
};

// Adds a child to a group while the state is shown; removing the state takes it out again
// (the child stays alive for the next time). The destination may itself be a deferred child (a
// group that only some states show): it is made, when needed, before the child.
class AddChild : public Override {
public:
    AddChild(std::shared_ptr<DeferredChild> child, Group* destination, Position position);
    AddChild(std::shared_ptr<DeferredChild> child, std::shared_ptr<DeferredChild> destination,
             Position position);
    void apply() override;
    void remove() override;

private:
    Group* destination(bool make) const;

    std::shared_ptr<DeferredChild> m_child;
    QPointer<Group> m_destination;
    std::shared_ptr<DeferredChild> m_deferredDestination;
    Position m_position;
};

// Takes a child out of its group while the state is shown and puts it back where it was.
class RemoveChild : public Override {
public:
    explicit RemoveChild(Component* target);
    void apply() override;
    void remove() override;

private:
    QPointer<Component> m_target;
    QPointer<Group> m_parent;
    int m_index = -1;
};

// Sets a property while the state is shown and restores the value it had. The value may be a
// computation (a bound value): refresh() sets it again while the state is shown.
template <class T>
class SetProperty : public Override {
public:
    SetProperty(std::function<T()> get, std::function<void(const T&)> set, std::function<T()> value)
        : m_get(std::move(get))
        , m_set(std::move(set))
        , m_value(std::move(value)) {}

    void apply() override {
        m_old = m_get();
        m_applied = true;
        m_set(m_value());
    }
    void remove() override {
        if (!m_applied)
            return;
        m_applied = false;
        m_set(m_old);
    }
    void refresh() override {
        if (m_applied)
            m_set(m_value());
    }

private:
    std::function<T()> m_get;
    std::function<void(const T&)> m_set;
    std::function<T()> m_value;
    T m_old{};
    bool m_applied = false;
};

// A SetProperty on a member of a QObject (guarded: a destroyed target is left alone).
template <class T, class Obj, class Get, class Set>
std::unique_ptr<Override> setProperty(Obj* target, Get get, Set set, T value) {
    QPointer<Obj> guard(target);
    return std::make_unique<SetProperty<T>>(
        [guard, get]() -> T { return guard ? T((guard.data()->*get)()) : T{}; },
        [guard, set](const T& v) {
            if (guard)
                (guard.data()->*set)(v);
        },
        [value] { return value; });
}

// The same with a computed value.
template <class T, class Obj, class Get, class Set>
std::unique_ptr<Override> setBoundProperty(Obj* target, Get get, Set set,
                                           std::function<T()> value) {
    QPointer<Obj> guard(target);
    return std::make_unique<SetProperty<T>>(
        [guard, get]() -> T { return guard ? T((guard.data()->*get)()) : T{}; },
        [guard, set](const T& v) {
            if (guard)
                (guard.data()->*set)(v);
        },
        std::move(value));
}

// Sets a style on a component while the state is shown; afterwards the component has again
// the style it had, or none when it had none of its own.
class SetStyle : public Override {
public:
    SetStyle(Component* target, QString name, QVariant value);
    void apply() override;
    void remove() override;

private:
    QPointer<Component> m_target;
    QString m_name;
    QVariant m_value;
    QVariant m_old;
    bool m_hadOwn = false;
    bool m_applied = false;
};

} // namespace ui
