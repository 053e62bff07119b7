// The chat room follows its connections: the room-server answer and the media connection's
// states (Handler_FMS_NET), the host-unavailable alerts (Handler_ALT), the host's stream coming
// and going, the chat server's status and lines and the network loss (Handler_ACT), and r1, the
// room's own lines in the chat list.
//
// A state handled here never closes the room: after a failure the view stays in "INIT" with
// the message, and the viewer leaves through a dialog or the room's own buttons.
#include "views/room/FMS_CHAT_FRAM.h"

#include "ui/media/video_stream_player.h"

#include "chat/FMS.h"
#include "comps/Comp.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/SayModel.h"
#include "model/UserModel.h"
#include "model/guest_name.h"
#include "runtime/net/net_connection.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_stream.h"
#include "ui/media/video_display.h"
#include "views/room/room_connection.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

namespace {

// The refused connection's reason, as the room tells it; a payload without a status event is
// the room's own failure.
QString refusalMessage(const Value& payload) {
    const auto event = payload.host<runtime::NetStatusEvent>();
    if (!event)
        return FMS_CHAT_FRAM::AS_021.GET() + u"203"_s;
    const Value application = event->info()[u"application"_s];
    const Value reason = application[u"STAT"_s];
    const auto is = [&](const QString& code) { return reason.looseEquals(Value(code)); };
    const QString connectionId = Model::FMS->CONNECT_ID;
    if (is(u"2"_s))
        return FMS_CHAT_FRAM::AS_013.GET();
    if (is(u"3"_s))
        return FMS_CHAT_FRAM::AS_014.GET();
    if (is(u"4"_s))
        return FMS_CHAT_FRAM::AS_015.GET();
    if (is(u"5"_s))
        return FMS_CHAT_FRAM::AS_016A.GET() + connectionId + FMS_CHAT_FRAM::AS_016B.GET();
    if (is(u"6"_s)) {
        // A limit the room did not send is shown as nothing, never as "undefined".
        const Value limit = application[u"DATA"_s];
        return FMS_CHAT_FRAM::AS_017A.GET() +
               (limit.isNullOrUndefined() ? u""_s : limit.toScriptString()) +
               FMS_CHAT_FRAM::AS_017B.GET();
    }
    if (is(u"7"_s))
        return FMS_CHAT_FRAM::AS_018A.GET() + connectionId + FMS_CHAT_FRAM::AS_018B.GET();
    if (is(u"-99"_s))
        return FMS_CHAT_FRAM::AS_019.GET();
    if (is(u"-200"_s))
        return FMS_CHAT_FRAM::AS_020A.GET() + Model::FMS->NAME + FMS_CHAT_FRAM::AS_020B.GET();
    return u""_s;
}

// The room's connection is up and has reported the room.
bool roomIsConnected() {
    const model::FmsModel& fms = *Model::FMS;
    return fms.LOAD_CHK == 1 && fms.CLIENT_NC && fms.CLIENT_NC->connected();
}

} // namespace

void FMS_CHAT_FRAM::r1(const std::shared_ptr<model::FmsModel>& fms,
                       std::initializer_list<QString> texts) {
    model::SayModel line;
    QString* const fields[] = {&line.LTIME, &line.SEX,    &line.NAME,      &line.COLOR,
                               &line.SAY,   &line.TONAME, &line.AUTOTO,    &line.MOOD,
                               &line.MUSIC, &line.IP,     &line.WORD_MOOD, &line.WORD_SIGN,
                               &line.ROOM,  &line.AID,    &line.TSEX};
    std::size_t i = 0;
    for (const QString& text : texts) {
        if (i == std::size(fields))
            break;
        *fields[i++] = text;
    }
    WEBVIEW->R1(fms, line);
}

void FMS_CHAT_FRAM::systemLine(const std::shared_ptr<model::FmsModel>& fms, const QString& text) {
    r1(fms, {u"0"_s, u""_s, u""_s, u""_s, text});
}

void FMS_CHAT_FRAM::Handler_FMS_NET(runtime::Event& e) {
    const QString type = e.type();
    auto init = [this](const QString& message) { SET_CURRENTSTATE(u"INIT"_s, message); };
    auto dialog = [this](const QString& message) {
        comps::Comp::ALERT_FMS_MSG_OPEN(this, message);
    };

    if (type == Model::NET_112) {
        init(AS_005.GET());
        // A guest without a display name gets one before the first connection.
        model::nameTheGuest(*Model::USER, AS_006);
        ensureRoomConnection();
        // A paid entry chosen on a pay prompt while the room is connected: the connection does
        // not connect twice, so no new ready report comes, and the room goes on as on the one
        // it had.
        const bool ready = Model::PAY_AUTO == u"1" && roomIsConnected();
        // Connecting may report at once; the object stays until this call has returned.
        if (const std::shared_ptr<chat::FMS> connection = roomConnection())
            connection->DOCONNECT();
        VIDEO_PHOTO_OPEN();
        if (ready)
            CHAT_STAT(FMS_DATA, u"111"_s);
    } else if (type == Model::NET_114) {
        dialog(AS_007.GET());
        init(AS_008.GET());
    } else if (type == Model::NET_201) {
        dialog(AS_009.GET());
        init(AS_010.GET());
    } else if (type == Model::NET_202) {
        r1(Model::FMS, {u"99"_s, u""_s, u""_s, u""_s, u"1"_s});
        init(AS_011.GET());
        r1(Model::FMS, {u"99"_s, u""_s, u""_s, u""_s, u"2"_s});
        systemLine(Model::FMS, AS_012.GET());
    } else if (type == Model::NET_203) {
        const QString message = refusalMessage(Model::getValue(type));
        init(message);
        if (FRAM_STAT)
            dialog(message);
    } else if (type == Model::NET_204) {
        // Without a room open the close belongs to the leaving; right after a refusal it is
        // the end of the refused connect, whose reason stays on show.
        if (FRAM_STAT && LAST_EVET != Model::NET_203) {
            CHECK_POPUP();
            init(AS_022.GET());
            dialog(AS_023.GET());
        }
    } else if (type == Model::ERR_101) {
        CHECK_POPUP();
        init(AS_024.GET());
        dialog(AS_025.GET());
    }
    LAST_EVET = type;
}

void FMS_CHAT_FRAM::Handler_ALT(runtime::Event& e) {
    const QString type = e.type();
    if (type == Model::ALT_100) {
        VIDEO1_MSG_SHOW(AS_085.GET());
        comps::Comp::ALERT_FMS_MSG_OPEN(this, AS_086.GET());
    } else if (type == Model::ALT_101) {
        // Busy in a one-to-many show: the viewer may pay to join it.
        VIDEO1_MSG_SHOW(AS_087.GET());
        comps::Comp::ALERT_PAY_MSG_OPEN(this, AS_088.GET());
    } else if (type == Model::ALT_102) {
        VIDEO1_MSG_SHOW(AS_089.GET());
        comps::Comp::ALERT_FMS_MSG_OPEN(this, AS_090.GET());
    }
    LAST_EVET = type;
}

void FMS_CHAT_FRAM::Handler_ACT(runtime::Event& e) {
    const QString type = e.type();
    if (type == Model::ACT_221) {
        detachRemoteStream();
        Model::FMS->IN_NS_RESET();
        VIDEO_PHOTO_OPEN();
        if (FMS_DATA->NAME.isEmpty())
            VIDEO1_MSG_SHOW(AS_026.GET());
        else
            VIDEO1_MSG_SHOW(FMS_DATA->NAME + RETURN_VIDEO_STAT());
    } else if (type == Model::ACT_222) {
        // The picture shows the stream that remoteStream holds; without one it is cleared.
        if (const auto stream = Model::getValue(type).host<runtime::NetStream>())
            attachRemoteStream(stream);
        else
            detachRemoteStream();
        LOADING_OPEN(AS_027.GET());
    } else if (type == Model::ACT_223) {
        LOADING_CLOSE();
        VIDEO_PHOTO_CLOSE();
        VIDEO1_MSG_SHOW(AS_028A.GET() + FMS_DATA->NAME + u" "_s + RETURN_VIDEO_STAT() +
                        AS_028B.GET());
    } else if (type == Model::ACT_235) {
        const Value payload = Model::getValue(type);
        const auto fms = payload.at(0).host<model::FmsModel>();
        const Value code = payload.at(1);
        CHAT_STAT(fms ? fms : FMS_DATA, code.isNullOrUndefined() ? u""_s : code.asText());
    } else if (type == Model::ACT_240) {
        if (const auto line = Model::getValue(type).host<model::SayModel>())
            WEBVIEW->R1(FMS_DATA, *line);
    } else if (type == Model::ACT_275) {
        DISCONNECT();
    }
}

// The host's picture plays in remoteVideo, in step with the sound the connection plays.
void FMS_CHAT_FRAM::attachRemoteStream(const std::shared_ptr<runtime::NetStream>& stream) {
    remoteStream = stream;
    if (!remoteVideo)
        return;
    if (!remotePlayer)
        remotePlayer = new ui::VideoStreamPlayer(remoteVideo);
    remoteVideo->attachSource(remotePlayer);
    remotePlayer->attach(stream.get());
}

// The picture stops showing the host's stream: it keeps only its black ground.
void FMS_CHAT_FRAM::detachRemoteStream() {
    if (remotePlayer)
        remotePlayer->attach(nullptr);
    remoteStream.reset();
    if (remoteVideo) {
        remoteVideo->attachSource(nullptr);
        remoteVideo->clear();
    }
}

} // namespace views
