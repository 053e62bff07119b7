#pragma once

#include "runtime/value.h"

#include <functional>

namespace views {

// How the chat room makes and releases its room's media-connection object, the value it keeps
// in slot 1 of Model::FMS_DATA: `make` gives a new object (registering its own bus listeners),
// `reset` stops the object's listeners and timers before the room drops it. The client installs
// the media connection's road at start; with none installed the room keeps the slot empty.
struct RoomConnectionRoad {
    std::function<runtime::Value()> make;
    std::function<void(const runtime::Value&)> reset;
};

void setRoomConnectionRoad(RoomConnectionRoad road);
const RoomConnectionRoad& roomConnectionRoad();

// Slot 1 of Model::FMS_DATA, the chat room's media-connection object (undefined when empty).
runtime::Value roomConnection();
void setRoomConnection(const runtime::Value& connection);
// Whether the slot holds no object.
bool roomConnectionIsEmpty();

} // namespace views
