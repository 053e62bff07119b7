#include "comps/ALERT1_MSG.h"

#include "model/Model.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

ALERT1_MSG::ALERT1_MSG()
    : PlainNotice(u"ALERT1_MSG"_s) {}

void ALERT1_MSG::confirmed() {
    // Listeners may open the notice again and change EVENT; this confirmation is of the name
    // that was set when the user tapped.
    const QString event = EVENT;
    if (!event.isEmpty())
        dispatchEvent(std::make_shared<runtime::Event>(event));
    if (Model::currentState == u"A_SHOW")
        Model::setValue(Model::CON_241, runtime::Value::null());
}

} // namespace comps
