#include "comps/ALERT_PAY2_MSG.h"

#include "comps/Comp.h"
#include "model/FmsModel.h"
#include "model/Model.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

ALERT_PAY2_MSG::ALERT_PAY2_MSG()
    : PayPrompt(u"ALERT_PAY2_MSG"_s) {}

void ALERT_PAY2_MSG::pay() {
    // The confirmation opens over this prompt and stays when the prompt closes.
    Comp::ALERT_PAY2_CONFORM_MSG_OPEN(this, priceText(u"一對多視訊"_s, Model::FMS->PAY6));
}

} // namespace comps
