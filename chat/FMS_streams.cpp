// The stream operations the room's logic asks for. The client plays no stream of the host and
// publishes neither camera nor microphone, so each operation leaves the record and the bus as
// they are.
#include "chat/FMS.h"

namespace chat {

void FMS::AV_SHOW() {}

void FMS::STOP_SHOW(double n) {
    Q_UNUSED(n);
}

void FMS::AV_PUBLISH() {}

void FMS::AV_PUBLISH_CAM() {}

void FMS::AV_PUBLISH_MIC() {}

void FMS::STOP_PUBLISH() {}

void FMS::STOP_PUBLISH_CAM() {}

void FMS::STOP_PUBLISH_MIC() {}

} // namespace chat
