#include "ui/controls/button.h"

#include "ui/skins/button_skin.h"
#include "ui/style/style_manager.h"

#include <QEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace ui {

Button::Button(QWidget* parent)
    : Component(parent) {}

Button::Button(const QString& label, QWidget* parent)
    : Component(parent)
    , m_label(label) {}

Button::~Button() = default;

void Button::setLabel(const QString& label) {
    if (label == m_label)
        return;
    m_label = label;
    if (auto* s = dynamic_cast<ButtonSkin*>(m_skin.get()))
        s->labelChanged();
    invalidateSize();
}

ImageSource Button::icon() const {
    return getStyle(u"icon"_s).value<ImageSource>();
}

void Button::setIcon(const ImageSource& icon) {
    setStyle(u"icon"_s, QVariant::fromValue(icon));
}

void Button::ensureSkin() const {
    const SkinClass wanted = getStyle(u"skinClass"_s).value<SkinClass>();
    if (m_skin && wanted == m_skinClass)
        return;
    m_skinClass = wanted;
    m_skin = wanted.create();
    if (!m_skin)
        return;
    auto* self = const_cast<Button*>(this);
    m_skin->setCurrentState(skinState());
    m_skin->attach(self);
}

Skin* Button::skin() const {
    ensureSkin();
    return m_skin.get();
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
    StyleManager::bumpGeneration();
    update();
}

void Button::pressChanged() {
    updateSkinState();
}

void Button::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        updateSkinState();
    Component::changeEvent(event);
}

void Button::styleChanged(const QString& name) {
    if (m_skin) {
        if (name.isEmpty() || name == u"skinClass"_s)
            ensureSkin();
        m_skin->stylesChanged(name);
    }
    Component::styleChanged(name);
}

void Button::measure() {
    Skin* s = skin();
    if (!s) {
        setMeasuredSize(0, 0);
        return;
    }
    const Measurement m = s->measure();
    setMeasuredSize(m.width, m.height);
    setMeasuredMinSize(m.minWidth, m.minHeight);
}

void Button::updateDisplayList(double width, double height) {
    if (Skin* s = skin())
        s->updateDisplayList(width, height);
}

void Button::paintEvent(QPaintEvent*) {
    Skin* s = skin();
    if (!s)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(effectiveAlpha() * s->alpha());
    s->paint(painter);
}

} // namespace ui
