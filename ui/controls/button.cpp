#include "ui/controls/button.h"

#include "ui/skins/button_skin.h"

#include <QEvent>

using namespace Qt::StringLiterals;

namespace ui {

Button::Button(QWidget* parent)
    : SkinnableComponent(parent) {}

Button::Button(const QString& label, QWidget* parent)
    : SkinnableComponent(parent)
    , m_label(label) {}

Button::~Button() = default;

void Button::setLabel(const QString& label) {
    if (label == m_label)
        return;
    m_label = label;
    if (auto* s = dynamic_cast<ButtonSkin*>(currentSkin()))
        s->labelChanged();
    invalidateSize();
}

ImageSource Button::icon() const {
    return getStyle(u"icon"_s).value<ImageSource>();
}

void Button::setIcon(const ImageSource& icon) {
    setStyle(u"icon"_s, QVariant::fromValue(icon));
}

QString Button::skinState() const {
    if (!isEnabled())
        return u"disabled"_s;
    if (isPressed() && isPointerInside())
        return u"down"_s;
    return u"up"_s;
}

void Button::updateSkinState() {
    const QString state = skinState();
    if (state == m_lastState)
        return;
    m_lastState = state;
    if (Skin* s = skin())
        s->setCurrentState(state);
    // Pseudo-state selectors may now match differently.
    stylesMayMatchOtherwise();
    update();
}

void Button::pressChanged() {
    updateSkinState();
}

void Button::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        updateSkinState();
    SkinnableComponent::changeEvent(event);
}

} // namespace ui
