#pragma once

#include "devservice/media_records.h"
#include "devservice/room_directory.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace runtime {
class Timer;
}

// The room application of the devservice media server: it plays a host's room as the client
// meets it. A viewer connects to "FCS_CHAT3/<host id>" with eight texts (name, "UU_APP", host id,
// user id, connection id, sex, region, age) and a connection id issued for that room; only the
// room of a host online or in a one-to-many show opens. The room then reports itself (FCS_STAT
// "0" with the connection id, the room's kind and prices and the host's name), signs a member in
// (its "UID_LOGON" is answered with FCS_STAT "1" and the member's standing, or "2" for a wrong
// account), says a host in a one-to-many show is busy there (FCS_STAT "-222"), says the chat is
// ready (CHAT_STAT "111"), greets the viewer and starts an online host's free video
// (FCS_STAT_AV_SHOW "205", show type 5).
// "CHECK_ONLINE" is answered with true while the caller is in a room. Chat lines ("SENT") go to
// everyone in the room as "r1". A paid show ("PAY_ACTION" with mode 2 or 3) is requested and
// starts at once for a member with the points for a minute (requested, "2020" or "2030"; the
// host's acceptance, "2000"; started, "202" or "203"; then AV_SHOW and, one-to-one,
// AV_PUBLISH), is declined without them ("-2000"), and any other mode ends it ("201", then the
// free video again, or the host busy in its one-to-many show). Each further minute of a show is
// drawn from the member's points and reported with the running show's code again ("202" or
// "203") and the new standing, so the viewer's bar follows the points; when they no longer
// cover a minute the room says so in a system message (an "r1" line of the kind "9") and ends
// the show itself. The standing's points spent are those of this visit to the room, not the
// member's total. The minutes run on the runtime's scheduler, so tests that install a manual
// one move them on themselves.
// LIVE_BYTES reports each client's media bytes both ways and its show clock, on request and, when a
// period is set, on a timer.
//
// Tests script the refusals: of every connect (an application object, its STAT the reason) and
// of every member sign-in (a room status code, reported once or more).
namespace devservice {

class MediaServer;
class MediaSession;

class RoomApplication : public QObject {
    Q_OBJECT
public:
    RoomApplication(RoomDirectory& directory, MediaServer& media, QObject* parent = nullptr);
    ~RoomApplication() override;

    // Every connect is refused with `application` (undefined: with none) until called with
    // nothing; the room's own refusals ("-200" offline, "7" unknown connection id) stay.
    void refuseConnects(std::optional<runtime::Value> application);
    // Every member sign-in is answered with the room status `code`, `reports` times, its text
    // `text` (the room's limit for "6"); an empty code signs members in again.
    void refuseSignIns(const QString& code, int reports = 1, const QString& text = {});
    // LIVE_BYTES to every client now, and every `milliseconds` from now on (0: only on request).
    void reportBytes();
    void setBytesReportPeriod(int milliseconds);
    // How long a paid minute lasts (60 s unless a test shortens it); shows that start later
    // use it.
    void setShowMinute(int milliseconds) { m_showMinuteMs = milliseconds; }

    // Clients in a host's room now, and those of them in a paid show.
    int viewers(const QString& hostId) const;
    int paidViewers(const QString& hostId) const;

private:
    struct Visitor {
        QString hostId;
        QString name;
        QString sex;
        QString connectionId;
        QString userId; // a member, once signed in to the room
        bool wantsSignIn = false;
        int show = 0;                           // the paid show running: 2, 3, or 0 for none
        qint64 showStart = 0;                   // when it started, ms since 1970
        double spent = 0;                       // points paid for shows in this visit
        std::shared_ptr<runtime::Timer> minute; // the running show's paid minutes
    };

    ConnectDecision decide(const ConnectRequest& request);
    void entered(MediaSession* session);
    CallAnswer signIn(const ClientCall& call);
    CallAnswer say(const ClientCall& call);
    CallAnswer pay(const ClientCall& call);
    CallAnswer checkOnline(const ClientCall& call);
    void ready(MediaSession* session);
    void startFreeVideo(MediaSession* session, const RoomHost& host);
    void outsidePaidShow(MediaSession* session, const RoomHost& host);
    void startMinutes(int session);
    void chargeMinute(int session);
    void endShow(MediaSession* session);
    runtime::Value standing(const Visitor& visitor, const RoomHost& host) const;
    void status(MediaSession* session, const QString& code, const runtime::Value& data,
                const QString& text = {});
    void line(MediaSession* session, const QString& from, const QString& sex, const QString& text,
              const QString& to, const QString& colour);
    void systemMessage(MediaSession* session, const QString& text);

    RoomDirectory& m_directory;
    MediaServer& m_media;
    QHash<int, Visitor> m_visitors; // by session
    std::optional<runtime::Value> m_connectRefusal;
    QString m_signInRefusal;
    int m_signInRefusalReports = 1;
    QString m_signInRefusalText;
    QTimer m_bytesTimer;
    int m_showMinuteMs = 60000;
};

} // namespace devservice
