#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

#include <functional>
#include <memory>

class QTcpSocket;

// A small HTTP/1.1 server on the loopback interface for the devservice: one request per
// connection (answers close it), Content-Length bodies only, bounded header and body sizes.
namespace devservice {

struct HttpRequest {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "text/plain";
    QByteArray body;
    QByteArray location{}; // sent as "Location" when not empty (a redirect)
};

// The way back to one request. A reply may be sent later, or never (the peer then waits until
// it gives up or the server goes away); sending after the peer left does nothing. The answer to
// a HEAD request carries the headers of the response and no body.
class HttpReply {
public:
    explicit HttpReply(QTcpSocket* socket, bool headOnly = false);
    void send(const HttpResponse& response);

private:
    QPointer<QTcpSocket> m_socket;
    bool m_headOnly;
    bool m_sent = false;
};

class HttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const HttpRequest&, std::shared_ptr<HttpReply>)>;

    static constexpr qsizetype kMaxHeaderBytes = 16 * 1024;
    static constexpr qsizetype kMaxBodyBytes = 16 * 1024 * 1024;

    explicit HttpServer(Handler handler, QObject* parent = nullptr);

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    // Stops listening: new connections are refused until it listens again.
    void close() { m_server.close(); }
    quint16 port() const { return m_server.serverPort(); }

private:
    void accept();
    void readFrom(QTcpSocket* socket, QByteArray& buffer);

    Handler m_handler;
    QTcpServer m_server;
};

} // namespace devservice
