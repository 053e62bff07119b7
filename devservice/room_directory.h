#pragma once

#include <QHash>
#include <QString>

#include <optional>

// What the room application of the media server knows of the service: its hosts, its members
// and the connection ids the room-server answer issued. The demo answers from its world; tests
// fill a RoomTables.
namespace devservice {

struct RoomHost {
    QString id;
    QString name;
    QString sex = QStringLiteral("0");
    bool online = true;
    // Busy in a one-to-many show: the room opens, and a viewer joins the show by paying.
    bool inOneToManyShow = false;
    int roomKind = 3;     // the room's show kind: 3 free video, 4 one-to-many video, 5 and 6
                          // one-to-one
    double priceMany = 0; // points a minute, one-to-many
    double priceOne = 0;  // points a minute, one-to-one
    QString videoStream;  // the host's live stream; empty: no free video to start
};

struct RoomMember {
    QString userId;
    double points = 0;
    double totalPay = 0; // all the member ever paid for shows; the room reports only a visit's
};

class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;

    virtual std::optional<RoomHost> host(const QString& id) const = 0;
    virtual bool isConnectionIdFor(const QString& connectionId, const QString& hostId) const = 0;
    // The user id an account signs in as with its credential, or none.
    virtual std::optional<QString> signIn(const QString& account,
                                          const QString& credential) const = 0;
    virtual std::optional<RoomMember> member(const QString& userId) const = 0;
    // One minute of a paid show: false, and nothing paid, without the points for it.
    virtual bool pay(const QString& userId, const QString& hostId, double price) = 0;
};

// A directory held in plain tables, for tests. A connection id not listed is accepted for every
// room when `anyConnectionId` is set.
class RoomTables : public RoomDirectory {
public:
    struct Account {
        QString credential;
        QString userId;
    };

    QHash<QString, RoomHost> hosts;        // by id
    QHash<QString, Account> accounts;      // by account name
    QHash<QString, RoomMember> members;    // by user id
    QHash<QString, QString> connectionIds; // id -> host id
    bool anyConnectionId = false;

    void addHost(const RoomHost& host) { hosts.insert(host.id, host); }
    void addMember(const QString& account, const QString& credential, const RoomMember& member);

    std::optional<RoomHost> host(const QString& id) const override;
    bool isConnectionIdFor(const QString& connectionId, const QString& hostId) const override;
    std::optional<QString> signIn(const QString& account, const QString& credential) const override;
    std::optional<RoomMember> member(const QString& userId) const override;
    bool pay(const QString& userId, const QString& hostId, double price) override;
};

} // namespace devservice
