#pragma once

#include "runtime/value.h"

#include <QString>

namespace model {

// One slot of the user's camera, microphone, audio, video and paid-show tables.
class PUBLISH_MODEL : public runtime::HostObject {
public:
    // Every field at its default; with a source object, every field is copied from it.
    explicit PUBLISH_MODEL(const runtime::Value& source = runtime::Value::null());

    QString NAME = QStringLiteral("");
    QString CONNECT_ID = QStringLiteral("");
    QString STAT = QStringLiteral("");
    QString VIEW = QStringLiteral("");
    QString TYPE_PAY = QStringLiteral("");
    double CLIENT_STAT = 0;
    double SEC1 = 0;
    double SEC2 = 0;
    double NU = 0;
};

} // namespace model
