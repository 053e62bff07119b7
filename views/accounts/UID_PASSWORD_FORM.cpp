#include "views/accounts/UID_PASSWORD_FORM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/Comp.h"
#include "comps/HButton.h"
#include "comps/HTextInputSkinChat.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/controls/button.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/layout/spacer.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"

using namespace Qt::StringLiterals;
using comps::Comp;
using model::Model;
using runtime::Value;

namespace views {

const model::LANGModel UID_PASSWORD_FORM::AS_001{u""_s,
                                                 u"您的會員帳號及密碼我們已經寄至您的E-Mail !!"_s,
                                                 u"您的会员账号及密码我们已经寄至您的E-Mail !!"_s};
const model::LANGModel UID_PASSWORD_FORM::AS_002{u""_s, u"密碼查詢失敗 : 帳號不存在"_s,
                                                 u"密码查询失败 : 账号不存在"_s};
const model::LANGModel UID_PASSWORD_FORM::AS_003{u""_s, u"密碼查詢失敗 : 1小時內只能查詢一次"_s,
                                                 u"密码查询失败 : 1小时内只能查询一次"_s};
const model::LANGModel UID_PASSWORD_FORM::AS_004{u""_s, u"密碼查詢失敗 : EMAIL不存在"_s,
                                                 u"密码查询失败 : EMAIL不存在"_s};
const model::LANGModel UID_PASSWORD_FORM::AS_005{u""_s, u"密碼查詢失敗請確認資料是否正確"_s,
                                                 u"密码查询失败请确认数据是否正确"_s};
const model::LANGModel UID_PASSWORD_FORM::AS_006{u""_s, u"請輸入您的會員帳號"_s,
                                                 u"请输入您的会员账号"_s};
const model::LANGModel UID_PASSWORD_FORM::AS_007{u""_s, u"請輸入您的註冊郵箱"_s,
                                                 u"请输入您的注册邮箱"_s};
const model::LANGModel UID_PASSWORD_FORM::MXML_001{u""_s, u"會員查詢密碼"_s, u"会员查询密码"_s};
const model::LANGModel UID_PASSWORD_FORM::MXML_002{u""_s, u"請輸入您的帳號"_s, u"请输入您的账号"_s};
const model::LANGModel UID_PASSWORD_FORM::MXML_003{u""_s, u"密碼重置連結將發送到您的註冊郵箱裡"_s,
                                                   u"密码重置链接将发送到您的注册邮箱里"_s};
const model::LANGModel UID_PASSWORD_FORM::MXML_004{u""_s, u"輸入帳號,查詢密碼"_s,
                                                   u"输入账号,查询密码"_s};
const model::LANGModel UID_PASSWORD_FORM::MXML_005{u""_s, u"請輸入您的註冊郵箱"_s,
                                                   u"请输入您的注册邮箱"_s};
const model::LANGModel UID_PASSWORD_FORM::MXML_006{u""_s, u"密碼重置連結將發送到您的註冊郵箱裡"_s,
                                                   u"密码重置链接将发送到您的注册邮箱里"_s};
const model::LANGModel UID_PASSWORD_FORM::MXML_007{u""_s, u"輸入E-Mail,查詢密碼"_s,
                                                   u"输入E-Mail,查询密码"_s};

namespace {

const QString kNicknameError = u"NICKNAME_ERR"_s;
const QString kEmailError = u"EMAIL_ERR"_s;
constexpr int kAccountIndex = 0;
constexpr int kEmailIndex = 5;

ui::TextInput* makeField(const QString& id, const QString& prompt) {
    ui::TextInput* input = views::account::makeRowInput(id, prompt, 5, 17);
    input->setMaxChars(25);
    input->setReturnKeyLabel(u"go"_s);
    input->setStyle(u"skinClass"_s,
                    QVariant::fromValue(ui::SkinClass::of<comps::HTextInputSkinChat>()));
    input->setStyle(u"paddingLeft"_s, 10);
    return input;
}

ui::Group* makeBox(double radius, ui::TextInput* input) {
    ui::VGroup* rows = nullptr;
    ui::Group* box = views::account::makePanel(radius, rows);
    rows->addElement(views::account::makePanelRow({input}));
    return box;
}

ui::Label* makeHint(const QString& text) {
    auto* hint = new ui::Label(text);
    hint->setStyle(u"fontSize"_s, 13);
    hint->setStyle(u"color"_s, 0x656565);
    return hint;
}

} // namespace

UID_PASSWORD_FORM::UID_PASSWORD_FORM() {
    account::addFormFrame(
        this, MXML_001.GET(), 120,
        [] {
            model::FMS_SOUND::CLICK_START();
            Model::setValue(Model::CON_131, Value::null());
        },
        BTN_MENU, TITLE, true);

    NICKNAME = makeField(u"NICKNAME"_s, MXML_002.GET());
    NICKNAME->addEventListener(ui::TextInput::ENTER, this,
                               [this](runtime::Event&) { UID_PASSWORD_NICKNAME_BTN_CLICK(); });
    EMAIL = makeField(u"EMAIL"_s, MXML_005.GET());
    EMAIL->addEventListener(ui::TextInput::ENTER, this,
                            [this](runtime::Event&) { UID_PASSWORD_EMAIL_BTN_CLICK(); });

    UID_PASSWORD_NICKNAME_BTN =
        account::makeBlueButton(u"UID_PASSWORD_NICKNAME_BTN"_s, MXML_004.GET());
    UID_PASSWORD_NICKNAME_BTN->setStyle(u"fontSize"_s, 16);
    UID_PASSWORD_NICKNAME_BTN->addEventListener(
        ui::event::kClick, this, [this](runtime::Event&) { UID_PASSWORD_NICKNAME_BTN_CLICK(); });
    UID_PASSWORD_EMAIL_BTN = account::makeBlueButton(u"UID_PASSWORD_EMAIL_BTN"_s, MXML_007.GET());
    UID_PASSWORD_EMAIL_BTN->setStyle(u"fontSize"_s, 16);
    UID_PASSWORD_EMAIL_BTN->addEventListener(
        ui::event::kClick, this, [this](runtime::Event&) { UID_PASSWORD_EMAIL_BTN_CLICK(); });

    auto* spacer = new ui::Spacer;
    spacer->setHeight(10);

    addElement(account::makeFormBody(u"content"_s, 12,
                                     {makeBox(5, NICKNAME), makeHint(MXML_003.GET()),
                                      UID_PASSWORD_NICKNAME_BTN, spacer, makeBox(4, EMAIL),
                                      makeHint(MXML_006.GET()), UID_PASSWORD_EMAIL_BTN}));

    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

void UID_PASSWORD_FORM::init() {
    account::recordShowCommandAtCreation(u"UID_PASSWORD"_s, Model::CON_109);
    auto* bus = Model::getModel();
    for (const QString& key : {Model::CON_109, Model::ACT_130, Model::ACT_131})
        bus->addEventListener(key, this, &UID_PASSWORD_FORM::Handler_UID_PASSWORD);
    Comp::ALERT1()->addEventListener(kNicknameError, this, &UID_PASSWORD_FORM::Handler_ALERT);
    Comp::ALERT1()->addEventListener(kEmailError, this, &UID_PASSWORD_FORM::Handler_ALERT);
}

void UID_PASSWORD_FORM::removing() {
    auto* bus = Model::getModel();
    bus->removeEventListener(Model::ACT_130, this, &UID_PASSWORD_FORM::Handler_UID_PASSWORD);
    bus->removeEventListener(Model::ACT_131, this, &UID_PASSWORD_FORM::Handler_UID_PASSWORD);
}

void UID_PASSWORD_FORM::Handler_UID_PASSWORD(runtime::Event& e) {
    // Whatever happened, the busy indicator goes half a second later.
    m_busyClosers.start(kBusyCloseDelayMs, [] { Comp::LOADING_CLOSE(); });
    const QString& type = e.type();
    if (type == Model::CON_109) {
        Model::currentEVENT = Model::CON_109;
    } else if (type == Model::ACT_130) {
        Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), QString());
        Model::setValue(Model::CON_130, Value::null());
    } else if (type == Model::ACT_131) {
        const Value reason = Model::getValue(Model::ACT_131);
        const model::LANGModel* notice = &AS_005;
        if (reason.looseEquals(Value(u"NICKNAME"_s)))
            notice = &AS_002;
        else if (reason.looseEquals(Value(u"TIME"_s)))
            notice = &AS_003;
        else if (reason.looseEquals(Value(u"EMAIL"_s)))
            notice = &AS_004;
        Comp::ALERT1_MSG_OPEN(this, notice->GET(), QString());
    }
}

void UID_PASSWORD_FORM::Handler_ALERT(runtime::Event& e) {
    if (!account::isShown(this))
        return;
    if (e.type() == kNicknameError)
        NICKNAME->setFocus();
    else if (e.type() == kEmailError)
        EMAIL->setFocus();
}

void UID_PASSWORD_FORM::UID_PASSWORD_NICKNAME_BTN_CLICK() {
    if (NICKNAME->text().isEmpty()) {
        Comp::ALERT1_MSG_OPEN(this, AS_006.GET(), kNicknameError);
        return;
    }
    requestRecovery(kAccountIndex, NICKNAME->text());
}

void UID_PASSWORD_FORM::UID_PASSWORD_EMAIL_BTN_CLICK() {
    if (EMAIL->text().isEmpty()) {
        Comp::ALERT1_MSG_OPEN(this, AS_007.GET(), kEmailError);
        return;
    }
    requestRecovery(kEmailIndex, EMAIL->text());
}

void UID_PASSWORD_FORM::requestRecovery(int index, const QString& text) {
    Comp::LOADING_OPEN(this);
    QList<Value> fields(7, Value(u""_s));
    fields[index] = text;
    Model::setValue(Model::CON_109, Value::array(fields));
    // The request is on its way; what stays stored under the command is what its replay after a
    // reconnection does: show this form.
    Model::_value.insert(Model::CON_109, Value::null());
}

} // namespace views
