#include "views/accounts/UID_UPDATE_PASSWORD_FORM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/Comp.h"
#include "comps/HButton.h"
#include "comps/HTextInputSkinChat.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "model/account_store.h"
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

const model::LANGModel UID_UPDATE_PASSWORD_FORM::AS_001{u""_s, u"密碼修改完成"_s,
                                                        u"密码修改完成"_s};
const model::LANGModel UID_UPDATE_PASSWORD_FORM::AS_002{u""_s, u"密碼修改失敗請確認資料是否正確"_s,
                                                        u"密码修改失败请确认数据是否正确"_s};
const model::LANGModel UID_UPDATE_PASSWORD_FORM::AS_003{u""_s, u"新設密碼錯誤請確認資料是否正確"_s,
                                                        u"新设密码错误请确认数据是否正确"_s};
const model::LANGModel UID_UPDATE_PASSWORD_FORM::MXML_001{u""_s, u"會員設定密碼"_s,
                                                          u"会员设定密码"_s};
const model::LANGModel UID_UPDATE_PASSWORD_FORM::MXML_002{u""_s, u"請輸入您的舊密碼"_s,
                                                          u"请输入您的旧密码"_s};
const model::LANGModel UID_UPDATE_PASSWORD_FORM::MXML_003{u""_s, u"請輸入您的新密碼"_s,
                                                          u"请输入您的新密码"_s};
const model::LANGModel UID_UPDATE_PASSWORD_FORM::MXML_004{u""_s, u"請再輸入一次新密碼"_s,
                                                          u"请再输入一次新密码"_s};
const model::LANGModel UID_UPDATE_PASSWORD_FORM::MXML_005{u""_s, u"會員修改密碼"_s,
                                                          u"会员修改密码"_s};
const model::LANGModel UID_UPDATE_PASSWORD_FORM::MXML_006{u""_s, u"舊密碼"_s, u"旧密码"_s};
const model::LANGModel UID_UPDATE_PASSWORD_FORM::MXML_007{u""_s, u"新密碼"_s, u"新密码"_s};
const model::LANGModel UID_UPDATE_PASSWORD_FORM::MXML_008{u""_s, u"確認密碼"_s, u"确认密码"_s};

namespace {

ui::TextInput* makePasswordField(const QString& id, const QString& prompt,
                                 const QString& returnKey) {
    ui::TextInput* input = views::account::makePasswordInput(id, prompt, 7);
    input->setReturnKeyLabel(returnKey);
    input->setStyle(u"skinClass"_s,
                    QVariant::fromValue(ui::SkinClass::of<comps::HTextInputSkinChat>()));
    return input;
}

} // namespace

UID_UPDATE_PASSWORD_FORM::UID_UPDATE_PASSWORD_FORM() {
    account::addSettingsFormFrame(this, MXML_001.GET(), BTN_MENU, TITLE);

    PASSWORD = makePasswordField(u"PASSWORD"_s, MXML_002.GET(), u"next"_s);
    PASSWORD_A = makePasswordField(u"PASSWORD_A"_s, MXML_003.GET(), u"next"_s);
    PASSWORD_B = makePasswordField(u"PASSWORD_B"_s, MXML_004.GET(), u"done"_s);
    account::chainReturnKeys(this, {PASSWORD, PASSWORD_A, PASSWORD_B});

    ui::Group* inputs = account::makeInputPanel(
        {{MXML_006.GET(), PASSWORD}, {MXML_007.GET(), PASSWORD_A}, {MXML_008.GET(), PASSWORD_B}}, 0,
        16);

    UID_UPDATE_PASSWORD_BTN = account::makeBlueButton(u"UID_UPDATE_PASSWORD_BTN"_s, MXML_005.GET());
    UID_UPDATE_PASSWORD_BTN->addEventListener(
        ui::event::kClick, this, [this](runtime::Event&) { UID_UPDATE_PASSWORD_BTN_CLICK(); });

    ui::VGroup* content =
        account::makeFormBody(u"content"_s, 10, {inputs, UID_UPDATE_PASSWORD_BTN});
    addElement(content);

    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

void UID_UPDATE_PASSWORD_FORM::init() {
    account::recordShowCommandAtCreation(u"UID_UPDATE_PASSWORD"_s, Model::CON_117);
    if (account::isShown(this))
        PASSWORD->setFocus();
    auto* bus = Model::getModel();
    bus->addEventListener(Model::CON_117, this, &UID_UPDATE_PASSWORD_FORM::Handler_CON);
    for (const QString& key : {Model::ACT_122, Model::ACT_123, Model::ACT_272})
        bus->addEventListener(key, this, &UID_UPDATE_PASSWORD_FORM::Handler_UID_UPDATE_PASSWORD);
}

void UID_UPDATE_PASSWORD_FORM::removing() {
    auto* bus = Model::getModel();
    for (const QString& key : {Model::ACT_122, Model::ACT_123, Model::ACT_272})
        bus->removeEventListener(key, this, &UID_UPDATE_PASSWORD_FORM::Handler_UID_UPDATE_PASSWORD);
}

void UID_UPDATE_PASSWORD_FORM::Handler_CON(runtime::Event& e) {
    if (e.type() != Model::CON_117)
        return;
    Model::currentEVENT = Model::CON_117;
    PASSWORD->setFocus();
    clearInputs();
}

void UID_UPDATE_PASSWORD_FORM::clearInputs() {
    PASSWORD->setText(u""_s);
    PASSWORD_A->setText(u""_s);
    PASSWORD_B->setText(u""_s);
}

void UID_UPDATE_PASSWORD_FORM::UID_UPDATE_PASSWORD_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    const QString current = PASSWORD->text();
    const QString fresh = PASSWORD_A->text();
    const bool valid = fresh == PASSWORD_B->text() && fresh.size() >= 4 && fresh.size() <= 24 &&
                       current.size() >= 4;
    if (!valid) {
        PASSWORD_A->setText(u""_s);
        PASSWORD_B->setText(u""_s);
        Comp::ALERT1_MSG_OPEN(this, AS_003.GET(), QString());
        return;
    }
    Comp::LOADING_OPEN(this);
    Model::setValue(Model::CON_118, Value::array({Model::USER->NICKNAME, current, fresh, u""_s,
                                                  u""_s, u""_s, u""_s}));
    clearInputs();
}

void UID_UPDATE_PASSWORD_FORM::Handler_UID_UPDATE_PASSWORD(runtime::Event& e) {
    const QString& type = e.type();
    if (type == Model::ACT_272) {
        // The request ended without an answer: nothing more will come for it.
        if (account::isShown(this))
            Comp::LOADING_CLOSE();
        return;
    }
    Comp::LOADING_CLOSE();
    if (type == Model::ACT_122) {
        // The web-service client holds the new credential now; the remembered one follows, so
        // that the next automatic sign-in does not fail on the old password.
        Model::DAO->renewCredential(Model::USER);
        Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), QString());
        if (Model::PUT == u"FMS_CHAT_FRAM")
            account::returnToRoom();
        else if (Model::PUT == u"FMS_MENU")
            Model::setValue(Model::CON_130, Value::null());
        else
            Model::setValue(Model::CON_150, Value::null());
    } else if (type == Model::ACT_123) {
        Comp::ALERT1_MSG_OPEN(this, AS_002.GET(), QString());
    }
}

} // namespace views
