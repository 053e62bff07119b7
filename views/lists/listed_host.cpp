#include "views/lists/listed_host.h"

#include "model/Model.h"
#include "model/RoomModel.h"

using model::Model;
using runtime::Value;

namespace views {

std::shared_ptr<model::RoomModel> listedHostRow(const QString& aid) {
    for (const auto* list : {&Model::FMS_LIST_DATA, &Model::FMS_MY_DATA, &Model::FMS_TRADE_DATA}) {
        const model::RoomList& rows = *list->get();
        for (int i = 0; i < rows.length(); ++i) {
            const auto row = rows.getItemAt(i);
            if (row && Value(row->AID).looseEquals(Value(aid)))
                return row;
        }
    }
    return nullptr;
}

void reenterListedHostRoom(const QString& aid) {
    if (const auto row = listedHostRow(aid))
        Model::setValue(Model::CON_105, Value(row));
}

} // namespace views
