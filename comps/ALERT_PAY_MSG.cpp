/*
 * Fills in the pay step of the shared prompt by raising NET_112, with no confirmation dialog
 * between.
 */
#include "comps/ALERT_PAY_MSG.h"

#include "model/Model.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

ALERT_PAY_MSG::ALERT_PAY_MSG()
    : PayPrompt(u"ALERT_PAY_MSG"_s) {}

void ALERT_PAY_MSG::pay() {
    Model::setValue(Model::NET_112, runtime::Value::null());
}

} // namespace comps
