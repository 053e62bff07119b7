// The chat room's two requests: where the host's room is, and the free chat that accepts a
// typed line before it goes to the room.
#include "chat/REMOTING.h"
#include "chat/remoting_answers.h"
#include "chat/remoting_call.h"
#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/SayModel.h"
#include "model/UserModel.h"
#include "runtime/net/host_name.h"

namespace chat {

using namespace Qt::StringLiterals;
using namespace answers;
using model::Model;
using runtime::Value;

// The outcome is one of three keys: NET_112 for state "1", NET_113 with a state text for the
// others, and NET_114 when the request failed or its answer cannot be used.
void REMOTING::FMS_LIST(const QString& aid) {
    DEV(u"FMS_LIST"_s);
    if (!gatesOpen())
        return;
    CallRoads roads;
    roads.answer = [fms = FMS, app = APP](const Value& answer) {
        // An answer with no title is reported like an unknown state, with "0", and not as a failed
        // request.
        if (answer[u"FMS_TITLE"_s].isNullOrUndefined()) {
            raise(Model::NET_113, u"0"_s);
            return;
        }
        const Value servers = answer[u"FMS_FCS"_s];
        const Value names = answer[u"FMS_NAME"_s];
        const Value states = answer[u"FMS_R4"_s];
        // An answer without the three columns tells nothing about the room: a failed request.
        if (servers.isNullOrUndefined() || names.isNullOrUndefined() ||
            states.isNullOrUndefined()) {
            raise(Model::NET_114);
            return;
        }
        const Value state = states.at(0);
        const Value connectId = answer[u"CONNECT_ID"_s];
        // All four texts are tested before the first write, so a bad SID at the end cannot leave
        // FMS half updated.
        for (const Value& field : {state, names.at(0), connectId, answer[u"SID"_s]}) {
            if (isMalformedText(field)) {
                raise(Model::NET_114);
                return;
            }
        }
        // The media server's address becomes the host of the connection's address, so it must
        // be a host and nothing more.
        const Value server = servers.at(0);
        if (server.toBoolean() && !runtime::isHostNameOrIpLiteral(server.asText())) {
            raise(Model::NET_114);
            return;
        }
        // With no server in the answer, the address from an earlier answer stays. The fields are
        // written for every state, not just for "1".
        if (server.toBoolean())
            fms->FCS_IP = server.asText();
        takeUnescapedWhenPresent(fms->NAME, names.at(0));
        // An empty id must not replace the stored one, because UID_LOGON sends FMS->CONNECT_ID.
        if (connectId.toBoolean() && !equalsText(connectId, u""_s))
            fms->CONNECT_ID = unescapedText(connectId);
        takeUnescapedWhenPresent(app->SID, answer[u"SID"_s]);

        // A state other than "1", "2" or "3", a missing one included, is reported as "0".
        if (equalsText(state, u"3"_s))
            raise(Model::NET_113, u"3"_s);
        else if (equalsText(state, u"2"_s))
            raise(Model::NET_113, u"2"_s);
        else if (equalsText(state, u"1"_s))
            raise(Model::NET_112);
        else
            raise(Model::NET_113, u"0"_s);
    };
    roads.fault = [] { raise(Model::NET_114); };
    roads.callFailed = roads.fault;
    roads.securityError = roads.fault;
    roads.setUpError = roads.fault;
    // The member's nickname and password take the first two places, which the host list requests
    // leave empty.
    send({gateway(kAppGateway),
          kMainService,
          {USER->NICKNAME, USER->UIDPASSWORD, u""_s, u"FMS_LIST"_s, u""_s, u""_s, USER->FID, aid},
          /*connectBeforeListening=*/true},
         std::move(roads));
}

// Nothing is shown or sent to the room from here: the accepted line travels with ACT_115, and its
// listeners take it on. NU has no effect.
void REMOTING::FREECHAT_SENT(const QString& SAY, const QString& TONAME, quint32 NU) {
    Q_UNUSED(NU);
    DEV(u"FREECHAT_SENT"_s);
    if (!gatesOpen())
        return;
    CallRoads roads;
    roads.answer = [user = USER](const Value& answer) {
        // A missing field becomes an empty text, so the test below catches an absent SAY as well
        // as an empty one.
        const auto text = [](const Value& field) {
            return field.isNullOrUndefined() ? u""_s : field.asText();
        };
        const QString accepted = text(answer[u"SAY"_s]);
        if (accepted.isEmpty()) {
            raise(Model::NET_114);
            return;
        }
        auto line = std::make_shared<model::SayModel>();
        // The line carries the text the service returned, not the one typed, so any change the
        // service made is kept.
        line->SAY = accepted;
        line->TONAME = text(answer[u"TONAME"_s]);
        line->NAME = user->NAME;
        line->SEX = Model::USER->SEX;
        line->COLOR = u"000000"_s;
        line->AUTOTO = u"1"_s;
        raise(Model::ACT_115, line);
    };
    // A fault and a failed set-up raise ACT_272, while the call and connection failures raise
    // NET_114, the same key as an answer without a line.
    roads.fault = [] { raise(Model::ACT_272); };
    roads.callFailed = [] { raise(Model::NET_114); };
    roads.securityError = roads.callFailed;
    roads.connectionError = roads.callFailed;
    roads.setUpError = roads.fault;
    roads.cleanUpAfterSetUpError = true;
    // The action sent is "V6UP_SENT", not the name of this method, and it goes to the free chat
    // gateway.
    send({gateway(kFreeChatGateway),
          kMainService,
          {USER->U_ID, USER->FID, USER->SEX, u"V6UP_SENT"_s, USER->NAME, TONAME, SAY, FMS->AID},
          /*connectBeforeListening=*/true},
         std::move(roads));
}

} // namespace chat
