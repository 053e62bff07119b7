/*
 * Supplies the gift question's title and two button texts to the shared confirmation base and
 * answers its click hooks through choose: agreeing passes CON_247, refusing passes an empty
 * command name, so no command goes out.
 */
#include "comps/ALERT_GIFT_CONFORM_MSG.h"

#include "model/Model.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

const model::LANGModel ALERT_GIFT_CONFORM_MSG::MXML_001 =
    phrase(u""_s, u"送禮確認"_s, u"送禮確認"_s);
const model::LANGModel ALERT_GIFT_CONFORM_MSG::MXML_002 =
    phrase(u""_s, u"確定送禮"_s, u"确定送禮"_s);
const model::LANGModel ALERT_GIFT_CONFORM_MSG::MXML_003 =
    phrase(u""_s, u"取消送禮"_s, u"取消送禮"_s);

ALERT_GIFT_CONFORM_MSG::ALERT_GIFT_CONFORM_MSG()
    : ConfirmationDialog(u"ALERT_GIFT_CONFORM_MSG"_s, MXML_001, MXML_002, MXML_003) {}

void ALERT_GIFT_CONFORM_MSG::GIFT_OK_BTN_CLICK() {
    choose(Model::CON_247);
}

void ALERT_GIFT_CONFORM_MSG::GIFT_NO_BTN_CLICK() {
    choose(QString());
}

} // namespace comps
