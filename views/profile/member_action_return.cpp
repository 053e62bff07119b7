/*
 * Turns Model's return data into one navigation step: the room goes through reenterListedHostRoom,
 * and the other origins each raise a bare command.
 */
#include "views/profile/member_action_return.h"

#include "model/Model.h"
#include "views/lists/listed_host.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

void returnFromMemberAction() {
    if (Model::PUT == u"FMS_CHAT_FRAM") {
        reenterListedHostRoom(Model::PUT_DATA);
        return;
    }
    if (Model::PUT == u"A_SHOW") {
        Model::setValue(Model::CON_240, Value::null());
        return;
    }
    // PUT_LEFT counts only once PUT has named neither room nor profile.
    if (Model::PUT_LEFT == u"FMS_MY")
        Model::setValue(Model::CON_250, Value::null());
    else if (Model::PUT_LEFT == u"FMS_TRADE")
        Model::setValue(Model::CON_254, Value::null());
    else
        Model::setValue(Model::CON_104, Value::null());
}

} // namespace views
