#pragma once

#include "runtime/event_dispatcher.h"

#include <QObject>

#include <memory>

namespace runtime {
class TimerEvent;
}

namespace model {
class FmsModel;
class RoomModel;
class UserModel;
} // namespace model

namespace chat {

// The keep-alive of a room: the handler of the record's 8000 ms timer `CID_RECONNECT`. While the
// room is connected each tick tells the media server that the client is still there
// ("CHECK_ONLINE" with the host id and the connection id) and counts the elapsed seconds; while
// it is not, a tick does nothing, for the client never reconnects by itself.
class FMS_TIMER : public QObject, public runtime::EventDispatcher {
public:
    FMS_TIMER(std::shared_ptr<model::UserModel> User, std::shared_ptr<model::RoomModel> Room,
              quint32 NU);

    // One tick of the keep-alive timer.
    void RECONNECT(runtime::TimerEvent& event);

    qint32 FMS_NU = 0;
    std::shared_ptr<model::FmsModel> FMS_DATA;
    std::shared_ptr<model::UserModel> USER;
    std::shared_ptr<model::RoomModel> ROOM;
};

} // namespace chat
