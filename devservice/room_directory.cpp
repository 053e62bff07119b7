#include "devservice/room_directory.h"

namespace devservice {

void RoomTables::addMember(const QString& account, const QString& credential,
                           const RoomMember& member) {
    accounts.insert(account, Account{credential, member.userId});
    members.insert(member.userId, member);
}

std::optional<RoomHost> RoomTables::host(const QString& id) const {
    const auto found = hosts.constFind(id);
    return found == hosts.cend() ? std::nullopt : std::optional<RoomHost>(*found);
}

bool RoomTables::isConnectionIdFor(const QString& connectionId, const QString& hostId) const {
    const auto found = connectionIds.constFind(connectionId);
    if (found == connectionIds.cend())
        return anyConnectionId;
    return *found == hostId;
}

std::optional<QString> RoomTables::signIn(const QString& account, const QString& credential) const {
    const auto found = accounts.constFind(account);
    if (found == accounts.cend() || found->credential != credential)
        return std::nullopt;
    return found->userId;
}

std::optional<RoomMember> RoomTables::member(const QString& userId) const {
    const auto found = members.constFind(userId);
    return found == members.cend() ? std::nullopt : std::optional<RoomMember>(*found);
}

bool RoomTables::pay(const QString& userId, const QString& hostId, double price) {
    Q_UNUSED(hostId);
    const auto found = members.find(userId);
    if (found == members.end() || found->points < price)
        return false;
    found->points -= price;
    found->totalPay += price;
    return true;
}

} // namespace devservice
