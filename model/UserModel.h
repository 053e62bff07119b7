#pragma once

#include "runtime/value.h"

#include <QString>
#include <QStringList>

namespace model {

// The signed-in user or the guest (`Model::USER`): account, balances, login kind, camera and
// microphone state, the show slot tables and the chat filter. A new record is a guest.
class UserModel : public runtime::HostObject {
public:
    // Every field at its default; with a source object, the fields of the same name are then
    // copied from it, except the show clocks, START_TIME, VIDEO_STAT, CAM_CONFORM and FILTER.
    explicit UserModel(const runtime::Value& source = runtime::Value::null());

    QString toString() const { return NAME; }
    // A guest (LTYPE "U") has no account: the member-only actions ask to sign in first.
    bool isGuest() const { return LTYPE == u"U"; }

    QString NAME = QStringLiteral("");
    QString NICKNAME = QStringLiteral("");
    QString MID = QStringLiteral("");
    QString AID = QStringLiteral("");
    QString MODE = QStringLiteral("4");
    quint32 FMS_NU = 0;
    QString UIDPASSWORD = QStringLiteral("");
    QString LTYPE = QStringLiteral("U");
    QString U_ID = QStringLiteral("");
    QString FID = QStringLiteral("");
    QString TYPE = QStringLiteral("");
    QString CONNECT_ID = QStringLiteral("");
    QString SID = QStringLiteral("");
    QString EMAIL = QStringLiteral("");
    QString TEL = QStringLiteral("");
    QString SEX = QStringLiteral("");
    QString SEXTYPE = QStringLiteral("");
    QString AGE = QStringLiteral("");
    double UP2_AC = 0;
    double UP2_AC2 = 0;
    double UP2_AC3 = 0;
    QString IP = QStringLiteral("");
    QString LTIME = QStringLiteral("");
    QString SAYNUMBER = QStringLiteral("");
    QString LEVEL = QStringLiteral("");
    QString STAT = QStringLiteral("");
    QString AC = QStringLiteral("0");
    QString LOGON_STAT = QStringLiteral("-1");
    double TOTAL_PAY = 0;
    double TOTAL_GIFT = 0;
    QString ALERT_STAT = QStringLiteral("");
    double ALERT_STAT_TIME = 0;
    QString ROOM_STAT = QStringLiteral("");
    QString USER_LIST_STAT = QStringLiteral("0");
    QString AVSHOW1 = QStringLiteral("");
    QString AVSHOW2 = QStringLiteral("");
    QString AVSHOW3 = QStringLiteral("");
    quint32 M_SHOW = 0;
    quint32 S_SHOW = 0;
    QString CLOCK_SHOW = QStringLiteral("");
    QString IN_BYTES = QStringLiteral("0");
    QString OUT_BYTES = QStringLiteral("0");
    quint32 AV_CONNECT_STAT = 0;
    double VIEW = 0;
    quint32 CLIENT_STAT = 0;
    quint32 CONFORM_STAT = 0;
    quint32 START_PAY = 1;
    quint32 AUTO_PAY = 0;
    quint32 TIME_SHOW = 0;
    QString CLOCK_TIME_SHOW = QStringLiteral("00:00");
    quint32 TIME_SHOW_CLOCK = 0;
    quint32 H_SHOW_CLOCK = 0;
    quint32 M_SHOW_CLOCK = 0;
    quint32 S_SHOW_CLOCK = 0;
    QString CLOCK_SHOW_CLOCK = QStringLiteral("00:00");
    QString START_TIME = QStringLiteral("");
    double CAM_TIME = -1;
    QString CAM = QStringLiteral("");
    QString MIC = QStringLiteral("");
    QString CAM_PUBLISH = QStringLiteral("0");
    QString MIC_PUBLISH = QStringLiteral("0");
    QString CAM_PUBLISH_STAT = QStringLiteral("0");
    QString MIC_PUBLISH_STAT = QStringLiteral("0");
    QString VIDEO_PUBLISH_STAT = QStringLiteral("0");
    QString AUDIO_PUBLISH_STAT = QStringLiteral("0");
    QString AUDIO_STAT = QStringLiteral("1");
    QString VIDEO_STAT = QStringLiteral("1");
    QString CAM_STAT = QStringLiteral("0");
    QString MIC_STAT = QStringLiteral("0");
    // The show slot tables: arrays of PUBLISH_MODEL slots (as host values), filled when the
    // model is created.
    runtime::Value CAM_SHOW = runtime::Value::array();
    runtime::Value MIC_SHOW = runtime::Value::array();
    runtime::Value AUDIO_SHOW = runtime::Value::array();
    runtime::Value VIDEO_SHOW = runtime::Value::array();
    runtime::Value PAY_SHOW = runtime::Value::array();
    runtime::Value PAY_SHOW3 = runtime::Value::array();
    QStringList CAM_CONFORM = QStringList(58, QStringLiteral(""));
    // Names of senders whose chat lines are not shown.
    QStringList FILTER;
};

} // namespace model
