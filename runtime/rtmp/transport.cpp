#include "runtime/rtmp/transport.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

#include <memory>

namespace runtime::rtmp {

namespace {

// How long a closed socket may wait for its last bytes to go out and for the peer to end its
// side; then it is cut off.
constexpr int kLingerMs = 10000;
// What the socket takes from the network ahead of its reader. A reader that takes its bytes a
// bounded turn at a time leaves the rest to TCP, which holds back a peer that sends faster.
constexpr qint64 kReadBufferBytes = 256 * 1024;

// The end of what this side sends (TCP's FIN, after what the kernel still holds to send); the
// socket goes on receiving.
void endSending(QTcpSocket* socket) {
    if (socket->state() != QAbstractSocket::ConnectedState || socket->socketDescriptor() == -1)
        return;
#ifdef Q_OS_WIN
    ::shutdown(SOCKET(socket->socketDescriptor()), SD_SEND);
#else
    ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
#endif
}

// A socket closed while bytes it received wait unread makes the kernel reset the connection, and
// a reset throws away what the peer had received but not read yet: the end of a conversation
// would be lost. So the socket sends what is queued and then the end of its data, reads and drops
// whatever the peer still sends until the peer ends its side too, and only then closes. A peer
// that never does is cut off after kLingerMs. The socket deletes itself; the application object
// holds it meanwhile, so that nothing outlives the process unowned.
void closeAfterPeer(QTcpSocket* socket) {
    socket->setParent(QCoreApplication::instance());
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, &QObject::deleteLater);
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    const auto dropReceived = [socket] { socket->readAll(); };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, dropReceived);
    dropReceived();
    auto waitingToEnd = std::make_shared<QMetaObject::Connection>();
    const auto endOnceWritten = [socket, waitingToEnd] {
        if (socket->bytesToWrite() > 0)
            return;
        QObject::disconnect(*waitingToEnd);
        endSending(socket);
    };
    *waitingToEnd = QObject::connect(socket, &QTcpSocket::bytesWritten, socket, endOnceWritten);
    endOnceWritten();
    QTimer::singleShot(kLingerMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

TransportFactory& factory() {
    static TransportFactory f;
    return f;
}

} // namespace

std::unique_ptr<Transport> makeTransport() {
    if (factory())
        return factory()();
    return std::make_unique<TcpTransport>();
}

void setTransportFactory(TransportFactory f) {
    factory() = std::move(f);
}

TcpTransport::TcpTransport(QTcpSocket* socket)
    : m_socket(socket ? socket : new QTcpSocket) {
    m_socket->setParent(this);
    m_socket->setReadBufferSize(kReadBufferBytes);
    wire();
}

TcpTransport::~TcpTransport() = default;

void TcpTransport::wire() {
    QObject::connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        emit connected();
    });
    QObject::connect(m_socket, &QTcpSocket::readyRead, this, &Transport::readyRead);
    QObject::connect(m_socket, &QTcpSocket::disconnected, this, [this] { end({}); });
    QObject::connect(m_socket, &QTcpSocket::errorOccurred, this,
                     [this](QAbstractSocket::SocketError error) {
                         // The peer's orderly close also reports disconnected(); wait for it.
                         if (error != QAbstractSocket::RemoteHostClosedError)
                             end(m_socket->errorString());
                     });
}

void TcpTransport::end(const QString& error) {
    if (m_ended)
        return;
    m_ended = true;
    emit closed(error.isNull() ? QStringLiteral("") : error);
}

void TcpTransport::connectToHost(const QString& host, quint16 port) {
    m_socket->connectToHost(host, port);
}

void TcpTransport::write(const QByteArray& bytes) {
    if (m_socket && !m_ended)
        m_socket->write(bytes);
}

QByteArray TcpTransport::read(qint64 maxSize) {
    return m_socket ? m_socket->read(maxSize) : QByteArray();
}

qint64 TcpTransport::bytesToWrite() const {
    return m_socket ? m_socket->bytesToWrite() : 0;
}

void TcpTransport::close() {
    if (!m_socket)
        return;
    m_ended = true;
    QTcpSocket* socket = std::exchange(m_socket, nullptr);
    QObject::disconnect(socket, nullptr, this, nullptr);
    closeAfterPeer(socket);
}

} // namespace runtime::rtmp
