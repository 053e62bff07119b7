#pragma once

#include "ui/skins/action_bar_button_skins.h"

namespace comps {

// What the three flat button skins share: nothing drawn while up, the pressed artwork
// fxg::TransparentButton_down while down, and the same insets and default size at every
// density. The border reaches one unit past the button's left edge.
class FlatButtonSkin : public ui::ActionBarButtonSkinBase {
public:
    FlatButtonSkin();

protected:
    void layoutBorder(double unscaledWidth, double unscaledHeight) override;
};

} // namespace comps
