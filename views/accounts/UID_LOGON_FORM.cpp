#include "views/accounts/UID_LOGON_FORM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/Comp.h"
#include "comps/HButton.h"
#include "model/AppModel.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "model/account_store.h"
#include "ui/controls/button.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/layout/spacer.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"
#include "views/accounts/account_form_parts.h"

using namespace Qt::StringLiterals;
using comps::Comp;
using model::Model;
using runtime::Value;

namespace views {

const model::LANGModel UID_LOGON_FORM::AS_001{u""_s, u"帳號密碼錯誤請重新登入"_s,
                                              u"帐号密码错误请重新登入"_s};
const model::LANGModel UID_LOGON_FORM::AS_002{u""_s, u"請輸入您的會員帳號"_s,
                                              u"请输入您的会员账号"_s};
const model::LANGModel UID_LOGON_FORM::AS_003{u""_s, u"請輸入您的會員密碼"_s,
                                              u"请输入您的会员密码"_s};
const model::LANGModel UID_LOGON_FORM::MXML_001{u""_s, u"登入"_s, u"登入"_s};
const model::LANGModel UID_LOGON_FORM::MXML_002{u""_s, u"忘記密碼"_s, u"忘记密码"_s};
const model::LANGModel UID_LOGON_FORM::MXML_003{u""_s, u"帳號"_s, u"账号"_s};
const model::LANGModel UID_LOGON_FORM::MXML_004{u""_s, u"請輸入數字或英文"_s,
                                                u"请输入数字或英文"_s};
const model::LANGModel UID_LOGON_FORM::MXML_005{u""_s, u"密碼"_s, u"密码"_s};
const model::LANGModel UID_LOGON_FORM::MXML_006{u""_s, u"不少於4字元"_s, u"不少于4字符"_s};
const model::LANGModel UID_LOGON_FORM::MXML_007{u""_s, u""_s, u""_s};
const model::LANGModel UID_LOGON_FORM::MXML_008{u""_s, u"註冊會員"_s, u"注册会员"_s};

namespace {

const QString kEdition = u"ZOVANTE"_s;
const QString kOtherEditions = u"TIRANEX"_s;
const QString kNicknameError = u"NICKNAME_ERR"_s;
const QString kPasswordError = u"PASSWORD_ERR"_s;

bool lengthWithin(const QString& text, qsizetype min, qsizetype max) {
    return text.size() >= min && text.size() <= max;
}

} // namespace

UID_LOGON_FORM::UID_LOGON_FORM() {
    account::setFormBackground(this);

    // The back button belongs to this edition's state only.
    auto backButton = std::make_shared<ui::DeferredChild>([this] {
        BTN_MENU = account::makeBackButton(this, [this] { BACK_BTN_CLICK(); });
        return BTN_MENU;
    });
    ui::State edition(kEdition);
    edition.add(
        std::make_unique<ui::AddChild>(backButton, navigationContent(), ui::Position::first()));
    addState(std::move(edition));
    addState(ui::State(kOtherEditions));
    setCurrentState(kEdition);

    TITLE = account::addTitle(this, MXML_001.GET(), [this] { return titleMargin(); });

    FORGET_BTN = new ui::Button(MXML_002.GET());
    FORGET_BTN->setId(u"FORGET_BTN"_s);
    FORGET_BTN->setWidth(80);
    FORGET_BTN->setStyle(u"fontSize"_s, 13);
    FORGET_BTN->addEventListener(ui::event::kClick, this, [](runtime::Event&) {
        Model::setValue(Model::CON_109, Value::null());
    });
    actionContent()->addElement(FORGET_BTN);

    NICKNAME = account::makeAccountNameInput(u"NICKNAME"_s, MXML_004.GET());
    NICKNAME->setReturnKeyLabel(u"next"_s);
    PASSWORD = account::makePasswordInput(u"PASSWORD"_s, MXML_006.GET(), 5, 17);
    PASSWORD->setReturnKeyLabel(u"done"_s);
    account::chainReturnKeys(this, {NICKNAME, PASSWORD});

    ui::Group* inputs =
        account::makeInputPanel({{MXML_003.GET(), NICKNAME}, {MXML_005.GET(), PASSWORD}}, 17);

    auto* spacer = new ui::Spacer;
    spacer->setHeight(5);

    UID_LOGON_BTN = account::makeBlueButton(u"UID_LOGON_BTN"_s, MXML_007.GET());
    UID_LOGON_BTN->setStyle(u"fontSize"_s, 18);
    UID_LOGON_BTN->setStyle(u"fontWeight"_s, u"bold"_s);
    UID_LOGON_BTN->addEventListener(ui::event::kClick, this, [this](runtime::Event&) {
        ON_CLICK();
        UID_LOGON_BTN_CLICK();
    });

    FMS_BTN = account::makeBlueButton(u"FMS_BTN"_s, MXML_008.GET());
    FMS_BTN->setStyle(u"fontSize"_s, 16);
    FMS_BTN->addEventListener(ui::event::kClick, this, [this](runtime::Event&) {
        ON_CLICK();
        Model::setValue(Model::CON_135, Value::null());
    });
    auto* registerRow = new ui::HGroup;
    registerRow->setPercentWidth(100);
    registerRow->addElement(FMS_BTN);

    LOGIN_FORM = new ui::VGroup;
    LOGIN_FORM->setId(u"LOGIN_FORM"_s);
    LOGIN_FORM->setPercentWidth(100);
    LOGIN_FORM->setHorizontalCenter(0);
    LOGIN_FORM->setGap(5);
    LOGIN_FORM->setPadding(10, 12, 10, 0);
    LOGIN_FORM->addElement(inputs);
    LOGIN_FORM->addElement(spacer);
    LOGIN_FORM->addElement(UID_LOGON_BTN);
    LOGIN_FORM->addElement(registerRow);
    addElement(LOGIN_FORM);

    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

double UID_LOGON_FORM::titleMargin() const {
    return currentState() == kOtherEditions ? 25 : 140;
}

// The result listeners also hear the two ways a sign-in ends with no answer to come.
void UID_LOGON_FORM::init() {
    auto* bus = Model::getModel();
    for (const QString& key : {Model::ACT_101, Model::ACT_102, Model::ACT_272, Model::NET_102})
        bus->addEventListener(key, this, &UID_LOGON_FORM::HandlerUID_LOGON);
    bus->addEventListener(Model::CON_131, this, &UID_LOGON_FORM::Handler_CON);
    bus->addEventListener(Model::CON_101, this, &UID_LOGON_FORM::Handler_CON);
    Comp::ALERT1()->addEventListener(kNicknameError, this, &UID_LOGON_FORM::Handler_ALERT);
    Comp::ALERT1()->addEventListener(kPasswordError, this, &UID_LOGON_FORM::Handler_ALERT);
}

void UID_LOGON_FORM::removing() {
    auto* bus = Model::getModel();
    for (const QString& key : {Model::ACT_101, Model::ACT_102, Model::ACT_272, Model::NET_102})
        bus->removeEventListener(key, this, &UID_LOGON_FORM::HandlerUID_LOGON);
}

void UID_LOGON_FORM::Handler_CON(runtime::Event& e) {
    if (e.type() == Model::CON_101) {
        // Signed out: on a shared machine the next person must not sign the last member in
        // again with the button alone. The account name may stay.
        PASSWORD->setText(u""_s);
        return;
    }
    if (e.type() != Model::CON_131)
        return;
    Model::currentEVENT = Model::CON_131;
    setCurrentState(Model::APP->VERSION == kEdition ? kEdition : kOtherEditions);
    account::refreshTitleWidth(this, TITLE, titleMargin());
    if (NICKNAME->text().isEmpty())
        NICKNAME->setFocus();
    else if (PASSWORD->text().isEmpty())
        PASSWORD->setFocus();
}

void UID_LOGON_FORM::HandlerUID_LOGON(runtime::Event& e) {
    const QString& type = e.type();
    if (type == Model::ACT_272 || type == Model::NET_102) {
        if (account::isShown(this))
            Comp::LOADING_CLOSE();
        return;
    }
    Comp::LOADING_CLOSE();
    if (type == Model::ACT_101) {
        // Remembered on the account store's thread: the next screen does not wait for it.
        Model::DAO->create(Model::USER);
        const QString& sex = Model::USER->SEX;
        if (Model::USER->NAME.isEmpty() || (sex != u"0" && sex != u"1")) {
            Model::setValue(Model::CON_142, Value::null());
            return;
        }
        returnByPut();
    } else if (type == Model::ACT_102) {
        Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), QString());
    }
}

void UID_LOGON_FORM::returnByPut() {
    const QString& put = Model::PUT;
    if (put == u"FMS_CHAT_FRAM")
        account::returnToRoom();
    else if (put == u"FMS_LIST")
        Model::setValue(Model::CON_104, Value::null());
    else if (put == u"A_SHOW")
        Model::setValue(Model::CON_240, Value::null());
    else
        Model::setValue(Model::CON_130, Value::null());
}

void UID_LOGON_FORM::Handler_ALERT(runtime::Event& e) {
    if (!account::isShown(this))
        return;
    if (e.type() == kNicknameError)
        NICKNAME->setFocus();
    else if (e.type() == kPasswordError)
        PASSWORD->setFocus();
}

void UID_LOGON_FORM::UID_LOGON_BTN_CLICK() {
    const QString name = NICKNAME->text();
    const QString password = PASSWORD->text();
    if (!lengthWithin(name, 4, 24)) {
        Comp::ALERT1_MSG_OPEN(this, AS_002.GET(), kNicknameError);
        return;
    }
    if (!lengthWithin(password, 4, 24)) {
        Comp::ALERT1_MSG_OPEN(this, AS_003.GET(), kPasswordError);
        return;
    }
    Model::setValue(Model::CON_132, Value::array({name, password}));
}

void UID_LOGON_FORM::BACK_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::CON_280, Value::null());
}

void UID_LOGON_FORM::ON_CLICK() {
    model::FMS_SOUND::CLICK_START();
}

} // namespace views
