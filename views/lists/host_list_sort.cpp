#include "views/lists/host_list_sort.h"

#include "model/RoomModel.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace views {

int& HostListSortState::flag(const QString& key) const {
    if (key == u"AID"_s)
        return *aidFlag;
    if (key == u"NAME"_s)
        return *nameFlag;
    if (key == u"R4"_s)
        return *r4Flag;
    return *pay5Flag;
}

HostListSortState hostListSortState(const QString& list) {
    if (list == u"FMS_LIST"_s)
        return {Model::FMS_LIST_DATA.get(),     &Model::FMS_LIST_SORT_TYPE,
                &Model::FMS_LIST_SORT_AID_STAT, &Model::FMS_LIST_SORT_NAME_STAT,
                &Model::FMS_LIST_SORT_R4_STAT,  &Model::FMS_LIST_SORT_PAY5_STAT};
    if (list == u"FMS_BUSY"_s)
        return {Model::FMS_BUSY_DATA.get(),     &Model::FMS_BUSY_SORT_TYPE,
                &Model::FMS_BUSY_SORT_AID_STAT, &Model::FMS_BUSY_SORT_NAME_STAT,
                &Model::FMS_BUSY_SORT_R4_STAT,  &Model::FMS_BUSY_SORT_PAY5_STAT};
    if (list == u"FMS_MY"_s)
        return {Model::FMS_MY_DATA.get(),     &Model::FMS_MY_SORT_TYPE,
                &Model::FMS_MY_SORT_AID_STAT, &Model::FMS_MY_SORT_NAME_STAT,
                &Model::FMS_MY_SORT_R4_STAT,  &Model::FMS_MY_SORT_PAY5_STAT};
    if (list == u"FMS_TRADE"_s)
        return {Model::FMS_TRADE_DATA.get(),     &Model::FMS_TRADE_SORT_TYPE,
                &Model::FMS_TRADE_SORT_AID_STAT, &Model::FMS_TRADE_SORT_NAME_STAT,
                &Model::FMS_TRADE_SORT_R4_STAT,  &Model::FMS_TRADE_SORT_PAY5_STAT};
    return {};
}

runtime::Sort hostListSort(const QString& key, bool ascending) {
    const bool descending = !ascending;
    if (key == u"AID"_s)
        return {{{u"AID"_s, descending, false}}};
    if (key == u"NAME"_s)
        return {{{u"NAME"_s, descending, false}}};
    if (key == u"R4"_s)
        return {{{u"R4"_s, descending, false}, {u"PAY5"_s, false, true}}};
    return {{{u"PAY5"_s, descending, true}, {u"R4"_s, descending, false}, {u"AID"_s, true, false}}};
}

void applyHostListSort(model::RoomList& rows, const QString& key, int flag) {
    rows.setSort(hostListSort(key, flag != 0));
    rows.refresh();
}

void applyHostListSort(const QString& list, const QString& key) {
    const HostListSortState state = hostListSortState(list);
    if (state.rows)
        applyHostListSort(*state.rows, key, state.flag(key));
}

void refreshSortInForce(const QString& list, const HostListRefreshes& refreshes) {
    const HostListSortState state = hostListSortState(list);
    if (!state.rows)
        return;
    const QString& key = *state.type;
    if (key == u"AID"_s)
        refreshes.aid();
    else if (key == u"NAME"_s)
        refreshes.name();
    else if (key == u"R4"_s)
        refreshes.r4();
    else
        refreshes.pay5();
}

} // namespace views
