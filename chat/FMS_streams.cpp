// The play operations the room's logic asks for. The client plays no stream of the host, so
// each operation leaves the record and the bus as they are.
#include "chat/FMS.h"

namespace chat {

void FMS::AV_SHOW() {}

void FMS::STOP_SHOW(double n) {
    Q_UNUSED(n);
}

} // namespace chat
