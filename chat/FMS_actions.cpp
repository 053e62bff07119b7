// What the room is asked to do over the bus: switch the viewer's camera and microphone, send an
// accepted chat line, publish again after a camera switch, and start or end the paid shows.
#include "chat/FMS.h"

#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/PUBLISH_MODEL.h"
#include "model/RoomModel.h"
#include "model/SayModel.h"
#include "model/UserModel.h"
#include "runtime/net/net_connection.h"

namespace chat {

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace {

void raise(const QString& key) {
    Model::setValue(key, Value::null());
}

// The viewer pays for one of the two paid modes.
bool paysForAShow(double view) {
    return view == 2 || view == 3;
}

// Balance against price, as numbers: a value that is no number never covers a price.
bool covers(double balance, double price) {
    return balance >= price;
}

} // namespace

void FMS::Handler_CON(runtime::Event& event) {
    const auto self = pin();
    const QString& type = event.type();
    if (type == Model::CON_223) {
        AV_PUBLISH_CAM();
    } else if (type == Model::CON_224) {
        STOP_PUBLISH_CAM();
    } else if (type == Model::CON_225) {
        AV_PUBLISH_MIC();
    } else if (type == Model::CON_226) {
        STOP_PUBLISH_MIC();
    } else if (type == Model::ACT_115) {
        const auto line = Model::getValue(Model::ACT_115).host<model::SayModel>();
        if (line)
            DOSEND(line->COLOR, line->SAY, line->TONAME, line->AUTOTO, line->MOOD, line->MUSIC,
                   line->WORD_MOOD, line->WORD_SIGN);
    } else if (type == Model::ACT_227) {
        STOP_PUBLISH();
        AV_PUBLISH();
    } else if (type == Model::CON_205) {
        _BTN12Action();
    } else if (type == Model::CON_206) {
        PAY_ACTION(u"-2"_s);
    } else if (type == Model::CON_207) {
        _BTN11Action();
    } else if (type == Model::CON_208) {
        PAY_ACTION(u"-3"_s);
    }
}

void FMS::DOSEND(const QString& COLOR, const QString& SAY, const QString& TONAME,
                 const QString& AUTOTO, const QString& MOOD, const QString& MUSIC,
                 const QString& WORD_MOOD, const QString& WORD_SIGN) {
    if (CHECK_FMS() != 1) {
        raise(Model::MSG_SAY_102); // not connected yet
        return;
    }
    const model::FmsModel& fms = *FMS_DATA;
    if (!isHost()) {
        // The room's paid modes, in this order: who has not paid for them may not speak.
        const double view = USER->VIEW;
        QString refusal;
        if (fms.VIEW == 2 && !paysForAShow(view))
            refusal = Model::MSG_SAY_100;
        else if (fms.VIEW == 3 && !paysForAShow(view))
            refusal = Model::MSG_SAY_101;
        else if ((fms.PAY5 == 3 || fms.PAY5 == 4) && !paysForAShow(view))
            refusal = Model::MSG_SAY_100;
        else if ((fms.PAY5 == 5 || fms.PAY5 == 6) && view != 3)
            refusal = Model::MSG_SAY_101;
        if (!refusal.isEmpty()) {
            raise(refusal);
            return;
        }
    }
    if (SAY.isNull())
        return; // an empty line is sent, a missing one is not
    if (fms.LOAD_CHK != 1 || !fms.CLIENT_NC)
        return;
    fms.CLIENT_NC->call(u"SENT"_s, nullptr,
                        {COLOR, SAY, TONAME, AUTOTO, MOOD, MUSIC, WORD_MOOD, WORD_SIGN});
}

void FMS::PAY_ACTION(const QString& type) {
    model::FmsModel& fms = *FMS_DATA;
    model::UserModel& user = *Model::USER;
    if (user.LTYPE == u"A") {
        raise(Model::MSG_PAY_100); // a host starts and ends no paid show
        return;
    }
    const auto slot = paidShowSlot();
    if (type == u"2" || type == u"3") {
        const bool many = type == u"2";
        if (!covers(user.UP2_AC, many ? fms.PAY6 : fms.PAY7)) {
            raise(many ? Model::MSG_PAY_101 : Model::MSG_PAY_102);
            return;
        }
        fms.ALERT_STAT = many ? u"106"_s : u"107"_s;
        fms.VIEW = many ? 2 : 3;
        if (slot) {
            slot->NAME = Model::ROOM->NAME;
            slot->CONNECT_ID = u""_s;
            slot->STAT = u"-1"_s;
            slot->VIEW = type;
            slot->TYPE_PAY = u"3"_s;
        }
    } else {
        fms.ALERT_STAT = u"115"_s;
        if (type == u"-3" || type == u"-2") {
            fms.VIEW = type == u"-3" ? -3 : -2;
            STOP_SHOW(-1);
        } else {
            fms.VIEW = 1; // back to free chat; the show keeps playing
        }
        STOP_PUBLISH();
        if (slot) {
            slot->STAT = u"-9"_s;
            slot->VIEW = u"1"_s;
            slot->NAME = u""_s;
            slot->CONNECT_ID = u""_s;
            slot->TYPE_PAY = u""_s;
        }
        fms.ALERT_STAT = u"115"_s;
    }
    // Only a connected room hears it, as with chat lines: the record above is changed all the
    // same, so that the screen shows the show ended.
    if (fms.LOAD_CHK != 1 || !fms.CLIENT_NC)
        return;
    fms.CLIENT_NC->call(u"PAY_ACTION"_s, nullptr,
                        {fms.AID, fms.VIEW, fms.VIEW, fms.CONNECT_ID, user.TYPE, user.FID});
}

void FMS::_BTN12Action() {
    const model::FmsModel& fms = *FMS_DATA;
    const model::UserModel& user = *Model::USER;
    if (isHost()) {
        raise(Model::MSG_PAY_100);
    } else if (fms.LOAD_CHK != 1) {
        raise(Model::MSG_PAY_106); // the room's connection is not ready
    } else if (user.U_ID.isEmpty()) {
        returnHereAfterwards();
        raise(Model::MSG_PAY_110); // sign in first
    } else if (user.VIEW == 2) {
        PAY_ACTION(u"-2"_s); // a second press ends the show
    } else if (!covers(user.UP2_AC, fms.PAY6)) {
        returnHereAfterwards();
        raise(Model::MSG_PAY_101);
    } else if (fms.VIEW == 3) {
        PAY_ACTION(u"-3"_s);
        raise(Model::MSG_PAY_103); // one-to-one had to end first
    } else if (CHECK_FMS() != 1) {
        raise(Model::MSG_PAY_104); // the host is not connected
    } else {
        PAY_ACTION(u"2"_s);
    }
}

void FMS::_BTN11Action() {
    const model::FmsModel& fms = *FMS_DATA;
    const model::UserModel& user = *Model::USER;
    if (isHost()) {
        raise(Model::MSG_PAY_100);
    } else if (user.U_ID.isEmpty()) {
        returnHereAfterwards();
        raise(Model::MSG_PAY_111); // sign in first
    } else if (fms.LOAD_CHK != 1) {
        raise(Model::MSG_PAY_107); // the room's connection is not ready
    } else if (fms.VIEW == 3) {
        PAY_ACTION(u"-3"_s); // a second press ends the show
    } else if (!covers(user.UP2_AC, fms.PAY7)) {
        returnHereAfterwards();
        raise(Model::MSG_PAY_102);
    } else if (CHECK_FMS() != 1) {
        raise(Model::MSG_PAY_105); // the host is not connected
    } else {
        PAY_ACTION(u"3"_s);
    }
}

} // namespace chat
