#include "comps/ALERT_UPDATE_MSG.h"

#include "model/FMS_SOUND.h"
#include "runtime/system/navigate_to_url.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;

namespace comps {

const model::LANGModel ALERT_UPDATE_MSG::MXML_001 = phrase(u""_s, u"系統提醒"_s, u"系统提醒"_s);
const model::LANGModel ALERT_UPDATE_MSG::MXML_002 =
    phrase(u""_s, u"立即升級程式"_s, u"立即升级程序"_s);
const model::LANGModel ALERT_UPDATE_MSG::MXML_003 = phrase(u""_s, u"先不要升級"_s, u"先不要升级"_s);

ALERT_UPDATE_MSG::ALERT_UPDATE_MSG() {
    setId(u"ALERT_UPDATE_MSG"_s);
}

void ALERT_UPDATE_MSG::buildContent() {
    addPanel();
    const TitleBar bar = addTitleBar(TitleBarKind::Full, u"L"_s, MXML_001.GET());
    L = bar.title;
    BTN_CLOSE = bar.closeIcon;
    const auto justClose = [this] {
        model::FMS_SOUND::CLICK_START();
        closeDialog();
    };
    onTap(bar.titleRow, justClose);
    onTap(bar.closeArea, justClose);
    POP_MSG = addMessage(MessageInsets::Frame);
    auto* buttons = addButtonColumn();
    auto* update = makeButton(u"_ALERT_UPDATE_MSG_Button1"_s, MXML_002.GET(), 100);
    onTap(update, [this] { UPDATE_BTN(); });
    buttons->addElement(update);
    auto* notNow = makeButton(u"_ALERT_UPDATE_MSG_Button2"_s, MXML_003.GET(), 100);
    // "Not now" closes without the click sound.
    onTap(notNow, [this] { closeDialog(); });
    buttons->addElement(notNow);
}

void ALERT_UPDATE_MSG::UPDATE_BTN() {
    model::FMS_SOUND::CLICK_START();
    // The address comes from the version service: the browser gets it only when it is an
    // absolute http or https address (navigateToURL refuses anything else).
    runtime::navigateToURL(URL);
    closeDialog();
}

} // namespace comps
