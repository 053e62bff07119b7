#pragma once

#include "model/model_keys.h"
#include "runtime/array_collection.h"
#include "runtime/bindable.h"
#include "runtime/event_dispatcher.h"
#include "runtime/value.h"

#include <QHash>
#include <QString>

#include <memory>
#include <utility>

namespace model {

class AModel;
class A_GIFTModel;
class AppModel;
class FmsModel;
class MENUModel;
class MY_CLASS;
class RoomModel;
class UserModel;
class AccountStore;

using RoomList = runtime::ArrayCollection<std::shared_ptr<RoomModel>>;
using GiftList = runtime::ArrayCollection<std::shared_ptr<A_GIFTModel>>;
using MenuList = runtime::ArrayCollection<std::shared_ptr<MENUModel>>;

// The spine of the client: the shared records and lists as statics, and the event bus. A
// command or result is raised by storing a value under a key and dispatching an event of that
// type from the single model instance; listeners read the value back by key.
class Model : public runtime::EventDispatcher {
public:
    // --- Event-bus keys ---------------------------------------------------------------------
    // The statics of this class are defined, and made first, in model_statics.cpp.
#define ZOVANTE_DECLARE_KEY(name, value) static const QString name;
    ZOVANTE_MODEL_KEYS(ZOVANTE_DECLARE_KEY)
#undef ZOVANTE_DECLARE_KEY

    // Every key as (name, value), in order of declaration.
    static const QList<std::pair<QString, QString>>& keyCatalogue();

    // --- The bus ----------------------------------------------------------------------------
    // The last value raised under each key; only grows.
    static QHash<QString, runtime::Value> _value;
    inline static Model* _model = nullptr;

    static Model* getModel();
    static void setValue(const QString& key, const runtime::Value& value);
    // The last value raised under `key`; undefined when it was never raised.
    static runtime::Value getValue(const QString& key);
    // Whether `key` is being raised now: its listeners are running, and a raise made inside
    // one of them happens within it.
    static bool isRaising(const QString& key);
    static runtime::EventDispatcher* staticEventDispatcher() {
        return &s_staticDispatcher;
    }

private:
    static runtime::EventDispatcher s_staticDispatcher;
    // How deep each key's raises are nested now.
    static QHash<QString, int> s_raising;

    template <class T>
    using Bound = runtime::Bindable<T>;
    static std::shared_ptr<RoomList> newRoomList() {
        return std::make_shared<RoomList>();
    }
    static const QString kSource;

public:
    // --- Bindable statics -------------------------------------------------------------------
    static Bound<QString> SYS_LANG;
    static Bound<std::shared_ptr<GiftList>> A_GIFT_DATA;
    static Bound<std::shared_ptr<MenuList>> MAIN_MENU_USER_DATA;
    static Bound<std::shared_ptr<MenuList>> MAIN_MENU_MEMBER_DATA;
    static Bound<std::shared_ptr<RoomList>> FMS_LIST_DATA;
    static Bound<std::shared_ptr<RoomList>> FMS_MY_DATA;
    static Bound<std::shared_ptr<RoomList>> FMS_TRADE_DATA;
    static Bound<std::shared_ptr<RoomList>> FMS_BUSY_DATA;
    static Bound<int> FMS_LIST_DATA_POSITION;
    static Bound<int> FMS_MY_DATA_POSITION;
    static Bound<int> FMS_TRADE_DATA_POSITION;
    static Bound<int> FMS_BUSY_DATA_POSITION;

    // --- Sort state of the four host lists, kept across screens -----------------------------
    static QString FMS_LIST_SORT_TYPE;
    static QString FMS_MY_SORT_TYPE;
    static QString FMS_TRADE_SORT_TYPE;
    static QString FMS_BUSY_SORT_TYPE;
    inline static int FMS_LIST_SORT_AID_STAT = 0;
    inline static int FMS_LIST_SORT_NAME_STAT = 0;
    inline static int FMS_LIST_SORT_PAY5_STAT = 0;
    inline static int FMS_LIST_SORT_R4_STAT = 1;
    inline static int FMS_MY_SORT_AID_STAT = 0;
    inline static int FMS_MY_SORT_NAME_STAT = 0;
    inline static int FMS_MY_SORT_PAY5_STAT = 0;
    inline static int FMS_MY_SORT_R4_STAT = 1;
    inline static int FMS_TRADE_SORT_AID_STAT = 0;
    inline static int FMS_TRADE_SORT_NAME_STAT = 0;
    inline static int FMS_TRADE_SORT_PAY5_STAT = 0;
    inline static int FMS_TRADE_SORT_R4_STAT = 1;
    inline static int FMS_BUSY_SORT_AID_STAT = 0;
    inline static int FMS_BUSY_SORT_NAME_STAT = 0;
    inline static int FMS_BUSY_SORT_PAY5_STAT = 0;
    inline static int FMS_BUSY_SORT_R4_STAT = 1;

    // --- Arrays, flags and return-navigation data -------------------------------------------
    // Media-connection objects by slot; the chat room keeps its room's connection in slot 1.
    static runtime::Value FMS_DATA;
    static runtime::Value FMSDATA;
    static runtime::Value IN_NS;
    static runtime::Value IN_NS_MIC;
    inline static bool MONITOR_NET = true;
    static QString PUT;
    static QString PUT_DATA;
    static QString PUT_LEFT;
    static QString PUT_LEFT_DATA;
    static QString PUT_RIGHT;
    static QString PUT_RIGHT_DATA;
    static QString PAY_AUTO;
    static runtime::Value UID_REG_DATA;
    static QString currentState;
    static QString currentEVENT;
    // Seconds since 1970; 64 bits, so the count does not wrap in 2038.
    inline static qint64 LAST_ACTION = 0;

    // --- Shared records, made once by the first getModel() and changed only in place --------
    static std::shared_ptr<AModel> A_DATA;
    static std::shared_ptr<RoomModel> ROOM;
    static std::shared_ptr<UserModel> USER;
    static std::shared_ptr<AppModel> APP;
    static std::shared_ptr<FmsModel> FMS;
    static std::shared_ptr<MY_CLASS> MY;
    static std::shared_ptr<AccountStore> DAO;

    // --- List operations --------------------------------------------------------------------
    // Rows are found by AID (menu rows by ID), from index 0, first match; a null id matches
    // only a null id. Null rows and indexes outside a list are ignored.

    // Replaces the main-list row of the same host; a new host is added only while it is
    // online or in a show (R4 "1", "2" or "3").
    static void SET_FMS_LIST_DATA(const std::shared_ptr<RoomModel>& room);
    // Replace the row of the same host, else add the row.
    static void SET_FMS_MY_DATA(const std::shared_ptr<RoomModel>& room);
    static void SET_FMS_TRADE_DATA(const std::shared_ptr<RoomModel>& room);
    static void SET_FMS_BUSY_DATA(const std::shared_ptr<RoomModel>& room);
    // A whole answer's rows, in answer order, by the rule of SET_FMS_LIST_DATA (SET_FMS_MY_DATA,
    // SET_FMS_TRADE_DATA) row by row: the same rows in the same order, in time that grows with
    // the rows, and the lists' views told once.
    static void mergeFreeListRows(const QList<std::shared_ptr<RoomModel>>& rooms);
    static void mergeFavouriteRows(const QList<std::shared_ptr<RoomModel>>& rooms);
    static void mergePaidRows(const QList<std::shared_ptr<RoomModel>>& rooms);
    static void REMOVE_FMS_MY_DATA(const QString& aid);
    static void REMOVE_FMS_LIST_DATA(int index);
    static void REMOVE_FMS_TRADE_DATA(int index);
    static void REMOVE_FMS_BUSY_DATA(int index);
    static void REMOVE_A_GIFT_DATA(int index);
    static void REMOVE_MAIN_MENU_USER_DATA(int index);
    static void REMOVE_MAIN_MENU_MEMBER_DATA(int index);
    static void REMOVEALL_FMS_MY_DATA();
    static void REMOVEALL_FMS_TRDE_DATA();
    static void REMOVEALL_FMS_BUSY_DATA();
    static void REMOVEALL_A_GIFT_DATA();
    static void SET_A_GIFT_DATA(const std::shared_ptr<A_GIFTModel>& gift);
    // The guest menu keeps its row objects: a row with the same ID takes the new texts in
    // place, so whatever shows that row sees them.
    static void SET_MAIN_MENU_USER_DATA(const std::shared_ptr<MENUModel>& row);
    // The member menu gets the new row object in the old one's place.
    static void SET_MAIN_MENU_MEMBER_DATA(const std::shared_ptr<MENUModel>& row);
    // Moves the hosts now in a show, loaded within the last 60 seconds of the client clock,
    // from the main list to the busy list, walking from the end.
    static void CHECK_FMS_LIST_DATA();
    // Main-list rows loaded within the last 60 seconds whose state is 1 or 2.
    static int GET_FMS_LIST_NUMBER();
    // The row of the host Model::PUT_DATA with a non-empty NAME: the busy list beats the main
    // list, then the favourites, then the paid hosts; null when none. Every caller passes
    // PUT_DATA, and the lookup is by PUT_DATA.
    static std::shared_ptr<RoomModel> GETRoomModel(const QString& aid);
    // The same lookup for the host `aid` itself, whatever PUT_DATA holds (the home view's
    // favourite results name the host their request was sent for).
    static std::shared_ptr<RoomModel> findRoomModel(const QString& aid);
    // 1 when the first favourite row of the host Model::PUT_DATA has a non-empty NAME, else 0.
    static int CHECK_A_MY(const QString& aid);

private:
    Model();
};

} // namespace model
