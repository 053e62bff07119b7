// The model's statics, defined once for the whole program. Defined inline in the header they
// cost every file that includes it a guarded initialiser for each of them (megabytes of start-up
// code, all run and paged in before the first frame).
//
// They are made before any other static of the program, as their inline definitions were for
// every file that included the header, so a static elsewhere may still use them when it is made.
#include "model/Model.h"

#include "model/AModel.h"
#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/MY_CLASS.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "model/account_store.h"

// Below the priority of every default-priority static initialiser; within this file, in order.
#define ZOVANTE_MODEL_STATIC __attribute__((init_priority(101)))

namespace model {

#define ZOVANTE_DEFINE_KEY(name, value)                                                            \
    const QString Model::name ZOVANTE_MODEL_STATIC = QStringLiteral(value);
ZOVANTE_MODEL_KEYS(ZOVANTE_DEFINE_KEY)
#undef ZOVANTE_DEFINE_KEY

QHash<QString, runtime::Value> Model::_value ZOVANTE_MODEL_STATIC;
runtime::EventDispatcher Model::s_staticDispatcher ZOVANTE_MODEL_STATIC;
QHash<QString, int> Model::s_raising ZOVANTE_MODEL_STATIC;
const QString Model::kSource ZOVANTE_MODEL_STATIC = QStringLiteral("Model");

Model::Bound<QString> Model::SYS_LANG ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("SYS_LANG"), kSource, QStringLiteral("zh-TW")};
Model::Bound<std::shared_ptr<GiftList>> Model::A_GIFT_DATA ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("A_GIFT_DATA"), kSource, std::make_shared<GiftList>()};
Model::Bound<std::shared_ptr<MenuList>> Model::MAIN_MENU_USER_DATA ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("MAIN_MENU_USER_DATA"), kSource,
    std::make_shared<MenuList>()};
Model::Bound<std::shared_ptr<MenuList>> Model::MAIN_MENU_MEMBER_DATA ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("MAIN_MENU_MEMBER_DATA"), kSource,
    std::make_shared<MenuList>()};
Model::Bound<std::shared_ptr<RoomList>> Model::FMS_LIST_DATA ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("FMS_LIST_DATA"), kSource, newRoomList()};
Model::Bound<std::shared_ptr<RoomList>> Model::FMS_MY_DATA ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("FMS_MY_DATA"), kSource, newRoomList()};
Model::Bound<std::shared_ptr<RoomList>> Model::FMS_TRADE_DATA ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("FMS_TRADE_DATA"), kSource, newRoomList()};
Model::Bound<std::shared_ptr<RoomList>> Model::FMS_BUSY_DATA ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("FMS_BUSY_DATA"), kSource, newRoomList()};
Model::Bound<int> Model::FMS_LIST_DATA_POSITION ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("FMS_LIST_DATA_POSITION"), kSource, 0};
Model::Bound<int> Model::FMS_MY_DATA_POSITION ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("FMS_MY_DATA_POSITION"), kSource, 0};
Model::Bound<int> Model::FMS_TRADE_DATA_POSITION ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("FMS_TRADE_DATA_POSITION"), kSource, 0};
Model::Bound<int> Model::FMS_BUSY_DATA_POSITION ZOVANTE_MODEL_STATIC{
    &s_staticDispatcher, QStringLiteral("FMS_BUSY_DATA_POSITION"), kSource, 0};

QString Model::FMS_LIST_SORT_TYPE ZOVANTE_MODEL_STATIC = QStringLiteral("R4");
QString Model::FMS_MY_SORT_TYPE ZOVANTE_MODEL_STATIC = QStringLiteral("R4");
QString Model::FMS_TRADE_SORT_TYPE ZOVANTE_MODEL_STATIC = QStringLiteral("R4");
QString Model::FMS_BUSY_SORT_TYPE ZOVANTE_MODEL_STATIC = QStringLiteral("R4");

runtime::Value Model::FMS_DATA ZOVANTE_MODEL_STATIC = runtime::Value::array();
runtime::Value Model::FMSDATA ZOVANTE_MODEL_STATIC = runtime::Value::array();
runtime::Value Model::IN_NS ZOVANTE_MODEL_STATIC = runtime::Value::array();
runtime::Value Model::IN_NS_MIC ZOVANTE_MODEL_STATIC = runtime::Value::array();
QString Model::PUT ZOVANTE_MODEL_STATIC = QStringLiteral("");
QString Model::PUT_DATA ZOVANTE_MODEL_STATIC = QStringLiteral("");
QString Model::PUT_LEFT ZOVANTE_MODEL_STATIC = QStringLiteral("");
QString Model::PUT_LEFT_DATA ZOVANTE_MODEL_STATIC = QStringLiteral("");
QString Model::PUT_RIGHT ZOVANTE_MODEL_STATIC = QStringLiteral("");
QString Model::PUT_RIGHT_DATA ZOVANTE_MODEL_STATIC = QStringLiteral("");
QString Model::PAY_AUTO ZOVANTE_MODEL_STATIC = QStringLiteral("0");
runtime::Value Model::UID_REG_DATA ZOVANTE_MODEL_STATIC = runtime::Value::array();
QString Model::currentState ZOVANTE_MODEL_STATIC = QStringLiteral("");
QString Model::currentEVENT ZOVANTE_MODEL_STATIC = QStringLiteral("");

std::shared_ptr<AModel> Model::A_DATA ZOVANTE_MODEL_STATIC;
std::shared_ptr<RoomModel> Model::ROOM ZOVANTE_MODEL_STATIC;
std::shared_ptr<UserModel> Model::USER ZOVANTE_MODEL_STATIC;
std::shared_ptr<AppModel> Model::APP ZOVANTE_MODEL_STATIC;
std::shared_ptr<FmsModel> Model::FMS ZOVANTE_MODEL_STATIC;
std::shared_ptr<MY_CLASS> Model::MY ZOVANTE_MODEL_STATIC;
std::shared_ptr<AccountStore> Model::DAO ZOVANTE_MODEL_STATIC;

} // namespace model
