// The chat room's camera, microphone and camera-switch buttons: wired to their components and
// changing nothing.
#include "views/FMS_CHAT_FRAM.h"

namespace views {

void FMS_CHAT_FRAM::CLICK_CAM() {}
void FMS_CHAT_FRAM::CLICK_MIC() {}
void FMS_CHAT_FRAM::CLICK_CAM_NU() {}

} // namespace views
