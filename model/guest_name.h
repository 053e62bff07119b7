#pragma once

#include <QString>

namespace model {

class LANGModel;
class UserModel;

// A guest's display name: `prefix` in the current language ("訪客") followed by the decimal
// digits of a whole number from 0 to 9999999 drawn at random, so that guests in a room can be
// told apart.
QString guestName(const LANGModel& prefix);

// Gives `user` a guest name when its display name is empty; a name already set stays. Every
// place that names a guest or shows a guest's name calls this first, so that no guest goes by
// the prefix alone.
void nameTheGuest(UserModel& user, const LANGModel& prefix);

} // namespace model
