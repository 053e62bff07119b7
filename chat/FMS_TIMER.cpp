#include "chat/FMS_TIMER.h"

#include "model/FmsModel.h"
#include "model/Model.h"
#include "runtime/net/net_connection.h"
#include "runtime/net/responder.h"
#include "runtime/timer.h"

namespace chat {

using namespace Qt::StringLiterals;
using model::Model;

namespace {

// What a failed keep-alive adds to the count of calls without an answer.
constexpr quint32 kFailurePenalty = 3;

} // namespace

FMS_TIMER::FMS_TIMER(std::shared_ptr<model::UserModel> User, std::shared_ptr<model::RoomModel> Room,
                     quint32 NU)
    : FMS_NU(qint32(NU))
    , FMS_DATA(Model::FMS)
    , USER(std::move(User))
    , ROOM(std::move(Room)) {}

void FMS_TIMER::RECONNECT(runtime::TimerEvent& event) {
    Q_UNUSED(event);
    model::FmsModel& fms = *FMS_DATA;
    if (fms.ALERT_STAT == u"999")
        return; // suspended; the timer goes on
    const auto timer = fms.CID_RECONNECT;
    if (timer)
        timer->stop();
    if (fms.LOAD_CHK == 1) {
        fms.FMS_CONNECT_LTIME = 0;
        if (fms.CLIENT_NC) {
            // The answers may come after a later tick, or after this object is gone: they
            // count into the record, which lives as long as the client.
            const auto record = FMS_DATA;
            auto responder = std::make_shared<runtime::Responder>(
                [record](const runtime::Value&) { record->FMS_CHECK_ONLINE_LTIME = 0; },
                [record](const runtime::Value&) {
                    record->FMS_CHECK_ONLINE_LTIME += kFailurePenalty;
                });
            fms.CLIENT_NC->call(u"CHECK_ONLINE"_s, std::move(responder), {fms.AID, fms.CONNECT_ID});
            fms.FMS_CHECK_ONLINE_LTIME += 1;
            const double seconds = fms.RTIME_TMP / 1000.0;
            fms.FMS_READ_LTIME = quint32(fms.FMS_READ_LTIME + seconds);
            fms.FMS_FCS_STAT_LTIME = quint32(fms.FMS_FCS_STAT_LTIME + seconds);
        } else {
            fms.FMS_CHECK_ONLINE_LTIME += kFailurePenalty; // a tick that cannot call
        }
    }
    if (timer)
        timer->start();
}

} // namespace chat
