#pragma once

#include "ui/skins/mobile_button_skin.h"

namespace ui {

// The base of the flat action-bar button skins: no face of its own; behind the border artwork a
// rectangle over the whole button in the chromeColor, opaque while pressed ("down") and fully
// transparent otherwise (a hit area). The border is the state's artwork (downBorderSkin while
// pressed, upBorderSkin otherwise). Label and icon are laid out as by the theme's button skin.
class ActionBarButtonSkinBase : public MobileButtonSkin {
public:
    ActionBarButtonSkinBase();

protected:
    void drawBackground(QPainter& painter, double width, double height) const override;
};

// The theme's skins for buttons in an action bar's navigation and action areas: a divider line
// on the side that faces the title, darkened while pressed.
class TransparentNavigationButtonSkin : public ActionBarButtonSkinBase {
public:
    TransparentNavigationButtonSkin();
};

class TransparentActionButtonSkin : public ActionBarButtonSkinBase {
public:
    TransparentActionButtonSkin();
};

} // namespace ui
