#pragma once

// A host found in the host lists: what a form that leads back to a host's room looks up.
#include <QString>

#include <memory>

namespace model {
class RoomModel;
}

namespace views {

// The first row of the host `aid` in the main list, then the favourites, then the hosts paid
// for; null when none holds it. Rows are matched by AID with the script's loose equality.
std::shared_ptr<model::RoomModel> listedHostRow(const QString& aid);

// Enters again the room of the host `aid` (CON_105 with its row) when a list holds it; nothing
// otherwise.
void reenterListedHostRoom(const QString& aid);

} // namespace views
