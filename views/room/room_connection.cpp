/*
 * Keeps the chat room's media connection in slot 1 of a shared array from its making to its
 * release. Filling an empty slot takes the object from the installed maker or builds the default
 * one, and an occupied slot is left alone. Releasing resets the object first and empties the slot
 * afterwards, so a later visit starts with a new one.
 */
#include "views/room/room_connection.h"

#include "chat/FMS.h"
#include "model/Model.h"

namespace views {

namespace {

RoomConnectionMaker& installedMaker() {
    static RoomConnectionMaker maker;
    return maker;
}

std::shared_ptr<chat::FMS> makeRoomConnection() {
    if (const auto& maker = installedMaker())
        return maker();
    return std::make_shared<chat::FMS>(model::Model::USER, model::Model::ROOM, 1);
}

} // namespace

void setRoomConnectionMaker(RoomConnectionMaker maker) {
    installedMaker() = std::move(maker);
}

std::shared_ptr<chat::FMS> roomConnection() {
    return model::Model::FMS_DATA.at(1).host<chat::FMS>();
}

void setRoomConnection(const runtime::Value& connection) {
    const auto places = model::Model::FMS_DATA.arrayData();
    if (!places)
        return;
    // Slot 1 has to exist before it is assigned: an array of length 0 first gets two empty values.
    while (places->dense.size() < 2)
        places->dense.append(runtime::Value());
    places->dense[1] = connection;
}

bool roomConnectionIsEmpty() {
    return !model::Model::FMS_DATA.at(1).toBoolean();
}

void ensureRoomConnection() {
    if (roomConnectionIsEmpty())
        setRoomConnection(runtime::Value(makeRoomConnection()));
}

void releaseRoomConnection() {
    if (roomConnectionIsEmpty())
        return;
    // The object stays alive until it has been reset, whoever else lets go of it meanwhile.
    if (const std::shared_ptr<chat::FMS> connection = roomConnection())
        connection->RESET();
    setRoomConnection(runtime::Value());
}

} // namespace views
