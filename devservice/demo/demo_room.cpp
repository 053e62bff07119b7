#include "devservice/demo/demo_room.h"

namespace devservice::demo {

namespace {

// How often the room reports each client's traffic.
constexpr int kBytesReportMs = 5000;

} // namespace

DemoRoom::DemoRoom(DemoData& data, MediaServer& media, QObject* parent)
    : QObject(parent)
    , m_data(data)
    , m_room(std::make_unique<RoomApplication>(static_cast<RoomDirectory&>(*this), media)) {
    m_room->setBytesReportPeriod(kBytesReportMs);
}

DemoRoom::~DemoRoom() = default;

int DemoRoom::viewers(const QString& hostId) const {
    return m_room->viewers(hostId);
}

std::optional<RoomHost> DemoRoom::host(const QString& id) const {
    const DemoHost* host = m_data.host(id);
    if (!host)
        return std::nullopt;
    RoomHost room;
    room.id = host->id;
    room.name = host->name;
    room.sex = host->sex;
    room.online = host->state == kOnline;
    room.inOneToManyShow = host->state == kOneToMany;
    room.roomKind = int(host->roomKind);
    room.priceMany = host->priceMany;
    room.priceOne = host->priceOne;
    if (host->isLive())
        room.videoStream = host->videoStream();
    return room;
}

bool DemoRoom::isConnectionIdFor(const QString& connectionId, const QString& hostId) const {
    return m_data.isConnectionIdFor(connectionId, hostId);
}

std::optional<QString> DemoRoom::signIn(const QString& account, const QString& credential) const {
    const DemoMember* member = m_data.signIn(account, credential);
    return member ? std::optional<QString>(member->userId) : std::nullopt;
}

std::optional<RoomMember> DemoRoom::member(const QString& userId) const {
    const DemoMember* member = m_data.memberById(userId);
    if (!member)
        return std::nullopt;
    return RoomMember{member->userId, member->points, member->totalPay};
}

// A paid minute also puts the host on the member's list of hosts paid for.
bool DemoRoom::pay(const QString& userId, const QString& hostId, double price) {
    DemoMember* member = m_data.memberById(userId);
    if (!member || member->points < price)
        return false;
    member->points -= price;
    member->totalPay += price;
    if (!member->paid.contains(hostId))
        member->paid << hostId;
    return true;
}

} // namespace devservice::demo
