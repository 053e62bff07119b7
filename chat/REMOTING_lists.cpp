// The host lists: all hosts (single-flight), the gift-show list, the favourites and the hosts
// already paid for, and adding and removing a favourite.
#include "chat/REMOTING.h"
#include "chat/host_rows.h"
#include "chat/remoting_answers.h"
#include "chat/remoting_call.h"
#include "model/AppModel.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"

#include <QPointer>

namespace chat {

using namespace Qt::StringLiterals;
using namespace answers;
using model::Model;
using runtime::Value;

namespace {

// An answer's rows are gathered and merged as one batch: row by row, a long answer costs time
// that grows with the square of its rows.
auto collectInto(QList<std::shared_ptr<model::RoomModel>>& rows) {
    return [&rows](const std::shared_ptr<model::RoomModel>& row) { rows.append(row); };
}

} // namespace

void REMOTING::FMS_LIST_ALL() {
    if (!APP->PHP_URL.isEmpty())
        FMS_LIST_ALL_DEFAULT = 1;
}

void REMOTING::FMS_LIST_ALL_UPDATE() {
    DEV(u"FMS_LIST_ALL_UPDATE"_s);
    if (FMS_LIST_ALL_RUN == 1)
        return;
    if (APP->PHP_URL.isEmpty()) {
        FMS_LIST_ALL_RUN = 0;
        return;
    }
    if (!Model::MONITOR_NET) {
        raise(Model::ACT_272);
        return;
    }
    FMS_LIST_ALL_DEFAULT = 0;
    FMS_LIST_ALL_RUN = 1;
    // A host's own client never asks for the list; the mark stays, so it never will.
    if (USER->LTYPE == u"A"_s || USER->LTYPE == u"AA"_s)
        return;

    // The mark belongs to this object, which may be gone when the answer comes.
    const auto done = [self = QPointer<REMOTING>(this)] {
        if (self)
            self->FMS_LIST_ALL_RUN = 0;
    };
    const auto failed = [done] {
        raise(Model::NET_108);
        done();
    };
    CallRoads roads;
    roads.answer = [done, failed](const Value& answer) {
        QList<std::shared_ptr<model::RoomModel>> rows;
        if (answer[u"FMS_TITLE"_s].toBoolean() &&
            !mergeHostRows(answer, {.readNumber = true, .ar4FallsBackToR3 = true},
                           collectInto(rows))) {
            failed();
            return;
        }
        Model::mergeFreeListRows(rows);
        Model::CHECK_FMS_LIST_DATA();
        done(); // cleared first: a listener of NET_107 may ask for the next list at once
        raise(Model::NET_107);
    };
    roads.emptyAnswer = failed;
    roads.fault = failed;
    roads.anyStatus = done;
    roads.callFailed = [] { raise(Model::NET_108); };
    roads.securityError = done;
    roads.setUpError = failed;
    send({gateway(kAppGateway),
          kMainService,
          {u""_s, u""_s, u""_s, u"FMS_LIST_ALL"_s, u""_s, u""_s, USER->FID, USER->AID}},
         std::move(roads));
}

void REMOTING::A_GIFT_SHOW() {
    DEV(u"A_GIFT_SHOW"_s);
    if (!gatesOpen())
        return;
    CallRoads roads;
    roads.answer = [](const Value& answer) {
        QList<std::shared_ptr<model::RoomModel>> rows;
        if (answer[u"FMS_TITLE"_s].toBoolean() &&
            !mergeHostRows(answer, {.readNumber = true, .ar4FallsBackToR3 = false},
                           collectInto(rows))) {
            raise(Model::NET_108);
            return;
        }
        Model::mergeFreeListRows(rows);
        raise(Model::NET_107);
    };
    roads.fault = [] { raise(Model::NET_108); };
    roads.callFailed = roads.fault;
    roads.securityError = roads.fault;
    roads.setUpError = roads.fault;
    send({gateway(kAppGateway),
          kMainService,
          {u""_s, u""_s, u""_s, u"A_GIFT_SHOW"_s, u""_s, u""_s, USER->FID, USER->AID}},
         std::move(roads));
}

namespace {

// The favourites service takes ten arguments: the action, the user, the host where the action
// takes one, then nulls.
QList<Value> hostServiceArguments(QList<Value> leading) {
    while (leading.size() < 10)
        leading << Value::null();
    return leading;
}

} // namespace

void REMOTING::sendFavouriteChange(const QString& action, const QString& AID,
                                   const QString& success, const QString& failure) {
    DEV(action);
    if (!gatesOpen())
        return;
    CallRoads roads;
    // Any answer that counts as true is a success; its content is not examined. Both results
    // carry the host the request was sent for: the home view applies the change to that host,
    // whichever host the screens have chosen since.
    roads.answer = [success, AID](const Value&) { raise(success, AID); };
    roads.fault = [failure, AID] { raise(failure, AID); };
    roads.callFailed = roads.fault;
    roads.securityError = roads.fault;
    roads.setUpError = roads.fault;
    send({gateway(kAppGateway), kHostService,
          hostServiceArguments({action, USER->U_ID, USER->UIDPASSWORD, AID})},
         std::move(roads));
}

void REMOTING::A_MY_ADD(const QString& AID) {
    sendFavouriteChange(u"A_MY_ADD"_s, AID, Model::ACT_259, Model::ACT_260);
}

void REMOTING::A_MY_MOVE(const QString& AID) {
    sendFavouriteChange(u"A_MY_MOVE"_s, AID, Model::ACT_261, Model::ACT_262);
}

void REMOTING::sendPersonalList(const QString& action, const QString& success,
                                const QString& failure, bool favourites) {
    DEV(action);
    if (!gatesOpen())
        return;
    CallRoads roads;
    roads.answer = [success, failure, favourites](const Value& answer) {
        QList<std::shared_ptr<model::RoomModel>> rows;
        if (answer[u"FMS_AID"_s].toBoolean() && !mergeHostRows(answer, {}, collectInto(rows))) {
            raise(failure);
            return;
        }
        if (favourites)
            Model::mergeFavouriteRows(rows);
        else
            Model::mergePaidRows(rows);
        raise(success);
    };
    roads.fault = [failure] { raise(failure); };
    roads.callFailed = roads.fault;
    roads.securityError = roads.fault;
    roads.setUpError = roads.fault;
    send({gateway(kAppGateway), kHostService,
          hostServiceArguments({action, USER->U_ID, USER->UIDPASSWORD})},
         std::move(roads));
}

void REMOTING::A_MY_SHOW() {
    sendPersonalList(u"A_MY_SHOW"_s, Model::ACT_263, Model::ACT_264, true);
}

void REMOTING::A_TRADE_SHOW() {
    sendPersonalList(u"A_TRADE_SHOW"_s, Model::ACT_267, Model::ACT_268, false);
}

} // namespace chat
