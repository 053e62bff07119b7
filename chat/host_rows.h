#pragma once

#include "runtime/value.h"

#include <functional>
#include <memory>

namespace model {
class RoomModel;
}

namespace chat {

// How a host-row answer is read: parallel columns FMS_AID, FMS_NAME, FMS_R4, FMS_PAY5 to
// FMS_PAY7 (and FMS_NUMBER for the all-hosts list), one element per host.
struct HostRowFormat {
    bool readNumber = false;       // FMS_NUMBER into NUMBER
    bool ar4FallsBackToR3 = false; // AR4 from FMS_R3 when FMS_AR4 is absent
};

// Builds the rows of `answer` in answer order and hands each to `merge` as soon as it is built.
// False, with nothing merged, when FMS_AID is not an array or, for a non-empty FMS_AID, another
// column the rows need is missing or not an array. An element past the end of a shorter column
// counts as a missing element.
bool mergeHostRows(const runtime::Value& answer, const HostRowFormat& format,
                   const std::function<void(const std::shared_ptr<model::RoomModel>&)>& merge);

} // namespace chat
