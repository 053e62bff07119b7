#pragma once

#include "runtime/event.h"

namespace runtime {

// A capture device's activity began (`activating`) or ended: motion for a camera, sound above
// the silence level for a microphone.
class ActivityEvent : public Event {
public:
    inline static const QString ACTIVITY = QStringLiteral("activity");

    explicit ActivityEvent(bool activating)
        : Event(ACTIVITY)
        , m_activating(activating) {}

    bool activating() const { return m_activating; }

private:
    bool m_activating;
};

} // namespace runtime
