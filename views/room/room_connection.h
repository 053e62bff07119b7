#pragma once

#include "runtime/value.h"

#include <functional>
#include <memory>

namespace chat {
class FMS;
}

namespace views {

// The chat room's media-connection object lives in slot 1 of Model::FMS_DATA for one room visit:
// the room makes it where it finds the slot empty, and resets and releases it when it is left.

// Makes a new media-connection object; by default a chat::FMS of Model::USER and Model::ROOM,
// connection number 1. Tests put a maker of their own to record what the room asks of it; an
// empty maker puts the default back.
using RoomConnectionMaker = std::function<std::shared_ptr<chat::FMS>()>;
void setRoomConnectionMaker(RoomConnectionMaker maker);

// Slot 1 of Model::FMS_DATA (null when the slot holds no media-connection object).
std::shared_ptr<chat::FMS> roomConnection();
void setRoomConnection(const runtime::Value& connection);
// Whether the slot holds no object.
bool roomConnectionIsEmpty();

// Fills an empty slot with a new object, which registers its own bus listeners at once.
void ensureRoomConnection();
// Resets the object in the slot (its connection and bus listeners, its keep-alive timer) and
// empties the slot; nothing when the slot is empty.
void releaseRoomConnection();

} // namespace views
