#pragma once

#include "runtime/event_dispatcher.h"
#include "runtime/value.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace runtime {
class IOErrorEvent;
class MediaPlayer;
class NetConnection;
class NetStatusEvent;
class NetStream;
class Timer;
} // namespace runtime

namespace model {
class FmsModel;
class PUBLISH_MODEL;
class RoomModel;
class UserModel;
} // namespace model

namespace chat {

class FMS_TIMER;

// The client's side of one visit to a host's room on the room's media server. Everything it
// knows about the connection lives in the shared record `Model::FMS`; the object itself holds
// references, the keep-alive handler and its listeners. The chat room keeps it in slot 1 of
// `Model::FMS_DATA` for one room visit: DOCONNECT opens the room, the connection's status and
// the server's calls (on its FMS_CLIENT) drive the record and the bus, and RESET undoes the
// listeners when the room is left.
//
// Any handler of this object may raise a key whose listener drops the object or replaces the
// record's connection; the handlers keep both alive until they return, and every listener of
// the object is tied to its lifetime, so nothing reaches it once it is gone.
class FMS : public QObject,
            public runtime::EventDispatcher,
            public runtime::HostObject,
            public std::enable_shared_from_this<FMS> {
public:
    FMS(std::shared_ptr<model::UserModel> User, std::shared_ptr<model::RoomModel> Room, quint32 NU);
    ~FMS() override;

    // --- The connection and the room sign-in -------------------------------------------------
    // Connects to the room on the next port of the rotation, when no connect is under way, the
    // room is not connected and the connection id has exactly six characters.
    void DOCONNECT();
    void HandlerFMSStatus(runtime::NetStatusEvent& event);
    // The member sign-in call "UID_LOGON", sent once per connection; a guest is known to the
    // room by the connect arguments alone.
    void UID_LOGON();
    // Removes the object's listeners and stops the keep-alive timer; the record's own RESET
    // closes the connection and the streams.
    void RESET();
    // 1 when the room is ready for chat lines and paid actions, else 0.
    double CHECK_FMS() const;

    // --- Chat lines and paid shows ------------------------------------------------------------
    void DOSEND(const QString& COLOR, const QString& SAY, const QString& TONAME,
                const QString& AUTOTO, const QString& MOOD, const QString& MUSIC,
                const QString& WORD_MOOD, const QString& WORD_SIGN);
    // "2" and "3" start the one-to-many and the one-to-one show, "-2" and "-3" end them, any
    // other type ends the paid show and returns to free chat.
    void PAY_ACTION(const QString& type);
    void _BTN12Action(); // one-to-many, after its checks
    void _BTN11Action(); // one-to-one, after its checks

    // --- Streams ------------------------------------------------------------------------------
    // Where the room's logic asks for the host's video and sound to play or stop, and for the
    // viewer's camera and microphone to be published or stopped (FMS_publish.cpp). Virtual so
    // that tests can record the order in which the room asks for them.
    //
    // AV_SHOW plays the host's picture on IN_NS, which ACT_222 hands to the chat room's video
    // display, and the host's sound on IN_NS_MIC, which this object plays to the speakers
    // itself; the picture follows the sound's clock. A stream the record drops is closed on the
    // wire and delivers nothing more.
    virtual void AV_SHOW();
    // Status of the picture stream: the show started or stopped (ACT_223, ACT_221, CLIENT_STAT).
    void IN_NS_STAT(runtime::NetStatusEvent& event);
    virtual void STOP_SHOW(double n = 0);
    // The volume of the host's sound, 0 while it does not play.
    double getVol_IN_NS_MIC() const;
    void setVol_IN_NS_MIC() {}
    void ns_netStatus(runtime::NetStatusEvent&) {}
    // What plays the host's sound; null before the first show.
    runtime::MediaPlayer* soundPlayer() const { return m_soundPlayer.get(); }
    virtual void AV_PUBLISH();
    virtual void AV_PUBLISH_CAM();
    virtual void AV_PUBLISH_MIC();
    virtual void STOP_PUBLISH();
    virtual void STOP_PUBLISH_CAM();
    virtual void STOP_PUBLISH_MIC();
    // Attach or detach a device on a publish stream that exists.
    void PublishCam();
    void StopCam();
    void PublishMic();
    void StopMic();

    // --- Hooks without effect -----------------------------------------------------------------
    void UNLOAD(const QString& text);
    void MSG_LOAD(const QString& text);

    // --- Our own helpers ----------------------------------------------------------------------
    // Puts back the user id that the room sign-in emptied, when the sign-in has ended without
    // success and the id is still empty: a member must not turn into a guest because a room
    // refused or dropped its sign-in.
    void restoreUserId();
    // The sign-in succeeded: the id the room answered with stands, and none is kept any more.
    void forgetKeptUserId();
    // The connection and the keep-alive timer this object made (null once released).
    std::shared_ptr<runtime::NetConnection> connection() const { return m_connection.lock(); }

    qint32 FMS_NU = 0;
    std::shared_ptr<model::FmsModel> FMS_DATA;
    std::shared_ptr<model::UserModel> USER;
    std::shared_ptr<model::RoomModel> ROOM;
    std::unique_ptr<FMS_TIMER> _FMS_TIMER;

private:
    // The publish streams' status: the camera's and the microphone's running flags.
    void SERVER_NS_STAT(runtime::NetStatusEvent& event);
    void SERVER_NS_MIC_STAT(runtime::NetStatusEvent& event);
    // The camera's or the microphone's publish, and its stop, when the viewer may.
    void publishDevice(bool camera);
    void stopPublishing(bool camera);

    void HandlerIOError(runtime::IOErrorEvent& event);
    void Handler_CON(runtime::Event& event);
    // Registers the connection's and the bus listeners; registering again changes nothing.
    void listen();
    // The local time of day as "HH:mm:ss".
    QString LTIME_RETURN() const;

    bool isHost() const;
    // The record reset of a connection that failed, was refused or ended.
    void failureReset();
    void restartKeepAliveOfHost();
    void raiseWithEvent(const QString& key, runtime::Event& event);
    // Sign-in return: the screen opened next (sign-in, buying points) comes back to this room.
    void returnHereAfterwards();
    // Slot 1 of the user's video table, the slot of the user's paid show; null when missing.
    std::shared_ptr<model::PUBLISH_MODEL> paidShowSlot() const;
    // This object for the length of a handler, when a shared pointer holds it.
    std::shared_ptr<FMS> pin();

    std::weak_ptr<runtime::NetConnection> m_connection;
    std::weak_ptr<runtime::Timer> m_keepAlive;
    // Closes a stream the record no longer holds; it is released once the event under way has
    // been handled, as it may be the stream that dispatches it.
    void retireStream(std::shared_ptr<runtime::NetStream> stream);

    std::unique_ptr<runtime::MediaPlayer> m_soundPlayer;
    // The user id UID_LOGON emptied, while the room sign-in has not ended.
    std::optional<QString> m_keptUserId;
};

} // namespace chat
