/*
 * Fills a host's profile by taking the listed fields one by one from a source value; a null or
 * undefined source leaves the defaults.
 */
#include "model/AModel.h"

#include "model/record_fields.h"

namespace model {

AModel::AModel(const runtime::Value& source) {
    if (source.isNullOrUndefined())
        return;
#define TAKE(FIELD) ZOVANTE_TAKE_FIELD(source, FIELD)
    TAKE(NAME);
    TAKE(AID);
    TAKE(SEX);
    TAKE(SEXTYPE);
    TAKE(AGE);
    TAKE(R12);
    TAKE(H);
    TAKE(W);
    TAKE(TITLE);
    TAKE(MEMO);
    TAKE(LTIME);
    TAKE(STAT);
    TAKE(A_PH_DATA);
#undef TAKE
}

} // namespace model
