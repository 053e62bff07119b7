#pragma once

#include "comps/confirmation_dialog.h"

namespace comps {

// Confirms the cost of a paid one-to-many show before it starts ("確定開始": CON_205); its cancel
// takes the room back to its default state.
class ALERT_PAY2_CONFORM_MSG : public ConfirmationDialog {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // confirm
    static const model::LANGModel MXML_003; // cancel

    ALERT_PAY2_CONFORM_MSG();

protected:
    void PAY2_OK_BTN_CLICK();
    void PAY2_NO_BTN_CLICK();
    void confirmClicked() override { PAY2_OK_BTN_CLICK(); }
    void cancelClicked() override { PAY2_NO_BTN_CLICK(); }
};

} // namespace comps
