/*
 * Gives access to slot 1 of the shared array and holds the installed functions that make and reset
 * its object; setting the slot neither resets nor otherwise touches the value it replaces.
 */
#include "views/room_connection.h"

#include "model/Model.h"

namespace views {

namespace {

RoomConnectionRoad& installedRoad() {
    static RoomConnectionRoad road;
    return road;
}

} // namespace

void setRoomConnectionRoad(RoomConnectionRoad road) {
    installedRoad() = std::move(road);
}

const RoomConnectionRoad& roomConnectionRoad() {
    return installedRoad();
}

runtime::Value roomConnection() {
    return model::Model::FMS_DATA.at(1);
}

void setRoomConnection(const runtime::Value& connection) {
    const auto places = model::Model::FMS_DATA.arrayData();
    if (!places)
        return;
    // Pads a short array so that index 1 is valid.
    while (places->dense.size() < 2)
        places->dense.append(runtime::Value());
    places->dense[1] = connection;
}

bool roomConnectionIsEmpty() {
    return !roomConnection().toBoolean();
}

} // namespace views
