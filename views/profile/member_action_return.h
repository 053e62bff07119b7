#pragma once

namespace views {

// Leads back to where a member action (a gift, a report) about the host in Model::PUT_DATA was
// started, by the return data: the host's room ("FMS_CHAT_FRAM": CON_105 with the host's row, or
// nothing when no list holds the host), its profile ("A_SHOW": CON_240), else the host list
// named by Model::PUT_LEFT (the favourites, the hosts paid for, otherwise all hosts).
void returnFromMemberAction();

} // namespace views
