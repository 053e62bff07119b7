/*
 * Lets the member change e-mail and phone and sends both along with the account's own name and
 * password from Model::USER. CON_145 shows the form: Handler_CON refills the inputs and sets the
 * focus. A click passes through the contact check, opens the busy indicator and sends CON_146.
 * Handler_UID_UPDATE takes the result from the model, closes the indicator through a timer and
 * either moves on to the settings or names the reason for the refusal.
 */
#include "views/accounts/UID_UPDATE_FORM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/Comp.h"
#include "comps/HButton.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "ui/controls/button.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"

using namespace Qt::StringLiterals;
using comps::Comp;
using model::Model;
using runtime::Value;

namespace views {

// AS_001 to AS_006 report the result of a request; AS_007 to AS_010 belong to the check before it,
// where two pairs share a text but are passed for separate checks.
const model::LANGModel UID_UPDATE_FORM::AS_001{u""_s, u"修改完成"_s, u"修改完成"_s};
const model::LANGModel UID_UPDATE_FORM::AS_002{u""_s, u"修改失敗 : 帳號錯誤"_s,
                                               u"修改失败 : 账号错误"_s};
const model::LANGModel UID_UPDATE_FORM::AS_003{u""_s, u"修改失敗 : 網名重覆"_s,
                                               u"修改失败 : 网名重复"_s};
const model::LANGModel UID_UPDATE_FORM::AS_004{u""_s, u"修改失敗 : [電子郵件]重覆"_s,
                                               u"修改失败 : [电子邮件]重复"_s};
const model::LANGModel UID_UPDATE_FORM::AS_005{u""_s, u"修改失敗 : 電話重覆"_s,
                                               u"修改失败 : 电话重复"_s};
const model::LANGModel UID_UPDATE_FORM::AS_006{u""_s, u"修改失敗"_s, u"修改失败"_s};
const model::LANGModel UID_UPDATE_FORM::AS_007{u""_s, u"請輸入您的[電話]"_s, u"请输入您的[电话]"_s};
const model::LANGModel UID_UPDATE_FORM::AS_008{u""_s, u"請輸入您的[電子郵件]"_s,
                                               u"请输入您的[电子邮件]"_s};
const model::LANGModel UID_UPDATE_FORM::AS_009{u""_s, u"請輸入您的[電子郵件]"_s,
                                               u"请输入您的[电子邮件]"_s};
const model::LANGModel UID_UPDATE_FORM::AS_010{u""_s, u"請輸入您的[電話]"_s, u"请输入您的[电话]"_s};
const model::LANGModel UID_UPDATE_FORM::MXML_001{u""_s, u"會員修改資料"_s, u"会员修改数据"_s};
const model::LANGModel UID_UPDATE_FORM::MXML_002{u""_s, u"電子郵件"_s, u"电子邮件"_s};
const model::LANGModel UID_UPDATE_FORM::MXML_003{u""_s, u"請輸入您的電子郵件"_s,
                                                 u"请输入您的电子邮件"_s};
const model::LANGModel UID_UPDATE_FORM::MXML_004{u""_s, u"行動電話"_s, u"移动电话"_s};
const model::LANGModel UID_UPDATE_FORM::MXML_005{u""_s, u"請輸入數字"_s, u"请输入数字"_s};
const model::LANGModel UID_UPDATE_FORM::MXML_006{u""_s, u"會員修改資料"_s, u"会员修改数据"_s};

namespace {

// Shared set-up of both inputs. The return key reads "next" on the last field too, unlike in
// UID_REG2_FORM, where the phone field says "done".
ui::TextInput* makeField(const QString& id, const QString& prompt, int maxChars) {
    ui::TextInput* input = views::account::makeRowInput(id, prompt, 7);
    input->setMaxChars(maxChars);
    input->setReturnKeyLabel(u"next"_s);
    return input;
}

} // namespace

UID_UPDATE_FORM::UID_UPDATE_FORM() {
    account::addSettingsFormFrame(this, MXML_001.GET(), BTN_MENU, TITLE);

    EMAIL = makeField(u"EMAIL"_s, MXML_003.GET(), 100);
    TEL = makeField(u"TEL"_s, MXML_005.GET(), 24);
    TEL->setRestrict(u"0-9"_s);
    // Takes the fields in their order on the screen: e-mail, then phone.
    account::chainReturnKeys(this, {EMAIL, TEL});

    ui::Group* inputs =
        account::makeInputPanel({{MXML_002.GET(), EMAIL}, {MXML_004.GET(), TEL}}, 0, 16);

    UID_UPDATE_BTN = account::makeBlueButton(u"UID_UPDATE_BTN"_s, MXML_006.GET());
    UID_UPDATE_BTN->addEventListener(ui::event::kClick, this,
                                     [this](runtime::Event&) { UID_UPDATE_BTN_CLICK(); });

    ui::VGroup* content = account::makeFormBody(u"content"_s, 10, {inputs, UID_UPDATE_BTN});
    addElement(content);

    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

// Runs once the form's parts exist. It fills the inputs itself, so the first showing does not
// depend on Handler_CON having received CON_145.
void UID_UPDATE_FORM::init() {
    account::recordShowCommandAtCreation(u"UID_UPDATE"_s, Model::CON_145);
    auto* bus = Model::getModel();
    bus->addEventListener(Model::CON_145, this, &UID_UPDATE_FORM::Handler_CON);
    for (const QString& key : {Model::ACT_124, Model::ACT_125, Model::ACT_272})
        bus->addEventListener(key, this, &UID_UPDATE_FORM::Handler_UID_UPDATE);
    fill();
    // The form may be created while another screen is in front; without this test it would take
    // the focus from there.
    if (account::isShown(this))
        EMAIL->setFocus();
}

// Takes back the result keys alone. The CON_145 listener stays, so Handler_CON goes on receiving
// the show command.
void UID_UPDATE_FORM::removing() {
    auto* bus = Model::getModel();
    for (const QString& key : {Model::ACT_124, Model::ACT_125, Model::ACT_272})
        bus->removeEventListener(key, this, &UID_UPDATE_FORM::Handler_UID_UPDATE);
}

// Replaces whatever the inputs hold, so entries not yet sent are lost when CON_145 arrives.
// Model::USER must be valid.
void UID_UPDATE_FORM::fill() {
    EMAIL->setText(Model::USER->EMAIL);
    TEL->setText(Model::USER->TEL);
}

void UID_UPDATE_FORM::Handler_CON(runtime::Event& e) {
    if (e.type() != Model::CON_145)
        return;
    Model::currentEVENT = Model::CON_145;
    fill();
    EMAIL->setFocus();
}

void UID_UPDATE_FORM::UID_UPDATE_BTN_CLICK() {
    const QString email = EMAIL->text();
    const QString tel = TEL->text();
    // The four notices go by position: phone, e-mail, e-mail, phone. On a failed check nothing is
    // opened or sent.
    if (!account::checkContactData(this, email, tel, {AS_007, AS_009, AS_008, AS_010}))
        return;
    Comp::LOADING_OPEN(this);
    // The places in the array carry the meaning: 0 and 1 identify the account, 5 is the e-mail and
    // 6 the phone. Places 2 to 4 must stay in the list even though this form has nothing for them;
    // without them the e-mail would move from 5 to 2. UID_UPDATE_NAME_FORM uses 3 and 4 for name
    // and sex.
    Model::setValue(Model::CON_146, Value::array({Model::USER->NICKNAME, Model::USER->UIDPASSWORD,
                                                  u""_s, u""_s, u""_s, email, tel}));
}

void UID_UPDATE_FORM::Handler_UID_UPDATE(runtime::Event& e) {
    const QString& type = e.type();
    // ACT_272 is not tied to one form, so a form that is not shown leaves the indicator alone.
    // This path closes it at once, without the delay used for results.
    if (type == Model::ACT_272) {
        // The request ended without an answer: nothing more will come for it.
        if (account::isShown(this))
            Comp::LOADING_CLOSE();
        return;
    }
    // The timer starts before the result is looked at, so success and refusal both close the
    // indicator, 500 ms later. The notice and the change of screen below do not wait for it.
    m_busyClosers.start(kBusyCloseDelayMs, [] { Comp::LOADING_CLOSE(); });
    if (type == Model::ACT_124) {
        Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), QString());
        // CON_150 brings up the settings, whose handler reads Model::USER again and so picks up
        // changed data.
        Model::setValue(Model::CON_150, Value::null());
    } else if (type == Model::ACT_125) {
        const QString reason = Model::getValue(Model::ACT_125).toScriptString();
        // Starts with the general notice and is replaced for a known reason: "TEL" gives AS_005,
        // while an unknown reason keeps AS_006. The inputs are not refilled, so the member can
        // correct what was typed.
        const model::LANGModel* notice = &AS_006;
        if (reason == u"NICKNAME")
            notice = &AS_002;
        else if (reason == u"NAME")
            notice = &AS_003;
        else if (reason == u"EMAIL")
            notice = &AS_004;
        else if (reason == u"TEL")
            notice = &AS_005;
        Comp::ALERT1_MSG_OPEN(this, notice->GET(), QString());
    }
}

} // namespace views
