#include "views/profile/member_action_return.h"

#include "model/Model.h"
#include "model/RoomModel.h"

using namespace Qt::StringLiterals;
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

void returnFromMemberAction() {
    if (Model::PUT == u"FMS_CHAT_FRAM") {
        if (const auto row = listedHostRow(Model::PUT_DATA))
            Model::setValue(Model::CON_105, Value(row));
        return;
    }
    if (Model::PUT == u"A_SHOW") {
        Model::setValue(Model::CON_240, Value::null());
        return;
    }
    if (Model::PUT_LEFT == u"FMS_MY")
        Model::setValue(Model::CON_250, Value::null());
    else if (Model::PUT_LEFT == u"FMS_TRADE")
        Model::setValue(Model::CON_254, Value::null());
    else
        Model::setValue(Model::CON_104, Value::null());
}

} // namespace views
