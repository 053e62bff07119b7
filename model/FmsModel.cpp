#include "model/FmsModel.h"

#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "runtime/net/net_connection.h"
#include "runtime/net/net_stream.h"
#include "runtime/timer.h"

namespace model {

namespace {

void closeAndDrop(std::shared_ptr<runtime::NetStream>& stream) {
    if (stream) {
        stream->close();
        stream.reset();
    }
}

void stopIfMade(const std::shared_ptr<runtime::Timer>& timer) {
    if (timer)
        timer->stop();
}

} // namespace

// The default media server and its ports are values of the build (see the top-level
// CMakeLists.txt).
FmsModel::FmsModel()
    : FCS_IP(QStringLiteral(ZOVANTE_MEDIA_SERVER_HOST))
    , PORT_LIST(QStringLiteral(ZOVANTE_MEDIA_PORTS).split(u',')) {}

void FmsModel::RESET() {
    if (!LOGON_STAT.isEmpty())
        LOGON_STAT = QStringLiteral("0");
    // The viewer's published streams are dropped without being closed.
    SERVER_NS.reset();
    SERVER_NS_MIC.reset();
    closeAndDrop(IN_NS);
    closeAndDrop(IN_NS_MIC);
    // The connection object stays in its field; the next visit replaces it.
    if (CLIENT_NC)
        CLIENT_NC->close();
    stopIfMade(CID_RECONNECT_NS);
    stopIfMade(CID_RECONNECT_MSG);
    stopIfMade(CID_RECONNECT);
    stopIfMade(CID_RECONNECT_CLOCK);

    R2_OUT = 0;
    AID = QStringLiteral("");
    NAME = QStringLiteral("");
    CONNECT_ID = QStringLiteral("");
    ALERT_STAT = QStringLiteral("-1");
    LOAD_CHK = 0;
    USER_LIST_STAT = QStringLiteral("0");
    IN_BYTES = QStringLiteral("0");
    OUT_BYTES = QStringLiteral("0");
    START_TIME = QStringLiteral("");
    CLIENT_STAT = 0;
    CLIENT_STAT1 = 0;
    CLIENT_STAT2 = 0;
    CLIENT_STAT3 = 0;
    CLIENT_STAT4 = 0;
    SERVER_STAT_CAM = 0;
    SERVER_STAT_MIC = 0;
    FMS_READ_LTIME = 0;
    FMS_REMOTING_LTIME = 0;
    FMS_CHECK_ONLINE_LTIME = 0;
    FMS_SENT_LTIME = 0;
    CLOCK_SHOW_CLOCK = QStringLiteral("00:00");
    CLOCK_TIME_SHOW = QStringLiteral("00:00");
    TIME_SHOW = 0;
    TIME_SHOW_CLOCK = 0;
    H_SHOW_CLOCK = 0;
    M_SHOW_CLOCK = 0;
    S_SHOW_CLOCK = 0;
    TOTAL_PAY = 0;
    TOTAL_GIFT = 0;
    UPDATE_SET_VIDEO_TITLE = 0;
    UPDATE_STAT_ALERT = QStringLiteral("---");

    if (const auto tmp = R2_TMP.arrayData())
        tmp->dense.clear();
    R2_NUMBER = 0;
}

void FmsModel::IN_NS_RESET() {
    closeAndDrop(IN_NS);
    closeAndDrop(IN_NS_MIC);
}

} // namespace model
