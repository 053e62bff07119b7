#include "model/MENUModel.h"

using namespace Qt::StringLiterals;

namespace model {

runtime::Value sortFieldValue(const std::shared_ptr<MENUModel>& row, const QString& name) {
    if (!row)
        return runtime::Value::null();
    const std::pair<QString, const QString MENUModel::*> fields[] = {
        {u"ID"_s, &MENUModel::ID},     {u"TYPE"_s, &MENUModel::TYPE},
        {u"SORT"_s, &MENUModel::SORT}, {u"TITLE"_s, &MENUModel::TITLE},
        {u"MEMO"_s, &MENUModel::MEMO}, {u"ICON"_s, &MENUModel::ICON},
        {u"DESC"_s, &MENUModel::DESC}, {u"EVENT"_s, &MENUModel::EVENT},
        {u"DATA"_s, &MENUModel::DATA}};
    for (const auto& [field, member] : fields) {
        if (field == name)
            return runtime::Value((*row).*member);
    }
    return runtime::Value::undefined();
}

} // namespace model
