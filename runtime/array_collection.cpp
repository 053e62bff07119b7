#include "runtime/array_collection.h"

namespace runtime {

int compareSortValues(const Value& a, const Value& b, const SortField& field,
                      const QCollator& collator) {
    int result;
    if (a.isNullOrUndefined() || b.isNullOrUndefined()) {
        result = int(a.isNullOrUndefined()) - int(b.isNullOrUndefined());
    } else if (field.numeric) {
        const double x = a.asNumber();
        const double y = b.asNumber();
        if (std::isnan(x) || std::isnan(y))
            result = int(std::isnan(x)) - int(std::isnan(y));
        else
            result = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        const int c = collator.compare(a.toScriptString(), b.toScriptString());
        result = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return field.descending ? -result : result;
}

} // namespace runtime
