#pragma once

#include "runtime/net/net_client.h"
#include "runtime/value.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace model {
class FmsModel;
class RoomModel;
class UserModel;
} // namespace model

namespace chat {

class FMS;

// The client object of a room's connection: the operations the media server calls by name, each
// with the bounds of its argument count (a call outside them is refused before it runs). What
// the server sends becomes changes of the shared records, requests to the owner's stream
// operations and keys on the bus; FCS_STAT, the room's status machine, has a file of its own.
//
// Every argument is the server's and unchecked: texts may be null, numbers absurd, the data of
// a status anything at all. A call that reaches a client whose owner is gone still updates the
// records and raises its keys, and asks the owner for nothing.
class FMS_CLIENT : public runtime::NetClient {
public:
    FMS_CLIENT(FMS* owner, std::shared_ptr<model::RoomModel> Room,
               std::shared_ptr<model::UserModel> onwerUser);

    // The server ends the client's stay in the room.
    void close();
    void FCS_STAT_AV_SHOW(const QString& code, const QString& text, const runtime::Value& data,
                          quint32 showType, const QString& publisher, const QString& play,
                          const QString& marker);
    // The room's status: 100, 0 or 1 back to the server.
    double FCS_STAT(const QString& code, const QString& text, const runtime::Value& data);
    // Traffic and the show clock.
    void LIVE_BYTES(const QString& bytesIn, const QString& bytesOut, const QString& clock,
                    const QString& fourth);
    // One chat line, its fifteen fields in order.
    void r1(const QStringList& fields);
    // The chat server's status, returned to the server as it came.
    QString CHAT_STAT(const QString& code, const QString& second, const QString& third);
    // Which of the host's videos plays.
    void AV_SHOW(quint32 showType, const QString& publisher, const QString& play,
                 const QString& marker);
    void STOP_SHOW();
    // Under which name and in which mode the viewer publishes.
    void AV_PUBLISH(quint32 showType, const QString& name);
    void STOP_PUBLISH();

    QPointer<FMS> _root;
    std::shared_ptr<model::UserModel> ownerUser;
    std::shared_ptr<model::RoomModel> Room;
    quint32 DEBUG = 0;
    std::shared_ptr<model::FmsModel> FMS_DATA;

private:
    // The owner for the length of a call: a key raised inside may drop it.
    std::shared_ptr<FMS> pinOwner() const;
    bool isViewer() const;
    // Slot 1 of the user's video table gets the publisher and a state; a missing slot is left.
    void updateShowSlot(const QString& publisher, const QString& state);
};

} // namespace chat
