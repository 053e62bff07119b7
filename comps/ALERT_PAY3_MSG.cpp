#include "comps/ALERT_PAY3_MSG.h"

#include "comps/Comp.h"
#include "model/FmsModel.h"
#include "model/Model.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

ALERT_PAY3_MSG::ALERT_PAY3_MSG()
    : PayPrompt(u"ALERT_PAY3_MSG"_s) {}

void ALERT_PAY3_MSG::pay() {
    // The confirmation opens over this prompt and stays when the prompt closes.
    Comp::ALERT_PAY3_CONFORM_MSG_OPEN(this, priceText(u"一對一視訊"_s, Model::FMS->PAY7));
}

} // namespace comps
