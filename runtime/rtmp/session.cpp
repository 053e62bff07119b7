#include "runtime/rtmp/session.h"

#include "runtime/rtmp/aggregate.h"
#include "runtime/rtmp/control_messages.h"
#include "runtime/rtmp/handshake.h"

#include <QDateTime>
#include <QPointer>
#include <QRandomGenerator>

namespace runtime::rtmp {

using namespace Qt::StringLiterals;

namespace {

quint32 handshakeTime() {
    return quint32(QDateTime::currentMSecsSinceEpoch());
}

QByteArray randomBytes() {
    QByteArray bytes(handshake::kRandomSize, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                          bytes.size() / 4);
    return bytes;
}

} // namespace

Session::Session(Role role, std::unique_ptr<Transport> transport, QObject* parent)
    : QObject(parent)
    , m_role(role)
    , m_transport(std::move(transport)) {
    connect(m_transport.get(), &Transport::connected, this, &Session::onConnected);
    connect(m_transport.get(), &Transport::readyRead, this, &Session::onReadyRead);
    connect(m_transport.get(), &Transport::closed, this, &Session::onTransportClosed);
    if (m_role == Role::Server)
        m_state = State::AwaitingHello;
}

Session::~Session() {
    close();
}

void Session::connectToHost(const QString& host, quint16 port) {
    if (m_role != Role::Client || m_state != State::Idle)
        return;
    m_state = State::Connecting;
    m_transport->connectToHost(host, port);
}

void Session::onConnected() {
    if (m_state != State::Connecting)
        return;
    m_state = State::AwaitingHello;
    m_transport->write(handshake::hello(handshakeTime(), randomBytes()));
}

void Session::onReadyRead() {
    // A scheduled turn reads on: the new bytes wait for it.
    if (m_state == State::Closed || m_turnScheduled)
        return;
    readTurn();
}

void Session::scheduleTurn() {
    m_turnScheduled = true;
    // Posted to this object: a session closed meanwhile does nothing, a destroyed one never
    // gets the call.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_turnScheduled = false;
            if (m_state != State::Closed)
                readTurn();
        },
        Qt::QueuedConnection);
}

void Session::readTurn() {
    // Listeners of what is emitted here may close the session or destroy it.
    QPointer<Session> self(this);
    const auto goesOn = [&] { return self && m_state != State::Closed && !m_unsentOverflow; };
    qsizetype bytes = 0;
    int messages = 0;
    // Reads what the transport holds, within this turn's bytes; false when the turn is over
    // (spent: a later turn goes on; nothing there: the next readyRead or the end goes on).
    const auto readMore = [&](QByteArray& into) {
        if (bytes >= kBytesPerTurn) {
            scheduleTurn();
            return false;
        }
        const QByteArray more = m_transport->read(kBytesPerTurn - bytes);
        if (more.isEmpty()) {
            endAfterPeer();
            return false;
        }
        bytes += more.size();
        into += more;
        return true;
    };

    while (m_state != State::Established) {
        if (!readMore(m_handshake))
            return;
        const bool done = handshake();
        if (!goesOn())
            return;
        if (done) {
            // What followed the handshake in the same read is the first chunk stream bytes.
            const QByteArray rest = std::exchange(m_handshake, {});
            countReceived(rest.size());
            m_decoder.append(rest);
        }
    }

    Message message;
    for (;;) {
        if (!goesOn())
            return;
        if (messages >= kMessagesPerTurn) {
            scheduleTurn();
            return;
        }
        if (m_nextPart < m_parts.size()) {
            ++messages;
            // A copy: a listener that closes or drops the session empties the list.
            const Message part = m_parts[m_nextPart++];
            emit messageReceived(part);
            continue;
        }
        m_parts.clear();
        m_nextPart = 0;
        const ChunkDecoder::Result result = m_decoder.next(message);
        if (result == ChunkDecoder::Result::Error) {
            fail(m_decoder.error());
            return;
        }
        if (result == ChunkDecoder::Result::NeedMore) {
            QByteArray more;
            if (!readMore(more))
                return;
            countReceived(more.size());
            m_decoder.append(more);
            continue;
        }
        ++messages;
        if (handleControl(message))
            continue;
        if (message.type() == MessageType::Aggregate) {
            const Result<QList<Message>> parts = splitAggregate(message);
            if (parts.ok()) // a damaged aggregate is skipped whole
                m_parts = parts.value();
            continue;
        }
        emit messageReceived(message);
    }
}

void Session::endAfterPeer() {
    if (!m_peerEnded || m_state == State::Closed)
        return;
    m_state = State::Closed;
    m_parts.clear();
    QObject::disconnect(m_transport.get(), nullptr, this, nullptr);
    emit closed(m_peerError);
}

// Client: C0+C1 went out; S0+S1+S2 arrive; C2 goes back. Server: C0+C1 arrive; S0+S1+S2 go out;
// C2 arrives. What follows the handshake in the same read stays in m_handshake for the decoder.
bool Session::handshake() {
    const qsizetype helloSize = 1 + handshake::kPacketSize;
    if (m_state == State::AwaitingHello) {
        const qsizetype needed =
            m_role == Role::Client ? helloSize + handshake::kPacketSize : helloSize;
        if (m_handshake.size() < needed)
            return false;
        const Result<QByteArray> echo = handshake::answer(m_handshake, handshakeTime());
        if (!echo.ok()) {
            fail(echo.error());
            return false;
        }
        if (m_role == Role::Client) {
            // S2 should echo C1; servers differ in what they put there, so it is not checked.
            m_transport->write(echo.value());
            m_handshake.remove(0, needed);
            m_state = State::Established;
            emit established();
            return true;
        }
        m_transport->write(handshake::hello(handshakeTime(), randomBytes()) + echo.value());
        m_handshake.remove(0, needed);
        m_state = State::AwaitingEcho;
    }
    if (m_state == State::AwaitingEcho) {
        if (m_handshake.size() < handshake::kPacketSize)
            return false;
        m_handshake.remove(0, handshake::kPacketSize);
        m_state = State::Established;
        emit established();
        return true;
    }
    return false;
}

bool Session::handleControl(const Message& message) {
    switch (message.type()) {
    case MessageType::SetChunkSize:
    case MessageType::Abort:
    case MessageType::Acknowledgement:
        return true; // the decoder applied the first two; acknowledgements need no action
    case MessageType::WindowAcknowledgementSize:
        if (const auto size = control::readValue(message))
            m_peerWindow = *size;
        return true;
    case MessageType::SetPeerBandwidth:
        // §5.4.5: answer with our window when it differs from the one last announced.
        if (control::readPeerBandwidth(message) &&
            m_announcedWindow != kWindowAcknowledgementSize) {
            m_announcedWindow = kWindowAcknowledgementSize;
            send(chunk_stream::kControl,
                 control::windowAcknowledgementSize(kWindowAcknowledgementSize));
        }
        return true;
    case MessageType::UserControl: {
        const auto event = control::readUserControl(message);
        if (!event)
            return true; // too short to mean anything
        if (event->event == quint16(control::UserControlEvent::PingRequest)) {
            send(chunk_stream::kControl,
                 control::userControl(control::UserControlEvent::PingResponse, event->value));
            return true;
        }
        return event->event == quint16(control::UserControlEvent::PingResponse);
    }
    default:
        return false;
    }
}

void Session::countReceived(qint64 bytes) {
    m_received += quint64(bytes);
    if (m_peerWindow > 0 && m_received - m_acknowledged >= m_peerWindow) {
        m_acknowledged = m_received;
        // The sequence number is the byte count so far, wrapping at 2^32.
        send(chunk_stream::kControl, control::acknowledgement(quint32(m_received)));
    }
}

bool Session::send(quint32 csid, const Message& message) {
    // A message's length field has 24 bits: a longer one cannot be sent at all.
    if (m_state != State::Established || message.payload.size() > qsizetype(kMaxMessageLength) ||
        !mayQueue())
        return false;
    QByteArray out;
    m_encoder.encode(csid, message, out);
    m_transport->write(out);
    return true;
}

bool Session::mayQueue() {
    if (m_unsentOverflow)
        return false;
    if (m_transport->bytesToWrite() <= kMaxUnsentBytes)
        return true;
    // Failing here, inside whoever is sending, would pull the connection from under its caller:
    // the failure is reported from the event loop instead.
    m_unsentOverflow = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            fail(u"RTMP: the peer has left more than "_s + QString::number(kMaxUnsentBytes) +
                 u" bytes unread"_s);
        },
        Qt::QueuedConnection);
    return false;
}

bool Session::sendCommand(quint32 csid, const Command& command, quint32 streamId,
                          amf::Encoding encoding) {
    const Result<Message> encoded = writeCommand(command, streamId, encoding);
    return encoded.ok() && send(csid, encoded.value());
}

void Session::setChunkSize(quint32 size) {
    send(chunk_stream::kControl, control::setChunkSize(size));
    m_encoder.setChunkSize(size);
}

qint64 Session::bytesToWrite() const {
    return m_state == State::Closed ? 0 : m_transport->bytesToWrite();
}

void Session::close() {
    if (m_state == State::Closed)
        return;
    m_state = State::Closed;
    m_parts.clear();
    QObject::disconnect(m_transport.get(), nullptr, this, nullptr);
    m_transport->close();
}

void Session::onTransportClosed(const QString& error) {
    if (m_state == State::Closed)
        return;
    m_peerEnded = true;
    m_peerError = error;
    // What the transport still holds is handed on first, a turn at a time; the end follows.
    if (!m_turnScheduled)
        readTurn();
}

void Session::fail(const QString& error) {
    if (m_state == State::Closed)
        return;
    m_protocolError = error.isEmpty() ? u"RTMP: failed"_s : error;
    close();
    emit closed(m_protocolError);
}

} // namespace runtime::rtmp
