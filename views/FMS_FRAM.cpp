/*
 * Registers four named, empty view states so that a caller can select them.
 */
#include "views/FMS_FRAM.h"

using namespace Qt::StringLiterals;

namespace views {

FMS_FRAM::FMS_FRAM() {
    for (const QString& list : {u"FMS_LIST"_s, u"FMS_BUSY"_s, u"FMS_MY"_s, u"FMS_TRADE"_s})
        addState(ui::State(list));
}

} // namespace views
