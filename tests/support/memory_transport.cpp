#include "tests/support/memory_transport.h"

#include <QMetaObject>

namespace testing_support {

using namespace Qt::StringLiterals;

MemoryTransport::MemoryTransport(MemoryNetwork* network)
    : m_network(network) {}

MemoryTransport::~MemoryTransport() {
    if (m_peer && !m_ended) {
        QPointer<MemoryTransport> peer = m_peer;
        QMetaObject::invokeMethod(
            peer, [peer] { peer->drop(u""_s); }, Qt::QueuedConnection);
    }
}

void MemoryTransport::link(MemoryTransport& a, MemoryTransport& b) {
    a.m_peer = &b;
    b.m_peer = &a;
}

void MemoryTransport::connectToHost(const QString&, quint16) {
    if (m_network)
        m_network->connect(this);
}

// Bytes travel through the event loop, as a socket's would.
void MemoryTransport::write(const QByteArray& bytes) {
    if (m_ended || !m_peer)
        return;
    m_written += bytes;
    if (!m_peer->m_reading) {
        m_unsent += bytes.size();
        return;
    }
    if (m_budget < 0) {
        m_peer->receive(bytes);
        return;
    }
    const qint64 passing = qMin<qint64>(m_budget, bytes.size());
    m_budget -= passing;
    m_peer->receive(bytes.left(passing));
    if (m_budget == 0) {
        m_budget = -1;
        breakLine(u"Connection reset by peer"_s);
    }
}

void MemoryTransport::receive(const QByteArray& bytes) {
    if (m_ended || bytes.isEmpty())
        return;
    m_incoming += bytes;
    scheduleRead();
}

void MemoryTransport::scheduleRead() {
    if (m_readScheduled)
        return;
    m_readScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_readScheduled = false;
            if (!m_ended && m_readPos < m_incoming.size())
                emit readyRead();
        },
        Qt::QueuedConnection);
}

QByteArray MemoryTransport::read(qint64 maxSize) {
    const QByteArray bytes = m_incoming.mid(m_readPos, maxSize);
    m_readPos += bytes.size();
    if (m_readPos == m_incoming.size()) {
        m_incoming.clear();
        m_readPos = 0;
    }
    return bytes;
}

// The peer sees the end after everything already written has reached it.
void MemoryTransport::close() {
    if (m_ended)
        return;
    m_ended = true;
    if (m_peer) {
        QPointer<MemoryTransport> peer = m_peer;
        QMetaObject::invokeMethod(
            peer, [peer] { peer->drop(u""_s); }, Qt::QueuedConnection);
    }
}

void MemoryTransport::breakLine(const QString& error) {
    QPointer<MemoryTransport> self(this);
    QPointer<MemoryTransport> peer = m_peer;
    QMetaObject::invokeMethod(
        this,
        [self, peer, error] {
            if (self)
                self->drop(error);
            if (peer)
                peer->drop(error);
        },
        Qt::QueuedConnection);
}

void MemoryTransport::drop(const QString& error) {
    if (m_ended)
        return;
    m_ended = true;
    // Deliver what arrived before the end, as a socket would.
    if (m_readPos < m_incoming.size())
        emit readyRead();
    emit closed(error);
}

MemoryNetwork::MemoryNetwork() {
    runtime::rtmp::setTransportFactory([this] {
        auto end = std::make_unique<MemoryTransport>(this);
        m_clientEnds.append(end.get());
        return end;
    });
}

MemoryNetwork::~MemoryNetwork() {
    runtime::rtmp::setTransportFactory({});
}

void MemoryNetwork::connect(MemoryTransport* client) {
    QPointer<MemoryTransport> end(client);
    QMetaObject::invokeMethod(
        client,
        [this, end] {
            if (!end)
                return;
            if (!m_acceptor) {
                end->drop(u"Connection refused"_s);
                return;
            }
            auto server = std::make_unique<MemoryTransport>(this);
            MemoryTransport::link(*end, *server);
            m_serverEnds.append(server.get());
            m_acceptor(std::move(server));
            if (end)
                emit end->connected();
        },
        Qt::QueuedConnection);
}

} // namespace testing_support
