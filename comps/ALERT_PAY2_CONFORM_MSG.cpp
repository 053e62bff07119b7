/*
 * Supplies the paid-show question's texts to the shared confirmation base and turns each click
 * into a command through choose.
 */
#include "comps/ALERT_PAY2_CONFORM_MSG.h"

#include "model/Model.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

const model::LANGModel ALERT_PAY2_CONFORM_MSG::MXML_001 =
    phrase(u""_s, u"消費確認"_s, u"消费确认"_s);
const model::LANGModel ALERT_PAY2_CONFORM_MSG::MXML_002 =
    phrase(u""_s, u"確定開始"_s, u"确定开始"_s);
const model::LANGModel ALERT_PAY2_CONFORM_MSG::MXML_003 = phrase(u""_s, u"取消"_s, u"取消"_s);

ALERT_PAY2_CONFORM_MSG::ALERT_PAY2_CONFORM_MSG()
    : ConfirmationDialog(u"ALERT_PAY2_CONFORM_MSG"_s, MXML_001, MXML_002, MXML_003) {}

void ALERT_PAY2_CONFORM_MSG::PAY2_OK_BTN_CLICK() {
    choose(Model::CON_205);
}

// Unlike the gift confirmation, refusing here also raises a command, CON_218, because the room has
// to be put back to its default state.
void ALERT_PAY2_CONFORM_MSG::PAY2_NO_BTN_CLICK() {
    choose(Model::CON_218);
}

} // namespace comps
