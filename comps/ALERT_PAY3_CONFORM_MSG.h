#pragma once

#include "comps/confirmation_dialog.h"

namespace comps {

// Confirms the cost of a paid one-to-one show before it starts ("確定開始": CON_207); its cancel
// takes the room back to its default state.
class ALERT_PAY3_CONFORM_MSG : public ConfirmationDialog {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // confirm
    static const model::LANGModel MXML_003; // cancel

    ALERT_PAY3_CONFORM_MSG();

protected:
    void PAY3_OK_BTN_CLICK();
    void PAY3_NO_BTN_CLICK();
    void confirmClicked() override { PAY3_OK_BTN_CLICK(); }
    void cancelClicked() override { PAY3_NO_BTN_CLICK(); }
};

} // namespace comps
