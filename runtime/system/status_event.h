#pragma once

#include "runtime/event.h"

namespace runtime {

// A device's or service's status report: a code such as "Service.available" and a level
// ("status", "warning" or "error").
class StatusEvent : public Event {
public:
    inline static const QString STATUS = QStringLiteral("status");

    StatusEvent(QString code, QString level)
        : Event(STATUS)
        , m_code(std::move(code))
        , m_level(std::move(level)) {}

    const QString& code() const { return m_code; }
    const QString& level() const { return m_level; }

private:
    QString m_code;
    QString m_level;
};

} // namespace runtime
