/*
 * Hands the button's colours and insets to the shared base skin, then keeps radius and border
 * colour in step with the host's styles. A newly made stroke and a style change both end in
 * bindRadius, so they follow the same rule.
 */
#include "comps/HButtonSkin.h"

#include "ui/style/style_values.h"

using namespace Qt::StringLiterals;
using ui::SkinRect;

namespace comps {

HButtonSkin::HButtonSkin()
    : RoundedButtonSkin({
          .fill = {90, {{0xFFFFFF, 0.85}, {0xD8D8D8, 0.85}}},
          .highlight = {90, {{0xFFFFFF, 0.33, 0}, {0xFFFFFF, 0.33, 0.48}, {0xFFFFFF, 0, 0.48001}}},
          .borderColor = 0x000000,
          .radius = 2,
          .labelInsetY = 2,
          .over = {{0xBBBDBD, 0x9FA0A1}, {0.22, 0.22}},
          .down = {{0xAAAAAA, 0x929496}, {0.12, 0.12}},
      }) {}

void HButtonSkin::strokeMade(SkinRect* stroke) {
    bindRadius(stroke);
}

void HButtonSkin::bindRadius(SkinRect* rect) const {
    // The list in stylesChanged may hold null entries, so a missing rectangle is passed over.
    if (rect && host())
        rect->setRadius(ui::style::toNumber(getStyle(u"radius"_s)));
}

void HButtonSkin::bindBorderColor() const {
    if (!host())
        return;
    // A value that gives no colour falls back to black.
    const quint32 color = ui::style::toColor(getStyle(u"borderColor"_s)).value_or(0x000000);
    border->strokeEntry(0).color = color;
    border->strokeEntry(1).color = color;
}

void HButtonSkin::stylesChanged(const QString& name) {
    RoundedButtonSkin::stylesChanged(name);
    // An empty name stands for all styles, so both bindings run.
    if (name.isEmpty() || name == u"radius"_s) {
        for (SkinRect* r : {shadow, fill, lowlight, highlight, highlightStroke, hldownstroke1,
                            hldownstroke2, border})
            bindRadius(r);
    }
    if (name.isEmpty() || name == u"borderColor"_s)
        bindBorderColor();
    changed();
}

} // namespace comps
