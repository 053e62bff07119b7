#include "tests/ui/media/hostile_photo_server.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

using namespace Qt::StringLiterals;

namespace testing_support {

namespace {

constexpr qint64 kEndlessChunk = 64 * 1024;
constexpr qint64 kEndlessCeiling = 256LL * 1024 * 1024;

} // namespace

// The server itself, on the server's thread.
class HostilePhotoServer::Worker : public QObject {
public:
    Worker(HostilePhotoServer& owner, QHash<QByteArray, QByteArray> pictures)
        : m_owner(owner)
        , m_pictures(std::move(pictures)) {}

    quint16 listen() {
        connect(&m_server, &QTcpServer::newConnection, this, &Worker::accept);
        return m_server.listen(QHostAddress::LocalHost) ? m_server.serverPort() : 0;
    }

    // Connections the client still holds go without telling: the counts stay as they were.
    void closeAll() {
        for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>()) {
            socket->disconnect();
            delete socket;
        }
        m_server.close();
    }

private:
    void accept() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
                const bool started = request->contains("\r\n\r\n");
                *request += socket->readAll();
                if (started || !request->contains("\r\n\r\n"))
                    return;
                // "GET /path HTTP/1.1"
                const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
                answer(socket, line.value(1));
            });
        }
    }

    void answer(QTcpSocket* socket, const QByteArray& path) {
        {
            QMutexLocker lock(&m_owner.m_mutex);
            ++m_owner.m_requests[path];
        }
        if (path.startsWith("/stall")) {
            ++m_owner.m_openStalls;
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                --m_owner.m_openStalls;
                socket->deleteLater();
            });
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                          "Content-Length: 100000\r\n\r\n");
            return;
        }
        if (path.startsWith("/endless")) {
            ++m_owner.m_openEndless;
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                --m_owner.m_openEndless;
                socket->deleteLater();
            });
            // Little held on this side, so that what was written is close to what the
            // client's side took.
            socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption,
                                    int(kEndlessChunk));
            connect(socket, &QTcpSocket::bytesWritten, this, [this, socket](qint64 written) {
                m_owner.m_endlessBytesSent += written;
                sendEndless(socket);
            });
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n");
            sendEndless(socket);
            return;
        }
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        const auto picture = m_pictures.constFind(path);
        const QByteArray status = picture != m_pictures.cend() ? "200 OK" : "404 Not Found";
        const QByteArray body = picture != m_pictures.cend() ? *picture : "missing";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    void sendEndless(QTcpSocket* socket) {
        static const QByteArray chunk = QByteArray::number(kEndlessChunk, 16) + "\r\n" +
                                        QByteArray(kEndlessChunk, '\x7f') + "\r\n";
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < kEndlessChunk &&
               m_owner.m_endlessBytesSent < kEndlessCeiling)
            socket->write(chunk);
    }

    HostilePhotoServer& m_owner;
    const QHash<QByteArray, QByteArray> m_pictures;
    QTcpServer m_server{this};
};

HostilePhotoServer::HostilePhotoServer(QHash<QByteArray, QByteArray> pictures) {
    m_thread.setObjectName(u"hostile photo server"_s);
    m_thread.start();
    m_worker = new Worker(*this, std::move(pictures));
    m_worker->moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        m_worker, [this] { m_port = m_worker->listen(); }, Qt::BlockingQueuedConnection);
}

HostilePhotoServer::~HostilePhotoServer() {
    QMetaObject::invokeMethod(m_worker, &Worker::closeAll, Qt::BlockingQueuedConnection);
    m_worker->deleteLater(); // when the thread ends
    m_thread.quit();
    m_thread.wait();
}

QString HostilePhotoServer::url(const QString& path) const {
    return u"http://127.0.0.1:%1%2"_s.arg(m_port).arg(path);
}

int HostilePhotoServer::requests(const QByteArray& path) const {
    QMutexLocker lock(&m_mutex);
    return m_requests.value(path);
}

} // namespace testing_support
