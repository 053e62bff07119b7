#pragma once

#include "runtime/event_dispatcher.h"
#include "runtime/value.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace runtime {
class NetConnection;
}

namespace model {
class AppModel;
class FmsModel;
class RoomModel;
class UserModel;
} // namespace model

namespace chat {

struct CallRequest;
struct CallRoads;

// The client's only road to the web services. Every request sends one AMF remote call over
// HTTP, copies what the answer carries into the model's shared records and lists, and raises
// one result event on the model's bus; nothing is returned and nothing is thrown. Each call
// keeps its own connection, responder and handlers until its answer (or failure) has been
// handled, so calls overlap freely and outlive the client object that sent them.
class REMOTING : public QObject, public runtime::EventDispatcher {
public:
    // The parameters are ignored: the client always binds to the model's shared records.
    explicit REMOTING(std::shared_ptr<model::UserModel> User = nullptr,
                      std::shared_ptr<model::RoomModel> Room = nullptr,
                      std::shared_ptr<model::AppModel> App = nullptr,
                      std::shared_ptr<model::FmsModel> Fms = nullptr,
                      const runtime::Value& FMSDATA = runtime::Value::null());
    ~REMOTING() override;

    // --- Account requests ---------------------------------------------------------------------
    void UID_LOGON(const QString& account, const QString& password);
    void UID_LOAD(const QString& account, const QString& password);
    // The account request array: account, password, new or repeated password, display name,
    // sex index, e-mail, phone; a shorter array sends undefined for the missing places.
    void UID_REG(const runtime::Value& array);
    void UID_UPDATE_PASSWORD(const runtime::Value& array);
    void UID_UPDATE_NAME(const runtime::Value& array);
    void UID_UPDATE(const runtime::Value& array);
    void UID_PASSWORD(const runtime::Value& array);

    // --- Host lists -----------------------------------------------------------------------------
    void FMS_LIST_ALL();
    // Single-flight per client object: a call while one is outstanding is dropped.
    void FMS_LIST_ALL_UPDATE();
    void FMS_LIST(const QString& aid);
    void FREECHAT_SENT(const QString& SAY, const QString& TONAME, quint32 NU);
    void A_SHOW(const QString& aid);
    void A_GIFT_SHOW();
    // Their results (ACT_259 / ACT_260, ACT_261 / ACT_262) carry AID as their value.
    void A_MY_ADD(const QString& AID);
    void A_MY_MOVE(const QString& AID);
    void A_MY_SHOW();
    void A_TRADE_SHOW();

    // --- Member actions and the version check ------------------------------------------------
    void A_GIFT(const QString& AID, const QString& TYPE_PAY, const QString& MEMO);
    void REPORT_ABUSE(const QString& AID, const QString& TYPE_PAY, const QString& MEMO);
    void A_BBS_ADD(const QString& AID, const QString& TYPE_PAY, const QString& MEMO);
    void UID_CONTACTUS_ADD(const QString& AID, const QString& TYPE_PAY, const QString& MEMO);
    void VER();

    std::shared_ptr<model::UserModel> USER;
    std::shared_ptr<model::RoomModel> ROOM;
    std::shared_ptr<model::AppModel> APP;
    std::shared_ptr<model::FmsModel> FMS;
    qint32 FMS_LIST_ALL_DEFAULT = 0;
    // 1 while a host-list request of this object is outstanding.
    qint32 FMS_LIST_ALL_RUN = 0;
    runtime::Value FMSDATA;

protected:
    // The connection of one call. Tests replace it to reach the roads of a failed set-up.
    virtual std::shared_ptr<runtime::NetConnection> newConnection();

private:
    // The debug hook: does nothing, and is never handed a password or a request array.
    void DEV(const QString& message);

    // The two gates in front of a request: no base address sends nothing; no network raises
    // ACT_272. True when the request may go on.
    bool gatesOpen() const;
    QString gateway(const QString& path) const;
    void send(CallRequest request, CallRoads roads);

    // The five account requests that send a request array share one shape.
    struct ArrayRequest;
    static ArrayRequest arrayRequest(const QString& action, const QString& successCheck,
                                     const QString& success, const QString& failure);
    void sendArrayRequest(const ArrayRequest& request, const runtime::Value& array);
    // The four member actions share one shape too.
    void sendMemberAction(const QString& action, const QString& service, const QString& success,
                          const QString& failure, const QString& AID, const QString& TYPE_PAY,
                          const QString& MEMO);
    // The favourites and paid-host lists.
    void sendPersonalList(const QString& action, const QString& success, const QString& failure,
                          bool favourites);
    void sendFavouriteChange(const QString& action, const QString& AID, const QString& success,
                             const QString& failure);
};

} // namespace chat
