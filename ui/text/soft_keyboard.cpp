#include "ui/text/soft_keyboard.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace ui {

SoftKeyboard::SoftKeyboard() {
    if (auto* im = QGuiApplication::inputMethod()) {
        connect(im, &QInputMethod::visibleChanged, this, [this] {
            if (!m_simulated)
                emit visibleChanged();
        });
    }
}

SoftKeyboard& SoftKeyboard::instance() {
    static SoftKeyboard keyboard;
    return keyboard;
}

bool SoftKeyboard::isVisible() const {
    if (m_simulated)
        return *m_simulated;
    const auto* im = QGuiApplication::inputMethod();
    return im && im->isVisible();
}

void SoftKeyboard::simulateVisible(std::optional<bool> visible) {
    const bool before = isVisible();
    m_simulated = visible;
    if (isVisible() != before)
        emit visibleChanged();
}

} // namespace ui
