#pragma once

#include "comps/flat_button_skin.h"

namespace comps {

// The flat button skin of the list chooser of the host list and one button of the chat room.
class ACTION_CONTENT_BUTTON_SKIN : public FlatButtonSkin {
public:
    ACTION_CONTENT_BUTTON_SKIN() = default;
};

} // namespace comps
