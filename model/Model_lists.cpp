// The list operations of the model: host lists, gifts and menus.
#include "model/A_GIFTModel.h"
#include "model/MENUModel.h"
#include "model/MY_CLASS.h"
#include "model/Model.h"
#include "model/RoomModel.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace model {

namespace {

// Two ids match when they hold the same characters; the null id matches only the null id
// (QString alone would let a null id match the empty one).
bool sameId(const QString& a, const QString& b) {
    return a.isNull() == b.isNull() && a == b;
}

int indexOfHost(const RoomList& list, const QString& aid) {
    for (int i = 0; i < list.length(); ++i) {
        if (sameId(list.getItemAt(i)->AID, aid))
            return i;
    }
    return -1;
}

int indexOfMenuRow(const MenuList& list, const QString& id) {
    for (int i = 0; i < list.length(); ++i) {
        if (sameId(list.getItemAt(i)->ID, id))
            return i;
    }
    return -1;
}

template <class List, class Row>
void replaceOrAdd(List& list, int index, const Row& row) {
    if (index >= 0)
        list.setItemAt(row, index);
    else
        list.addItem(row);
}

void replaceOrAddHost(RoomList& list, const std::shared_ptr<RoomModel>& room) {
    if (room)
        replaceOrAdd(list, indexOfHost(list, room->AID), room);
}

template <class List>
void removeAt(List& list, int index) {
    if (index >= 0 && index < list.length())
        list.removeItemAt(index);
}

// An empty name counts as "not this host"; a null name does not: taken as text it is not the
// empty text.
bool hasName(const std::shared_ptr<RoomModel>& room) {
    return room && (room->NAME.isNull() || !room->NAME.isEmpty());
}

// A host's key in a list: sameId as a hash key.
std::pair<bool, QString> hostKey(const std::shared_ptr<RoomModel>& room) {
    return {room->AID.isNull(), room->AID};
}

bool isListedState(const RoomModel& room) {
    return room.R4 == u"1"_s || room.R4 == u"2"_s || room.R4 == u"3"_s;
}

void mergeHosts(RoomList& list, const QList<std::shared_ptr<RoomModel>>& rooms,
                bool (*accept)(const std::shared_ptr<RoomModel>&)) {
    QList<std::shared_ptr<RoomModel>> rows;
    rows.reserve(rooms.size());
    for (const std::shared_ptr<RoomModel>& room : rooms) {
        if (room)
            rows.append(room);
    }
    list.mergeItems(rows, hostKey, accept);
}

bool anyHost(const std::shared_ptr<RoomModel>&) {
    return true;
}

std::shared_ptr<RoomModel> firstHost(const RoomList& list, const QString& aid) {
    const int index = indexOfHost(list, aid);
    return index >= 0 ? list.getItemAt(index) : nullptr;
}

double ageOf(const RoomModel& room, double now) {
    return now - double(room.LDATE);
}

double stateOf(const RoomModel& room) {
    // A state is one digit as a rule: read without a script conversion (the busy check reads
    // every host of the list).
    if (room.R4.size() == 1 && room.R4[0] >= u'0' && room.R4[0] <= u'9')
        return room.R4[0].unicode() - u'0';
    return runtime::Value(room.R4).asNumber();
}

} // namespace

void Model::SET_FMS_LIST_DATA(const std::shared_ptr<RoomModel>& room) {
    if (!room)
        return;
    RoomList& list = *FMS_LIST_DATA.get();
    const int index = indexOfHost(list, room->AID);
    if (index >= 0) {
        list.setItemAt(room, index);
        return;
    }
    if (isListedState(*room))
        list.addItem(room);
}

void Model::mergeFreeListRows(const QList<std::shared_ptr<RoomModel>>& rooms) {
    mergeHosts(*FMS_LIST_DATA.get(), rooms,
               [](const std::shared_ptr<RoomModel>& room) { return isListedState(*room); });
}

void Model::mergeFavouriteRows(const QList<std::shared_ptr<RoomModel>>& rooms) {
    mergeHosts(*FMS_MY_DATA.get(), rooms, anyHost);
}

void Model::mergePaidRows(const QList<std::shared_ptr<RoomModel>>& rooms) {
    mergeHosts(*FMS_TRADE_DATA.get(), rooms, anyHost);
}

void Model::SET_FMS_MY_DATA(const std::shared_ptr<RoomModel>& room) {
    replaceOrAddHost(*FMS_MY_DATA.get(), room);
}

void Model::SET_FMS_TRADE_DATA(const std::shared_ptr<RoomModel>& room) {
    replaceOrAddHost(*FMS_TRADE_DATA.get(), room);
}

void Model::SET_FMS_BUSY_DATA(const std::shared_ptr<RoomModel>& room) {
    replaceOrAddHost(*FMS_BUSY_DATA.get(), room);
}

void Model::REMOVE_FMS_MY_DATA(const QString& aid) {
    RoomList& list = *FMS_MY_DATA.get();
    removeAt(list, indexOfHost(list, aid));
}

void Model::REMOVE_FMS_LIST_DATA(int index) {
    removeAt(*FMS_LIST_DATA.get(), index);
}

void Model::REMOVE_FMS_TRADE_DATA(int index) {
    removeAt(*FMS_TRADE_DATA.get(), index);
}

void Model::REMOVE_FMS_BUSY_DATA(int index) {
    removeAt(*FMS_BUSY_DATA.get(), index);
}

void Model::REMOVE_A_GIFT_DATA(int index) {
    removeAt(*A_GIFT_DATA.get(), index);
}

void Model::REMOVE_MAIN_MENU_USER_DATA(int index) {
    removeAt(*MAIN_MENU_USER_DATA.get(), index);
}

void Model::REMOVE_MAIN_MENU_MEMBER_DATA(int index) {
    removeAt(*MAIN_MENU_MEMBER_DATA.get(), index);
}

void Model::REMOVEALL_FMS_MY_DATA() {
    FMS_MY_DATA->removeAll();
}

void Model::REMOVEALL_FMS_TRDE_DATA() {
    FMS_TRADE_DATA->removeAll();
}

void Model::REMOVEALL_FMS_BUSY_DATA() {
    FMS_BUSY_DATA->removeAll();
}

void Model::REMOVEALL_A_GIFT_DATA() {
    A_GIFT_DATA->removeAll();
}

void Model::SET_A_GIFT_DATA(const std::shared_ptr<A_GIFTModel>& gift) {
    if (gift)
        A_GIFT_DATA->addItem(gift);
}

void Model::SET_MAIN_MENU_USER_DATA(const std::shared_ptr<MENUModel>& row) {
    if (!row)
        return;
    MenuList& list = *MAIN_MENU_USER_DATA.get();
    const int index = indexOfMenuRow(list, row->ID);
    if (index < 0) {
        list.addItem(row);
        return;
    }
    const std::shared_ptr<MENUModel> kept = list.getItemAt(index);
    kept->ID = row->ID;
    kept->TYPE = row->TYPE;
    kept->SORT = row->SORT;
    kept->TITLE = row->TITLE;
    kept->ICON = row->ICON;
    kept->DESC = row->DESC;
    kept->DATA = row->DATA;
    kept->EVENT = row->EVENT;
    kept->MEMO = row->MEMO;
    // The same object in the same place: announces the changed row to the views (and moves it
    // to its place under a sort).
    list.setItemAt(kept, index);
}

void Model::SET_MAIN_MENU_MEMBER_DATA(const std::shared_ptr<MENUModel>& row) {
    if (!row)
        return;
    MenuList& list = *MAIN_MENU_MEMBER_DATA.get();
    replaceOrAdd(list, indexOfMenuRow(list, row->ID), row);
}

void Model::CHECK_FMS_LIST_DATA() {
    // Walking from the end, each host in a show goes to the busy list in that order; the moves
    // are gathered so that each list takes them in one pass.
    const double now = MY_CLASS::RETURN_SEC();
    QList<std::shared_ptr<RoomModel>> moving;
    QList<int> leaving;
    for (int i = FMS_LIST_DATA->length() - 1; i >= 0; --i) {
        const std::shared_ptr<RoomModel>& room = FMS_LIST_DATA->getItemAt(i);
        if (ageOf(*room, now) > 60)
            continue;
        const double state = stateOf(*room);
        if (state <= 0 || !(state >= 2))
            continue;
        moving.append(room);
        leaving.append(i);
    }
    std::reverse(leaving.begin(), leaving.end());
    mergeHosts(*FMS_BUSY_DATA.get(), moving, anyHost);
    FMS_LIST_DATA->removeItemsAt(leaving);
}

int Model::GET_FMS_LIST_NUMBER() {
    const double now = MY_CLASS::RETURN_SEC();
    int count = 0;
    for (const std::shared_ptr<RoomModel>& room : FMS_LIST_DATA->items()) {
        const double state = stateOf(*room);
        if (!(ageOf(*room, now) > 60) && state > 0 && state < 3)
            ++count;
    }
    return count;
}

std::shared_ptr<RoomModel> Model::GETRoomModel(const QString& aid) {
    Q_UNUSED(aid);
    return findRoomModel(PUT_DATA);
}

std::shared_ptr<RoomModel> Model::findRoomModel(const QString& aid) {
    std::shared_ptr<RoomModel> found = firstHost(*FMS_LIST_DATA.get(), aid);
    if (auto busy = firstHost(*FMS_BUSY_DATA.get(), aid))
        found = busy;
    if (!hasName(found)) {
        if (auto favourite = firstHost(*FMS_MY_DATA.get(), aid))
            found = favourite;
    }
    if (!hasName(found)) {
        if (auto paid = firstHost(*FMS_TRADE_DATA.get(), aid))
            found = paid;
    }
    return hasName(found) ? found : nullptr;
}

int Model::CHECK_A_MY(const QString& aid) {
    Q_UNUSED(aid);
    return hasName(firstHost(*FMS_MY_DATA.get(), PUT_DATA)) ? 1 : 0;
}

} // namespace model
