/*
 * Makes the group fill the full width and height of its parent.
 */
#include "comps/FMS_CHAT_FACE.h"

namespace comps {

FMS_CHAT_FACE::FMS_CHAT_FACE() {
    setPercentWidth(100);
    setPercentHeight(100);
}

} // namespace comps
