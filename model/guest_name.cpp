#include "model/guest_name.h"

#include "model/LANGModel.h"
#include "model/UserModel.h"
#include "runtime/scheduler.h"

#include <cmath>

namespace model {

QString guestName(const LANGModel& prefix) {
    const auto number = qint64(std::floor(runtime::Scheduler::current().random() * 10000000));
    return prefix.GET() + QString::number(number);
}

void nameTheGuest(UserModel& user, const LANGModel& prefix) {
    if (user.NAME.isEmpty())
        user.NAME = guestName(prefix);
}

} // namespace model
