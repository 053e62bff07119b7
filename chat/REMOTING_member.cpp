// The member actions about a host: a gift, an abuse report, a message-board post and a contact
// message. They share one argument list and one answer test.
#include "chat/REMOTING.h"
#include "chat/remoting_answers.h"
#include "chat/remoting_call.h"
#include "model/Model.h"
#include "model/UserModel.h"

namespace chat {

using namespace Qt::StringLiterals;
using namespace answers;
using model::Model;
using runtime::Value;

void REMOTING::sendMemberAction(const QString& action, const QString& service,
                                const QString& success, const QString& failure, const QString& AID,
                                const QString& TYPE_PAY, const QString& MEMO) {
    DEV(action);
    if (!gatesOpen())
        return;
    CallRoads roads;
    roads.answer = [success, failure](const Value& answer) {
        const Value reason = answer[u"ERR"_s];
        if (equalsText(reason, u"OK"_s))
            raise(success);
        else
            raise(failure, reason); // as the answer holds it, absent included
    };
    roads.fault = [failure] { raise(failure); };
    roads.callFailed = roads.fault;
    roads.securityError = roads.fault;
    roads.setUpError = roads.fault;
    QList<Value> arguments{action, USER->U_ID, USER->UIDPASSWORD, AID, USER->NAME, TYPE_PAY, MEMO};
    // The gift shares the favourites' service, which always takes ten arguments.
    if (service == kHostService)
        arguments << Value::null() << Value::null() << Value::null();
    send({gateway(kAppGateway), service, arguments}, std::move(roads));
}

void REMOTING::A_GIFT(const QString& AID, const QString& TYPE_PAY, const QString& MEMO) {
    sendMemberAction(u"A_GIFT"_s, kHostService, Model::ACT_254, Model::ACT_255, AID, TYPE_PAY,
                     MEMO);
}

void REMOTING::REPORT_ABUSE(const QString& AID, const QString& TYPE_PAY, const QString& MEMO) {
    sendMemberAction(u"REPORT_ABUSE"_s, kAbuseService, Model::ACT_127, Model::ACT_128, AID,
                     TYPE_PAY, MEMO);
}

void REMOTING::A_BBS_ADD(const QString& AID, const QString& TYPE_PAY, const QString& MEMO) {
    sendMemberAction(u"A_BBS_ADD"_s, kBoardService, Model::ACT_138, Model::ACT_139, AID, TYPE_PAY,
                     MEMO);
}

void REMOTING::UID_CONTACTUS_ADD(const QString& AID, const QString& TYPE_PAY, const QString& MEMO) {
    sendMemberAction(u"UID_CONTACTUS_ADD"_s, kContactService, Model::ACT_140, Model::ACT_141, AID,
                     TYPE_PAY, MEMO);
}

} // namespace chat
