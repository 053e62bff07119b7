/*
 * Builds the notice that asks a guest to sign in or register, and turns its taps into commands on
 * Model. Both buttons go through leaveFor, which leaves the room before it raises the chosen
 * command. A tap on the title bar row goes to CANCEL, which picks its commands from
 * Model::PUT_LEFT and Model::currentState. Each way out plays the click sound first and closes the
 * dialog last.
 */
#include "comps/ALERT2_MSG.h"

#include "model/FMS_SOUND.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

const model::LANGModel ALERT2_MSG::MXML_001 = phrase(u""_s, u"系統提醒"_s, u"系统提醒"_s);
const model::LANGModel ALERT2_MSG::MXML_002 =
    phrase(u""_s, u"我已經是會員,登入會員"_s, u"我已经是会员,登入会员"_s);
const model::LANGModel ALERT2_MSG::MXML_003 =
    phrase(u""_s, u"我還不是會員,註冊會員"_s, u"我还不是会员,注册会员"_s);

ALERT2_MSG::ALERT2_MSG() {
    setId(u"ALERT2_MSG"_s);
}

void ALERT2_MSG::buildContent() {
    addPanel();
    const TitleBar bar = addTitleBar(TitleBarKind::Full, u"L"_s, MXML_001.GET());
    L = bar.title;
    BTN_CLOSE = bar.closeIcon;
    // The whole row cancels, the dividers between title and close area included.
    onTap(bar.barRow, [this] { CANCEL(); });
    POP_MSG = addMessage(MessageInsets::Frame);
    auto* buttons = addButtonColumn();
    auto* signIn = makeButton(u"_ALERT2_MSG_Button1"_s, MXML_002.GET(), 100);
    onTap(signIn, [this] { UID_LOGON_BTN_CLICK(); });
    buttons->addElement(signIn);
    auto* reg = makeButton(u"_ALERT2_MSG_Button2"_s, MXML_003.GET(), 100);
    onTap(reg, [this] { UID_REG_BTN_CLICK(); });
    buttons->addElement(reg);
}

// The A_SHOW test is independent of the list tests, so two commands can follow one tap: with
// PUT_LEFT "FMS_MY" and state "A_SHOW", CON_251 is raised and then CON_241. With no match the
// notice just closes.
void ALERT2_MSG::CANCEL() {
    model::FMS_SOUND::CLICK_START();
    // Separate tests, each after the raise before it.
    if (Model::PUT_LEFT == u"FMS_MY")
        Model::setValue(Model::CON_251, runtime::Value::null());
    if (Model::PUT_LEFT == u"FMS_TRADE")
        Model::setValue(Model::CON_255, runtime::Value::null());
    if (Model::PUT_LEFT == u"FMS_LIST")
        Model::setValue(Model::CON_260, runtime::Value::null());
    if (Model::currentState == u"A_SHOW")
        Model::setValue(Model::CON_241, runtime::Value::null());
    closeDialog();
}

void ALERT2_MSG::UID_LOGON_BTN_CLICK() {
    leaveFor(Model::CON_131);
}

void ALERT2_MSG::UID_REG_BTN_CLICK() {
    leaveFor(Model::CON_135);
}

// The order matters: the room is told to go while its connection record is still filled, the
// record is reset next, and only then does the sign-in or register command run, so it starts from
// a cleared record.
void ALERT2_MSG::leaveFor(const QString& command) {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::FMS_CHAT_REMOVING_EVENT, runtime::Value::null());
    Model::FMS->RESET();
    Model::setValue(command, runtime::Value::null());
    closeDialog();
}

} // namespace comps
