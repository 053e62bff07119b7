/*
 * Lets the member set the display name and sex, both for a newly registered account and from the
 * settings. CON_142 shows the form, and Handler_CON loads Model::USER into the name input and the
 * button bar. The bar's index doubles as the sex code, and showSex redraws its icons whenever the
 * choice changes. A click checks the entries and sends CON_143; Handler_UID_UPDATE_NAME then reads
 * Model::PUT to decide which screen follows a success.
 */
#include "views/accounts/UID_UPDATE_NAME_FORM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/Comp.h"
#include "comps/HButton.h"
#include "comps/HTextInputSkinChat.h"
#include "fxg/icons.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "model/UserModel.h"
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

const model::LANGModel UID_UPDATE_NAME_FORM::AS_001{u""_s, u"設定完成"_s, u"设定完成"_s};
const model::LANGModel UID_UPDATE_NAME_FORM::AS_002{u""_s, u"設定失敗請確認資料是否正確"_s,
                                                    u"设定失败请确认数据是否正确"_s};
const model::LANGModel UID_UPDATE_NAME_FORM::AS_003{u""_s, u"請輸入您的[網名]"_s,
                                                    u"请输入您的[网名]"_s};
const model::LANGModel UID_UPDATE_NAME_FORM::AS_004{u""_s, u"請輸入您的[性別]"_s,
                                                    u"请输入您的[性别]"_s};
const model::LANGModel UID_UPDATE_NAME_FORM::AS_005{u""_s, u"修改失敗 : 帳號錯誤"_s,
                                                    u"修改失败 : 账号错误"_s};
const model::LANGModel UID_UPDATE_NAME_FORM::AS_006{u""_s, u"修改失敗 : 網名重覆"_s,
                                                    u"修改失败 : 网名重复"_s};
const model::LANGModel UID_UPDATE_NAME_FORM::MXML_001{u""_s, u"會員設定網名"_s, u"会员设定网名"_s};
const model::LANGModel UID_UPDATE_NAME_FORM::MXML_002{u""_s, u"網名:"_s, u"网名:"_s};
const model::LANGModel UID_UPDATE_NAME_FORM::MXML_003{u""_s, u"網名"_s, u"网名:"_s};
const model::LANGModel UID_UPDATE_NAME_FORM::MXML_004{u""_s, u"會員設定網名"_s, u"会员设定网名"_s};

// Labels by sex code, "1" for male and "0" for female. The static is initialised on the first
// call, so the language set at that moment decides the labels for the rest of the run.
const QHash<QString, QString>& UID_UPDATE_NAME_FORM::UID_SEX_DATA() {
    static const QHash<QString, QString> labels =
        Model::SYS_LANG.get() == u"en"
            ? QHash<QString, QString>{{u"1"_s, u"MAN"_s}, {u"0"_s, u"WOMAN"_s}}
            : QHash<QString, QString>{{u"1"_s, u"男性"_s}, {u"0"_s, u"女性"_s}};
    return labels;
}

UID_UPDATE_NAME_FORM::UID_UPDATE_NAME_FORM() {
    account::addSettingsFormFrame(this, MXML_001.GET(), BTN_MENU, TITLE);

    NAME = account::makeRowInput(u"NAME"_s, MXML_003.GET(), 7);
    NAME->setMaxChars(24);
    NAME->setReturnKeyLabel(u"done"_s);
    NAME->setStyle(u"skinClass"_s,
                   QVariant::fromValue(ui::SkinClass::of<comps::HTextInputSkinChat>()));
    account::chainReturnKeys(this, {NAME});

    ui::VGroup* rows = nullptr;
    ui::Group* nameBox = account::makePanel(6, rows);
    ui::HGroup* nameRow = account::makePanelRow({account::makeCaption(MXML_002.GET(), 20), NAME});
    nameRow->setStyle(u"fontSize"_s, 17);
    rows->addElement(nameRow);

    BTNBAR = new ui::ButtonBar;
    BTNBAR->setId(u"BTNBAR"_s);
    BTNBAR->setStyleName(u"CALLOUT_BTN_SEX"_s);
    BTNBAR->setPercentWidth(100);
    BTNBAR->setRequireSelection(true);
    // showSex works on BTNBAR, so the bar must exist by now. It fills in the two items before the
    // first selection is made; false with index 0 starts the bar on female.
    showSex(false);
    BTNBAR->setSelectedIndex(0);
    // Attached after the first selection, so setting up the bar here cannot reach BTNBAR_CHANGE
    // and its click sound.
    BTNBAR->addEventListener(ui::IndexChangeEvent::CHANGE, this,
                             &UID_UPDATE_NAME_FORM::BTNBAR_CHANGE);

    UID_UPDATE_NAME_BTN = account::makeBlueButton(u"UID_UPDATE_NAME_BTN"_s, MXML_004.GET());
    UID_UPDATE_NAME_BTN->addEventListener(ui::event::kClick, this,
                                          [this](runtime::Event&) { UID_UPDATE_NAME_BTN_CLICK(); });

    ui::VGroup* content =
        account::makeFormBody(u"content"_s, 10, {nameBox, BTNBAR, UID_UPDATE_NAME_BTN});
    content->setGap(10);
    addElement(content);

    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

// Rebuilds both items with the icons that fit the choice. For male these are ICON_SEX_M_16 and
// ICON_SEX_F2_16, for female ICON_SEX_F_16 and ICON_SEX_M2_16, so the chosen side has the icon
// without the 2. It changes the look and not the selection, so callers set the index themselves.
void UID_UPDATE_NAME_FORM::showSex(bool maleChosen) {
    const auto& labels = UID_SEX_DATA();
    // The order is fixed: item 0 is female and item 1 male, equal to the codes "0" and "1". The
    // click handler sends the index as the sex, so swapping the items would send the wrong one.
    AL = {
        {labels.value(u"0"_s), maleChosen ? ui::ImageSource::graphic<fxg::sex::ICON_SEX_F2_16>()
                                          : ui::ImageSource::graphic<fxg::sex::ICON_SEX_F_16>()},
        {labels.value(u"1"_s), maleChosen ? ui::ImageSource::graphic<fxg::sex::ICON_SEX_M_16>()
                                          : ui::ImageSource::graphic<fxg::sex::ICON_SEX_M2_16>()},
    };
    // The index is saved and put back because the item list is replaced in between, and the
    // selection must survive that.
    const int index = BTNBAR->selectedIndex();
    BTNBAR->setItems(AL);
    BTNBAR->setSelectedIndex(index);
}

// On creation an unknown sex counts as male; a later showing (Handler_CON) counts it as female.
void UID_UPDATE_NAME_FORM::init() {
    NAME->setText(Model::USER->NAME);
    // For example, SEX "A", a code that the settings screen knows, selects index 1 here but index
    // 0 in Handler_CON.
    const bool female = Model::USER->SEX == u"0";
    showSex(!female);
    BTNBAR->setSelectedIndex(female ? 0 : 1);
    auto* bus = Model::getModel();
    bus->addEventListener(Model::CON_142, this, &UID_UPDATE_NAME_FORM::Handler_CON);
    for (const QString& key : {Model::ACT_120, Model::ACT_121, Model::ACT_272})
        bus->addEventListener(key, this, &UID_UPDATE_NAME_FORM::Handler_UID_UPDATE_NAME);
    account::recordShowCommandAtCreation(u"UID_UPDATE_NAME"_s, Model::CON_142);
    // Takes the focus only if the form is in front, as it may be created behind another screen.
    if (account::isShown(this))
        NAME->setFocus();
}

// The result keys are released, while the CON_142 listener from init stays registered.
void UID_UPDATE_NAME_FORM::removing() {
    auto* bus = Model::getModel();
    for (const QString& key : {Model::ACT_120, Model::ACT_121, Model::ACT_272})
        bus->removeEventListener(key, this, &UID_UPDATE_NAME_FORM::Handler_UID_UPDATE_NAME);
}

void UID_UPDATE_NAME_FORM::Handler_CON(runtime::Event& e) {
    if (e.type() != Model::CON_142)
        return;
    Model::currentEVENT = Model::CON_142;
    // An empty name leaves what the input holds.
    if (!Model::USER->NAME.isEmpty())
        NAME->setText(Model::USER->NAME);
    const bool male = Model::USER->SEX == u"1";
    showSex(male);
    BTNBAR->setSelectedIndex(male ? 1 : 0);
    NAME->setFocus();
}

void UID_UPDATE_NAME_FORM::BTNBAR_CHANGE(runtime::Event&) {
    model::FMS_SOUND::CLICK_START();
    // The bar has already moved its selection; this brings the icons into line. An index other
    // than 0 counts as male.
    showSex(BTNBAR->selectedIndex() != 0);
}

void UID_UPDATE_NAME_FORM::UID_UPDATE_NAME_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    const QString name = NAME->text();
    // Accepts 1 to 24 units. QString::size counts UTF-16 units, so a character outside the basic
    // plane, such as many emoji, counts as two. An empty name and one that is too long get the
    // same notice.
    if (name.isEmpty() || name.size() > 24) {
        Comp::ALERT1_MSG_OPEN(this, AS_003.GET(), QString());
        return;
    }
    const int sex = BTNBAR->selectedIndex();
    // The bar is set to require a selection, but the index is still tested because it is sent on
    // as the sex: -1, for no selection, stops here.
    if (sex != 0 && sex != 1) {
        Comp::ALERT1_MSG_OPEN(this, AS_004.GET(), QString());
        return;
    }
    // The indicator opens before the command goes out, so an answer that comes during setValue
    // finds it open and can close it.
    Comp::LOADING_OPEN(this);
    // Same layout as the array in UID_UPDATE_FORM: account name and password at 0 and 1, here with
    // the name at 3 and the sex at 4 as a number. Places 5 and 6 belong to e-mail and phone, which
    // this form does not edit.
    Model::setValue(Model::CON_143, Value::array({Model::USER->NICKNAME, Model::USER->UIDPASSWORD,
                                                  u""_s, name, sex, u""_s, u""_s}));
}

void UID_UPDATE_NAME_FORM::Handler_UID_UPDATE_NAME(runtime::Event& e) {
    const QString& type = e.type();
    // The other account forms listen to ACT_272 as well, so the indicator is closed just by the
    // form that is shown.
    if (type == Model::ACT_272) {
        // The request ended without an answer: nothing more will come for it.
        if (account::isShown(this))
            Comp::LOADING_CLOSE();
        return;
    }
    Comp::LOADING_CLOSE();
    if (type == Model::ACT_120) {
        Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), QString());
        // PUT tells where the member came from: a room, the menu or the settings. Another value
        // leads to CON_104. One branch runs and PUT is not compared again after it, so a command
        // that changes PUT cannot set off a second one.
        const QString& put = Model::PUT;
        if (put == u"FMS_CHAT_FRAM")
            account::returnToRoom();
        else if (put == u"FMS_MENU")
            Model::setValue(Model::CON_130, Value::null());
        else if (put == u"FMS_SETUP")
            Model::setValue(Model::CON_150, Value::null());
        else
            Model::setValue(Model::CON_104, Value::null());
    } else if (type == Model::ACT_121) {
        // NICKNAME is the account name and NAME the display name. Other reasons fall to the
        // general AS_002. After a refusal no command is sent, so the form stays as it is for
        // another try.
        const QString reason = Model::getValue(Model::ACT_121).toScriptString();
        if (reason == u"NICKNAME")
            Comp::ALERT1_MSG_OPEN(this, AS_005.GET(), QString());
        else if (reason == u"NAME")
            Comp::ALERT1_MSG_OPEN(this, AS_006.GET(), QString());
        else
            Comp::ALERT1_MSG_OPEN(this, AS_002.GET(), QString());
    }
}

} // namespace views
