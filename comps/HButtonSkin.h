#pragma once

#include "ui/button_skin.h"

namespace comps {

// The skin of the rounded button: shadow, fill, lowlight, highlight, the state strokes, border
// and a bold, centred one-line label, every rectangle with the corner radius of the button's
// `radius` style and the border in its `borderColor`; tinted by the button's chromeColor, the
// label excepted.
class HButtonSkin : public ui::ButtonSkin {
public:
    HButtonSkin();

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
    void stylesChanged(const QString& name) override;

private:
    ui::SkinRect* ensureHighlightStroke();
    ui::SkinRect* ensureDownStroke1();
    ui::SkinRect* ensureDownStroke2();
    // The style bindings: `radius` to every rectangle, `borderColor` to the border's entries.
    void bindRadius(ui::SkinRect* rect) const;
    void bindBorderColor() const;
};

} // namespace comps
