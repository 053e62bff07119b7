/*
 * Builds the action menu for one host and raises the command for the action tapped. The
 * constructor declares four view states, and buildContent lays out the fixed parts and describes
 * which extra buttons each state inserts. Taps on buttons end in plainAction, open to everybody,
 * or memberAction, which sends a guest to the sign-in notice instead. CANCEL closes the menu and
 * raises a command that depends on Model::PUT_LEFT.
 */
#include "comps/ALERT4_MSG.h"

#include "comps/Comp.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;
using model::Model;
using namespace ui;

namespace comps {

const model::LANGModel ALERT4_MSG::AS_001 =
    phrase(u""_s, u"請先登入會員才能使用 [我的最愛]"_s, u"请先登入会员才能使用 [我的最爱]"_s);
const model::LANGModel ALERT4_MSG::AS_002 =
    phrase(u""_s, u"請先登入會員才能使用 [送禮]"_s, u"请先登入会员才能使用 [送礼]"_s);
const model::LANGModel ALERT4_MSG::AS_003 = phrase(u""_s, u"請先登入會員才能使用 [檢舉不當使用]"_s,
                                                   u"请先登入会员才能使用 [检举不当使用]"_s);
const model::LANGModel ALERT4_MSG::AS_004 =
    phrase(u""_s, u"請先登入會員才能使用 [傳送訊息]"_s, u"请先登入会员才能使用 [传送讯息]"_s);
const model::LANGModel ALERT4_MSG::MXML_001 = phrase(u""_s, u"視訊聊天"_s, u"视讯聊天"_s);
const model::LANGModel ALERT4_MSG::MXML_002 = phrase(u""_s, u"詳細資料"_s, u"详细资料"_s);
const model::LANGModel ALERT4_MSG::MXML_003 = phrase(u""_s, u"加入最愛"_s, u"加入最爱"_s);
const model::LANGModel ALERT4_MSG::MXML_004 = phrase(u""_s, u"贈送禮物"_s, u"赠送礼物"_s);
const model::LANGModel ALERT4_MSG::MXML_005 = phrase(u""_s, u"移除最愛"_s, u"移除最爱"_s);
const model::LANGModel ALERT4_MSG::MXML_006 = phrase(u""_s, u"檢舉不當使用"_s, u"检举不当使用"_s);
const model::LANGModel ALERT4_MSG::MXML_007 = phrase(u""_s, u"留言給女友"_s, u"留言给女友"_s);

ALERT4_MSG::ALERT4_MSG() {
    setId(u"ALERT4_MSG"_s);
    // These names must match the ones given to addState in buildContent, since that is where their
    // buttons are attached.
    declareStates({u"ABUSE_MY0"_s, u"ABUSE_MY1"_s, u"MY0"_s, u"MY1"_s});
    showState(u"ABUSE_MY0"_s);
}

void ALERT4_MSG::buildContent() {
    addPanel();
    // The title is blank here, as are the photo and POP_MSG further down; the public pointers are
    // kept so that they can be filled after the build.
    const TitleBar bar = addTitleBar(TitleBarKind::Full, u"TITLE"_s, u""_s);
    TITLE = bar.title;
    BTN_CLOSE = bar.closeIcon;
    bar.barRow->setId(u"_ALERT4_MSG_HGroup1"_s);
    // The title bar row, not the message, sets the panel's width.
    bindWidth(bar.barRow);
    // Two listeners, one for each part, where ALERT2_MSG puts a single one on the whole row.
    onTap(bar.titleRow, [this] { CANCEL(); });
    onTap(bar.closeArea, [this] { CANCEL(); });

    auto* photoRow = new HGroup;
    photoRow->setVerticalAlign(VerticalAlign::Middle);
    photoRow->setGap(5);
    A_PH = new Image;
    A_PH->setId(u"A_PH"_s);
    A_PH->setWidth(100);
    A_PH->setHeight(100);
    photoRow->addElement(A_PH);
    POP_MSG = new Label(u""_s);
    POP_MSG->setId(u"POP_MSG"_s);
    POP_MSG->setPercentWidth(100);
    POP_MSG->setStyle(u"paddingLeft"_s, 15);
    POP_MSG->setStyle(u"paddingTop"_s, 18);
    POP_MSG->setStyle(u"paddingRight"_s, 15);
    POP_MSG->setStyle(u"paddingBottom"_s, 22);
    photoRow->addElement(POP_MSG);
    addBody(photoRow);

    auto* rows = addButtonColumn();
    const auto row = [rows](const QString& id) {
        auto* r = new HGroup;
        r->setId(id);
        r->setPercentWidth(100);
        rows->addElement(r);
        return r;
    };
    auto* first = row({});
    first->addElement(button(u"_ALERT4_MSG_Button1"_s, MXML_001, &ALERT4_MSG::CHAT_BTN_CLICK));
    first->addElement(button(u"_ALERT4_MSG_Button2"_s, MXML_002, &ALERT4_MSG::A_SHOW_BTN_CLICK));
    // The gift button is a fixed part of this row. The add or remove button is inserted before it
    // by the current state.
    m_favouriteRow = row(u"_ALERT4_MSG_HGroup5"_s);
    m_favouriteRow->addElement(
        button(u"_ALERT4_MSG_Button5"_s, MXML_004, &ALERT4_MSG::A_GIFT_BTN_CLICK));
    // Empty until a state fills it: "MY0" and "MY1" leave it without buttons, while the two
    // "ABUSE" states put message and report here.
    m_memberRow = row(u"_ALERT4_MSG_HGroup6"_s);

    // Each deferred child is shared by the states that list it: "ABUSE_MY0" and "MY0" both hold
    // this one, so they show the same button instead of making two.
    const auto add =
        deferredButton(u"_ALERT4_MSG_Button3"_s, MXML_003, &ALERT4_MSG::A_MY_BTN_CLICK);
    const auto remove =
        deferredButton(u"_ALERT4_MSG_Button4"_s, MXML_005, &ALERT4_MSG::MOVE_A_MY_BTN_CLICK);
    const auto message =
        deferredButton(u"_ALERT4_MSG_Button6"_s, MXML_007, &ALERT4_MSG::A_BBS_BTN_CLICK);
    const auto report =
        deferredButton(u"_ALERT4_MSG_Button7"_s, MXML_006, &ALERT4_MSG::REPORT_ABUSE_BTN_CLICK);
    // Each insertion goes to the front and pushes the earlier ones back, so the states list their
    // buttons in reverse of the order shown.
    const auto atTop = [](const std::shared_ptr<DeferredChild>& child, Group* into) {
        return std::make_unique<AddChild>(child, into, Position::first());
    };
    // Traced: report goes in first and message lands before it, so the member row reads message,
    // report. The favourites row gets add in front of the fixed gift button and reads add, gift.
    addState(State(u"ABUSE_MY0"_s)
                 .add(atTop(report, m_memberRow))
                 .add(atTop(message, m_memberRow))
                 .add(atTop(add, m_favouriteRow)));
    addState(State(u"ABUSE_MY1"_s)
                 .add(atTop(report, m_memberRow))
                 .add(atTop(message, m_memberRow))
                 .add(atTop(remove, m_favouriteRow)));
    addState(State(u"MY0"_s).add(atTop(add, m_favouriteRow)));
    addState(State(u"MY1"_s).add(atTop(remove, m_favouriteRow)));
}

Button* ALERT4_MSG::button(const QString& id, const model::LANGModel& text,
                           void (ALERT4_MSG::*handler)()) {
    Button* b = makeButton(id, text.GET(), 50);
    onTap(b, [this, handler] { (this->*handler)(); });
    return b;
}

// The lambda keeps a reference to text, not a copy, and runs long after this method has returned.
// Pass only phrases that live as long as the dialog, such as the static members; a temporary would
// be left dangling.
std::shared_ptr<DeferredChild> ALERT4_MSG::deferredButton(const QString& id,
                                                          const model::LANGModel& text,
                                                          void (ALERT4_MSG::*handler)()) {
    // Made, and its label taken, the first time a state shows it.
    return std::make_shared<DeferredChild>(
        [this, id, &text, handler] { return button(id, text, handler); });
}

void ALERT4_MSG::plainAction(const QString& command) {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(command, runtime::Value::null());
    closeDialog();
}

// A guest never raises the command: the notice opens with the text naming the action, and this
// menu closes behind it. For example, a guest tapping gift gets AS_002, while a member raises
// CON_245. The menu closes in both cases.
void ALERT4_MSG::memberAction(const QString& command, const model::LANGModel& guestNotice) {
    model::FMS_SOUND::CLICK_START();
    if (Model::USER->isGuest())
        Comp::ALERT2_MSG_OPEN(this, guestNotice.GET());
    else
        Model::setValue(command, runtime::Value::null());
    closeDialog();
}

void ALERT4_MSG::CHAT_BTN_CLICK() {
    plainAction(Model::CON_105);
}

void ALERT4_MSG::A_SHOW_BTN_CLICK() {
    plainAction(Model::CON_240);
}

void ALERT4_MSG::A_MY_BTN_CLICK() {
    memberAction(Model::CON_248, AS_001);
}

// Adding and removing share AS_001, because that text speaks of favourites in general.
void ALERT4_MSG::MOVE_A_MY_BTN_CLICK() {
    memberAction(Model::CON_249, AS_001);
}

void ALERT4_MSG::A_GIFT_BTN_CLICK() {
    memberAction(Model::CON_245, AS_002);
}

void ALERT4_MSG::REPORT_ABUSE_BTN_CLICK() {
    memberAction(Model::CON_127, AS_003);
}

void ALERT4_MSG::A_BBS_BTN_CLICK() {
    memberAction(Model::CON_147, AS_004);
}

// Unlike ALERT2_MSG::CANCEL, this does not look at Model::currentState. PUT_LEFT is read again for
// each test, so a listener that changes it during one raise affects the tests that follow. A value
// such as "FMS_BUSY" matches none, and the menu closes without a command.
void ALERT4_MSG::CANCEL() {
    model::FMS_SOUND::CLICK_START();
    if (Model::PUT_LEFT == u"FMS_MY")
        Model::setValue(Model::CON_251, runtime::Value::null());
    if (Model::PUT_LEFT == u"FMS_TRADE")
        Model::setValue(Model::CON_255, runtime::Value::null());
    if (Model::PUT_LEFT == u"FMS_LIST")
        Model::setValue(Model::CON_260, runtime::Value::null());
    closeDialog();
}

} // namespace comps
