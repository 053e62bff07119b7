/*
 * Turns a host list answer, which arrives as parallel columns, into one RoomModel per host and
 * hands each to the caller's callback. The required columns are checked first, then the values
 * shared by all rows are read, and then the rows are built in the order of the answer. The format
 * says whether the number column is required and whether AR4 may be taken from R3. The callers
 * here gather the rows in a list and merge that list into the model after a true result.
 */
#include "chat/host_rows.h"

#include "chat/remoting_answers.h"
#include "model/AppModel.h"
#include "model/MY_CLASS.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/photo_address.h"

#include <QStringList>

#include <optional>

namespace chat {

using namespace Qt::StringLiterals;
using runtime::Value;

// False is returned only before the first callback, so a failed answer hands over no rows at all.
bool mergeHostRows(const Value& answer, const HostRowFormat& format,
                   const std::function<void(const std::shared_ptr<model::RoomModel>&)>& merge) {
    const Value aids = answer[u"FMS_AID"_s];
    if (!aids.isArray())
        return false;
    QStringList required{u"FMS_NAME"_s, u"FMS_R4"_s, u"FMS_PAY5"_s, u"FMS_PAY6"_s, u"FMS_PAY7"_s};
    if (format.readNumber)
        required << u"FMS_NUMBER"_s;
    // An empty FMS_AID column needs no other columns: the result is true with no rows, which
    // callers treat as a valid empty list.
    if (aids.length() > 0) {
        for (const QString& column : required)
            if (!answer[column].isArray())
                return false;
    }

    // Optional columns are read only when the answer has them with a true value.
    const auto optional = [&](const QString& column) {
        const Value value = answer[column];
        return value.toBoolean() ? std::optional<Value>(value) : std::nullopt;
    };
    const auto ar4 = optional(u"FMS_AR4"_s);
    const auto ar8 = optional(u"FMS_AR8"_s);
    const auto r3 = optional(u"FMS_R3"_s);

    // What every row of the answer shares is read once: the columns, the photo server and the
    // time the answer was loaded, with which each of its rows is stamped.
    const Value names = answer[u"FMS_NAME"_s];
    const Value r4s = answer[u"FMS_R4"_s];
    const Value pay5s = answer[u"FMS_PAY5"_s];
    const Value pay6s = answer[u"FMS_PAY6"_s];
    const Value pay7s = answer[u"FMS_PAY7"_s];
    const Value numbers = format.readNumber ? answer[u"FMS_NUMBER"_s] : Value();
    const QString photoServer = model::Model::APP->A_PH_URL;
    const qint32 loaded = Value(model::MY_CLASS::RETURN_SEC()).toInt32();

    for (qsizetype i = 0; i < aids.length(); ++i) {
        auto row = std::make_shared<model::RoomModel>();
        row->AID = aids.at(i).asText();
        row->MID = row->AID;
        row->TITLE = answers::unescapedText(names.at(i));
        row->NAME = row->TITLE;
        // If the answer has R3 but no AR4, FMS_LIST_ALL_UPDATE gets the R3 text in AR4, while
        // A_GIFT_SHOW leaves AR4 at its default.
        if (ar4)
            row->AR4 = ar4->at(i).asText();
        else if (format.ar4FallsBackToR3 && r3)
            row->AR4 = r3->at(i).asText();
        if (ar8)
            row->AR8 = ar8->at(i).asText();
        if (r3)
            row->R3 = r3->at(i).asText();
        row->R4 = r4s.at(i).asText();
        row->PAY5 = pay5s.at(i).toUint32();
        row->PAY6 = pay6s.at(i).toUint32();
        row->PAY7 = pay7s.at(i).toUint32();
        if (format.readNumber)
            row->NUMBER = numbers.at(i).toUint32();
        // "AA" is one of the two types that FMS_LIST_ALL_UPDATE takes for a host.
        row->LTYPE = u"AA"_s;
        row->PHOTO = model::hostPhotoAddress(photoServer, Value(row->AID).toScriptString(),
                                             u"1-135x135.jpg"_s);
        row->LDATE = loaded;
        merge(row);
    }
    return true;
}

} // namespace chat
