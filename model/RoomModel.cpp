#include "model/RoomModel.h"

#include "model/record_fields.h"

#include <QHash>

#include <functional>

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

runtime::Value RoomModel::fieldValue(const QString& name) const {
    using Reader = std::function<runtime::Value(const RoomModel&)>;
#define READER(FIELD)                                                                              \
    {QStringLiteral(#FIELD), [](const RoomModel& r) { return runtime::Value(r.FIELD); }},
    static const QHash<QString, Reader> readers = {ZOVANTE_ROOM_COPIED_FIELDS(READER)
                                                       ZOVANTE_ROOM_OTHER_FIELDS(READER)};
#undef READER
    if (name == QStringLiteral("ICON"))
        return ICON;
    const auto it = readers.constFind(name);
    return it == readers.cend() ? runtime::Value::null() : (*it)(*this);
}

runtime::Value sortFieldValue(const std::shared_ptr<RoomModel>& room, const QString& name) {
    return room ? room->fieldValue(name) : runtime::Value::null();
}

} // namespace model
