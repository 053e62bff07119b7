// Opening the room: the port rotation and the connect, what each status of the connection does
// to the record and the bus, and the member sign-in call.
#include "chat/FMS.h"

#include "chat/FMS_TIMER.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "runtime/net/net_connection.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/scheduler.h"
#include "runtime/timer.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace chat {

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;
namespace status = runtime::status;

namespace {

const QString kRoomApplication = u"FCS_CHAT3/"_s;
const QString kAppKind = u"UU_APP"_s;
constexpr qsizetype kConnectionIdLength = 6;

// A whole index below `count`, each with the same chance.
quint32 randomIndex(qsizetype count) {
    const double drawn = std::floor(runtime::Scheduler::current().random() * double(count));
    return quint32(std::clamp(drawn, 0.0, double(std::max<qsizetype>(count - 1, 0))));
}

// The host id is the last step of the room's address. The services give ids no format, so an
// id is refused only when it would not stay that one step: "/" and "\\" start another step, "?"
// and "#" end the path, "%" escapes another character, a space or a control character ends or
// splits the address on the way, and "." or ".." alone is a step that names this folder or the
// one above. Anything else ("@", ".", letters of any script) names a room of its own.
bool staysOnePathStep(const QString& id) {
    if (id.isEmpty() || id == u"." || id == u"..")
        return false;
    return std::none_of(id.cbegin(), id.cend(), [](QChar c) {
        return c == u'/' || c == u'\\' || c == u'?' || c == u'#' || c == u'%' || c == u' ' ||
               c.category() == QChar::Other_Control;
    });
}

} // namespace

QString FMS::LTIME_RETURN() const {
    return QDateTime::fromMSecsSinceEpoch(qint64(runtime::Scheduler::current().now()))
        .toLocalTime()
        .toString(u"HH:mm:ss"_s);
}

void FMS::DOCONNECT() {
    model::FmsModel& fms = *FMS_DATA;
    if (fms.LOAD_CHK == -999 || fms.LOAD_CHK == 1)
        return; // a connect is under way, or the room is connected
    fms.START_TIME = LTIME_RETURN();
    fms.LOAD_CHK = -999;

    // Each attempt takes the next port down the list; after the first entry, or once a
    // connection has worked, a random one.
    const qsizetype ports = fms.PORT_LIST.size();
    if (fms.PORT_NU >= 1 && fms.PORT_NU < ports)
        fms.PORT_NU -= 1;
    else
        fms.PORT_NU = randomIndex(ports);
    fms.PORT_TP =
        (fms.PORT_NU_STAT == 3 || fms.PORT_NU_STAT == 4) ? randomIndex(fms.PORT_TYPE.size()) : 0;
    fms.FCS = fms.PORT_TYPE.value(fms.PORT_TP) + u"://"_s + fms.FCS_IP + u':' +
              fms.PORT_LIST.value(fms.PORT_NU) + u'/';

    const auto connection = fms.CLIENT_NC;
    if (Model::FMS->CONNECT_ID.size() != kConnectionIdLength || !connection) {
        fms.LOAD_CHK = 0;
        fms.LOGON_STAT = u"-1"_s;
        return;
    }
    // An object reset after the server closed the room serves its connection again.
    listen();
    if (!staysOnePathStep(fms.AID)) {
        // Nothing leaves the machine: the connect fails from the event loop, as an unreachable
        // server's would, so the room shows its failure and can be entered again.
        connection->postStatus(status::kConnectFailed);
        return;
    }
    const model::UserModel& user = *USER;
    connection->connect(fms.FCS + kRoomApplication + fms.AID,
                        {user.NAME, kAppKind, fms.AID, user.U_ID, fms.CONNECT_ID, user.SEX,
                         user.SEXTYPE, user.AGE});
}

void FMS::failureReset() {
    model::FmsModel& fms = *FMS_DATA;
    fms.LOAD_CHK = 0;
    fms.LOGON_STAT = u"0"_s;
    fms.CLIENT_STAT = 0;
    fms.SERVER_STAT_CAM = 0;
    fms.SERVER_STAT_MIC = 0;
    if (!isHost()) {
        fms.NAME = u""_s;
        fms.SHOW_MSG_STAT = 0;
    }
}

// Only the period starts again: ticks do nothing until a connect succeeds.
void FMS::restartKeepAliveOfHost() {
    if (!isHost())
        return;
    if (const auto& timer = FMS_DATA->CID_RECONNECT) {
        timer->stop();
        timer->start();
    }
}

void FMS::raiseWithEvent(const QString& key, runtime::Event& event) {
    Model::setValue(key, Value(event.shared_from_this()));
}

void FMS::HandlerFMSStatus(runtime::NetStatusEvent& event) {
    // A listener of what this raises may drop this object or replace the record's connection.
    const auto self = pin();
    const auto keepConnection = FMS_DATA->CLIENT_NC;
    model::FmsModel& fms = *FMS_DATA;
    const QString code = event.code();

    if (code == status::kConnectFailed) {
        Model::setValue(Model::NET_201, Value::null());
        failureReset();
        restoreUserId();
        restartKeepAliveOfHost();
        raiseWithEvent(Model::NET_201, event);
        return;
    }
    if (code == status::kConnectSuccess) {
        fms.PORT_NU = 0;
        fms.PORT_TP = 0;
        fms.LOAD_CHK = 1;
        UID_LOGON();
        if (const auto& timer = fms.CID_RECONNECT) {
            timer->addEventListener(runtime::TimerEvent::TIMER, _FMS_TIMER.get(),
                                    &FMS_TIMER::RECONNECT);
            timer->start();
        }
        raiseWithEvent(Model::NET_202, event);
        return;
    }
    if (code == status::kConnectRejected) {
        // A refusal without its reason object is one for any other reason.
        const Value reason = event.info()[u"application"_s][u"STAT"_s];
        const auto is = [&](const QString& text) { return reason.looseEquals(Value(text)); };
        if (is(u"2"_s) || is(u"3"_s) || is(u"4"_s) || is(u"5"_s) || is(u"6"_s) || is(u"7"_s)) {
            fms.LOGON_STAT = u"-1"_s;
            fms.ALERT_STAT = reason.asText();
        } else if (is(u"-99"_s) || is(u"-200"_s)) {
            fms.ALERT_STAT = reason.asText();
        }
        fms.LOAD_CHK = 0;
        fms.LOGON_STAT = u"0"_s;
        fms.CLIENT_STAT = 0;
        fms.SERVER_STAT_CAM = 0;
        fms.SERVER_STAT_MIC = 0;
        fms.NAME = u""_s;
        fms.SHOW_MSG_STAT = 0;
        restoreUserId();
        raiseWithEvent(Model::NET_203, event);
        return;
    }
    if (code == status::kConnectClosed) {
        restoreUserId();
        // The record's reset closed it: the room is being left, and nobody needs telling.
        if (event.isClosedHere())
            return;
        // The server or the network ended it: the record says so, so that the room can be
        // connected again.
        failureReset();
        raiseWithEvent(Model::NET_204, event);
        return;
    }
    failureReset();
    restoreUserId();
    restartKeepAliveOfHost();
    raiseWithEvent(Model::NET_205, event);
}

void FMS::HandlerIOError(runtime::IOErrorEvent& event) {
    const auto self = pin();
    const auto& connection = FMS_DATA->CLIENT_NC;
    if (connection && event.target() == static_cast<runtime::EventDispatcher*>(connection.get()))
        Model::setValue(Model::ERR_101, Value::null());
}

void FMS::UID_LOGON() {
    model::FmsModel& fms = *FMS_DATA;
    model::UserModel& user = *USER;
    if (fms.LOGON_STAT == u"-999")
        return; // the call has been sent already
    // The room answers with the id to use (room status "1"); until then the id is kept here.
    if (!m_keptUserId && !user.U_ID.isEmpty())
        m_keptUserId = user.U_ID;
    user.U_ID = u""_s;
    const bool sends = fms.LOAD_CHK == 1 && !user.NICKNAME.isEmpty() &&
                       !user.UIDPASSWORD.isEmpty() && !user.NAME.isEmpty();
    if (!sends) {
        restoreUserId(); // no sign-in to wait for
        return;
    }
    fms.LOGON_STAT = u"-999"_s;
    const auto& connection = fms.CLIENT_NC;
    if (!connection) {
        restoreUserId();
        return;
    }
    connection->call(u"UID_LOGON"_s, nullptr,
                     {user.NICKNAME, user.NAME, user.UIDPASSWORD, user.SEX, user.SEXTYPE, user.AGE,
                      ROOM ? Value(ROOM->MID) : Value::null(), fms.AID});
}

} // namespace chat
