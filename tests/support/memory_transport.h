#pragma once

// An in-memory byte pipe in place of TCP for RTMP unit tests, with failures to inject: refused
// connects, a line cut after so many bytes, a line that breaks, a peer that closes. While a
// MemoryNetwork lives, every RTMP client transport the runtime makes is one of these.
#include "runtime/rtmp/transport.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

namespace testing_support {

class MemoryNetwork;

class MemoryTransport : public runtime::rtmp::Transport {
    Q_OBJECT
public:
    explicit MemoryTransport(MemoryNetwork* network = nullptr);
    ~MemoryTransport() override;

    void connectToHost(const QString& host, quint16 port) override;
    void write(const QByteArray& bytes) override;
    QByteArray read(qint64 maxSize) override;
    // What the peer has not taken (only while it is not reading).
    qint64 bytesToWrite() const override { return m_unsent; }
    void close() override;

    // Joins two ends; both are connected.
    static void link(MemoryTransport& a, MemoryTransport& b);
    // Only `bytes` more bytes written on this end arrive; then the line drops for both ends.
    void cutAfter(qint64 bytes) { m_budget = bytes; }
    // The line breaks now: both ends see the error.
    void breakLine(const QString& error);
    // This end's owner stops reading for good: what the peer writes from then on waits on the
    // peer's side (its bytesToWrite()), as a socket's bytes wait when the other side reads
    // nothing.
    void stopReading() { m_reading = false; }
    // Everything this end has written so far.
    const QByteArray& written() const { return m_written; }

private:
    friend class MemoryNetwork;
    void receive(const QByteArray& bytes);
    void scheduleRead();
    void drop(const QString& error);

    MemoryNetwork* m_network;
    QPointer<MemoryTransport> m_peer;
    QByteArray m_incoming;
    qsizetype m_readPos = 0; // of m_incoming, what read() has taken
    QByteArray m_written;
    qint64 m_unsent = 0;
    bool m_reading = true;
    qint64 m_budget = -1;
    bool m_readScheduled = false;
    bool m_ended = false;
};

class MemoryNetwork {
public:
    using Acceptor = std::function<void(std::unique_ptr<runtime::rtmp::Transport> serverEnd)>;

    // Installs itself as the runtime's transport factory until destroyed.
    MemoryNetwork();
    ~MemoryNetwork();

    // What takes each new connection's server end; without one, connects are refused.
    void setAcceptor(Acceptor acceptor) { m_acceptor = std::move(acceptor); }
    // The ends made so far, in order (null once destroyed).
    const QList<QPointer<MemoryTransport>>& clientEnds() const { return m_clientEnds; }
    const QList<QPointer<MemoryTransport>>& serverEnds() const { return m_serverEnds; }

private:
    friend class MemoryTransport;
    void connect(MemoryTransport* client);

    Acceptor m_acceptor;
    QList<QPointer<MemoryTransport>> m_clientEnds;
    QList<QPointer<MemoryTransport>> m_serverEnds;
};

} // namespace testing_support
