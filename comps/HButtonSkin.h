#pragma once

#include "comps/rounded_button_skin.h"

namespace comps {

// The skin of the rounded button: shadow, fill, lowlight, highlight, the state strokes, border
// and a bold, centred one-line label, every rectangle with the corner radius of the button's
// `radius` style and the border in its `borderColor`; tinted by the button's chromeColor, the
// label excepted.
class HButtonSkin : public RoundedButtonSkin {
public:
    HButtonSkin();

    void stylesChanged(const QString& name) override;

protected:
    void strokeMade(ui::SkinRect* stroke) override;

private:
    // The style bindings: `radius` to every rectangle, `borderColor` to the border's entries.
    void bindRadius(ui::SkinRect* rect) const;
    void bindBorderColor() const;
};

} // namespace comps
