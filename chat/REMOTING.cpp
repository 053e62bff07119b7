#include "chat/REMOTING.h"

#include "chat/remoting_answers.h"
#include "chat/remoting_call.h"
#include "model/AppModel.h"
#include "model/Model.h"
#include "runtime/net/net_connection.h"

namespace chat {

using namespace Qt::StringLiterals;
using model::Model;

REMOTING::REMOTING(std::shared_ptr<model::UserModel> User, std::shared_ptr<model::RoomModel> Room,
                   std::shared_ptr<model::AppModel> App, std::shared_ptr<model::FmsModel> Fms,
                   const runtime::Value& FMSDATA_) {
    Q_UNUSED(User);
    Q_UNUSED(Room);
    Q_UNUSED(App);
    Q_UNUSED(Fms);
    Q_UNUSED(FMSDATA_);
    DEV(u"REMOTING"_s);
    Model::getModel(); // the shared records exist from here on
    USER = Model::USER;
    ROOM = Model::ROOM;
    APP = Model::APP;
    FMS = Model::FMS;
    FMSDATA = Model::FMSDATA;
}

// Calls on the way keep their own state and still reach their handlers.
REMOTING::~REMOTING() = default;

std::shared_ptr<runtime::NetConnection> REMOTING::newConnection() {
    return std::make_shared<runtime::NetConnection>();
}

void REMOTING::DEV(const QString& message) {
    Q_UNUSED(message);
}

bool REMOTING::gatesOpen() const {
    if (APP->PHP_URL.isEmpty())
        return false;
    if (!Model::MONITOR_NET) {
        answers::raise(Model::ACT_272);
        return false;
    }
    return true;
}

// The base address and the path are joined as they stand.
QString REMOTING::gateway(const QString& path) const {
    return APP->PHP_URL + path;
}

void REMOTING::send(CallRequest request, CallRoads roads) {
    RemotingCall::start(std::move(request), std::move(roads), [this] { return newConnection(); });
}

} // namespace chat
