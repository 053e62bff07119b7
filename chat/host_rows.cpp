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

bool mergeHostRows(const Value& answer, const HostRowFormat& format,
                   const std::function<void(const std::shared_ptr<model::RoomModel>&)>& merge) {
    const Value aids = answer[u"FMS_AID"_s];
    if (!aids.isArray())
        return false;
    QStringList required{u"FMS_NAME"_s, u"FMS_R4"_s, u"FMS_PAY5"_s, u"FMS_PAY6"_s, u"FMS_PAY7"_s};
    if (format.readNumber)
        required << u"FMS_NUMBER"_s;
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

    for (qsizetype i = 0; i < aids.length(); ++i) {
        auto row = std::make_shared<model::RoomModel>();
        const auto element = [&](const QString& column) { return answer[column].at(i); };
        row->AID = aids.at(i).asText();
        row->MID = row->AID;
        row->TITLE = answers::unescapedText(element(u"FMS_NAME"_s));
        row->NAME = row->TITLE;
        if (ar4)
            row->AR4 = ar4->at(i).asText();
        else if (format.ar4FallsBackToR3 && r3)
            row->AR4 = r3->at(i).asText();
        if (ar8)
            row->AR8 = ar8->at(i).asText();
        if (r3)
            row->R3 = r3->at(i).asText();
        row->R4 = element(u"FMS_R4"_s).asText();
        row->PAY5 = element(u"FMS_PAY5"_s).toUint32();
        row->PAY6 = element(u"FMS_PAY6"_s).toUint32();
        row->PAY7 = element(u"FMS_PAY7"_s).toUint32();
        if (format.readNumber)
            row->NUMBER = element(u"FMS_NUMBER"_s).toUint32();
        row->LTYPE = u"AA"_s;
        row->PHOTO = model::hostPhotoAddress(model::Model::APP->A_PH_URL,
                                             Value(row->AID).toScriptString(), u"1-135x135.jpg"_s);
        row->LDATE = Value(model::MY_CLASS::RETURN_SEC()).toInt32();
        merge(row);
    }
    return true;
}

} // namespace chat
