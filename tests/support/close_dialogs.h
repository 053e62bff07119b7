#pragma once

#include "model/Comp.h"

// Closes every dialog the pop-up manager can close, so that no test finds one left open by the
// test before it (the dialogs are made once and kept for the whole program).
inline void closeEveryDialog() {
    using model::Comp;
    Comp::LOADING_CLOSE();
    Comp::ALERT_FMS_LIST_MSG_CLOSE();
    Comp::ALERT_FMS_MSG_CLOSE();
    Comp::ALERT_GIFT_CONFORM_MSG_CLOSE();
    Comp::ALERT_OPTION_MSG_CLOSE();
    Comp::ALERT_PAY_MSG_CLOSE();
    Comp::ALERT_PAY2_MSG_CLOSE();
    Comp::ALERT_PAY2_CONFORM_MSG_CLOSE();
    Comp::ALERT_PAY3_MSG_CLOSE();
    Comp::ALERT_PAY3_CONFORM_MSG_CLOSE();
    Comp::ALERT_UPDATE_MSG_CLOSE();
    Comp::ALERT1_MSG_CLOSE();
    Comp::ALERT2_MSG_CLOSE();
    Comp::ALERT4_MSG_CLOSE();
    Comp::ALERT_RECONNECT_MSG_CLOSE();
}
