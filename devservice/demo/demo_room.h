#pragma once

#include "devservice/demo/demo_data.h"
#include "devservice/room_application.h"

#include <QObject>

#include <memory>

// The demo's room: the media server's room application over the demo's world. A room opens for
// an online host with a connection id the room-server answer issued; members sign in with their
// account and password and pay for shows from their points, which the web services then show.
// The room reports each client's traffic every few seconds.
namespace devservice {
class MediaServer;
}

namespace devservice::demo {

class DemoRoom : public QObject, private RoomDirectory {
    Q_OBJECT
public:
    DemoRoom(DemoData& data, MediaServer& media, QObject* parent = nullptr);
    ~DemoRoom() override;

    // Viewers in a host's room now.
    int viewers(const QString& hostId) const;
    // The room itself, for tests that script it.
    RoomApplication& room() { return *m_room; }

private:
    std::optional<RoomHost> host(const QString& id) const override;
    bool isConnectionIdFor(const QString& connectionId, const QString& hostId) const override;
    std::optional<QString> signIn(const QString& account, const QString& credential) const override;
    std::optional<RoomMember> member(const QString& userId) const override;
    bool pay(const QString& userId, const QString& hostId, double price) override;

    DemoData& m_data;
    std::unique_ptr<RoomApplication> m_room;
};

} // namespace devservice::demo
