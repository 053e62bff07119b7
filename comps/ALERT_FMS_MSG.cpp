/*
 * Shows a message with one button that leaves the room and asks again for a list of hosts. The
 * button's handler raises the room-leaving event first and then one list command, chosen by
 * Model::PUT_LEFT. A tap on the title bar only closes the notice and leaves the room alone.
 */
#include "comps/ALERT_FMS_MSG.h"

#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

const model::LANGModel ALERT_FMS_MSG::MXML_001 = phrase(u""_s, u"訊息"_s, u"讯息"_s);
const model::LANGModel ALERT_FMS_MSG::MXML_002 =
    phrase(u""_s, u"選擇其他主持人"_s, u"选择其他主持人"_s);

ALERT_FMS_MSG::ALERT_FMS_MSG() {
    setId(u"ALERT_FMS_MSG"_s);
}

void ALERT_FMS_MSG::buildContent() {
    addPanel();
    const TitleBar bar = addTitleBar(TitleBarKind::Compact, u"L"_s, MXML_001.GET());
    L = bar.title;
    onTap(bar.bar, [this] {
        model::FMS_SOUND::CLICK_START();
        closeDialog();
    });
    POP_MSG = addMessage(MessageInsets::Narrow);
    auto* button = makeButton(u"_ALERT_FMS_MSG_Button1"_s, MXML_002.GET(), 100);
    button->addEventListener(ui::event::kClick, this,
                             &ALERT_FMS_MSG::FMS_LIST_ALL_UPDATE_BTN_CLICK);
    addButtonRow()->addElement(button);
}

void ALERT_FMS_MSG::FMS_LIST_ALL_UPDATE_BTN_CLICK(runtime::Event&) {
    model::FMS_SOUND::CLICK_START();
    // Leaving the room may close this notice already; the list is asked for all the same.
    Model::setValue(Model::FMS_CHAT_REMOVING_EVENT, runtime::Value::null());
    // Read after the raise above, so a change its listeners make to PUT_LEFT counts. Exactly one
    // command follows: "FMS_BUSY" gives CON_256, and a value outside the three named, an empty one
    // included, falls back to CON_104.
    const QString& left = Model::PUT_LEFT;
    if (left == u"FMS_MY")
        Model::setValue(Model::CON_250, runtime::Value::null());
    else if (left == u"FMS_TRADE")
        Model::setValue(Model::CON_254, runtime::Value::null());
    else if (left == u"FMS_BUSY")
        Model::setValue(Model::CON_256, runtime::Value::null());
    else
        Model::setValue(Model::CON_104, runtime::Value::null());
    closeDialog();
}

} // namespace comps
