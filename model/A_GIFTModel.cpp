/*
 * Fills a gift record field by field from a source value, or keeps its empty defaults without one.
 */
#include "model/A_GIFTModel.h"

#include "model/record_fields.h"

namespace model {

A_GIFTModel::A_GIFTModel(const runtime::Value& source) {
    if (source.isNullOrUndefined())
        return;
#define TAKE(FIELD) ZOVANTE_TAKE_FIELD(source, FIELD)
    TAKE(NAME);
    TAKE(AID);
    TAKE(UID);
    TAKE(TYPE_PAY);
    TAKE(MEMO);
    TAKE(SDATE);
#undef TAKE
}

} // namespace model
