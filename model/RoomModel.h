#pragma once

#include "runtime/value.h"

#include <QString>

#include <functional>
#include <memory>

namespace model {

// One host: a row of a host list, or the current room (`Model::ROOM`). Rows are keyed by `AID`.
class RoomModel : public runtime::HostObject {
public:
    // Every field at its default; with a source object, the fields of the same name are then
    // copied from it, except AR4, AR8, R3 and LDATE.
    explicit RoomModel(const runtime::Value& source = runtime::Value::null());

    // A field by its name, as a value (texts, numbers; null for an unknown name).
    runtime::Value fieldValue(const QString& name) const;

    // What reads the field `name` as fieldValue does, found once; null for an unknown name.
    using FieldReader = runtime::Value (*)(const RoomModel&);
    static FieldReader fieldReader(const QString& name);

    QString AID;
    QString MID;
    QString AR4 = QStringLiteral("");
    QString AR8 = QStringLiteral("");
    QString R3 = QStringLiteral("0");
    // Host state: "0" offline, "1" online, "2" in a one-to-many show, "3" in a one-to-one show.
    QString R4;
    QString R5;
    QString R6;
    QString R7;
    quint32 PAY5 = 0;
    quint32 PAY6 = 0;
    quint32 PAY7 = 0;
    QString SORT;
    quint32 CLIENT_LENGTH = 0;
    QString SEX = QStringLiteral("");
    QString TELPAYMSG = QStringLiteral("");
    QString FCS_WEB_TYPE = QStringLiteral("");
    QString WEB_TEL = QStringLiteral("");
    QString TEL3A = QStringLiteral("");
    QString TEL3B = QStringLiteral("");
    QString TEL3C = QStringLiteral("");
    QString TEL3D = QStringLiteral("");
    QString TEL2A = QStringLiteral("");
    QString TEL2B = QStringLiteral("");
    QString TEL2C = QStringLiteral("");
    QString TEL2D = QStringLiteral("");
    QString TEL2E = QStringLiteral("");
    QString TEL2F = QStringLiteral("");
    quint32 MAXNUMBER = 0;
    quint32 MAXNUMBERA = 0;
    quint32 NUMBER = 0;
    quint32 NUMBER0 = 0;
    quint32 NUMBER1 = 0;
    quint32 NUMBERA = 0;
    QString FCS = QStringLiteral("");
    QString FCS1 = QStringLiteral("");
    QString FCS2 = QStringLiteral("");
    QString FCS3 = QStringLiteral("");
    QString TITLE = QStringLiteral("視訊聊天室");
    QString NAME = QStringLiteral("");
    // The client clock in whole seconds when the row was loaded.
    qint32 LDATE = 0;
    QString LTYPE = QStringLiteral("AA");
    QString PHOTO = QStringLiteral("");
    // Carried with the record and never read.
    runtime::Value ICON = runtime::Value::null();
};

// The field a host-list sort names, found by argument-dependent lookup from the collections.
runtime::Value sortFieldValue(const std::shared_ptr<RoomModel>& room, const QString& name);
// The same field resolved once for a whole sort (a null row reads null).
std::function<runtime::Value(const std::shared_ptr<RoomModel>&)>
sortFieldReader(const std::shared_ptr<RoomModel>*, const QString& name);

} // namespace model
