#pragma once

#include "runtime/event.h"

namespace runtime {

// A key pressed or released anywhere in the application, seen before any widget gets it.
// Cancelling it (preventDefault) keeps the key from the widgets.
class KeyboardEvent : public Event {
public:
    inline static const QString KEY_DOWN = QStringLiteral("keyDown");
    inline static const QString KEY_UP = QStringLiteral("keyUp");

    KeyboardEvent(QString type, int keyCode)
        : Event(std::move(type), false, true)
        , m_keyCode(keyCode) {}

    // Qt's key code (Qt::Key).
    int keyCode() const { return m_keyCode; }

private:
    int m_keyCode;
};

} // namespace runtime
