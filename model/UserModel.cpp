#include "model/UserModel.h"

#include "model/record_fields.h"

namespace model {

UserModel::UserModel(const runtime::Value& source) {
    if (source.isNullOrUndefined())
        return;
#define TAKE(FIELD) ZOVANTE_TAKE_FIELD(source, FIELD)
    TAKE(NAME);
    TAKE(NICKNAME);
    TAKE(MID);
    TAKE(AID);
    TAKE(MODE);
    TAKE(FMS_NU);
    TAKE(UIDPASSWORD);
    TAKE(LTYPE);
    TAKE(U_ID);
    TAKE(FID);
    TAKE(TYPE);
    TAKE(CONNECT_ID);
    TAKE(SID);
    TAKE(EMAIL);
    TAKE(TEL);
    TAKE(SEX);
    TAKE(SEXTYPE);
    TAKE(AGE);
    TAKE(UP2_AC);
    TAKE(UP2_AC2);
    TAKE(UP2_AC3);
    TAKE(IP);
    TAKE(LTIME);
    TAKE(SAYNUMBER);
    TAKE(LEVEL);
    TAKE(STAT);
    TAKE(AC);
    TAKE(LOGON_STAT);
    TAKE(TOTAL_PAY);
    TAKE(TOTAL_GIFT);
    TAKE(ALERT_STAT);
    TAKE(ALERT_STAT_TIME);
    TAKE(ROOM_STAT);
    TAKE(USER_LIST_STAT);
    TAKE(AVSHOW1);
    TAKE(AVSHOW2);
    TAKE(AVSHOW3);
    TAKE(IN_BYTES);
    TAKE(OUT_BYTES);
    TAKE(AV_CONNECT_STAT);
    TAKE(VIEW);
    TAKE(CLIENT_STAT);
    TAKE(START_PAY);
    TAKE(AUTO_PAY);
    TAKE(TIME_SHOW);
    TAKE(CAM_TIME);
    TAKE(CAM);
    TAKE(MIC);
    TAKE(CAM_PUBLISH);
    TAKE(MIC_PUBLISH);
    TAKE(CAM_PUBLISH_STAT);
    TAKE(MIC_PUBLISH_STAT);
    TAKE(VIDEO_PUBLISH_STAT);
    TAKE(AUDIO_PUBLISH_STAT);
    TAKE(AUDIO_STAT);
    TAKE(CAM_STAT);
    TAKE(MIC_STAT);
    TAKE(CAM_SHOW);
    TAKE(MIC_SHOW);
    TAKE(AUDIO_SHOW);
    TAKE(VIDEO_SHOW);
    TAKE(PAY_SHOW);
    TAKE(PAY_SHOW3);
#undef TAKE
}

} // namespace model
