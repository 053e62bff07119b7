/*
 * Adds the contact details to the registration array that the model holds, sends it and reacts to
 * the answer. The constructor builds the screen; init, run at creation complete, subscribes
 * Handler_UID_REG to the show command and the result keys. A click on BTN_NEXT writes two elements
 * of the shared Model::UID_REG_DATA and sends CON_139. The answer comes back through the model as
 * ACT_107, ACT_108 or ACT_272, and the handler picks the notice and the next command from it.
 */
#include "views/accounts/UID_REG2_FORM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/Comp.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/controls/button.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"
#include "views/accounts/account_form_parts.h"

using namespace Qt::StringLiterals;
using comps::Comp;
using model::Model;
using runtime::Value;

namespace views {

const model::LANGModel UID_REG2_FORM::AS_001{u""_s, u"註冊成功"_s, u"注册成功"_s};
const model::LANGModel UID_REG2_FORM::AS_002{u""_s, u"註冊失敗 : 帳號重覆"_s,
                                             u"注册失败 : 账号重复"_s};
const model::LANGModel UID_REG2_FORM::AS_003{u""_s, u"註冊失敗 : 網名重覆"_s,
                                             u"注册失败 : 网名重复"_s};
const model::LANGModel UID_REG2_FORM::AS_004{u""_s, u"註冊失敗 : [電子郵件]重覆"_s,
                                             u"注册失败 : [电子邮件]重复"_s};
const model::LANGModel UID_REG2_FORM::AS_005{u""_s, u"註冊失敗 : 電話重覆"_s,
                                             u"注册失败 : 电话重复"_s};
const model::LANGModel UID_REG2_FORM::AS_006{u""_s, u"註冊失敗"_s, u"注册失败"_s};
// AS_007 to AS_010 are the notices of the input check. AS_007 and AS_010 have the same text, as
// have AS_008 and AS_009, but each is passed for a check of its own and can be reworded alone.
const model::LANGModel UID_REG2_FORM::AS_007{u""_s, u"請輸入您的[電話]"_s, u"请输入您的[电话]"_s};
const model::LANGModel UID_REG2_FORM::AS_008{u""_s, u"請輸入您的[電子郵件]"_s,
                                             u"请输入您的[电子邮件]"_s};
const model::LANGModel UID_REG2_FORM::AS_009{u""_s, u"請輸入您的[電子郵件]"_s,
                                             u"请输入您的[电子邮件]"_s};
const model::LANGModel UID_REG2_FORM::AS_010{u""_s, u"請輸入您的[電話]"_s, u"请输入您的[电话]"_s};
const model::LANGModel UID_REG2_FORM::MXML_001{u""_s, u"會員註冊帳號"_s, u"会员注册账号"_s};
// MXML_002 is the caption beside the e-mail input and MXML_003 the prompt inside it; the texts are
// equal, the uses are not.
const model::LANGModel UID_REG2_FORM::MXML_002{u"E-MAIL"_s, u"電子郵件"_s, u"电子邮件"_s};
const model::LANGModel UID_REG2_FORM::MXML_003{u"E-MAIL"_s, u"電子郵件"_s, u"电子邮件"_s};
const model::LANGModel UID_REG2_FORM::MXML_004{u""_s, u"行動電話"_s, u"移动电话"_s};
const model::LANGModel UID_REG2_FORM::MXML_005{u""_s, u"請輸入數字"_s, u"请输入数字"_s};

UID_REG2_FORM::UID_REG2_FORM() {
    account::addFormFrame(
        this, MXML_001.GET(), 125, [this] { BACK_BTN_CLICK(); }, BTN_MENU, TITLE);
    BTN_NEXT = account::makeNextButton(this, u"下一步"_s, [this] { UID_REG_BTN_CLICK(); });
    actionContent()->addElement(BTN_NEXT);

    EMAIL = account::makeRowInput(u"EMAIL"_s, MXML_003.GET(), 5, 17);
    EMAIL->setSoftKeyboardType(u"email"_s);
    EMAIL->setReturnKeyLabel(u"next"_s);
    TEL = account::makeRowInput(u"TEL"_s, MXML_005.GET(), 5, 17);
    TEL->setSoftKeyboardType(u"number"_s);
    TEL->setReturnKeyLabel(u"done"_s);
    TEL->setMaxChars(20);
    // Restricts typing to digits; the click handler still passes the number through
    // checkContactData before anything is sent.
    TEL->setRestrict(u"0-9"_s);
    // The list order is the order of the fields on the screen and fits their return key labels:
    // "next" on EMAIL, "done" on TEL.
    account::chainReturnKeys(this, {EMAIL, TEL});

    ui::Group* inputs =
        account::makeInputPanel({{MXML_002.GET(), EMAIL}, {MXML_004.GET(), TEL}}, 16);

    REG_GROUP = account::makeFormBody(u"REG_GROUP"_s, 12, {inputs});
    REG_GROUP->setGap(10);
    addElement(REG_GROUP);

    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

void UID_REG2_FORM::init() {
    account::recordShowCommandAtCreation(u"UID_REG2"_s, Model::CON_138);
    auto* bus = Model::getModel();
    // One handler serves all four keys and tells them apart by the event type, so a key added here
    // also needs a branch there.
    for (const QString& key : {Model::CON_138, Model::ACT_107, Model::ACT_108, Model::ACT_272})
        bus->addEventListener(key, this, &UID_REG2_FORM::Handler_UID_REG);
}

// Drops the three result keys. CON_138, also registered by init, is left in place, so the show
// command still reaches the handler.
void UID_REG2_FORM::removing() {
    auto* bus = Model::getModel();
    for (const QString& key : {Model::ACT_107, Model::ACT_108, Model::ACT_272})
        bus->removeEventListener(key, this, &UID_REG2_FORM::Handler_UID_REG);
}

void UID_REG2_FORM::UID_REG_BTN_CLICK() {
    const QString email = EMAIL->text();
    const QString tel = TEL->text();
    // The notices go by position: phone, e-mail, e-mail, phone. A failed check ends the click
    // here, before the busy indicator opens and before UID_REG_DATA is touched.
    if (!account::checkContactData(this, email, tel, {AS_007, AS_009, AS_008, AS_010}))
        return;
    // Opened before the command is sent, because the handler closes it: an answer arriving during
    // setValue would otherwise be followed by an indicator that nothing closes.
    Comp::LOADING_OPEN(this);
    // Elements 5 and 6 are the places that the array of UID_UPDATE_FORM also uses for e-mail and
    // phone. The other elements are sent as they stand in the model.
    account::setElement(Model::UID_REG_DATA, 5, email);
    account::setElement(Model::UID_REG_DATA, 6, tel);
    Model::setValue(Model::CON_139, Model::UID_REG_DATA);
}

void UID_REG2_FORM::Handler_UID_REG(runtime::Event& e) {
    const QString& type = e.type();
    // UID_UPDATE_FORM and UID_UPDATE_NAME_FORM listen to ACT_272 too. The test for being shown
    // keeps a form in the background from closing an indicator that belongs to the form in front.
    if (type == Model::ACT_272) {
        // The request ended without an answer: nothing more will come for it.
        if (account::isShown(this))
            Comp::LOADING_CLOSE();
        return;
    }
    // Reached by the show command as well as by both results, so showing the form also clears an
    // indicator left open.
    Comp::LOADING_CLOSE();
    if (type == Model::CON_138) {
        Model::currentEVENT = Model::CON_138;
    } else if (type == Model::ACT_107) {
        Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), QString());
        // CON_142 is the show command of UID_UPDATE_NAME_FORM, where the new member goes on.
        Model::setValue(Model::CON_142, Value::null());
    } else if (type == Model::ACT_108) {
        // The reason is read from the model under the same key as the event. NICKNAME means the
        // account name (帳號) and NAME the display name (網名), as their notices show.
        const QString reason = Model::getValue(Model::ACT_108).toScriptString();
        if (reason == u"NICKNAME") {
            Comp::ALERT1_MSG_OPEN(this, AS_002.GET(), QString());
            Model::setValue(Model::CON_135, Value::null());
        } else if (reason == u"NAME") {
            Comp::ALERT1_MSG_OPEN(this, AS_003.GET(), QString());
        } else if (reason == u"EMAIL") {
            Comp::ALERT1_MSG_OPEN(this, AS_004.GET(), QString());
        } else if (reason == u"TEL") {
            Comp::ALERT1_MSG_OPEN(this, AS_005.GET(), QString());
        } else {
            Comp::ALERT1_MSG_OPEN(this, AS_006.GET(), QString());
        }
    }
}

void UID_REG2_FORM::BACK_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::CON_135, Value::null());
}

} // namespace views
