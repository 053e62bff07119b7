#pragma once

#include "ui/graphics/image_source.h"
#include "ui/skins/skinnable_component.h"

namespace ui {

// A push button drawn by its skin (the skinClass style). Its label and icon (the icon style,
// placed by iconPlacement) go to the skin; it chooses the skin's state: "disabled" when not
// enabled, "down" while pressed with the pointer on it, otherwise "up" (a touch screen has no
// hover). A tap dispatches "click"; a press released outside it "releaseOutside".
class Button : public SkinnableComponent {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& label, QWidget* parent = nullptr);
    ~Button() override;

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    ImageSource icon() const;
    void setIcon(const ImageSource& icon);

    QString skinState() const override;
    QString pseudoState() const override { return skinState(); }

protected:
    void pressChanged() override;
    void changeEvent(QEvent* event) override;

private:
    void updateSkinState();

    QString m_label;
    QString m_lastState;
};

} // namespace ui
