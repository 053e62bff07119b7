/*
 * Accepts RTMP clients on loopback ports, wraps each connection in a session and plays the room
 * application those sessions consult. Sessions call back into decideConnect(), answerCall() and
 * the recording methods, which append to the lists tests read before any handler is asked.
 * Sessions hold a reference to this object and reach its live streams while ending, so they have
 * to be gone before its members are.
 */
#include "devservice/media_server.h"

#include "runtime/net/net_status_codes.h"

#include <QTcpSocket>

namespace devservice {

using namespace Qt::StringLiterals;
using runtime::Value;

MediaServer::MediaServer(QObject* parent)
    : QObject(parent) {
    handle(u"CHECK_ONLINE"_s, [](const ClientCall&) { return CallAnswer::result(true); });
}

MediaServer::~MediaServer() {
    // Sessions tell the streams about themselves while they end; end them while both exist.
    const auto sessions = m_sessions.values();
    m_sessions.clear();
    // Left to the QObject child clean-up, the sessions would be deleted only after m_streams is
    // destroyed. Disconnecting first keeps a closed() raised during deletion from scheduling a
    // second delete or emitting clientClosed() from a dying server.
    for (MediaSession* session : sessions) {
        QObject::disconnect(session, nullptr, this, nullptr);
        delete session;
    }
}

bool MediaServer::listen(const QList<quint16>& ports, const QHostAddress& host,
                         QAbstractSocket::SocketError* error) {
    if (!host.isLoopback()) {
        if (error)
            *error = QAbstractSocket::UnsupportedSocketOperationError;
        return false; // the devservice serves this machine only
    }
    m_host = host;
    for (quint16 port : ports) {
        auto server = std::make_unique<QTcpServer>();
        if (!server->listen(host, port)) {
            if (error)
                *error = server->serverError();
            return false;
        }
        // The lambda needs the plain pointer because the unique_ptr moves into m_servers; the
        // server object itself stays put when that vector grows.
        QTcpServer* raw = server.get();
        connect(raw, &QTcpServer::newConnection, this, [this, raw] { accept(raw); });
        m_servers.push_back(std::move(server));
    }
    return true;
}

QList<quint16> MediaServer::ports() const {
    QList<quint16> ports;
    for (const auto& server : m_servers)
        ports.append(server->serverPort());
    return ports;
}

QString MediaServer::address(qsizetype index) const {
    // Ports come in listening order; an index out of range yields port 0, as value() returns a
    // default.
    return u"rtmp://"_s + m_host.toString() + u':' + QString::number(ports().value(index));
}

void MediaServer::accept(QTcpServer* server) {
    while (QTcpSocket* socket = server->nextPendingConnection())
        serve(std::make_unique<runtime::rtmp::TcpTransport>(socket));
}

void MediaServer::adopt(std::unique_ptr<runtime::rtmp::Transport> transport) {
    serve(std::move(transport));
}

void MediaServer::serve(std::unique_ptr<runtime::rtmp::Transport> transport) {
    // Ids start at 1 and are not reused, so they also give the order of arrival.
    const int id = ++m_lastSession;
    auto* session = new MediaSession(id, *this, std::move(transport));
    session->setParent(this);
    m_sessions.insert(id, session);
    // The entry goes first, so clientClosed() listeners no longer find the session by id. Deletion
    // is deferred because the signal comes from inside the session's own end().
    connect(session, &MediaSession::closed, this, [this, id, session] {
        m_sessions.remove(id);
        session->deleteLater();
        emit clientClosed(id);
    });
}

void MediaServer::handle(const QString& name, CallHandler handler) {
    // A second handler for the same name replaces the first, which is how the built-in
    // CHECK_ONLINE answer is overridden.
    m_handlers.insert(name, std::move(handler));
}

QList<MediaSession*> MediaServer::sessions() const {
    QList<MediaSession*> open;
    for (MediaSession* session : m_sessions)
        if (session->isAccepted() && session->isOpen())
            open.append(session);
    // QHash has no useful order; ascending ids restore oldest first.
    std::sort(open.begin(), open.end(),
              [](MediaSession* a, MediaSession* b) { return a->id() < b->id(); });
    return open;
}

MediaSession* MediaServer::session(int id) const {
    return m_sessions.value(id);
}

ConnectDecision MediaServer::decideConnect(const ConnectRequest& request) {
    m_connects.append(request);
    emit connectReceived(request);
    return m_connectHandler ? m_connectHandler(request) : ConnectDecision::accept();
}

CallAnswer MediaServer::answerCall(const ClientCall& call) {
    m_calls.append(call);
    emit callReceived(call);
    // The handler runs even when the client wants no answer; the session decides whether to send
    // the result.
    const auto handler = m_handlers.constFind(call.name);
    if (handler != m_handlers.cend())
        return (*handler)(call);
    Value info = Value::object();
    info.set(u"level"_s, u"error"_s);
    info.set(u"code"_s, runtime::status::kCallFailed);
    info.set(u"description"_s, u"Method not found ("_s + call.name + u')');
    return CallAnswer::error(info);
}

void MediaServer::sessionAccepted(MediaSession* session) {
    emit clientConnected(session);
}

void MediaServer::answerReceived(const ClientAnswer& answer) {
    m_answers.append(answer);
    emit clientAnswered(answer);
}

void MediaServer::streamCommandReceived(const StreamCommand& command) {
    m_streamCommands.append(command);
}

} // namespace devservice
