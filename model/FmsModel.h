#pragma once

#include "runtime/sound_transform.h"
#include "runtime/value.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace runtime {
class NetConnection;
class NetStream;
class Timer;
} // namespace runtime

namespace model {

class RoomModel;
class UserModel;

// The state of the room's media-server connection (`Model::FMS`): server address and port
// rotation, the connection and its streams, the room's status and prices, the keep-alive timer
// and its counters, show clock and traffic. Made once; RESET returns it to "no room".
class FmsModel : public runtime::HostObject {
public:
    FmsModel();

    // Leaves the room: drops the published streams, closes the played ones and the connection,
    // stops the timers and puts the room's fields back. Keeps the server, the port in use, the
    // prices and the show mode.
    void RESET();
    // Closes and drops the two streams that play the host.
    void IN_NS_RESET();

    QString AID = QStringLiteral("");
    QString NAME = QStringLiteral("");
    QString FCS_IP;
    QString AVSHOW1 = QStringLiteral("");
    QString AVSHOW2 = QStringLiteral("");
    QString ALERT_STAT = QStringLiteral("");
    QString MODE = QStringLiteral("");
    QString CONNECT_ID = QStringLiteral("");
    double PAY5 = 0;
    double PAY6 = 0;
    double PAY7 = 0;
    quint32 DEBUG = 0;
    std::shared_ptr<runtime::NetConnection> nc;
    runtime::Value _root = runtime::Value::null();
    runtime::SoundTransform audioTransform{1, 0};
    QString FCS = QStringLiteral("");
    // The media server's ports in the order connects take them: a value of the build, which the
    // demo's media server serves too.
    QStringList PORT_LIST;
    QString SERVER_PORT = QStringLiteral("1935");
    quint32 PORT_NU = 1;
    quint32 PORT_NU_STAT = 0;
    QStringList PORT_TYPE = {QStringLiteral("rtmp"), QStringLiteral("rtmp")};
    quint32 PORT_TP = 0;
    std::shared_ptr<runtime::NetConnection> CLIENT_NC;
    double LOAD_CHK = -999;
    double CHECK_LOGON = 0;
    QString LOGON_STAT = QStringLiteral("0");
    QString USER_LIST_STAT = QStringLiteral("0");
    std::shared_ptr<UserModel> USER;
    std::shared_ptr<RoomModel> ROOM;
    quint32 FMS_NU = 0;
    qint32 R2_OUT = 0;
    qint32 R2_NUMBER = 0;
    runtime::Value R2_TMP = runtime::Value::array();
    runtime::Value USERDATA = runtime::Value::array();
    quint32 RTIME_TMP_MSG = 100;
    std::shared_ptr<runtime::Timer> CID_RECONNECT_MSG;
    quint32 RTIME_TMP = 8000;
    std::shared_ptr<runtime::Timer> CID_RECONNECT;
    quint32 RTIME_NS_TMP = 1000;
    std::shared_ptr<runtime::Timer> CID_RECONNECT_NS;
    quint32 RTIME_TMP_CLOCK = 1000;
    std::shared_ptr<runtime::Timer> CID_RECONNECT_CLOCK;
    std::shared_ptr<runtime::NetStream> SERVER_NS;
    std::shared_ptr<runtime::NetStream> SERVER_NS_MIC;
    std::shared_ptr<runtime::NetStream> IN_NS;
    std::shared_ptr<runtime::NetStream> IN_NS_MIC;
    double FMS_CHK = 0;
    double VIEW = 1;
    double CLIENT_STAT = 0;
    double CLIENT_STAT1 = 0;
    double CLIENT_STAT2 = 0;
    double CLIENT_STAT3 = 0;
    double CLIENT_STAT4 = 0;
    double SERVER_STAT_CAM = 0;
    double SERVER_STAT_MIC = 0;
    QString TELPAYHTML = QStringLiteral("");
    double ALERT_STAT_TIME = 0;
    QString IN_BYTES = QStringLiteral("0");
    QString OUT_BYTES = QStringLiteral("0");
    QString START_TIME = QStringLiteral("");
    QString CLOCK_SHOW_CLOCK = QStringLiteral("00:00");
    QString CLOCK_TIME_SHOW = QStringLiteral("00:00");
    quint32 TIME_SHOW = 0;
    quint32 TIME_SHOW_CLOCK = 0;
    quint32 H_SHOW_CLOCK = 0;
    quint32 M_SHOW_CLOCK = 0;
    quint32 S_SHOW_CLOCK = 0;
    double TOTAL_PAY = 0;
    double TOTAL_GIFT = 0;
    double UPDATE_SET_VIDEO_TITLE = 0;
    QString UPDATE_STAT_ALERT = QStringLiteral("---");
    double UPDATE_SET_LIVE = 0;
    double SHOW_MSG_STAT = 0;
    quint32 FMS_READ_LTIME = 0;
    quint32 FMS_READ_LTIME_MAX = 300;
    quint32 FMS_FCS_STAT_LTIME = 0;
    quint32 FMS_FCS_STAT_LTIME_MAX = 300;
    quint32 FMS_REMOTING_LTIME = 0;
    quint32 FMS_REMOTING_LTIME_MAX = 10;
    quint32 FMS_CHECK_ONLINE_LTIME = 0;
    quint32 FMS_CHECK_ONLINE_LTIME_MAX = 10;
    quint32 FMS_CONNECT_LTIME = 0;
    quint32 FMS_CONNECT_LTIME_MAX = 10;
    quint32 FMS_SENT_LTIME = 0;
    quint32 FMS_SENT_LTIME_MAX = 10;
};

} // namespace model
