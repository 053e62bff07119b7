#include "model/SayModel.h"

#include "model/record_fields.h"

namespace model {

SayModel::SayModel(const runtime::Value& source) {
    if (source.isNullOrUndefined())
        return;
#define TAKE(FIELD) ZOVANTE_TAKE_FIELD(source, FIELD)
    TAKE(LTIME);
    TAKE(SEX);
    TAKE(NAME);
    TAKE(COLOR);
    TAKE(SAY);
    TAKE(TONAME);
    TAKE(AUTOTO);
    TAKE(MOOD);
    TAKE(MUSIC);
    TAKE(IP);
    TAKE(WORD_MOOD);
    TAKE(WORD_SIGN);
    TAKE(ROOM);
    TAKE(AID);
    TAKE(MID);
    TAKE(TSEX);
#undef TAKE
}

} // namespace model
