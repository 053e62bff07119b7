#include "runtime/rtmp/transport.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

namespace runtime::rtmp {

namespace {

constexpr int kLingerMs = 10000;
// What the socket takes from the network ahead of its reader. A reader that takes its bytes a
// bounded turn at a time leaves the rest to TCP, which holds back a peer that sends faster.
constexpr qint64 kReadBufferBytes = 256 * 1024;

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
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    QObject::disconnect(socket, nullptr, this, nullptr);
    // The socket lives on until what was written has gone out, then deletes itself; the
    // application object takes it so that nothing outlives the process unowned.
    socket->setParent(QCoreApplication::instance());
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, &QObject::deleteLater);
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->disconnectFromHost();
    // A peer that never takes the rest does not keep the socket forever.
    QTimer::singleShot(kLingerMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

} // namespace runtime::rtmp
