#pragma once

#include "runtime/value.h"

#include <QString>

namespace model {

// A host's profile (`Model::A_DATA`), filled by the profile request.
class AModel : public runtime::HostObject {
public:
    // Every field at its default; with a source object, every field is copied from it.
    explicit AModel(const runtime::Value& source = runtime::Value::null());

    QString toString() const { return NAME; }

    QString NAME = QStringLiteral("");
    QString AID = QStringLiteral("");
    QString SEX = QStringLiteral("");
    QString SEXTYPE = QStringLiteral("");
    QString AGE = QStringLiteral("");
    QString R12 = QStringLiteral("");
    QString H = QStringLiteral("");
    QString W = QStringLiteral("");
    QString TITLE = QStringLiteral("");
    QString MEMO = QStringLiteral("");
    QString LTIME = QStringLiteral("");
    QString STAT = QStringLiteral("");
    // The host's photo entries.
    runtime::Value A_PH_DATA = runtime::Value::array();
};

} // namespace model
