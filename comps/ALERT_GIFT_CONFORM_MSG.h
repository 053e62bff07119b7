#pragma once

#include "comps/confirmation_dialog.h"

namespace comps {

// Confirms sending a gift ("確定送禮": CON_247); its cancel raises nothing and the gift form keeps
// its choice.
class ALERT_GIFT_CONFORM_MSG : public ConfirmationDialog {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // confirm
    static const model::LANGModel MXML_003; // cancel

    ALERT_GIFT_CONFORM_MSG();

protected:
    void GIFT_OK_BTN_CLICK();
    void GIFT_NO_BTN_CLICK();
    void confirmClicked() override { GIFT_OK_BTN_CLICK(); }
    void cancelClicked() override { GIFT_NO_BTN_CLICK(); }
};

} // namespace comps
