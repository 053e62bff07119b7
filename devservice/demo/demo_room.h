#pragma once

#include "devservice/demo/demo_data.h"
#include "devservice/media_records.h"

#include <QHash>
#include <QObject>

// The demo's room application on the media server. A viewer connects to "FCS_CHAT3/<host id>"
// with the connection id the room-server answer issued; the room then reports itself
// (FCS_STAT "0" with the prices and the host's name), signs members in (their "UID_LOGON",
// answered with FCS_STAT "1" or "2"), says the chat is ready (CHAT_STAT "111"), greets the
// viewer and starts the host's free video (FCS_STAT_AV_SHOW "205", show type 5, with the host's
// stream name). Chat lines ("SENT") go to everyone in the room as "r1"; paid shows
// ("PAY_ACTION") start at once for members with the points for a minute, which they pay then.
namespace devservice {
class MediaServer;
class MediaSession;
} // namespace devservice

namespace devservice::demo {

class DemoRoom : public QObject {
    Q_OBJECT
public:
    DemoRoom(DemoData& data, MediaServer& media, QObject* parent = nullptr);

    // Viewers in a host's room now.
    int viewers(const QString& hostId) const;

private:
    struct Visitor {
        QString hostId;
        QString name;
        QString sex;
        QString connectionId;
        QString userId; // a member, once signed in to the room
        bool wantsSignIn = false;
    };

    ConnectDecision decide(const ConnectRequest& request);
    void entered(MediaSession* session);
    CallAnswer signIn(const ClientCall& call);
    CallAnswer say(const ClientCall& call);
    CallAnswer pay(const ClientCall& call);
    void ready(MediaSession* session);
    void startFreeVideo(MediaSession* session, const DemoHost& host);
    runtime::Value standing(const Visitor& visitor, const DemoHost& host);
    void status(MediaSession* session, const QString& code, const runtime::Value& data);
    void line(MediaSession* session, const QString& from, const QString& sex, const QString& text,
              const QString& to, const QString& colour);

    DemoData& m_data;
    MediaServer& m_media;
    QHash<int, Visitor> m_visitors; // by session
};

} // namespace devservice::demo
