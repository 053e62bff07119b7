#pragma once

#include "devservice/live_streams.h"
#include "devservice/media_records.h"
#include "devservice/media_session.h"
#include "runtime/rtmp/transport.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

#include <functional>
#include <memory>
#include <vector>

// The devservice media server: RTMP on loopback, on every port of a list, with a scriptable
// room application. Tests decide each connect (accept, reject with an application object, or
// drop), answer or fail the client's calls by name, call the client's methods and collect the
// answers, serve streams for play from FLV files or live sources, and read back what clients
// published. Everything the clients sent is recorded in order.
namespace devservice {

class MediaServer : public QObject {
    Q_OBJECT
public:
    using ConnectHandler = std::function<ConnectDecision(const ConnectRequest&)>;
    using CallHandler = std::function<CallAnswer(const ClientCall&)>;

    explicit MediaServer(QObject* parent = nullptr);
    ~MediaServer() override;

    // Listens on a loopback address (127.0.0.1 unless given) on each port (0 picks a free one);
    // false when any port fails, with the socket's reason in `error` when asked.
    bool listen(const QList<quint16>& ports, const QHostAddress& host = QHostAddress::LocalHost,
                QAbstractSocket::SocketError* error = nullptr);
    QList<quint16> ports() const;
    // "rtmp://<address>:<port>" for the index-th port.
    QString address(qsizetype index = 0) const;
    // Serves a client whose transport is already connected (in-memory tests).
    void adopt(std::unique_ptr<runtime::rtmp::Transport> transport);

    // The room application. Connects are accepted unless the handler decides otherwise; a call
    // without a handler gets "_error" "NetConnection.Call.Failed" when it asked for an answer.
    // "CHECK_ONLINE" is answered with true until a test handles it otherwise.
    void setConnectHandler(ConnectHandler handler) { m_connectHandler = std::move(handler); }
    void handle(const QString& name, CallHandler handler);

    const QList<ConnectRequest>& connects() const { return m_connects; }
    const QList<ClientCall>& calls() const { return m_calls; }
    const QList<ClientAnswer>& answers() const { return m_answers; }
    const QList<StreamCommand>& streamCommands() const { return m_streamCommands; }
    // Sessions whose connect was accepted and that are still open, oldest first.
    QList<MediaSession*> sessions() const;
    MediaSession* session(int id) const;

    LiveStreams& streams() { return m_streams; }

    // For sessions.
    ConnectDecision decideConnect(const ConnectRequest& request);
    CallAnswer answerCall(const ClientCall& call);
    void sessionAccepted(MediaSession* session);
    void answerReceived(const ClientAnswer& answer);
    void streamCommandReceived(const StreamCommand& command);

signals:
    void connectReceived(const devservice::ConnectRequest& request);
    void clientConnected(devservice::MediaSession* session);
    void callReceived(const devservice::ClientCall& call);
    void clientAnswered(const devservice::ClientAnswer& answer);
    void clientClosed(int session);

private:
    void accept(QTcpServer* server);
    void serve(std::unique_ptr<runtime::rtmp::Transport> transport);

    std::vector<std::unique_ptr<QTcpServer>> m_servers;
    QHostAddress m_host = QHostAddress::LocalHost;
    QHash<int, MediaSession*> m_sessions;
    int m_lastSession = 0;
    ConnectHandler m_connectHandler;
    QHash<QString, CallHandler> m_handlers;
    QList<ConnectRequest> m_connects;
    QList<ClientCall> m_calls;
    QList<ClientAnswer> m_answers;
    QList<StreamCommand> m_streamCommands;
    LiveStreams m_streams;
};

} // namespace devservice
