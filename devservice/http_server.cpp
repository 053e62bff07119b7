#include "devservice/http_server.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace devservice {

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

HttpReply::HttpReply(QTcpSocket* socket, bool headOnly)
    : m_socket(socket)
    , m_headOnly(headOnly) {}

void HttpReply::send(const HttpResponse& response) {
    if (m_sent || !m_socket)
        return;
    m_sent = true;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     reasonPhrase(response.status) + "\r\nContent-Type: " + response.contentType +
                     "\r\nContent-Length: " + QByteArray::number(response.body.size()) +
                     "\r\nConnection: close\r\n";
    if (!response.location.isEmpty())
        out += "Location: " + response.location + "\r\n";
    out += "\r\n";
    if (!m_headOnly)
        out += response.body;
    m_socket->write(out);
    m_socket->disconnectFromHost();
}

HttpServer::HttpServer(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler)) {
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::accept);
}

bool HttpServer::listen(quint16 port) {
    return m_server.listen(QHostAddress::LocalHost, port);
}

void HttpServer::accept() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket, buffer] { readFrom(socket, *buffer); });
    }
}

// Collects one request; anything after it on the same connection is ignored.
void HttpServer::readFrom(QTcpSocket* socket, QByteArray& buffer) {
    if (socket->property("devservice_handled").toBool()) {
        socket->readAll();
        return;
    }
    buffer += socket->readAll();
    auto refuse = [&](int status) {
        socket->setProperty("devservice_handled", true);
        HttpReply(socket).send({status, "text/plain", reasonPhrase(status)});
    };
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > kMaxHeaderBytes)
            refuse(431);
        return;
    }
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return refuse(400);
    HttpRequest request;
    request.method = requestLine[0];
    request.path = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    if (request.headers.contains("transfer-encoding"))
        return refuse(411);
    bool lengthOk = true;
    const qlonglong length = request.headers.value("content-length", "0").toLongLong(&lengthOk);
    if (!lengthOk || length < 0)
        return refuse(400);
    if (length > kMaxBodyBytes)
        return refuse(413);
    if (buffer.size() - (headerEnd + 4) < length)
        return; // the body is still on its way
    request.body = buffer.mid(headerEnd + 4, length);
    socket->setProperty("devservice_handled", true);
    buffer.clear();
    m_handler(request, std::make_shared<HttpReply>(socket, request.method == "HEAD"));
}

} // namespace devservice
