#pragma once

#include "model/Model.h"

#include <QString>

#include <functional>
#include <memory>

namespace views {

// The sort state the model keeps for one of its four host lists: the key in force ("AID",
// "NAME", "R4", "PAY5") and a direction flag per key (non-zero ascending, 0 descending). Both
// host list screens read it; the main one's sort buttons change it.
struct HostListSortState {
    std::shared_ptr<model::RoomList> rows;
    QString* type = nullptr;
    int* aidFlag = nullptr;
    int* nameFlag = nullptr;
    int* r4Flag = nullptr;
    int* pay5Flag = nullptr;

    // The flag of `key`; any key other than "AID", "NAME" and "R4" is "PAY5".
    int& flag(const QString& key) const;
};

// The state of the list named "FMS_LIST", "FMS_BUSY", "FMS_MY" or "FMS_TRADE"; no rows for any
// other name.
HostListSortState hostListSortState(const QString& list);

// The sort of a key, its own field first:
//   "PAY5" (and any unknown key): PAY5, then R4 in the same direction, then AID descending;
//   "R4": R4, then PAY5 ascending; "NAME": NAME; "AID": AID.
// PAY5 compares as a number, the texts (R4, NAME, AID) with the locale's collation, so host ids
// sort by their characters ("100" < "20" < "9").
runtime::Sort hostListSort(const QString& key, bool ascending);

// Sets the sort of `key` with `flag` on the collection and refreshes it. The sort stays on the
// shared collection, so the rows the model adds later take their place by it.
void applyHostListSort(model::RoomList& rows, const QString& key, int flag);

// The same on the list named `list` (as for hostListSortState) with the flag it keeps for `key`;
// nothing for any other name.
void applyHostListSort(const QString& list, const QString& key);

// A screen's refreshes of its list by each sort key (its SORT_*_REFRESH).
struct HostListRefreshes {
    std::function<void()> aid;
    std::function<void()> name;
    std::function<void()> r4;
    std::function<void()> pay5;
};

// Runs the refresh of the key in force on the list named `list` ("PAY5" for any key other than
// "AID", "NAME" and "R4"); nothing when the name is none of the four lists'.
void refreshSortInForce(const QString& list, const HostListRefreshes& refreshes);

} // namespace views
