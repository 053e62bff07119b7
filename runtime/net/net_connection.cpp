#include "runtime/net/net_connection.h"

#include <QMetaObject>

namespace runtime {

NetConnection::NetConnection() = default;

NetConnection::~NetConnection() = default;

void NetConnection::connect(const QString& command, const QList<Value>& arguments) {
    if (m_backend)
        m_backend->close();
    m_backend.reset();
    m_uri = command;
    // No backend speaks this address (yet): the connect fails as an unreachable one would.
    Q_UNUSED(arguments);
    postStatus(QStringLiteral("NetConnection.Connect.Failed"));
}

void NetConnection::call(const QString& command, std::shared_ptr<Responder> responder,
                         const QList<Value>& arguments) {
    if (m_backend)
        m_backend->call(command, std::move(responder), arguments);
    else
        postStatus(QStringLiteral("NetConnection.Call.Failed"));
}

void NetConnection::close() {
    if (m_backend)
        m_backend->close();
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
    QMetaObject::invokeMethod(
        this, [this, event = std::move(event)] { dispatchEvent(event); }, Qt::QueuedConnection);
}

} // namespace runtime
