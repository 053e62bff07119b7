#pragma once

#include "runtime/value.h"

#include <QString>

#include <memory>

namespace runtime {

class EventDispatcher;

// A plain event: a string type, the dispatcher it came from, and the two flags the client sets
// (it never bubbles events through a display list, so bubbling is only recorded).
class Event : public HostObject, public std::enable_shared_from_this<Event> {
public:
    explicit Event(QString type, bool bubbles = false, bool cancelable = false)
        : m_type(std::move(type))
        , m_bubbles(bubbles)
        , m_cancelable(cancelable) {}

    const QString& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    EventDispatcher* target() const { return m_target; }

    void preventDefault() {
        if (m_cancelable)
            m_defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

private:
    friend class EventDispatcher;
    QString m_type;
    bool m_bubbles;
    bool m_cancelable;
    bool m_defaultPrevented = false;
    EventDispatcher* m_target = nullptr;
};

// Announces that a bindable property changed: kind "update", the property's name, its source
// and the old and new values.
class PropertyChangeEvent : public Event {
public:
    inline static const QString PROPERTY_CHANGE = QStringLiteral("propertyChange");

    PropertyChangeEvent(QString property, QString source, Value oldValue, Value newValue)
        : Event(PROPERTY_CHANGE)
        , m_property(std::move(property))
        , m_source(std::move(source))
        , m_oldValue(std::move(oldValue))
        , m_newValue(std::move(newValue)) {}

    QString kind() const { return QStringLiteral("update"); }
    const QString& property() const { return m_property; }
    // Name of the class or object whose property changed ("Model" for the model's statics).
    const QString& source() const { return m_source; }
    const Value& oldValue() const { return m_oldValue; }
    const Value& newValue() const { return m_newValue; }

private:
    QString m_property;
    QString m_source;
    Value m_oldValue;
    Value m_newValue;
};

} // namespace runtime
