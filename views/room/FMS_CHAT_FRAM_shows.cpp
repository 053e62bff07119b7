// The chat room's paid-show and option controls: starting, stopping and cancelling the two paid
// shows, the other-functions menu, the host-list pop-up, the sweep of the room's pop-ups and the
// way back to the host list. A control only guards the member functions against guests, moves
// the room into its waiting state, opens a dialog and raises commands; the media connection
// decides whether a show may start.
#include "views/room/FMS_CHAT_FRAM.h"

#include "comps/Comp.h"
#include "model/FMS_SOUND.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "ui/controls/button.h"
#include "ui/mobile/action_bar.h"
#include "ui/mobile/view_navigator.h"
#include "ui/text/text_input.h"
#include "views/room/CALLOUT_CONTENT.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

namespace {

// A price joined into a text: integral without a decimal point, otherwise its shortest form.
QString priceText(double points) {
    return Value(points).asText();
}

} // namespace

void FMS_CHAT_FRAM::FMS_LIST_ALL_UPDATE_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    DISCONNECT();
    if (Model::PUT_LEFT == u"FMS_MY")
        Model::setValue(Model::CON_250, Value::null());
    else if (Model::PUT_LEFT == u"FMS_TRADE")
        Model::setValue(Model::CON_254, Value::null());
    else
        Model::setValue(Model::CON_104, Value::null());
    CALLOUT_CLOSE();
}

void FMS_CHAT_FRAM::PAY2_START() {
    model::FMS_SOUND::CLICK_START();
    SET_CURRENTSTATE(u"PAY2_CHECK"_s, u""_s);
    comps::Comp::ALERT_PAY2_CONFORM_MSG_OPEN(this, AS_127A.GET() + priceText(FMS_DATA->PAY6) +
                                                       AS_127B.GET());
}

void FMS_CHAT_FRAM::PAY3_START() {
    model::FMS_SOUND::CLICK_START();
    SET_CURRENTSTATE(u"PAY3_CHECK"_s, u""_s);
    comps::Comp::ALERT_PAY3_CONFORM_MSG_OPEN(this, AS_128A.GET() + priceText(FMS_DATA->PAY7) +
                                                       AS_128B.GET());
}

// The state comes first: the media connection's answer to the stop may set another.
void FMS_CHAT_FRAM::PAY2_CLOSE() {
    model::FMS_SOUND::CLICK_START();
    SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    Model::setValue(Model::CON_206, Value::null());
    CALLOUT_CLOSE();
}

void FMS_CHAT_FRAM::PAY3_CLOSE() {
    model::FMS_SOUND::CLICK_START();
    SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    Model::setValue(Model::CON_208, Value::null());
    CALLOUT_CLOSE();
}

void FMS_CHAT_FRAM::CANCEL_PAY2_CHECK() {
    PAY2_CLOSE();
}

void FMS_CHAT_FRAM::CANCEL_PAY3_CHECK() {
    PAY3_CLOSE();
}

void FMS_CHAT_FRAM::OTHER_OPTION() {
    model::FMS_SOUND::CLICK_START();
    if (Model::USER->isGuest()) {
        comps::Comp::ALERT2_MSG_OPEN(this, AS_141.GET());
    } else {
        // The menu's entries concern this host, and a form opened from it returns here.
        Model::PUT = u"FMS_CHAT_FRAM"_s;
        Model::PUT_DATA = FMS_DATA->AID;
        comps::Comp::ALERT_OPTION_MSG_OPEN(this);
    }
    CALLOUT_CLOSE();
}

void FMS_CHAT_FRAM::CALLOUT_OPEN() {
    model::FMS_SOUND::CLICK_START();
    if (Model::USER->isGuest()) {
        comps::Comp::ALERT2_MSG_OPEN(this, AS_130.GET());
        return;
    }
    Model::setValue(Model::CON_251, Value::null());
    CALLOUT_CONTENT* callout = CALLOUT();
    if (ui::ViewNavigator* nav = navigator()) {
        const QWidget* screen = nav->window();
        callout->STATUS_BAR_H = static_cast<int>(screen->height() - nav->height());
        callout->ACTION_BAR_H = static_cast<int>(nav->actionBar()->height());
    }
    callout->open(BTN_FAV, true);
}

void FMS_CHAT_FRAM::CALLOUT_CLOSE() {
    if (CALLOUT()->isOpen())
        CALLOUT()->close(false);
}

void FMS_CHAT_FRAM::CHECK_POPUP() {
    if (KEYBOARD_B) {
        KEYBOARD_B = false;
        ui::clearStageFocus(this);
    }
    // Closing a confirmation this way raises nothing: the room's state stays as its caller sets
    // it. Closing a closed dialog does nothing.
    comps::Comp::ALERT_PAY2_CONFORM_MSG_CLOSE();
    comps::Comp::ALERT_PAY3_CONFORM_MSG_CLOSE();
    CALLOUT_CLOSE();
    comps::Comp::ALERT_OPTION_MSG_CLOSE();
}

} // namespace views
