/*
 * Keeps a component's skin in step with its skinClass style and leaves measuring, layout and
 * painting to that skin. These three reach it through skin(), whose ensureSkin() compares the
 * class in force with the one last used, so each picks up a changed class by itself. styleChanged
 * replaces only a skin that already exists; the first one waits until something needs it.
 */
#include "ui/skins/skinnable_component.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace ui {

SkinnableComponent::SkinnableComponent(QWidget* parent)
    : Component(parent) {}

SkinnableComponent::~SkinnableComponent() = default;

bool SkinnableComponent::acceptsSkin(const Skin*) const {
    return true;
}

void SkinnableComponent::skinLeaving(Skin&) {}

void SkinnableComponent::skinAttached(Skin&) {}

void SkinnableComponent::ensureSkin() const {
    const SkinClass wanted = getStyle(u"skinClass"_s).value<SkinClass>();
    if (m_skin && wanted == m_skinClass)
        return;
    std::unique_ptr<Skin> made = wanted.create();
    // Tested before any member changes, so a refusal leaves the current skin and its class as they
    // were, and the next call tries again.
    if (!acceptsSkin(made.get()))
        return;
    m_skinClass = wanted;
    auto* self = const_cast<SkinnableComponent*>(this);
    // The hook runs while the old skin still lives; the move assignment below destroys it.
    if (m_skin)
        self->skinLeaving(*m_skin);
    m_skin = std::move(made);
    if (!m_skin)
        return;
    // Entered with the attachment, so the skin never shows a state the component is not in.
    m_skin->setCurrentState(skinState());
    m_skin->attach(self);
    self->skinAttached(*m_skin);
}

Skin* SkinnableComponent::skin() const {
    ensureSkin();
    return m_skin.get();
}

void SkinnableComponent::styleChanged(const QString& name) {
    if (m_skin) {
        // An empty name means that any style may have changed, skinClass included.
        if (name.isEmpty() || name == u"skinClass"_s)
            ensureSkin();
        if (m_skin)
            m_skin->stylesChanged(name);
    }
    Component::styleChanged(name);
}

void SkinnableComponent::measure() {
    Skin* s = skin();
    if (!s) {
        setMeasuredSize(0, 0);
        return;
    }
    const Measurement m = s->measure();
    setMeasuredSize(m.width, m.height);
    setMeasuredMinSize(m.minWidth, m.minHeight);
}

void SkinnableComponent::updateDisplayList(double width, double height) {
    if (Skin* s = skin())
        s->updateDisplayList(width, height);
}

void SkinnableComponent::paintEvent(QPaintEvent*) {
    Skin* s = skin();
    if (!s)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(effectiveAlpha() * s->alpha());
    s->paint(painter);
}

} // namespace ui
