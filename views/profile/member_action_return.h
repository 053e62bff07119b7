#pragma once

#include <QString>

#include <memory>

namespace model {
class RoomModel;
}

namespace views {

// The first row of the host `aid` in the main list, then the favourites, then the hosts paid
// for; null when none holds it. Rows are matched by AID with the script's loose equality.
std::shared_ptr<model::RoomModel> listedHostRow(const QString& aid);

// Leads back to where a member action (a gift, a report) about the host in Model::PUT_DATA was
// started, by the return data: the host's room ("FMS_CHAT_FRAM": CON_105 with the host's row, or
// nothing when no list holds the host), its profile ("A_SHOW": CON_240), else the host list
// named by Model::PUT_LEFT (the favourites, the hosts paid for, otherwise all hosts).
void returnFromMemberAction();

} // namespace views
