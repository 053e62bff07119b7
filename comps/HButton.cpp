/*
 * Gives the button its default look through its own styles, which HButtonSkin reads back with
 * getStyle.
 */
#include "comps/HButton.h"

#include "comps/HButtonSkin.h"

using namespace Qt::StringLiterals;

namespace comps {

HButton::HButton(QWidget* parent)
    : ui::Button(parent) {
    setStyle(u"radius"_s, 2);
    setStyle(u"borderColor"_s, 0x000000);
    setStyle(u"skinClass"_s, QVariant::fromValue(ui::SkinClass::of<HButtonSkin>()));
}

} // namespace comps
