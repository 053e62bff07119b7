// The home view's listener table, its screen commands and the back routing.
#include "views_web/ZOVANTEAPP_HOME.h"

#include "chat/REMOTING.h"
#include "model/AppModel.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "views_web/request_checks.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views_web {

// Registered once, before any screen exists, so the home view hears every shared key first.
void ZOVANTEAPP_HOME::SET_EVENT() {
    using Handler = void (ZOVANTEAPP_HOME::*)(runtime::Event&);
    const std::vector<std::pair<QStringList, Handler>> table = {
        {{Model::NET_101, Model::NET_102, Model::NET_103, Model::NET_104, Model::NET_105},
         &ZOVANTEAPP_HOME::HandlerUID_LOGON},
        {{Model::NET_106, Model::ACT_256, Model::ACT_265, Model::ACT_269, Model::NET_108,
          Model::NET_109, Model::NET_110},
         &ZOVANTEAPP_HOME::Handler_FMS_LIST_ALL},
        {{Model::NET_111, Model::NET_112, Model::NET_113, Model::NET_114, Model::NET_115,
          Model::NET_116, Model::NET_117, Model::NET_118, Model::NET_119, Model::NET_120},
         &ZOVANTEAPP_HOME::Handler_FMS_LIST},
        {{Model::ACT_101, Model::ACT_103, Model::ACT_104, Model::ACT_105, Model::CON_101,
          Model::CON_102, Model::CON_131, Model::CON_132},
         &ZOVANTEAPP_HOME::HandlerUID_LOGON},
        {{Model::CON_104, Model::CON_250, Model::CON_254, Model::CON_256},
         &ZOVANTEAPP_HOME::Handler_FMS_LIST_ALL},
        {{Model::CON_105, Model::CON_240, Model::CON_245, Model::CON_246, Model::CON_248,
          Model::CON_249},
         &ZOVANTEAPP_HOME::HandlerUID_LOGON},
        {{Model::CON_135, Model::CON_136, Model::CON_138, Model::CON_139, Model::CON_117,
          Model::CON_118, Model::CON_109, Model::CON_142, Model::CON_143, Model::CON_145,
          Model::CON_146},
         &ZOVANTEAPP_HOME::Handler_UID_REG},
        {{Model::CON_120}, &ZOVANTEAPP_HOME::HandlerUID_LOGON},
        {{Model::CON_125, Model::CON_126}, &ZOVANTEAPP_HOME::Handler_UID_REG},
        {{Model::CON_127, Model::CON_128, Model::CON_130, Model::CON_147, Model::CON_148,
          Model::CON_140, Model::CON_141, Model::CON_150, Model::CON_270, Model::CON_271,
          Model::CON_272, Model::CON_280},
         &ZOVANTEAPP_HOME::Handler_CON},
        {{Model::CON_261}, &ZOVANTEAPP_HOME::Handler_VER},
        {{Model::ACT_276, Model::ACT_278}, &ZOVANTEAPP_HOME::Handler_CONNECT},
    };
    auto* bus = Model::getModel();
    for (const auto& [keys, handler] : table) {
        for (const QString& key : keys)
            bus->addEventListener(key, this, handler);
    }
}

void ZOVANTEAPP_HOME::Handler_CON(runtime::Event& e) {
    DEV(u"Handler_CON "_s + e.type());
    const QString& type = e.type();
    if (type == Model::CON_272) {
        showScreen(u"APP_HTML"_s);
        return;
    }
    if (Model::APP->isBrisolaEdition()) {
        if (type == Model::CON_280 && Model::PUT_LEFT == u"UID_REG1") {
            Model::setValue(Model::CON_135, Value::null());
            Model::PUT_LEFT = u""_s;
            Model::PUT_LEFT_DATA = u""_s;
            return;
        }
        if (Model::USER->isGuest() && Model::getValue(Model::CON_280).isNullOrUndefined()) {
            showScreen(u"UID_LOGON"_s);
            return;
        }
    }
    if (type == Model::CON_127) {
        showScreen(u"REPORT_ABUSE"_s);
        return;
    }
    // The report, contact and board requests share one check: a reason code from 0 to 10.
    const auto memberAction =
        [](const QString& command, const QString& failure,
           void (chat::REMOTING::*request)(const QString&, const QString&, const QString&),
           chat::REMOTING* client) {
            const Value v = Model::getValue(command);
            if (hasMemberActionCode(v, reportCodes())) {
                (client->*request)(element(v, 2).toScriptString(), element(v, 3).toScriptString(),
                                   element(v, 4).toScriptString());
            } else {
                Model::setValue(failure, Value::null());
            }
        };
    if (type == Model::CON_128) {
        memberAction(type, Model::ACT_128, &chat::REMOTING::REPORT_ABUSE, MY_REMOTING.get());
        return;
    }
    // No contact form or message board exists: these two leave the screen as it is.
    if (type == Model::CON_140) {
        showScreen(u"UID_CONTACTUS"_s);
        return;
    }
    if (type == Model::CON_141) {
        memberAction(type, Model::ACT_141, &chat::REMOTING::UID_CONTACTUS_ADD, MY_REMOTING.get());
        return;
    }
    if (type == Model::CON_147) {
        showScreen(u"A_BBS"_s);
        return;
    }
    if (type == Model::CON_148) {
        memberAction(type, Model::ACT_139, &chat::REMOTING::A_BBS_ADD, MY_REMOTING.get());
        return;
    }
    if (type == Model::CON_130) {
        showScreen(u"FMS_MENU"_s);
        return;
    }
    if (type == Model::CON_150) {
        showScreen(u"UID_SETUP"_s);
        return;
    }
    if (type == Model::CON_271) {
        showScreen(u"APP_HTML"_s);
        return;
    }
    if (type == Model::CON_280)
        routeBack();
}

namespace {

// The first row of the main list, the favourites or the paid hosts whose AID equals `aid`.
std::shared_ptr<model::RoomModel> roomRowFor(const QString& aid) {
    for (const auto* list : {&Model::FMS_LIST_DATA, &Model::FMS_MY_DATA, &Model::FMS_TRADE_DATA}) {
        const auto& rows = *list->get();
        for (int i = 0; i < rows.length(); ++i) {
            const auto row = rows.getItemAt(i);
            if (row && Value(row->AID).looseEquals(Value(aid)))
                return row;
        }
    }
    return nullptr;
}

} // namespace

// Where a back command leads is data: the return fields, tried in a fixed order, never the
// screen already shown. Every route but a successful room route clears the fields afterwards.
void ZOVANTEAPP_HOME::routeBack() {
    if (Model::currentState == u"APP_HTML")
        restorePortrait();
    const QString put = Model::PUT;
    const QString left = Model::PUT_LEFT;
    const QString shown = Model::currentState;
    QString command;
    if (put == u"FMS_CHAT_FRAM" && shown != put) {
        if (const auto row = roomRowFor(Model::PUT_DATA)) {
            Model::setValue(Model::CON_105, Value(row));
            return;
        }
    } else if (put == u"A_SHOW" && shown != put) {
        command = Model::CON_240;
    } else if (left == u"FMS_LIST" && shown != left) {
        command = Model::CON_104;
    } else if (left == u"FMS_MY" && shown != left) {
        command = Model::CON_250;
    } else if (left == u"FMS_TRADE" && shown != left) {
        command = Model::CON_254;
    } else if (left == u"UID_LOGON" && shown != left) {
        command = Model::CON_131;
    } else if (put == u"FMS_SETUP" && shown != left) {
        command = Model::CON_150;
    } else if (left == u"UID_REG1" && shown != left) {
        command = Model::CON_135;
    } else {
        command = Model::CON_130;
    }
    // The routed command still reads the fields (the profile request takes its host from
    // PUT_DATA); they are cleared once it has run.
    if (!command.isEmpty())
        Model::setValue(command, Value::null());
    Model::PUT_LEFT = u""_s;
    Model::PUT_LEFT_DATA = u""_s;
    Model::PUT = u""_s;
    Model::PUT_DATA = u""_s;
}

} // namespace views_web
