#pragma once

#include "ui/button_skin.h"

namespace comps {

// The skin of the dialogs' buttons: a light flat face, a thin grey gradient border (0x989796),
// a faint shadow and a bold, centred one-line label 15 units from the top and bottom. The corner
// radius comes only from the host's cornerRadius style, and reaches the five main rectangles
// only when it differs from the remembered one (which starts at 2 while they start square).
class HALERT_Button : public ui::ButtonSkin {
public:
    HALERT_Button();

    // The elements chrome colouring leaves alone.
    static const QStringList exclusions;

    ui::SkinRect* shadow = nullptr;
    ui::SkinRect* fill = nullptr;
    ui::SkinRect* lowlight = nullptr;
    ui::SkinRect* highlight = nullptr;
    // Made the first time a state shows them, then kept.
    ui::SkinRect* highlightStroke = nullptr;
    ui::SkinRect* hldownstroke1 = nullptr;
    ui::SkinRect* hldownstroke2 = nullptr;
    ui::SkinRect* border = nullptr;

    double rememberedCornerRadius() const { return cornerRadius; }

    QStringList colorizeExclusions() const override { return exclusions; }
    void initializationComplete() override;
    void updateDisplayList(double width, double height) override;

private:
    ui::SkinRect* ensureHighlightStroke();
    ui::SkinRect* ensureDownStroke1();
    ui::SkinRect* ensureDownStroke2();

    // The corner radius last applied to the five main rectangles.
    double cornerRadius = 2;
};

} // namespace comps
