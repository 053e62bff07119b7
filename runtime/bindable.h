#pragma once

#include "runtime/event_dispatcher.h"

#include <memory>

namespace runtime {

// A bindable property: assigning a value that differs from the stored one (identity for
// references, equality for texts and numbers) stores it and dispatches an "update"
// PropertyChangeEvent carrying the old and the new value on the given dispatcher.
template <class T>
class Bindable {
public:
    Bindable(EventDispatcher* dispatcher, QString name, QString source, T initial)
        : m_dispatcher(dispatcher)
        , m_name(std::move(name))
        , m_source(std::move(source))
        , m_value(std::move(initial)) {}
    Bindable(const Bindable&) = delete;

    const T& get() const { return m_value; }
    operator const T&() const { return m_value; }
    auto operator->() const requires requires(const T& t) { t.get(); }
    { return m_value.get(); }

    Bindable& operator=(const T& value) {
        set(value);
        return *this;
    }

    void set(const T& value) {
        if (m_value == value)
            return;
        Value oldValue(m_value);
        m_value = value;
        if (m_dispatcher) {
            m_dispatcher->dispatchEvent(
                std::make_shared<PropertyChangeEvent>(m_name, m_source, oldValue, Value(m_value)));
        }
    }

    const QString& name() const { return m_name; }

private:
    EventDispatcher* m_dispatcher;
    QString m_name;
    QString m_source;
    T m_value;
};

} // namespace runtime
