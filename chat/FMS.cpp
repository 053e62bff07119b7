// The media connection object as a whole: what it makes, the listeners it keeps and undoes,
// the room-ready test and the user id it keeps through the room sign-in.
#include "chat/FMS.h"

#include "chat/FMS_CLIENT.h"
#include "chat/FMS_TIMER.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/PUBLISH_MODEL.h"
#include "model/UserModel.h"
#include "runtime/deferred_calls.h"
#include "runtime/media/media_player.h"
#include "runtime/net/net_connection.h"
#include "runtime/net/net_events.h"
#include "runtime/timer.h"

#include <QCoreApplication>

namespace chat {

using namespace Qt::StringLiterals;
using model::Model;

namespace {

// The commands the object serves while it is in a room.
const QStringList& commandKeys() {
    static const QStringList keys = {Model::ACT_115, Model::ACT_227, Model::CON_223, Model::CON_224,
                                     Model::CON_225, Model::CON_226, Model::CON_205, Model::CON_206,
                                     Model::CON_207, Model::CON_208};
    return keys;
}

// A connection or timer the record no longer holds may still be inside its own dispatch (the
// listener that made this object runs there): it is ended now and released once that dispatch
// has returned.
void retire(std::shared_ptr<runtime::NetConnection> connection) {
    if (!connection)
        return;
    connection->close();
    runtime::callLater(QCoreApplication::instance(), [connection = std::move(connection)] {});
}

void retire(std::shared_ptr<runtime::Timer> timer) {
    if (!timer)
        return;
    timer->stop();
    runtime::callLater(QCoreApplication::instance(), [timer = std::move(timer)] {});
}

} // namespace

FMS::FMS(std::shared_ptr<model::UserModel> User, std::shared_ptr<model::RoomModel> Room,
         quint32 NU) {
    Model::getModel();
    USER = std::move(User);
    ROOM = std::move(Room);
    FMS_NU = qint32(NU);
    FMS_DATA = Model::FMS;

    FMS_DATA->RTIME_TMP = 8000;
    FMS_DATA->LOAD_CHK = 0;
    _FMS_TIMER = std::make_unique<FMS_TIMER>(USER, ROOM, NU);

    retire(std::exchange(FMS_DATA->CID_RECONNECT,
                         std::make_shared<runtime::Timer>(FMS_DATA->RTIME_TMP, 0)));
    m_keepAlive = FMS_DATA->CID_RECONNECT;

    auto connection = std::make_shared<runtime::NetConnection>();
    connection->setObjectEncoding(0);
    connection->setClient(std::make_shared<FMS_CLIENT>(this, Model::ROOM, Model::USER));
    m_connection = connection;
    retire(std::exchange(FMS_DATA->CLIENT_NC, std::move(connection)));
    listen();
}

// Whatever still points at the object (a deferred call, a listener) checks that it lives.
FMS::~FMS() = default;

void FMS::listen() {
    if (const auto& connection = FMS_DATA->CLIENT_NC) {
        connection->addEventListener(runtime::NetStatusEvent::NET_STATUS, this,
                                     &FMS::HandlerFMSStatus);
        connection->addEventListener(runtime::IOErrorEvent::IO_ERROR, this, &FMS::HandlerIOError);
    }
    for (const QString& key : commandKeys())
        Model::getModel()->addEventListener(key, this, &FMS::Handler_CON);
}

void FMS::RESET() {
    // The record's connection, and the one this object made should the record hold another.
    for (const auto& connection : {FMS_DATA->CLIENT_NC, this->connection()}) {
        if (!connection)
            continue;
        connection->removeEventListener(runtime::NetStatusEvent::NET_STATUS, this,
                                        &FMS::HandlerFMSStatus);
        connection->removeEventListener(runtime::IOErrorEvent::IO_ERROR, this,
                                        &FMS::HandlerIOError);
    }
    for (const QString& key : commandKeys())
        Model::getModel()->removeEventListener(key, this, &FMS::Handler_CON);
    // Only the timer this object made: a later room's timer is not this object's to stop.
    if (const auto timer = m_keepAlive.lock()) {
        timer->stop();
        timer->removeEventListener(runtime::TimerEvent::TIMER, _FMS_TIMER.get(),
                                   &FMS_TIMER::RECONNECT);
    }
    restoreUserId();
}

double FMS::CHECK_FMS() const {
    if (!FMS_DATA || FMS_DATA->LOAD_CHK != 1)
        return 0;
    return !FMS_DATA->NAME.isEmpty() && !FMS_DATA->ALERT_STAT.isEmpty() ? 1 : 0;
}

void FMS::UNLOAD(const QString& text) {
    Q_UNUSED(text);
}

void FMS::MSG_LOAD(const QString& text) {
    Q_UNUSED(text);
}

void FMS::restoreUserId() {
    if (!m_keptUserId)
        return;
    if (USER && USER->U_ID.isEmpty())
        USER->U_ID = *m_keptUserId;
    m_keptUserId.reset();
}

void FMS::forgetKeptUserId() {
    m_keptUserId.reset();
}

bool FMS::isHost() const {
    return USER && (USER->LTYPE == u"A" || USER->LTYPE == u"AA");
}

std::shared_ptr<model::PUBLISH_MODEL> FMS::paidShowSlot() const {
    return Model::USER->VIDEO_SHOW.at(1).host<model::PUBLISH_MODEL>();
}

void FMS::returnHereAfterwards() {
    Model::PUT = u"FMS_CHAT_FRAM"_s;
    Model::PUT_DATA = FMS_DATA->AID;
}

std::shared_ptr<FMS> FMS::pin() {
    return weak_from_this().lock();
}

} // namespace chat
