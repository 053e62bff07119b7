#pragma once

#include "runtime/value.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace runtime {
class NetConnection;
class NetStatusEvent;
class SecurityErrorEvent;
} // namespace runtime

namespace chat {

// Where and what one request sends.
struct CallRequest {
    QString address; // base address + gateway path
    QString service; // remote class and method, "fcs.FCS_REMOTING"
    QList<runtime::Value> arguments;
    // The room-server and free-chat requests connect before they listen.
    bool connectBeforeListening = false;
};

// What one request does on each road of its call, besides the clean-up that follows every
// handler. Unset roads raise nothing, except the empty answer (ACT_272).
struct CallRoads {
    // An answer that counts as true.
    std::function<void(const runtime::Value& answer)> answer;
    // An answer that does not count as true; ACT_272 when unset.
    std::function<void()> emptyAnswer;
    // A fault (status) answer.
    std::function<void()> fault;
    // The net status "NetConnection.Call.Failed".
    std::function<void()> callFailed;
    // A security error.
    std::function<void()> securityError;
    // Runs first for every net status code.
    std::function<void()> anyStatus;
    // An error thrown while the call was set up or sent.
    std::function<void()> setUpError;
    // The free-chat request's inner guard: an error while the connection is made, connected
    // or given its listeners runs this, and the request goes on with its call.
    std::function<void()> connectionError;
    // Whether the set-up error road removes the listeners (only the free-chat request's does).
    bool cleanUpAfterSetUpError = false;
};

// The state of one remote call: its connection, responder and handlers. It exists from the
// request until one of its handlers has cleaned up, or until the request returns when nothing
// is on the way, and then frees itself; no other object owns it, so an answer still reaches
// its handlers after the client object that sent it is gone.
class RemotingCall : public QObject {
public:
    using ConnectionFactory = std::function<std::shared_ptr<runtime::NetConnection>()>;

    static void start(CallRequest request, CallRoads roads, const ConnectionFactory& factory);
    // Calls whose state still exists: sent and not yet handled, or about to be freed.
    static int liveCount();

    ~RemotingCall() override;

private:
    explicit RemotingCall(CallRoads roads);

    void open(const CallRequest& request, const ConnectionFactory& factory);
    void listen();

    void onResults(const runtime::Value& answer);
    void onError(const runtime::Value& fault);
    void netStatusHandler(runtime::NetStatusEvent& event);
    void securityErrorHandler(runtime::SecurityErrorEvent& event);
    // Removes the two listeners; nothing can reach this call any more, so it is freed.
    void REMOVE_EVENT();
    void release();

    CallRoads m_roads;
    std::shared_ptr<runtime::NetConnection> m_connection;
    bool m_listening = false;
    bool m_sent = false;
    bool m_released = false;
};

} // namespace chat
