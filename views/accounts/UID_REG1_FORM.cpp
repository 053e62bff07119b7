#include "views/accounts/UID_REG1_FORM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/Comp.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"
#include "views/accounts/account_checks.h"
#include "views/accounts/account_form_parts.h"

using namespace Qt::StringLiterals;
using comps::Comp;
using model::Model;
using runtime::Value;

namespace views {

const model::LANGModel UID_REG1_FORM::AS_001{u""_s, u"請輸入正確的會員帳號"_s,
                                             u"请输入正确的会员账号"_s};
const model::LANGModel UID_REG1_FORM::AS_002{u""_s, u"請輸入正確的會員密碼"_s,
                                             u"请输入正确的会员密码"_s};
const model::LANGModel UID_REG1_FORM::AS_003{u""_s, u"你必須同意使用條款"_s,
                                             u"你必须同意使用条款"_s};
const model::LANGModel UID_REG1_FORM::AS_004{u""_s, u"系統僅接受英文、數字、下劃線、連接字符"_s,
                                             u"系统仅接受英文、数字、下划线、连接字符"_s};
const model::LANGModel UID_REG1_FORM::MXML_001{u""_s, u"會員註冊帳號"_s, u"会员注册账号"_s};
const model::LANGModel UID_REG1_FORM::MXML_003{u""_s, u"帳號"_s, u"账号"_s};
const model::LANGModel UID_REG1_FORM::MXML_004{u""_s, u"請輸入數字或英文"_s, u"请输入数字或英文"_s};
const model::LANGModel UID_REG1_FORM::MXML_005{u""_s, u"密碼"_s, u"密码"_s};
const model::LANGModel UID_REG1_FORM::MXML_006{u""_s, u"不少於4字元"_s, u"不少于4字符"_s};
const model::LANGModel UID_REG1_FORM::MXML_007{u""_s, u"密碼確認"_s, u"密码确认"_s};
const model::LANGModel UID_REG1_FORM::MXML_008{u""_s, u"不少於4字元"_s, u"不少于4字符"_s};
const model::LANGModel UID_REG1_FORM::MXML_009{u""_s, u"同意服務條款"_s, u"同意服务条款"_s};
const model::LANGModel UID_REG1_FORM::MXML_010{u""_s, u"檢視使用條款"_s, u"检视使用条款"_s};

namespace {

const QString kNicknameError = u"NICKNAME_ERR"_s;
const QString kPasswordError = u"PASSWORD_ERR"_s;

bool lengthWithin(const QString& text, qsizetype min, qsizetype max) {
    return text.size() >= min && text.size() <= max;
}

} // namespace

UID_REG1_FORM::UID_REG1_FORM() {
    account::addFormFrame(
        this, MXML_001.GET(), 125, [this] { BACK_BTN_CLICK(); }, BTN_MENU, TITLE);
    BTN_NEXT = account::makeNextButton(this, u"下一步"_s, [this] { UID_REG_BTN_CLICK(); });
    actionContent()->addElement(BTN_NEXT);

    NICKNAME = account::makeAccountNameInput(u"NICKNAME"_s, MXML_004.GET());
    NICKNAME->setReturnKeyLabel(u"next"_s);
    PASSWORD = account::makePasswordInput(u"PASSWORD"_s, MXML_006.GET(), 5, 17);
    PASSWORD->setReturnKeyLabel(u"next"_s);
    PASSWORDR = account::makePasswordInput(u"PASSWORDR"_s, MXML_008.GET(), 5, 17);
    PASSWORDR->setReturnKeyLabel(u"done"_s);
    account::chainReturnKeys(this, {NICKNAME, PASSWORD, PASSWORDR});

    ui::Group* inputs = account::makeInputPanel(
        {{MXML_003.GET(), NICKNAME}, {MXML_005.GET(), PASSWORD}, {MXML_007.GET(), PASSWORDR}}, 16);

    AGREE_RULE = new ui::CheckBox(MXML_009.GET());
    AGREE_RULE->setId(u"AGREE_RULE"_s);
    AGREE_RULE->setSelected(true);
    SHOW_RULE = new ui::Label(MXML_010.GET());
    SHOW_RULE->setId(u"SHOW_RULE"_s);
    SHOW_RULE->setPercentHeight(100);
    SHOW_RULE->setStyle(u"paddingLeft"_s, 12);
    SHOW_RULE->setStyle(u"textAlign"_s, u"center"_s);
    SHOW_RULE->setStyle(u"verticalAlign"_s, u"middle"_s);
    SHOW_RULE->setStyle(u"color"_s, 0x0000FF);
    SHOW_RULE->setStyle(u"fontSize"_s, 16);
    SHOW_RULE->setStyle(u"textDecoration"_s, u"underline"_s);
    SHOW_RULE->addEventListener(ui::event::kClick, this,
                                [this](runtime::Event&) { SHOW_RULE_BTN_CLICK(); });
    auto* rulesRow = new ui::HGroup;
    rulesRow->setId(u"rulesRow"_s);
    rulesRow->setPercentWidth(100);
    rulesRow->setPercentHeight(100);
    rulesRow->addElement(AGREE_RULE);
    rulesRow->addElement(SHOW_RULE);

    REG_GROUP = account::makeFormBody(u"REG_GROUP"_s, 12, {inputs, rulesRow});
    REG_GROUP->setGap(10);
    addElement(REG_GROUP);

    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

void UID_REG1_FORM::init() {
    account::recordShowCommandAtCreation(u"UID_REG1"_s, Model::CON_135);
    Model::getModel()->addEventListener(Model::CON_135, this, &UID_REG1_FORM::Handler_UID_REG);
    Comp::ALERT1()->addEventListener(kNicknameError, this, &UID_REG1_FORM::Handler_ALERT);
    Comp::ALERT1()->addEventListener(kPasswordError, this, &UID_REG1_FORM::Handler_ALERT);
}

// Every listener of the form serves its whole life: nothing to remove.
void UID_REG1_FORM::removing() {}

void UID_REG1_FORM::Handler_UID_REG(runtime::Event& e) {
    if (e.type() == Model::CON_135)
        Model::currentEVENT = Model::CON_135;
}

void UID_REG1_FORM::Handler_ALERT(runtime::Event& e) {
    if (!account::isShown(this))
        return;
    if (e.type() == kNicknameError)
        NICKNAME->setFocus();
    else if (e.type() == kPasswordError)
        PASSWORD->setFocus();
}

void UID_REG1_FORM::UID_REG_BTN_CLICK() {
    const QString name = NICKNAME->text();
    const QString password = PASSWORD->text();
    const QString repeated = PASSWORDR->text();
    if (!lengthWithin(name, 4, 24)) {
        Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), kNicknameError);
        return;
    }
    if (!lengthWithin(password, 4, 24) || password != repeated) {
        Comp::ALERT1_MSG_OPEN(this, AS_002.GET(), kPasswordError);
        PASSWORD->setText(u""_s);
        PASSWORDR->setText(u""_s);
        return;
    }
    if (!account::isAccountName(name)) {
        Comp::ALERT1_MSG_OPEN(this, AS_004.GET(), kNicknameError);
        return;
    }
    if (!AGREE_RULE->selected()) {
        Comp::ALERT1_MSG_OPEN(this, AS_003.GET(), QString());
        return;
    }
    account::setElement(Model::UID_REG_DATA, 0, name);
    account::setElement(Model::UID_REG_DATA, 1, password);
    account::setElement(Model::UID_REG_DATA, 2, repeated);
    Model::setValue(Model::CON_138, Value::null());
}

void UID_REG1_FORM::SHOW_RULE_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    Model::PUT_LEFT = u"UID_REG1"_s;
    Model::setValue(Model::CON_272, Value::null());
}

void UID_REG1_FORM::BACK_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::CON_280, Value::null());
}

} // namespace views
