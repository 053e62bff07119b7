#include "model/RoomModel.h"

#include "model/record_fields.h"

#include <QHash>

namespace model {

// Every field once: the copy from a source object and the lookup by name both follow it.
// clang-format off
#define ZOVANTE_ROOM_COPIED_FIELDS(X)                                                  \
    X(AID) X(MID) X(R4) X(R5) X(R6) X(R7) X(PAY5) X(PAY6) X(PAY7) X(SORT)             \
    X(CLIENT_LENGTH) X(SEX) X(TELPAYMSG) X(FCS_WEB_TYPE) X(WEB_TEL)                    \
    X(TEL3A) X(TEL3B) X(TEL3C) X(TEL3D) X(TEL2A) X(TEL2B) X(TEL2C) X(TEL2D) X(TEL2E)   \
    X(TEL2F) X(MAXNUMBER) X(MAXNUMBERA) X(NUMBER) X(NUMBER0) X(NUMBER1) X(NUMBERA)     \
    X(FCS) X(FCS1) X(FCS2) X(FCS3) X(TITLE) X(NAME) X(LTYPE) X(PHOTO)
// clang-format on
#define ZOVANTE_ROOM_OTHER_FIELDS(X) X(AR4) X(AR8) X(R3) X(LDATE)

RoomModel::RoomModel(const runtime::Value& source) {
    if (source.isNullOrUndefined())
        return;
#define TAKE(FIELD) ZOVANTE_TAKE_FIELD(source, FIELD);
    ZOVANTE_ROOM_COPIED_FIELDS(TAKE)
#undef TAKE
    // ICON held a class; a value that names no type gives no icon.
    const runtime::Value icon = source[QStringLiteral("ICON")];
    ICON = icon.isHost() ? icon : runtime::Value::null();
}

RoomModel::FieldReader RoomModel::fieldReader(const QString& name) {
#define READER(FIELD)                                                                              \
    {QStringLiteral(#FIELD), [](const RoomModel& r) { return runtime::Value(r.FIELD); }},
    static const QHash<QString, FieldReader> readers = {
        ZOVANTE_ROOM_COPIED_FIELDS(READER) ZOVANTE_ROOM_OTHER_FIELDS(READER){
            QStringLiteral("ICON"), [](const RoomModel& r) { return r.ICON; }}};
#undef READER
    return readers.value(name, nullptr);
}

runtime::Value RoomModel::fieldValue(const QString& name) const {
    const FieldReader read = fieldReader(name);
    return read ? read(*this) : runtime::Value::null();
}

runtime::Value sortFieldValue(const std::shared_ptr<RoomModel>& room, const QString& name) {
    return room ? room->fieldValue(name) : runtime::Value::null();
}

std::function<runtime::Value(const std::shared_ptr<RoomModel>&)>
sortFieldReader(const std::shared_ptr<RoomModel>*, const QString& name) {
    const RoomModel::FieldReader read = RoomModel::fieldReader(name);
    return [read](const std::shared_ptr<RoomModel>& room) {
        return room && read ? read(*room) : runtime::Value::null();
    };
}

} // namespace model
