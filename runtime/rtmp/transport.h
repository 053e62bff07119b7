#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QTcpSocket;

// The byte pipe under an RTMP session: TCP in the client and the devservice, an in-memory pipe
// with injectable failures in unit tests. Signals arrive from the event loop.
namespace runtime::rtmp {

class Transport : public QObject {
    Q_OBJECT
public:
    // Client side: opens the connection; connected() or closed() follows.
    virtual void connectToHost(const QString& host, quint16 port) = 0;
    virtual void write(const QByteArray& bytes) = 0;
    // At most `maxSize` of the bytes received and not yet read; the rest stay for later reads,
    // also after closed().
    virtual QByteArray read(qint64 maxSize) = 0;
    // Bytes written but not yet handed to the network.
    virtual qint64 bytesToWrite() const = 0;
    // Ends the connection once what was written has gone out; what the peer still sends is
    // dropped. No signal follows.
    virtual void close() = 0;

signals:
    void connected();
    void readyRead();
    // The connection ended without close(): refused, broken, or ended by the peer. `error` is
    // empty for the peer's orderly close. Emitted at most once.
    void closed(const QString& error);
};

using TransportFactory = std::function<std::unique_ptr<Transport>()>;

// A new client transport: TCP, unless a test installed a factory.
std::unique_ptr<Transport> makeTransport();
// Installs the factory that makeTransport() uses (process-wide; an empty one restores TCP).
void setTransportFactory(TransportFactory factory);

class TcpTransport : public Transport {
    Q_OBJECT
public:
    // A new socket for connectToHost(), or a connected one a server accepted (adopted).
    explicit TcpTransport(QTcpSocket* socket = nullptr);
    ~TcpTransport() override;

    void connectToHost(const QString& host, quint16 port) override;
    void write(const QByteArray& bytes) override;
    QByteArray read(qint64 maxSize) override;
    qint64 bytesToWrite() const override;
    void close() override;

private:
    void wire();
    void end(const QString& error);

    QTcpSocket* m_socket;
    bool m_ended = false;
};

} // namespace runtime::rtmp
