#pragma once

#include "runtime/amf/amf_markers.h"
#include "runtime/rtmp/chunk_decoder.h"
#include "runtime/rtmp/chunk_encoder.h"
#include "runtime/rtmp/command.h"
#include "runtime/rtmp/transport.h"

#include <QObject>

#include <memory>

// One RTMP conversation over a transport, for either side: the plain handshake, chunk streams
// both ways, and the protocol control that concerns only the connection itself (chunk size,
// abort, acknowledgements and their window, peer bandwidth, ping). Everything else goes up as
// messages: commands, data, audio, video, the other user control events; aggregates arrive
// already split.
//
// A peer decides how much work its bytes cost (a message in one-byte chunks, a flood of pings),
// so received bytes are read and handled a bounded turn at a time: past kBytesPerTurn bytes or
// kMessagesPerTurn messages the session lets the event loop run and goes on in a later turn,
// unread bytes staying with the transport. What arrived before the peer's end is still handed
// on, then closed() follows. What waits to be sent is bounded too: a peer that leaves more than
// kMaxUnsentBytes unread has stopped reading, and the session fails (closed() from the event
// loop) instead of queueing its answers without end.
namespace runtime::rtmp {

class Session : public QObject {
    Q_OBJECT
public:
    enum class Role { Client, Server };

    // The window we ask the peer to acknowledge in, and announce when asked for bandwidth.
    static constexpr quint32 kWindowAcknowledgementSize = 2500000;
    // The most received bytes decoded, and messages handled, in one turn of the event loop.
    static constexpr qsizetype kBytesPerTurn = 64 * 1024;
    static constexpr int kMessagesPerTurn = 32;
    // Bytes waiting to be sent beyond which nothing more is queued and the session fails: twice
    // what a publisher lets wait before it drops media frames (kMaxQueuedBytes).
    static constexpr qint64 kMaxUnsentBytes = 4 * 1024 * 1024;

    // A client session connects with connectToHost(); a server session takes a connected
    // transport and waits for the client's hello.
    Session(Role role, std::unique_ptr<Transport> transport, QObject* parent = nullptr);
    ~Session() override;

    void connectToHost(const QString& host, quint16 port);
    bool isEstablished() const { return m_state == State::Established; }
    bool isClosed() const { return m_state == State::Closed; }

    // Sends a message on chunk stream `csid`; false (nothing sent) before the handshake is done,
    // after the end, for a payload longer than a message can be, or while more than
    // kMaxUnsentBytes wait to be sent (the session then fails from the event loop).
    bool send(quint32 csid, const Message& message);
    // Encodes and sends a command; false (nothing sent) as for send(), or when a value cannot
    // be encoded.
    bool sendCommand(quint32 csid, const Command& command, quint32 streamId,
                     amf::Encoding encoding = amf::Encoding::Amf0);
    // Announces and starts using a new outgoing chunk size.
    void setChunkSize(quint32 size);
    // Bytes queued on the transport; senders of media drop frames while this is high.
    qint64 bytesToWrite() const;
    // Ends the conversation; no signal follows.
    void close();
    // Why the peer's bytes were refused (handshake or chunk stream) or the peer given up on (it
    // left too much unread), or a null text.
    QString protocolError() const { return m_protocolError; }

signals:
    void established();
    void messageReceived(const runtime::rtmp::Message& message);
    // The conversation ended without close(): `error` is empty for the peer's orderly close,
    // else the transport's or the protocol's failure.
    void closed(const QString& error);

private:
    enum class State { Idle, Connecting, AwaitingHello, AwaitingEcho, Established, Closed };

    void onConnected();
    void onReadyRead();
    void onTransportClosed(const QString& error);
    // One turn's work on what was received: the handshake, then messages.
    void readTurn();
    void scheduleTurn();
    // Once every received byte is handled after the peer's end: the session ends.
    void endAfterPeer();
    // Consumes handshake bytes; true once the handshake is done.
    bool handshake();
    // Handles connection-level control; false for messages that go up.
    bool handleControl(const Message& message);
    void countReceived(qint64 bytes);
    // Whether more may be queued for the peer; false, and the failure reported from the event
    // loop, once the peer has left too much unread.
    bool mayQueue();
    void fail(const QString& error);

    Role m_role;
    std::unique_ptr<Transport> m_transport;
    State m_state = State::Idle;
    QByteArray m_handshake;
    bool m_turnScheduled = false;
    bool m_peerEnded = false; // the transport ended; what it still holds is handled first
    QString m_peerError;
    bool m_unsentOverflow = false; // failing from the event loop: nothing more is sent or read
    // The parts of an aggregate not yet handed on.
    QList<Message> m_parts;
    qsizetype m_nextPart = 0;
    ChunkDecoder m_decoder;
    ChunkEncoder m_encoder;
    quint64 m_received = 0;
    quint64 m_acknowledged = 0;
    quint32 m_peerWindow = 0; // 0 until the peer asks for acknowledgements
    quint32 m_announcedWindow = 0;
    QString m_protocolError;
};

} // namespace runtime::rtmp
