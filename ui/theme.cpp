#include "ui/mobile_button_skin.h"
#include "ui/skin.h"
#include "ui/style_manager.h"

using namespace Qt::StringLiterals;

namespace ui {

// The theme the screens were designed on, as far as the client shows it: black text in the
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
}

} // namespace ui
