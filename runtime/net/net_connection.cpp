/*
 * Passes the connection's operations to a backend chosen by the address's scheme and replaced on
 * each connect. Without a backend, connect and call post a failure status, close does nothing and
 * openStream returns null. Status events go through postNetworkResult instead of being dispatched
 * directly by the method that raises them.
 */
#include "runtime/net/net_connection.h"

#include "runtime/net/net_status_codes.h"
#include "runtime/remoting/remoting_connection.h"
#include "runtime/rtmp/rtmp_connection.h"

#include "runtime/deferred_calls.h"

namespace runtime {

NetConnection::NetConnection() = default;

NetConnection::~NetConnection() = default;

// The backend that speaks the address's scheme, or none.
std::unique_ptr<NetConnectionBackend> NetConnection::backendFor(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return std::make_unique<remoting::RemotingBackend>(*this);
    if (scheme == u"rtmp")
        return std::make_unique<rtmp::RtmpBackend>(*this);
    return nullptr;
}

void NetConnection::connect(const QString& command, const QList<Value>& arguments) {
    // The old backend is closed while it still exists and destroyed before its successor is made,
    // so two never coexist.
    if (m_backend)
        m_backend->close();
    m_backend.reset();
    m_uri = command;
    const QUrl url(command);
    m_backend = backendFor(url);
    if (m_backend)
        m_backend->connect(url, arguments);
    else // no backend speaks this address: the connect fails as an unreachable one would
        postStatus(status::kConnectFailed);
}

void NetConnection::call(const QString& command, std::shared_ptr<Responder> responder,
                         const QList<Value>& arguments) {
    if (m_backend)
        m_backend->call(command, std::move(responder), arguments);
    else
        postStatus(status::kCallFailed);
}

void NetConnection::close() {
    // The backend is kept after closing, so later calls still go to it; only connect replaces it.
    if (m_backend)
        m_backend->close();
}

std::unique_ptr<StreamChannel> NetConnection::openStream(NetStream& stream) {
    return m_backend ? m_backend->openStream(stream) : nullptr;
}

bool NetConnection::connected() const {
    return m_backend && m_backend->connected();
}

void NetConnection::postStatus(const QString& code) {
    postEvent(NetStatusEvent::withCode(code));
}

void NetConnection::postStatus(const Value& info) {
    postEvent(std::make_shared<NetStatusEvent>(info));
}

void NetConnection::postEvent(std::shared_ptr<Event> event) {
    // The lambda shares ownership of the event, keeping it alive until it is dispatched.
    postNetworkResult(this, [this, event = std::move(event)] { dispatchEvent(event); });
}

} // namespace runtime
