#pragma once

#include "ui/core/component.h"
#include "ui/skins/skin.h"

#include <memory>

namespace ui {

// A component drawn by a skin made from its skinClass style. The skin is made when first needed
// and made again whenever the skinClass in force names another class (a style set here, a style
// sheet rule, a pseudo-state that matches differently); every style change reaches the skin. The
// skin measures, lays out and paints the component.
class SkinnableComponent : public Component {
    Q_OBJECT
public:
    explicit SkinnableComponent(QWidget* parent = nullptr);
    ~SkinnableComponent() override;

    // The skin, made from the skinClass style when first needed.
    Skin* skin() const;
    template <class S>
    S* skinAs() const {
        return dynamic_cast<S*>(skin());
    }
    // The state a new skin starts in; none by default.
    virtual QString skinState() const { return {}; }

protected:
    // The skin as it is, without making one.
    Skin* currentSkin() const { return m_skin.get(); }

    // Whether a skin made from the skinClass style can draw this component (null when the style
    // names no class). A refused skin is dropped and the current one stays.
    virtual bool acceptsSkin(const Skin* made) const;
    // The current skin is about to be replaced and destroyed.
    virtual void skinLeaving(Skin& outgoing);
    // A new skin has been attached.
    virtual void skinAttached(Skin& skin);

    void measure() override;
    void updateDisplayList(double width, double height) override;
    void paintEvent(QPaintEvent* event) override;
    void styleChanged(const QString& name) override;

private:
    void ensureSkin() const;

    // The class the skin was made from.
    mutable SkinClass m_skinClass;
    // Destroyed before Component's destructor deletes the child widgets: a skin's parts may be
    // among them, and the skin lets go of them first.
    mutable std::unique_ptr<Skin> m_skin;
};

} // namespace ui
