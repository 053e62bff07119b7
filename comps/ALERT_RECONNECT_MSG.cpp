/*
 * Raises ACT_278 when the notice is confirmed, testing the state at that moment, so outside
 * APP_DISCONNECT confirming raises nothing.
 */
#include "comps/ALERT_RECONNECT_MSG.h"

#include "model/Model.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

ALERT_RECONNECT_MSG::ALERT_RECONNECT_MSG()
    : PlainNotice(u"ALERT_RECONNECT_MSG"_s) {}

void ALERT_RECONNECT_MSG::confirmed() {
    if (Model::currentState == u"APP_DISCONNECT")
        Model::setValue(Model::ACT_278, runtime::Value::null());
}

} // namespace comps
