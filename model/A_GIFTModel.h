#pragma once

#include "runtime/value.h"

#include <QString>

namespace model {

// A gift the host whose profile is shown has received.
class A_GIFTModel : public runtime::HostObject {
public:
    // Every field empty; with a source object, every field is copied from it.
    explicit A_GIFTModel(const runtime::Value& source = runtime::Value::null());

    QString NAME = QStringLiteral("");
    QString AID = QStringLiteral("");
    QString UID = QStringLiteral("");
    QString TYPE_PAY = QStringLiteral("");
    QString MEMO = QStringLiteral("");
    QString SDATE = QStringLiteral("");
};

} // namespace model
