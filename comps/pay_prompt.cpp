#include "comps/pay_prompt.h"

#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "runtime/value.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

const model::LANGModel PayPrompt::MXML_001 = phrase(u""_s, u"訊息"_s, u"讯息"_s);
const model::LANGModel PayPrompt::MXML_002 = phrase(u""_s, u"付費進入包廂"_s, u"付费进入包厢"_s);
const model::LANGModel PayPrompt::MXML_003 =
    phrase(u""_s, u"選擇其他主持人"_s, u"选择其他主持人"_s);
const model::LANGModel PayPrompt::MXML_004 = phrase(u""_s, u"等一下再決定"_s, u"等一下再决定"_s);

PayPrompt::PayPrompt(const QString& className)
    : m_className(className) {
    setId(className);
}

void PayPrompt::buildContent() {
    addPanel();
    const TitleBar bar = addTitleBar(TitleBarKind::Compact, u"L"_s, MXML_001.GET());
    L = bar.title;
    onTap(bar.bar, [this] { FMS_LIST_ALL_UPDATE_BTN_CLICK(); });
    POP_MSG = addMessage(MessageInsets::Narrow);
    auto* buttons = addButtonColumn();
    const auto add = [&](int n, const model::LANGModel& text, void (PayPrompt::*handler)()) {
        auto* b = makeButton(u"_%1_Button%2"_s.arg(m_className).arg(n), text.GET(), 100);
        onTap(b, [this, handler] { (this->*handler)(); });
        buttons->addElement(b);
    };
    add(1, MXML_002, &PayPrompt::PAY_BTN_CLICK);
    add(2, MXML_003, &PayPrompt::FMS_LIST_ALL_UPDATE_BTN_CLICK);
    add(3, MXML_004, &PayPrompt::CLOSE_CLICK);
}

void PayPrompt::PAY_BTN_CLICK() {
    Model::PAY_AUTO = u"1"_s;
    model::FMS_SOUND::CLICK_START();
    pay();
    closeDialog();
}

void PayPrompt::FMS_LIST_ALL_UPDATE_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::FMS_CHAT_REMOVING_EVENT, runtime::Value::null());
    Model::setValue(Model::CON_104, runtime::Value::null());
    closeDialog();
}

void PayPrompt::CLOSE_CLICK() {
    model::FMS_SOUND::CLICK_START();
    closeDialog();
}

QString PayPrompt::priceText(const QString& show, double price) {
    return u"和主持人["_s + show + u"]每分鐘"_s + runtime::Value::numberToText(price) + u"點"_s;
}

} // namespace comps
