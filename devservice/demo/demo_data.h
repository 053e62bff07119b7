#pragma once

#include "devservice/demo/demo_settings.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The demo's world: a handful of hosts in every state, one member account, the offered client
// version. The web services, the photo server and the room read and change it.
namespace devservice::demo {

// Host states as the host lists carry them.
inline const QString kOnline = QStringLiteral("1");
inline const QString kOneToMany = QStringLiteral("2"); // busy in a one-to-many show
inline const QString kOneToOne = QStringLiteral("3");  // busy in a one-to-one show
inline const QString kOffline = QStringLiteral("0");

struct DemoGift {
    QString fromUserId;
    QString fromName;
    QString price; // points
    QString date;
    QString memo;
};

struct DemoHost {
    QString id;
    QString name;
    QString state;         // kOnline, kOneToMany, kOneToOne or kOffline
    quint32 roomKind = 1;  // 0/1 free chat, 2 free one-to-many, 3 free video, 4 one-to-many
                           // video, 5 VIP one-to-one, 6 one-to-one video
    quint32 priceMany = 0; // points a minute, one-to-many
    quint32 priceOne = 0;  // points a minute, one-to-one
    QString rating;        // "0", "1", "2"
    QString microphone;    // "1": has one
    QString ar8;
    // Profile.
    QString sex = QStringLiteral("0");
    QString region, age, bloodType, height, weight, title, memo, lastOnline;
    int photoCount = 1;
    QList<DemoGift> gifts;
    // Look: the portraits' colours, and the live test pattern of a host whose room opens (an
    // ffmpeg lavfi graph, which moves, and the tone of its sound).
    QColor hair;
    QColor backdrop;
    QString pattern;
    int toneHz = 440;

    // The room of an online host opens, and that of a host in a one-to-many show, which a
    // viewer may pay to join; a host in a one-to-one show or offline has none to enter.
    bool roomOpens() const { return state == kOnline || state == kOneToMany; }
    bool isLive() const { return roomOpens() && !pattern.isEmpty(); }
    QString videoStream() const { return QStringLiteral("LIVE_") + id; }
    QString audioStream() const { return videoStream() + QStringLiteral("_MIC"); }
};

struct DemoMember {
    QString userId;
    QString account;
    QString password;
    QString name;
    QString sex = QStringLiteral("0");
    QString email;
    QString tel;
    double points = 0;
    double totalPay = 0;
    QString level = QStringLiteral("1");
    QStringList favourites; // host ids, in the order added
    QStringList paid;       // hosts already paid for
};

struct DemoVersion {
    QString version; // six digits, the client's form
    QString title;
    QString memo;
};

class DemoData {
public:
    // The demo's hosts, the member of `settings` and the version record.
    static DemoData standard(const DemoSettings& settings);

    QList<DemoHost> hosts;
    QList<DemoMember> members;
    DemoVersion version;

    DemoHost* host(const QString& id);
    DemoMember* memberByAccount(const QString& account);
    DemoMember* memberById(const QString& userId);
    // The member whose account (or user id) and credential match, else null.
    DemoMember* signIn(const QString& account, const QString& credential);
    DemoMember* signInById(const QString& userId, const QString& credential);
    // A new member; null when the account is taken.
    DemoMember* addMember(const QString& account, const QString& password);

    // Six-digit connection ids, issued by the room-server answer and checked at the room's door.
    QString issueConnectionId(const QString& hostId);
    bool isConnectionIdFor(const QString& connectionId, const QString& hostId) const;

    // Abuse reports: one a member every three minutes; false for another one sooner.
    bool acceptReport(const QString& userId, const QDateTime& now);

private:
    QHash<QString, QString> m_connectionIds; // id -> host
    QHash<QString, QDateTime> m_reports;     // user -> time of the last accepted report
    int m_lastUserId = 70000;
};

} // namespace devservice::demo
