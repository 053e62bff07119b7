#pragma once

#include "runtime/value.h"

#include <QString>

#include <memory>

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

// A text field of a menu row by its name, for sorting the menu lists; undefined for any other
// name.
runtime::Value sortFieldValue(const std::shared_ptr<MENUModel>& row, const QString& name);

} // namespace model
