#pragma once

#include "ui/skins/button_skin.h"

#include <vector>

namespace comps {

// What the rounded button skins share: the layers shadow, fill, lowlight, highlight and border,
// the state strokes (highlightStroke while up, over and disabled; hldownstroke1 and
// hldownstroke2 while down), a bold, centred one-line label, the states "up", "over", "down" and
// "disabled" (the up look at half alpha), and chrome colouring of everything but the label.
// Each layout pass takes the host's cornerRadius style: it reaches the five main rectangles only
// when it differs from the remembered one, and every state stroke made so far at every pass.
class RoundedButtonSkin : public ui::ButtonSkin {
public:
    // The elements chrome colouring leaves alone.
    static const QStringList exclusions;

    // The corner radius last taken from the cornerRadius style by the layout pass.
    double cornerRadius = 2;

    ui::SkinRect* shadow = nullptr;
    ui::SkinRect* fill = nullptr;
    ui::SkinRect* lowlight = nullptr;
    ui::SkinRect* highlight = nullptr;
    // Made the first time a state shows them, then kept.
    ui::SkinRect* highlightStroke = nullptr;
    ui::SkinRect* hldownstroke1 = nullptr;
    ui::SkinRect* hldownstroke2 = nullptr;
    ui::SkinRect* border = nullptr;

    QStringList colorizeExclusions() const override { return exclusions; }
    void initializationComplete() override;
    void updateDisplayList(double width, double height) override;

protected:
    // The face in the "over" or the "down" state: fill entry i takes fillColors[i] and
    // highlight entry i takes highlightAlphas[i]; the entries past them stay.
    struct FaceState {
        std::vector<quint32> fillColors;
        std::vector<double> highlightAlphas;
    };
    // What one rounded skin draws its own way.
    struct Look {
        ui::LinearGradient fill;
        ui::LinearGradient highlight;
        quint32 borderColor = 0x000000;
        // The five main rectangles' corner radius until a layout pass changes it.
        double radius = 0;
        // The label's inset from the top and from the bottom.
        double labelInsetY = 2;
        FaceState over;
        FaceState down;
    };

    explicit RoundedButtonSkin(const Look& look);

    // A state stroke was just made; by default it stays square until the next layout pass.
    virtual void strokeMade(ui::SkinRect* stroke) { Q_UNUSED(stroke); }

private:
    ui::SkinRect* ensureHighlightStroke();
    ui::SkinRect* ensureDownStroke1();
    ui::SkinRect* ensureDownStroke2();
    void addFaceOverrides(ui::State& state, const FaceState& face);
};

} // namespace comps
