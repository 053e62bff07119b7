#include "views/FMS_CHAT_FRAM.h"

#include "ui/mobile/callout.h"

namespace views {

FMS_CHAT_FRAM::FMS_CHAT_FRAM() {}

ui::Callout* FMS_CHAT_FRAM::CALLOUT() {
    // Never destroyed, like the dialogs: it may lie on the stage until the client ends.
    static ui::Callout* const callout = new ui::Callout;
    return callout;
}

} // namespace views
