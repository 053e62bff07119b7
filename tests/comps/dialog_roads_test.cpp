// Every dialog's buttons and title bar, case by case: with the model's navigation fields, the
// login kind and the edition set, a tap on one part raises these commands in this order, calls
// the click hook so often and leaves the dialog open or closed.
#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_FMS_LIST_MSG.h"
#include "comps/ALERT_FMS_MSG.h"
#include "comps/ALERT_GIFT_CONFORM_MSG.h"
#include "comps/ALERT_OPTION_MSG.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY2_MSG.h"
#include "comps/ALERT_PAY3_CONFORM_MSG.h"
#include "comps/ALERT_PAY3_MSG.h"
#include "comps/ALERT_PAY_MSG.h"
#include "comps/ALERT_RECONNECT_MSG.h"
#include "comps/ALERT_UPDATE_MSG.h"
#include "comps/MobileLoading.h"
#include "ui/text/label.h"

#include "tests/comps/dialog_stage.h"

using namespace Qt::StringLiterals;
using comps::Comp;
using model::Model;
using namespace dialog_test;

namespace {

// A tap anywhere on the compact title bar: its right end, where only the gradient lies.
const QString kTitleBarEnd = u"titleBar:end"_s;

// One row of the table: the first fields set the scene, the middle ones say where to tap, and the
// rest say what must follow. Rows are filled by position, so a field added or moved here shifts
// the meaning of each row in kRoads. The last two fields have defaults, which is why most rows
// stop at openAfter.
struct Road {
    // Also becomes the suffix of the generated test's name, so it has to be unique in the table
    // and made of letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Opens the dialog through the pop-up manager and returns it.
    std::function<ui::SkinnablePopUpContainer*(QWidget* owner)> open;
    QString tapped; // the id of the part tapped
    // Goes into Model::PUT_LEFT, the list the viewer came from. Cancelling the sign-in notice or
    // the host menu depends on it: FMS_LIST expects CON_260, FMS_MY expects CON_251, FMS_TRADE
    // expects CON_255, and FMS_BUSY expects no command.
    QString putLeft;
    // Goes into Model::currentState. With A_SHOW, cancelling the sign-in notice adds CON_241 after
    // the list's own command, so FMS_MY with A_SHOW expects CON_251 and then CON_241.
    QString currentState;
    QString ltype;   // "U" guest, "M" member
    QString edition; // Model::APP->VERSION
    // Decides which favourite button the menus offer, so it must agree with the tapped id: in the
    // host menu Button3 adds and needs false, while Button4 removes and needs true.
    bool favourite;  // the host is in the favourites list
    // The full list of expected bus keys in order. An empty list is a claim too: the tap must
    // raise nothing.
    QStringList commands;
    // How far the click counter moves during the tap, not its absolute value. It is 0 for dead
    // parts such as most dividers, but also for a few parts that do close their dialog, such as
    // the title row of the room menu.
    int clicks;
    // Speaks of the tapped dialog only. A guest refused in the host menu has false here although
    // the sign-in notice is then open; that second dialog is covered by leftOpen.
    bool openAfter;
    // A dialog the tap leaves open on top (with its message), if any.
    std::function<ui::SkinnablePopUpContainer*()> leftOpen = {};
    // Compared only when leftOpen is set, and then exactly, down to the space before the bracket.
    QString leftOpenMessage = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Road.
// Without it a failing case would be reported as a dump of the struct's bytes instead of its name.
void PrintTo(const Road& road, std::ostream* os) {
    *os << road.name;
}

// This and the other constants used in the table must stay above kRoads: objects in one source
// file are initialised from top to bottom, and the rows copy these values.
const QStringList none;
// Listed first wherever an action takes the viewer out of the room, because the room has to be
// left before the next screen's command is raised, as in kLeave followed by CON_131 for signing
// in.
const QString kLeave = Model::FMS_CHAT_REMOVING_EVENT;

// The openers share one shape: open through Comp, then return the dialog from its accessor, so the
// tests use the same shared instance and route as the application.
ui::SkinnablePopUpContainer* notice(QWidget* owner) {
    Comp::ALERT1_MSG_OPEN(owner, u"網路連線異常!"_s, QString());
    return Comp::ALERT1();
}
// Hands over the event name that the dialog is to raise. The rows expect it only with currentState
// APP_DISCONNECT; with FMS_LIST the same dialog just closes.
ui::SkinnablePopUpContainer* reconnect(QWidget* owner) {
    Comp::ALERT_RECONNECT_MSG_OPEN(owner, u"重新連線~返回上一頁!"_s, u"ACT_278"_s);
    return Comp::ALERT_RECONNECT();
}
// Unlike in the other dialogs of the table, a tap on this one's divider counts as a cancel: with
// FMS_TRADE it clicks once, raises CON_255 and closes.
ui::SkinnablePopUpContainer* signIn(QWidget* owner) {
    Comp::ALERT2_MSG_OPEN(owner, u"請先登入會員才能使用[我的最愛]"_s);
    return Comp::ALERT2();
}
// Reads Model::currentState at the moment of opening, so the test has to set the model before it
// calls this.
ui::SkinnablePopUpContainer* hostMenu(QWidget* owner) {
    Comp::ALERT4_MSG_OPEN(owner, u"請選擇您要的操作!"_s, Model::currentState);
    return Comp::ALERT4();
}
// Takes no message. Its buttons follow the edition and the favourites list, so both must be in
// place before it opens.
ui::SkinnablePopUpContainer* roomMenu(QWidget* owner) {
    Comp::ALERT_OPTION_MSG_OPEN(owner);
    return Comp::ALERT_OPTION();
}
// Its button leaves the room and then picks the list by PUT_LEFT: FMS_MY gives CON_250, FMS_TRADE
// gives CON_254, FMS_BUSY gives CON_256, and the other values in the table, the unset one
// included, give CON_104.
ui::SkinnablePopUpContainer* otherHost(QWidget* owner) {
    Comp::ALERT_FMS_MSG_OPEN(owner, u"主持人不在線上"_s);
    return Comp::ALERT_FMS();
}
// Returns an opener bound to one view state, since Road::open takes only the owner. The state is
// captured by value because the lambda is stored in kRoads and runs long after the argument is
// gone.
std::function<ui::SkinnablePopUpContainer*(QWidget*)> chooser(const QString& state) {
    return [state](QWidget* owner) {
        Comp::ALERT_FMS_LIST_MSG_OPEN(owner, state);
        return Comp::ALERT_FMS_LIST();
    };
}
// The record carries a memo and a download address on the local machine. Tapping the update button
// opens no browser, because the stage installs a URL opener that only notes the address.
ui::SkinnablePopUpContainer* update(QWidget* owner) {
    runtime::Value record = runtime::Value::object();
    record.set(u"APK_MEMO"_s, u"新版本"_s);
    record.set(u"APK_URL"_s, u"http://127.0.0.1:9/APK/APP/update.phtml"_s);
    Comp::ALERT_UPDATE_MSG_OPEN(owner, record);
    return Comp::ALERT_UPDATE();
}
// The title bar here acts as the other-host button, not as a plain close: it raises kLeave and
// CON_104. That holds even with PUT_LEFT at FMS_MY, where the other-host notice would go to
// CON_250.
ui::SkinnablePopUpContainer* payPrompt(QWidget* owner) {
    Comp::ALERT_PAY_MSG_OPEN(owner, u"主持人[一對多]忙線中"_s);
    return Comp::ALERT_PAY();
}
ui::SkinnablePopUpContainer* pay2Prompt(QWidget* owner) {
    Comp::ALERT_PAY2_MSG_OPEN(owner, u"您必需付費 一對多 才可以發言"_s);
    return Comp::ALERT_PAY2();
}
ui::SkinnablePopUpContainer* pay3Prompt(QWidget* owner) {
    Comp::ALERT_PAY3_MSG_OPEN(owner, u"您必須付費[一對一]才可以上傳自己的[聲音]"_s);
    return Comp::ALERT_PAY3();
}
// The 30 points are only message text. When the confirmation is reached through the pay prompt
// instead, the expected text says 0 points, as the stage sets PAY6 and PAY7 to 0 before each test.
ui::SkinnablePopUpContainer* pay2Confirm(QWidget* owner) {
    Comp::ALERT_PAY2_CONFORM_MSG_OPEN(owner, u"和主持人[一對多]每分鐘30點"_s);
    return Comp::ALERT_PAY2_CONFORM();
}
ui::SkinnablePopUpContainer* pay3Confirm(QWidget* owner) {
    Comp::ALERT_PAY3_CONFORM_MSG_OPEN(owner, u"和主持人[一對一]每分鐘60點"_s);
    return Comp::ALERT_PAY3_CONFORM();
}
ui::SkinnablePopUpContainer* giftConfirm(QWidget* owner) {
    Comp::ALERT_GIFT_CONFORM_MSG_OPEN(owner, u"請確認您要贈送禮物給主持人，會員帳號會扣50點"_s);
    return Comp::ALERT_GIFT_CONFORM();
}
ui::SkinnablePopUpContainer* loading(QWidget* owner) {
    Comp::LOADING_OPEN(owner);
    return Comp::ML();
}
// Only fetches the dialog and must not open it: the test calls this after the tap to see whether
// the tap itself opened the notice. signIn, by contrast, opens it as the starting point of a case.
ui::SkinnablePopUpContainer* signInNotice() {
    return Comp::ALERT2();
}
// Fetches without opening, like signInNotice, so that pay2_pay proves the prompt handed over to
// its confirmation.
ui::SkinnablePopUpContainer* pay2Confirmation() {
    return Comp::ALERT_PAY2_CONFORM();
}
ui::SkinnablePopUpContainer* pay3Confirmation() {
    return Comp::ALERT_PAY3_CONFORM();
}

const QString Z = u"ZOVANTE"_s;
// Rows that tap the message or report buttons need this edition; under the other one the menus do
// not show them.
const QString B = u"BRISOLA"_s;
// A guest who taps a members-only entry of the host menu is expected to get no command, but the
// sign-in notice naming the refused feature.
const QString U = u"U"_s;
const QString M = u"M"_s;

// clang-format off
const Road kRoads[] = {
    // The plain notice: every part confirms; CON_241 only on the host profile.
    {"notice_button", notice, u"_ALERT1_MSG_Button1"_s, {}, {}, U, Z, false, none, 1, false},
    {"notice_title_on_profile", notice, u"titleRow"_s, {}, u"A_SHOW"_s, U, Z, false, {u"CON_241"_s}, 1, false},
    {"notice_close_on_profile", notice, u"BTN_CLOSE"_s, {}, u"A_SHOW"_s, U, Z, false, {u"CON_241"_s}, 1, false},
    {"notice_divider", notice, u"dividerLight"_s, {}, u"A_SHOW"_s, U, Z, false, none, 0, true},
    // The reconnect dialog: ACT_278 only while the disconnection screen is shown.
    {"reconnect_button", reconnect, u"_ALERT_RECONNECT_MSG_Button1"_s, {}, u"APP_DISCONNECT"_s, U, Z, false, {u"ACT_278"_s}, 1, false},
    {"reconnect_title", reconnect, u"titleRow"_s, {}, u"APP_DISCONNECT"_s, U, Z, false, {u"ACT_278"_s}, 1, false},
    {"reconnect_close_elsewhere", reconnect, u"BTN_CLOSE"_s, {}, u"FMS_LIST"_s, U, Z, false, none, 1, false},
    {"reconnect_divider", reconnect, u"dividerDim"_s, {}, u"APP_DISCONNECT"_s, U, Z, false, none, 0, true},
    // The sign-in-required notice.
    {"signin_signin", signIn, u"_ALERT2_MSG_Button1"_s, u"FMS_LIST"_s, {}, U, Z, false, {kLeave, u"CON_131"_s}, 1, false},
    {"signin_register", signIn, u"_ALERT2_MSG_Button2"_s, u"FMS_MY"_s, u"A_SHOW"_s, U, Z, false, {kLeave, u"CON_135"_s}, 1, false},
    {"signin_cancel_list", signIn, u"titleRow"_s, u"FMS_LIST"_s, {}, U, Z, false, {u"CON_260"_s}, 1, false},
    {"signin_cancel_favourites_on_profile", signIn, u"BTN_CLOSE"_s, u"FMS_MY"_s, u"A_SHOW"_s, U, Z, false, {u"CON_251"_s, u"CON_241"_s}, 1, false},
    {"signin_cancel_paid_by_divider", signIn, u"dividerLight"_s, u"FMS_TRADE"_s, {}, U, Z, false, {u"CON_255"_s}, 1, false},
    {"signin_cancel_busy", signIn, u"titleRow"_s, u"FMS_BUSY"_s, {}, U, Z, false, none, 1, false},
    {"signin_cancel_from_registration", signIn, u"titleRow"_s, u"UID_REG1"_s, u"A_SHOW"_s, U, Z, false, {u"CON_241"_s}, 1, false},
    // The host action menu: chat and details for anyone, the rest for members only.
    {"host_chat_guest", hostMenu, u"_ALERT4_MSG_Button1"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, U, Z, false, {u"CON_105"_s}, 1, false},
    {"host_details_guest", hostMenu, u"_ALERT4_MSG_Button2"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, U, Z, false, {u"CON_240"_s}, 1, false},
    {"host_add_member", hostMenu, u"_ALERT4_MSG_Button3"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, M, Z, false, {u"CON_248"_s}, 1, false},
    {"host_add_guest", hostMenu, u"_ALERT4_MSG_Button3"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, U, Z, false, none, 1, false, signInNotice, u"請先登入會員才能使用 [我的最愛]"_s},
    {"host_remove_member", hostMenu, u"_ALERT4_MSG_Button4"_s, u"FMS_MY"_s, u"FMS_MY"_s, M, Z, true, {u"CON_249"_s}, 1, false},
    {"host_remove_guest", hostMenu, u"_ALERT4_MSG_Button4"_s, u"FMS_MY"_s, u"FMS_MY"_s, U, Z, true, none, 1, false, signInNotice, u"請先登入會員才能使用 [我的最愛]"_s},
    {"host_gift_member", hostMenu, u"_ALERT4_MSG_Button5"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, M, Z, false, {u"CON_245"_s}, 1, false},
    {"host_gift_guest", hostMenu, u"_ALERT4_MSG_Button5"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, U, Z, false, none, 1, false, signInNotice, u"請先登入會員才能使用 [送禮]"_s},
    {"host_message_member_brisola", hostMenu, u"_ALERT4_MSG_Button6"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, M, B, false, {u"CON_147"_s}, 1, false},
    {"host_message_guest_brisola", hostMenu, u"_ALERT4_MSG_Button6"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, U, B, false, none, 1, false, signInNotice, u"請先登入會員才能使用 [傳送訊息]"_s},
    {"host_report_member_brisola", hostMenu, u"_ALERT4_MSG_Button7"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, M, B, true, {u"CON_127"_s}, 1, false},
    {"host_report_guest_brisola", hostMenu, u"_ALERT4_MSG_Button7"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, U, B, true, none, 1, false, signInNotice, u"請先登入會員才能使用 [檢舉不當使用]"_s},
    {"host_cancel_list", hostMenu, u"titleRow"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, U, Z, false, {u"CON_260"_s}, 1, false},
    {"host_cancel_favourites", hostMenu, u"BTN_CLOSE"_s, u"FMS_MY"_s, u"FMS_MY"_s, M, Z, true, {u"CON_251"_s}, 1, false},
    {"host_cancel_paid", hostMenu, u"TITLE"_s, u"FMS_TRADE"_s, u"FMS_TRADE"_s, M, Z, false, {u"CON_255"_s}, 1, false},
    {"host_cancel_busy", hostMenu, u"titleRow"_s, u"FMS_BUSY"_s, u"FMS_BUSY"_s, M, Z, false, none, 1, false},
    {"host_divider", hostMenu, u"dividerLight"_s, u"FMS_LIST"_s, u"FMS_LIST"_s, M, Z, false, none, 0, true},
    // The room option menu: the favourite choices stay in the room, the others leave it first.
    {"room_add", roomMenu, u"_ALERT_OPTION_MSG_Button1"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, {u"CON_248"_s}, 1, false},
    {"room_remove", roomMenu, u"_ALERT_OPTION_MSG_Button2"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, true, {u"CON_249"_s}, 1, false},
    {"room_gift", roomMenu, u"_ALERT_OPTION_MSG_Button3"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, {kLeave, u"CON_245"_s}, 1, false},
    {"room_buy", roomMenu, u"_ALERT_OPTION_MSG_Button4"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, {kLeave, u"CON_230"_s}, 1, false},
    {"room_report_brisola", roomMenu, u"_ALERT_OPTION_MSG_Button5"_s, {}, u"FMS_CHAT_FRAM"_s, M, B, false, {kLeave, u"CON_127"_s}, 1, false},
    {"room_title_closes", roomMenu, u"titleRow"_s, u"FMS_LIST"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, none, 0, false},
    {"room_close_area_closes", roomMenu, u"BTN_CLOSE"_s, u"FMS_MY"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, none, 0, false},
    {"room_divider", roomMenu, u"dividerDim"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, none, 0, true},
    // The other-host notice: leave the room, then the list the viewer came from.
    {"other_favourites", otherHost, u"_ALERT_FMS_MSG_Button1"_s, u"FMS_MY"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, {kLeave, u"CON_250"_s}, 1, false},
    {"other_paid", otherHost, u"_ALERT_FMS_MSG_Button1"_s, u"FMS_TRADE"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, {kLeave, u"CON_254"_s}, 1, false},
    {"other_busy", otherHost, u"_ALERT_FMS_MSG_Button1"_s, u"FMS_BUSY"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, {kLeave, u"CON_256"_s}, 1, false},
    {"other_all", otherHost, u"_ALERT_FMS_MSG_Button1"_s, u"FMS_LIST"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, {kLeave, u"CON_104"_s}, 1, false},
    {"other_from_menu", otherHost, u"_ALERT_FMS_MSG_Button1"_s, {}, u"FMS_CHAT_FRAM"_s, U, Z, false, {kLeave, u"CON_104"_s}, 1, false},
    {"other_from_registration", otherHost, u"_ALERT_FMS_MSG_Button1"_s, u"UID_REG1"_s, {}, U, Z, false, {kLeave, u"CON_104"_s}, 1, false},
    {"other_title_closes", otherHost, u"L"_s, u"FMS_MY"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, none, 1, false},
    {"other_title_end_closes", otherHost, kTitleBarEnd, u"FMS_MY"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, none, 1, false},
    // The list chooser.
    {"chooser_favourites_from_all", chooser(u"FMS_LIST"_s), u"FMS_MY_BTN"_s, {}, u"FMS_LIST"_s, M, Z, false, {u"CON_250"_s}, 1, false},
    {"chooser_paid_from_busy", chooser(u"FMS_BUSY"_s), u"FMS_TRADE_BTN"_s, {}, u"FMS_BUSY"_s, M, Z, false, {u"CON_254"_s}, 1, false},
    {"chooser_all_from_favourites", chooser(u"FMS_MY"_s), u"FMS_LIST_BTN"_s, {}, u"FMS_MY"_s, M, Z, false, {u"CON_104"_s}, 1, false},
    {"chooser_title_closes", chooser(u"FMS_TRADE"_s), u"titleRow"_s, u"FMS_MY"_s, u"FMS_TRADE"_s, M, Z, false, none, 1, false},
    {"chooser_close_area_closes", chooser(u"FMS_TRADE"_s), u"BTN_CLOSE"_s, u"FMS_LIST"_s, u"FMS_TRADE"_s, M, Z, false, none, 1, false},
    {"chooser_divider", chooser(u"FMS_LIST"_s), u"dividerLight"_s, {}, u"FMS_LIST"_s, M, Z, false, none, 0, true},
    // The update dialog (what the update button opens: UpdateDialog below).
    {"update_update", update, u"_ALERT_UPDATE_MSG_Button1"_s, {}, {}, U, Z, false, none, 1, false},
    {"update_not_now", update, u"_ALERT_UPDATE_MSG_Button2"_s, {}, {}, U, Z, false, none, 0, false},
    {"update_title", update, u"titleRow"_s, {}, {}, U, Z, false, none, 1, false},
    {"update_close_area", update, u"BTN_CLOSE"_s, {}, {}, U, Z, false, none, 1, false},
    {"update_divider", update, u"dividerLight"_s, {}, {}, U, Z, false, none, 0, true},
    // The pay prompts: pay, another host (button or title bar), later.
    {"pay_pay", payPrompt, u"_ALERT_PAY_MSG_Button1"_s, u"FMS_MY"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, {u"NET_112"_s}, 1, false},
    {"pay_other_host", payPrompt, u"_ALERT_PAY_MSG_Button2"_s, u"FMS_MY"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, {kLeave, u"CON_104"_s}, 1, false},
    {"pay_later", payPrompt, u"_ALERT_PAY_MSG_Button3"_s, u"FMS_MY"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, none, 1, false},
    {"pay_title_bar", payPrompt, kTitleBarEnd, u"FMS_MY"_s, u"FMS_CHAT_FRAM"_s, M, Z, false, {kLeave, u"CON_104"_s}, 1, false},
    {"pay2_pay", pay2Prompt, u"_ALERT_PAY2_MSG_Button1"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, none, 1, false, pay2Confirmation, u"和主持人[一對多視訊]每分鐘0點"_s},
    {"pay2_title", pay2Prompt, u"L"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, {kLeave, u"CON_104"_s}, 1, false},
    {"pay3_pay", pay3Prompt, u"_ALERT_PAY3_MSG_Button1"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, none, 1, false, pay3Confirmation, u"和主持人[一對一視訊]每分鐘0點"_s},
    {"pay3_later", pay3Prompt, u"_ALERT_PAY3_MSG_Button3"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, none, 1, false},
    // The confirmations: confirm left, cancel right and on the title bar.
    {"pay2_confirm", pay2Confirm, u"_ALERT_PAY2_CONFORM_MSG_Button1"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, {u"CON_205"_s}, 1, false},
    {"pay2_cancel", pay2Confirm, u"_ALERT_PAY2_CONFORM_MSG_Button2"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, {u"CON_218"_s}, 1, false},
    {"pay2_cancel_title", pay2Confirm, kTitleBarEnd, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, {u"CON_218"_s}, 1, false},
    {"pay3_confirm", pay3Confirm, u"_ALERT_PAY3_CONFORM_MSG_Button1"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, {u"CON_207"_s}, 1, false},
    {"pay3_cancel", pay3Confirm, u"_ALERT_PAY3_CONFORM_MSG_Button2"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, {u"CON_219"_s}, 1, false},
    {"pay3_cancel_title", pay3Confirm, u"L"_s, {}, u"FMS_CHAT_FRAM"_s, M, Z, false, {u"CON_219"_s}, 1, false},
    {"gift_confirm", giftConfirm, u"_ALERT_GIFT_CONFORM_MSG_Button1"_s, {}, u"A_SHOW"_s, M, Z, false, {u"CON_247"_s}, 1, false},
    {"gift_cancel", giftConfirm, u"_ALERT_GIFT_CONFORM_MSG_Button2"_s, {}, u"A_SHOW"_s, M, Z, false, none, 1, false},
    {"gift_cancel_title", giftConfirm, kTitleBarEnd, {}, u"A_SHOW"_s, M, Z, false, none, 1, false},
    // The busy indicator: its cancel label only hides it; elsewhere nothing happens.
    {"loading_cancel", loading, u"_MobileLoading_Label1"_s, {}, {}, M, Z, false, none, 0, false},
    {"loading_spinner", loading, u"LOADING"_s, {}, {}, M, Z, false, none, 0, true},
};
// clang-format on

class DialogRoads : public DialogStage, public ::testing::WithParamInterface<Road> {};

// Runs once for each row: set the model, open the dialog, start recording, tap once, then compare.
// The model comes first because dialogs read it while opening, and the recorder comes after
// opening so that only the tap's effects are counted.
TEST_P(DialogRoads, TapRaisesItsCommandsInOrderThenCloses) {
    const Road& road = GetParam();
    Model::PUT_LEFT = road.putLeft;
    Model::currentState = road.currentState;
    Model::USER->LTYPE = road.ltype;
    Model::APP->VERSION = road.edition;
    // The chosen host's id. It matches the row added to the host list next, and the favourites row
    // if there is one, so a lookup by this id succeeds.
    Model::PUT_DATA = u"10001"_s;
    Model::FMS_LIST_DATA->addItem(host(u"10001"_s, u"小雪"_s));
    if (road.favourite)
        Model::FMS_MY_DATA->addItem(host(u"10001"_s, u"小雪"_s));

    ui::SkinnablePopUpContainer* dialog = road.open(owner());
    // Runs deferred calls, pending events and layout, so that the dialog's state and the positions
    // of its parts are final before the tap.
    settle();
    // Stops the case here, since a dialog that never opened would otherwise satisfy the rows that
    // expect it closed afterwards.
    ASSERT_TRUE(dialog->isOpen());
    BusRecorder bus;
    // The counter keeps running across the cases in the process, so only the difference from this
    // value means anything.
    const int clicksBefore = model::FMS_SOUND::clickStartCount();

    // kTitleBarEnd is a marker, not the id of a part, so it is resolved by hand here instead of
    // being looked up.
    if (road.tapped == kTitleBarEnd) {
        auto* bar = part(dialog, u"titleBar"_s);
        // Four pixels in from the right edge at half height: on a bar 300 wide and 40 high that is
        // the point (296, 20), clear of the text on the left.
        tapOn(bar, QPoint(bar->width() - 4, bar->height() / 2));
    } else {
        // Looks the part up by id and taps its centre.
        tapOn(dialog, road.tapped);
    }

    // Compares order and length as well as content, so CON_104 before kLeave fails, and so does
    // one command too many.
    EXPECT_EQ(bus.keys(), road.commands);
    // Entries read as key=data; these commands must carry no data, so each has to end in =null.
    for (const QString& entry : bus.entries())
        EXPECT_TRUE(entry.endsWith(u"=null"_s)) << entry.toStdString();
    EXPECT_EQ(model::FMS_SOUND::clickStartCount() - clicksBefore, road.clicks);
    // The dialog is still read after it has closed, so closing must hide it and not destroy it.
    EXPECT_EQ(dialog->isOpen(), road.openAfter);
    // For rows where the tap hands over to a second dialog, such as host_gift_guest: the tapped
    // menu must be closed, and the notice open with its own message.
    if (road.leftOpen) {
        ui::SkinnablePopUpContainer* onTop = road.leftOpen();
        EXPECT_TRUE(onTop->isOpen());
        auto* message = part<ui::Label>(onTop, u"POP_MSG"_s);
        // Ends the case before the label is used if the second dialog has no such part.
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text(), road.leftOpenMessage);
    }
}

// The lambda names each case after its row instead of its index, so one case can be picked with a
// filter such as *pay2_cancel_title, and inserting a row renames no other case.
INSTANTIATE_TEST_SUITE_P(EveryPart, DialogRoads, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
