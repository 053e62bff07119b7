#include "ui/skins/action_bar_button_skins.h"
#include "ui/skins/mobile_button_skin.h"
#include "ui/skins/skin.h"
#include "ui/skins/text_skin.h"
#include "ui/style/style_manager.h"

using namespace Qt::StringLiterals;

namespace ui {

// The theme under the application's style sheet: black text in the
// device's sans font at 16 pixels, the neutral chrome colour, corner radius 2, touch interaction
// and the theme's button skin.
void installTheme(StyleManager& manager) {
    manager.setStyles(u"global"_s, {
                                       {u"fontFamily"_s, u"_sans"_s},
                                       {u"fontSize"_s, 16},
                                       {u"fontWeight"_s, u"normal"_s},
                                       {u"color"_s, 0x000000},
                                       {u"textAlign"_s, u"left"_s},
                                       {u"lineHeight"_s, u"120%"_s},
                                       {u"chromeColor"_s, 0xCCCCCC},
                                       {u"symbolColor"_s, 0x000000},
                                       {u"cornerRadius"_s, 2},
                                       {u"backgroundAlpha"_s, 1.0},
                                       {u"iconPlacement"_s, u"left"_s},
                                       {u"interactionMode"_s, u"touch"_s},
                                   });
    manager.setStyles(u"Button"_s,
                      {{u"skinClass"_s, QVariant::fromValue(SkinClass::of<MobileButtonSkin>())}});
    manager.setStyles(u"TextInput"_s,
                      {{u"skinClass"_s, QVariant::fromValue(SkinClass::of<TextInputSkin>())},
                       {u"contentBackgroundColor"_s, 0xFFFFFF},
                       {u"contentBackgroundAlpha"_s, 1.0},
                       {u"paddingLeft"_s, 8},
                       {u"paddingRight"_s, 8},
                       {u"paddingTop"_s, 4},
                       {u"paddingBottom"_s, 4}});
    manager.setStyles(u"TextArea"_s, {{u"contentBackgroundColor"_s, 0xFFFFFF},
                                      {u"contentBackgroundAlpha"_s, 1.0}});
    manager.setStyles(u"List"_s, {{u"contentBackgroundColor"_s, 0xFFFFFF},
                                  {u"downColor"_s, 0xD8D8D8},
                                  {u"selectionColor"_s, 0xB2B2B2}});
    // The action bar: dark chrome, white bold title, flat buttons in its three areas.
    manager.setStyles(
        u"ActionBar"_s,
        {{u"chromeColor"_s, 0x484848}, {u"color"_s, 0xFFFFFF}, {u"titleAlign"_s, u"center"_s}});
    manager.setStyles(u"ActionBar .titleDisplay"_s,
                      {{u"fontSize"_s, 18}, {u"fontWeight"_s, u"bold"_s}});
    manager.setStyles(
        u".navigationGroup Button"_s,
        {{u"skinClass"_s, QVariant::fromValue(SkinClass::of<TransparentNavigationButtonSkin>())}});
    manager.setStyles(
        u".actionGroup Button"_s,
        {{u"skinClass"_s, QVariant::fromValue(SkinClass::of<TransparentActionButtonSkin>())}});
    manager.setStyles(u"Callout"_s, {{u"backgroundColor"_s, 0x484848}});
    // A screen is white unless it sets its own colour; the application's colour (black) shows
    // only where no screen lies.
    manager.setStyles(u"View"_s, {{u"backgroundColor"_s, 0xFFFFFF}});
}

} // namespace ui
