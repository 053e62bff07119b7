// The home view's account, host-list, room, profile, gift, favourite and version commands: each
// shows its screen or checks its payload once more and sends its request through the home
// view's web-service client, whose results come back on the bus.
#include "views_web/ZOVANTEAPP_HOME.h"

#include "chat/REMOTING.h"
#include "comps/Comp.h"
#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "model/account_store.h"
#include "model/guest_name.h"
#include "runtime/system/native_application.h"
#include "ui/mobile/view_navigator.h"
#include "views_web/request_checks.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views_web {

namespace {

// The AID of a host row raised with a command, as a script's String(v.AID) reads it.
QString aidOf(const Value& row) {
    if (const auto room = row.host<model::RoomModel>())
        return Value(room->AID).toScriptString();
    return row[u"AID"_s].toScriptString();
}

} // namespace

void ZOVANTEAPP_HOME::HandlerUID_LOGON(runtime::Event& e) {
    DEV(u"HandlerUID_LOGON "_s + e.type());
    const QString& type = e.type();
    const Value v = Model::getValue(type);
    if (type == Model::CON_101) {
        signOut();
    } else if (type == Model::CON_102) {
        runtime::NativeApplication::nativeApplication()->exit(0);
    } else if (type == Model::CON_131) {
        showScreen(u"UID_LOGON"_s);
    } else if (type == Model::CON_132) {
        signIn(v);
    } else if (type == Model::CON_120) {
        // The member reload is not checked; without a payload there is nothing to send.
        if (v.isArray())
            MY_REMOTING->UID_LOAD(element(v, 0).toScriptString(), element(v, 1).toScriptString());
    } else if (type == Model::NET_105) {
        showScreen(u"FMS_LIST"_s); // not a state of the home view: the screen stays
    } else if (type == Model::NET_104) {
        MY_REMOTING->FMS_LIST_ALL_UPDATE();
    } else if (type == Model::CON_105) {
        enterRoom(v);
    } else if (type == Model::ACT_105) {
        Model::FMS->AID = Model::PUT_DATA;
        showScreen(u"FMS_CHAT"_s);
    } else if (type == Model::CON_240) {
        // The screen first, then its request.
        showScreen(u"A_SHOW"_s);
        MY_REMOTING->A_SHOW(Model::PUT_DATA);
    } else if (type == Model::CON_245) {
        showScreen(u"A_GIFT"_s);
    } else if (type == Model::CON_246) {
        // A gift of another amount is dropped without an event.
        if (hasMemberActionCode(v, giftCodes()))
            MY_REMOTING->A_GIFT(element(v, 2).toScriptString(), element(v, 3).toScriptString(),
                                element(v, 4).toScriptString());
    } else if (type == Model::CON_248) {
        MY_REMOTING->A_MY_ADD(Model::PUT_DATA);
    } else if (type == Model::CON_249) {
        MY_REMOTING->A_MY_MOVE(Model::PUT_DATA);
    }
    // NET_101 to NET_103, ACT_101, ACT_103 and ACT_104 are the sign-in form's to answer.
}

void ZOVANTEAPP_HOME::signOut() {
    auto& user = *Model::USER;
    user.AC = u"0"_s;
    user.NAME = model::guestName(C_006);
    user.NICKNAME = u""_s;
    user.UIDPASSWORD = u""_s;
    user.U_ID = u""_s;
    user.LTYPE = u"U"_s;
    Model::DAO->reset();
    Model::REMOVEALL_FMS_TRDE_DATA();
    Model::REMOVEALL_FMS_MY_DATA();
    showScreen(u"FMS_MENU"_s);
    if (Model::APP->VERSION != u"ZOVANTE")
        Model::setValue(Model::CON_131, Value::null());
}

// The busy indicator is on screen before any result can arrive; the sign-in form closes it.
void ZOVANTEAPP_HOME::signIn(const Value& pair) {
    if (!signInAccepted(pair)) {
        showScreen(u"UID_LOGON"_s);
        return;
    }
    comps::Comp::LOADING_OPEN(this);
    MY_REMOTING->UID_LOGON(element(pair, 0).toScriptString(), element(pair, 1).toScriptString());
}

void ZOVANTEAPP_HOME::Handler_UID_REG(runtime::Event& e) {
    DEV(u"Handler_UID_REG "_s + e.type());
    const QString& type = e.type();
    static const QList<std::pair<QString, QString>> screens = {
        {Model::CON_135, u"UID_REG1"_s},
        {Model::CON_126, u"UID_REG1"_s},
        {Model::CON_138, u"UID_REG2"_s},
        {Model::CON_117, u"UID_UPDATE_PASSWORD"_s},
        {Model::CON_142, u"UID_UPDATE_NAME"_s},
        {Model::CON_145, u"UID_UPDATE"_s},
        {Model::CON_125, u"UID_REG_FORM_CONFORM"_s},
    };
    for (const auto& [command, state] : screens) {
        if (type == command) {
            showScreen(state);
            return;
        }
    }
    if (type == Model::CON_143 || type == Model::CON_146 || type == Model::CON_109 ||
        type == Model::CON_118 || type == Model::CON_139)
        sendValidated(type, Model::getValue(type));
}

// An invalid submit is dropped silently; only the recovery command shows its form instead
// (it is also that form's show command, with no payload). The busy indicator the form opened
// for a dropped submit closes: no answer will come to close it.
void ZOVANTEAPP_HOME::sendValidated(const QString& command, const Value& array) {
    if (!accountRequestAccepted(command, array)) {
        if (command == Model::CON_109)
            showScreen(u"UID_PASSWORD"_s);
        else
            comps::Comp::LOADING_CLOSE();
        return;
    }
    if (command == Model::CON_143)
        MY_REMOTING->UID_UPDATE_NAME(array);
    else if (command == Model::CON_146)
        MY_REMOTING->UID_UPDATE(array);
    else if (command == Model::CON_109)
        MY_REMOTING->UID_PASSWORD(array);
    else if (command == Model::CON_118)
        MY_REMOTING->UID_UPDATE_PASSWORD(array);
    else if (command == Model::CON_139)
        MY_REMOTING->UID_REG(array);
}

void ZOVANTEAPP_HOME::Handler_FMS_LIST_ALL(runtime::Event& e) {
    DEV(u"Handler_FMS_LIST_ALL "_s + e.type());
    const QString& type = e.type();
    if (Model::APP->isBrisolaEdition() && Model::USER->isGuest()) {
        showScreen(u"UID_LOGON"_s);
        return;
    }
    if (type == Model::CON_104 || type == Model::CON_256 || type == Model::CON_250 ||
        type == Model::CON_254) {
        showHostList(type);
    } else if (type == Model::NET_106 || type == Model::ACT_256) {
        MY_REMOTING->FMS_LIST_ALL_UPDATE();
    } else if (type == Model::ACT_265) {
        if (Model::USER->LTYPE == u"UU")
            MY_REMOTING->A_MY_SHOW();
    } else if (type == Model::ACT_269) {
        if (Model::USER->LTYPE == u"UU")
            MY_REMOTING->A_TRADE_SHOW();
    } else if (type == Model::NET_108) {
        comps::Comp::LOADING_CLOSE();
    }
}

// One of the four lists: the host list's navigator shows it, Model::currentState names the
// list (not the home view's state), and the list's reload key asks for its rows.
void ZOVANTEAPP_HOME::showHostList(const QString& command) {
    struct HostList {
        QString command;
        QString name;
        QString reload;
    };
    static const QList<HostList> lists = {
        {Model::CON_104, u"FMS_LIST"_s, Model::NET_106},
        {Model::CON_256, u"FMS_BUSY"_s, Model::ACT_256},
        {Model::CON_250, u"FMS_MY"_s, Model::ACT_265},
        {Model::CON_254, u"FMS_TRADE"_s, Model::ACT_269},
    };
    const auto list = std::find_if(lists.begin(), lists.end(),
                                   [&](const HostList& l) { return l.command == command; });
    if (list == lists.end())
        return;
    if (Model::USER->isGuest() && (command == Model::CON_250 || command == Model::CON_254)) {
        comps::Comp::ALERT2_MSG_OPEN(this, (command == Model::CON_250 ? C_001 : C_002).GET());
        return;
    }
    Model::currentState = list->name;
    switchState(u"FMS_FRAM"_s);
    if (ui::ViewNavigator* navigator = FMS_FRAM(); navigator && navigator->activeView())
        navigator->activeView()->setCurrentState(list->name);
    Model::setValue(list->reload, Value::null());
}

// The room entered is always the host in Model::PUT_DATA: the chat room's own listener, after
// this one, connects to it.
void ZOVANTEAPP_HOME::enterRoom(const Value& row) {
    if (!row.isNullOrUndefined()) {
        const QString aid = aidOf(row);
        Model::FMS->AID = aid;
        if (Model::PUT_DATA.isEmpty())
            Model::PUT_DATA = aid;
    } else {
        Model::FMS->AID = Model::PUT_DATA;
    }
    showScreen(u"FMS_CHAT"_s);
}

void ZOVANTEAPP_HOME::Handler_FMS_LIST(runtime::Event& e) {
    DEV(u"Handler_FMS_LIST "_s + e.type());
    const QString& type = e.type();
    if (Model::APP->isBrisolaEdition() && Model::USER->isGuest()) {
        showScreen(u"UID_LOGON"_s);
        return;
    }
    if (type == Model::NET_113) {
        comps::Comp::LOADING_CLOSE();
        // The host's state, as a number or a text.
        const Value state = Model::getValue(type);
        if (state.looseEquals(Value(0)))
            Model::setValue(Model::ALT_100, C_003.GET());
        else if (state.looseEquals(Value(2)))
            Model::setValue(Model::ALT_101, C_004.GET());
        else if (state.looseEquals(Value(3)))
            Model::setValue(Model::ALT_102, C_005.GET());
        return;
    }
    if (type == Model::NET_114)
        comps::Comp::LOADING_CLOSE();
}

void ZOVANTEAPP_HOME::Handler_VER(runtime::Event& e) {
    if (e.type() == Model::CON_261)
        MY_REMOTING->VER();
}

void ZOVANTEAPP_HOME::SET_ALERT_EVENT() {
    auto* bus = Model::getModel();
    for (const QString& key : {Model::ACT_259, Model::ACT_260, Model::ACT_261, Model::ACT_262})
        bus->addEventListener(key, this, &ZOVANTEAPP_HOME::Handler_ACT_ALERT);
}

void ZOVANTEAPP_HOME::Handler_ACT_ALERT(runtime::Event& e) {
    answerFavourite(e.type());
}

// A favourite result applies to the host its request was sent for, which the result carries;
// whatever host the screens have chosen since does not matter.
void ZOVANTEAPP_HOME::answerFavourite(const QString& result) {
    const Value carried = Model::getValue(result);
    const QString host = carried.isString() ? carried.string() : Model::PUT_DATA;
    if (result == Model::ACT_259) {
        comps::Comp::ALERT1_MSG_OPEN(this, u"加入我的最愛完成!"_s, QString());
        // A host that no list holds any more leaves the favourites as they are.
        if (const auto row = Model::findRoomModel(host))
            Model::SET_FMS_MY_DATA(row);
    } else if (result == Model::ACT_260) {
        comps::Comp::ALERT1_MSG_OPEN(this, u"加入我的最愛失敗!"_s, QString());
    } else if (result == Model::ACT_261) {
        comps::Comp::ALERT1_MSG_OPEN(this, u"移除最愛完成"_s, QString());
        Model::REMOVE_FMS_MY_DATA(host);
    } else if (result == Model::ACT_262) {
        comps::Comp::ALERT1_MSG_OPEN(this, u"移除最愛失敗"_s, QString());
    } else {
        return;
    }
    // The list shown hears that its rows may have changed.
    if (Model::currentState == u"FMS_LIST")
        Model::setValue(Model::CON_260, Value::null());
    else if (Model::currentState == u"FMS_TRADE")
        Model::setValue(Model::CON_255, Value::null());
    else if (Model::currentState == u"FMS_MY")
        Model::setValue(Model::CON_251, Value::null());
}

} // namespace views_web
