#pragma once

#include "comps/flat_button_skin.h"

namespace comps {

// The flat button skin of the chat room's action-bar buttons.
class NAVIGATION_CONTENT_BUTTON_SKIN_CHAT : public FlatButtonSkin {
public:
    NAVIGATION_CONTENT_BUTTON_SKIN_CHAT() = default;
};

} // namespace comps
