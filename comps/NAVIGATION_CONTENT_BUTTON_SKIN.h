#pragma once

#include "comps/flat_button_skin.h"

namespace comps {

// The flat button skin of the host profile's bar buttons and the host list's sort buttons.
class NAVIGATION_CONTENT_BUTTON_SKIN : public FlatButtonSkin {
public:
    NAVIGATION_CONTENT_BUTTON_SKIN() = default;
};

} // namespace comps
