#pragma once

#include <QObject>

#include <optional>

namespace ui {

// The platform's soft keyboard as its input method (QInputMethod) reports it: whether it is on
// screen, and a signal when that changes. On a desktop without a soft keyboard it is never
// shown, so focusing an input raises no keyboard events there.
//
// Tests stand in for a device's keyboard with simulateVisible(): the keyboard then counts as
// shown or hidden as they say, until they call it with nothing.
class SoftKeyboard : public QObject {
    Q_OBJECT
public:
    static SoftKeyboard& instance();

    bool isVisible() const;
    void simulateVisible(std::optional<bool> visible);

signals:
    void visibleChanged();

private:
    SoftKeyboard();

    std::optional<bool> m_simulated;
};

} // namespace ui
