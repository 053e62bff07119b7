/*
 * Builds the status events that connections and streams dispatch, deriving the level from how the
 * code ends.
 */
#include "runtime/net/net_events.h"

#include "runtime/net/net_status_codes.h"

namespace runtime {

// A code with none of the listed endings gets "status": "NetStream.Play.StreamNotFound" is an
// "error", "NetConnection.Connect.Closed" is not.
std::shared_ptr<NetStatusEvent> NetStatusEvent::withCode(const QString& code) {
    Value info = Value::object();
    info.set(QStringLiteral("code"), code);
    const bool failure = code.endsWith(u".Failed") || code.endsWith(u".Rejected") ||
                         code.endsWith(u".BadVersion") || code.endsWith(u".BadName") ||
                         code.endsWith(u".AppShutdown") || code.endsWith(u".InvalidApp") ||
                         code.endsWith(u".StreamNotFound");
    info.set(QStringLiteral("level"), failure ? QStringLiteral("error") : QStringLiteral("status"));
    return std::make_shared<NetStatusEvent>(info);
}

// The mark sits on the event, not in its info, so an event rebuilt from info() loses it.
std::shared_ptr<NetStatusEvent> NetStatusEvent::closedHere() {
    auto event = withCode(status::kConnectClosed);
    event->m_closedHere = true;
    return event;
}

} // namespace runtime
