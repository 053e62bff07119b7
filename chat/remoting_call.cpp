/*
 * Runs one remote call from set-up to clean-up. start makes a RemotingCall on the heap, and open
 * gets a connection, connects it, adds the listeners and sends the request with a responder. The
 * answer, the fault, a net status or a security error then runs its road, and each of these
 * handlers ends in REMOVE_EVENT, which drops the listeners and schedules the deletion. The flags
 * m_sent, m_listening and m_released tell start and the clean-up how far the call got.
 */
#include "chat/remoting_call.h"

#include "model/Model.h"
#include "runtime/net/net_connection.h"
#include "runtime/net/net_status_codes.h"

#include <QCoreApplication>

#include <stdexcept>

namespace chat {

namespace {
// Raised by the constructor and lowered by the destructor, so a released call still counts until
// its deferred deletion has run.
int g_liveCalls = 0;
}

using model::Model;
using runtime::Value;

// A call hangs off the application object only so that calls still on the way when the
// application ends are freed with it.
RemotingCall::RemotingCall(CallRoads roads)
    : QObject(QCoreApplication::instance())
    , m_roads(std::move(roads)) {
    ++g_liveCalls;
}

RemotingCall::~RemotingCall() {
    --g_liveCalls;
}

int RemotingCall::liveCount() {
    return g_liveCalls;
}

// An error thrown by open stops here and becomes the setUpError road, so the caller is not told by
// an exception.
void RemotingCall::start(CallRequest request, CallRoads roads, const ConnectionFactory& factory) {
    auto* call = new RemotingCall(std::move(roads));
    try {
        call->open(request, factory);
    } catch (...) {
        if (call->m_roads.setUpError)
            call->m_roads.setUpError();
        // This already releases the call; the release below then finds m_released set and does
        // nothing.
        if (call->m_roads.cleanUpAfterSetUpError)
            call->REMOVE_EVENT();
    }
    // Nothing on the way, or nobody listening for how it ends: no handler can run any more.
    if (!call->m_sent || !call->m_listening)
        call->release();
}

void RemotingCall::open(const CallRequest& request, const ConnectionFactory& factory) {
    // The order decides what is heard: with connectBeforeListening, an event dispatched during
    // connect itself does not reach this call, and a throwing connect leaves it without listeners.
    const auto connectAndListen = [&] {
        m_connection = factory();
        if (request.connectBeforeListening) {
            m_connection->connect(request.address);
            listen();
        } else {
            listen();
            m_connection->connect(request.address);
        }
    };
    if (m_roads.connectionError) {
        try {
            connectAndListen();
        } catch (...) {
            m_roads.connectionError();
        }
    } else {
        connectAndListen();
    }
    // Reached with no connection when the factory threw and connectionError swallowed it, or when
    // the factory returned null. In the first case both connectionError and then setUpError run.
    if (!m_connection)
        throw std::logic_error("no connection to call on");
    auto responder =
        std::make_shared<runtime::Responder>([this](const Value& answer) { onResults(answer); },
                                             [this](const Value& fault) { onError(fault); });
    m_connection->call(request.service, std::move(responder), request.arguments);
    // Set only once the call has gone out without throwing; otherwise start frees the object
    // itself.
    m_sent = true;
}

void RemotingCall::listen() {
    m_connection->addEventListener(runtime::NetStatusEvent::NET_STATUS, this,
                                   &RemotingCall::netStatusHandler);
    m_connection->addEventListener(runtime::SecurityErrorEvent::SECURITY_ERROR, this,
                                   &RemotingCall::securityErrorHandler);
    m_listening = true;
}

void RemotingCall::onResults(const Value& answer) {
    if (!answer.toBoolean()) {
        if (m_roads.emptyAnswer)
            m_roads.emptyAnswer();
        else
            Model::setValue(Model::ACT_272, Value::null());
    } else if (m_roads.answer) {
        m_roads.answer(answer);
    }
    REMOVE_EVENT();
}

void RemotingCall::onError(const Value& fault) {
    Q_UNUSED(fault); // what the service says about its fault is not read
    if (m_roads.fault)
        m_roads.fault();
    REMOVE_EVENT();
}

// Every status code ends in the clean-up, not only a failure. For "NetConnection.Call.Failed" both
// roads run, anyStatus first and callFailed second.
void RemotingCall::netStatusHandler(runtime::NetStatusEvent& event) {
    if (m_roads.anyStatus)
        m_roads.anyStatus();
    if (event.code() == runtime::status::kCallFailed && m_roads.callFailed)
        m_roads.callFailed();
    REMOVE_EVENT();
}

void RemotingCall::securityErrorHandler(runtime::SecurityErrorEvent& event) {
    Q_UNUSED(event);
    if (m_roads.securityError)
        m_roads.securityError();
    REMOVE_EVENT();
}

void RemotingCall::REMOVE_EVENT() {
    // m_listening keeps the listeners from being removed twice or before they were added.
    if (m_connection && m_listening) {
        m_connection->removeEventListener(runtime::NetStatusEvent::NET_STATUS, this,
                                          &RemotingCall::netStatusHandler);
        m_connection->removeEventListener(runtime::SecurityErrorEvent::SECURITY_ERROR, this,
                                          &RemotingCall::securityErrorHandler);
        m_listening = false;
    }
    release();
}

// Deferred: the handler that gets here is still running inside the connection's dispatch.
void RemotingCall::release() {
    if (m_released)
        return;
    m_released = true;
    deleteLater();
}

} // namespace chat
