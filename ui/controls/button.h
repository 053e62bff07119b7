#pragma once

#include "ui/core/component.h"
#include "ui/graphics/image_source.h"
#include "ui/skins/skin.h"

#include <memory>

namespace ui {

// A push button drawn by its skin (the skinClass style). Its label and icon (the icon style,
// placed by iconPlacement) go to the skin; it chooses the skin's state: "disabled" when not
// enabled, "down" while pressed with the pointer on it, otherwise "up" (a touch screen has no
// hover). A tap dispatches "click"; a press released outside it "releaseOutside".
class Button : public Component {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& label, QWidget* parent = nullptr);
    ~Button() override;

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    ImageSource icon() const;
    void setIcon(const ImageSource& icon);

    // The skin, made from the skinClass style when first needed.
    Skin* skin() const;
    template <class S>
    S* skinAs() const {
        return dynamic_cast<S*>(skin());
    }
    QString skinState() const;
    QString pseudoState() const override { return skinState(); }

protected:
    void measure() override;
    void updateDisplayList(double width, double height) override;
    void paintEvent(QPaintEvent* event) override;
    void styleChanged(const QString& name) override;
    void pressChanged() override;
    void changeEvent(QEvent* event) override;

private:
    void ensureSkin() const;
    void updateSkinState();

    QString m_label;
    mutable std::unique_ptr<Skin> m_skin;
    mutable SkinClass m_skinClass;
    QString m_lastState;
};

} // namespace ui
