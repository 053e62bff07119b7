#pragma once

#include "ui/graphics/vector_graphic.h"

// The artwork of the client's own skins: the chat text-input border for each screen density
// and the pressed look of the flat action-bar buttons. Skins stretch them to the size they
// need; their view size is their natural size.

namespace fxg {

// A dark veil with a light edge on the left and a shade on the right: a flat button pressed.
class TransparentButton_down final : public ui::SvgGraphic {
public:
    TransparentButton_down();
};

} // namespace fxg

namespace fxg::textinput {

// A white field in a grey frame, a faint shade along its top edge, for densities 160 (and every
// density other than 240 and 320), 240 and 320.
class HTextInput_border_chat160 final : public ui::SvgGraphic {
public:
    HTextInput_border_chat160();
};

class HTextInput_border_chat240 final : public ui::SvgGraphic {
public:
    HTextInput_border_chat240();
};

class HTextInput_border_chat320 final : public ui::SvgGraphic {
public:
    HTextInput_border_chat320();
};

} // namespace fxg::textinput
