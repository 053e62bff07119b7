#include "comps/ALERT_RECONNECT_MSG.h"

#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

const model::LANGModel ALERT_RECONNECT_MSG::MXML_001 = phrase(u""_s, u"系統提醒"_s, u"系统提醒"_s);
const model::LANGModel ALERT_RECONNECT_MSG::MXML_002 = phrase(u"OK"_s, u"確認"_s, u"确认"_s);

ALERT_RECONNECT_MSG::ALERT_RECONNECT_MSG() {
    setId(u"ALERT_RECONNECT_MSG"_s);
}

void ALERT_RECONNECT_MSG::buildContent() {
    addPanel();
    const TitleBar bar = addTitleBar(TitleBarKind::Full, u"L"_s, MXML_001.GET());
    L = bar.title;
    BTN_CLOSE = bar.closeIcon;
    onTap(bar.titleRow, [this] { CLICK(); });
    onTap(bar.closeArea, [this] { CLICK(); });
    POP_MSG = addMessage(MessageInsets::Frame);
    auto* button =
        makeButton(u"_ALERT_RECONNECT_MSG_Button1"_s, MXML_002.GET(), 100, ButtonColours::Frame);
    onTap(button, [this] { CLICK(); });
    addButtonRow()->addElement(button);
}

void ALERT_RECONNECT_MSG::CLICK() {
    model::FMS_SOUND::CLICK_START();
    if (Model::currentState == u"APP_DISCONNECT")
        Model::setValue(Model::ACT_278, runtime::Value::null());
    closeDialog();
}

} // namespace comps
