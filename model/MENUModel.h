#pragma once

#include "runtime/value.h"

#include <QString>

namespace model {

// One row of the menu screen: `ID` identifies it within its menu, `EVENT` is the bus key it
// raises when chosen and `DATA` the value raised with it.
class MENUModel : public runtime::HostObject {
public:
    QString ID = QStringLiteral("");
    QString TYPE = QStringLiteral("");
    QString SORT = QStringLiteral("");
    QString TITLE = QStringLiteral("");
    QString MEMO = QStringLiteral("");
    QString ICON = QStringLiteral("");
    QString DESC = QStringLiteral("");
    QString EVENT = QStringLiteral("");
    QString DATA = QStringLiteral("");
};

} // namespace model
