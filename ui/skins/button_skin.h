#pragma once

#include "ui/skins/skin.h"

namespace ui {

class Button;

// The skin of a button: the elements of Skin plus the label part `labelDisplay` (which shows
// the button's label) and an icon part that appears when the button has an icon. The button
// chooses the state: "up", "down" or "disabled" ("over" exists for skins that declare it, but a
// touch screen never shows it).
class ButtonSkin : public Skin {
public:
    ButtonSkin();

    Button* hostButton() const;
    // The label part, when the skin has one.
    SkinLabel* labelDisplay = nullptr;
    // The icon part, made when the button has an icon; not in the content of every skin.
    SkinGraphic* iconDisplay = nullptr;

    // The button's label changed.
    virtual void labelChanged();
    void stylesChanged(const QString& name) override;

protected:
    // Makes `labelDisplay` with the name "labelDisplay".
    SkinLabel* makeLabel();
    ImageSource hostIcon() const;
    void syncIcon();
};

} // namespace ui
