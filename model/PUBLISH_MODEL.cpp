#include "model/PUBLISH_MODEL.h"

#include "model/record_fields.h"

namespace model {

PUBLISH_MODEL::PUBLISH_MODEL(const runtime::Value& source) {
    if (source.isNullOrUndefined())
        return;
#define TAKE(FIELD) ZOVANTE_TAKE_FIELD(source, FIELD)
    TAKE(NAME);
    TAKE(CONNECT_ID);
    TAKE(STAT);
    TAKE(VIEW);
    TAKE(TYPE_PAY);
    TAKE(CLIENT_STAT);
    TAKE(SEC1);
    TAKE(SEC2);
    TAKE(NU);
#undef TAKE
}

} // namespace model
