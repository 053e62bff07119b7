#pragma once

#include "runtime/amf/amf_markers.h"
#include "runtime/net/net_connection.h"
#include "runtime/rtmp/command.h"
#include "runtime/rtmp/session.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>

// NetConnection in its RTMP role. connect() opens a session to the address's host and port
// (1935 when none is given) and sends "connect" with the command object and the extra
// arguments; the server's answer becomes "NetConnection.Connect.Success" or
// "NetConnection.Connect.Rejected" with the server's info object (its `application` member
// included). A session that ends before the answer is "NetConnection.Connect.Failed", one that
// ends after it "NetConnection.Connect.Closed"; a broken byte stream from the server is also an
// IOErrorEvent first. A local close() reports "NetConnection.Connect.Closed" from the event loop,
// marked as closed here (NetStatusEvent::isClosedHere).
// call() numbers calls that have a responder (transaction ids from 2; 0 for calls without one).
// The server's calls go to the connection's client object (NetClient), from the event loop;
// the method's return value goes back as "_result", a refused call as "_error".
namespace runtime::rtmp {

// How long a connect may take from the first byte to the server's answer. 20 s; tests shorten it.
std::chrono::milliseconds connectTimeout();
void setConnectTimeout(std::chrono::milliseconds timeout);

// Media frames are dropped while more than this waits to be sent: a live stream that cannot
// keep up loses frames, not memory.
inline constexpr qint64 kMaxQueuedBytes = 2 * 1024 * 1024;

class RtmpStreamChannel;

class RtmpBackend : public QObject, public NetConnectionBackend {
public:
    explicit RtmpBackend(NetConnection& owner);
    ~RtmpBackend() override;

    void connect(const QUrl& url, const QList<Value>& arguments) override;
    void call(const QString& command, std::shared_ptr<Responder> responder,
              const QList<Value>& arguments) override;
    void close() override;
    bool connected() const override { return m_state == State::Connected; }
    std::unique_ptr<StreamChannel> openStream(NetStream& stream) override;

    // For stream channels.
    void sendCommand(quint32 csid, const Command& command, quint32 streamId);
    void sendMessage(quint32 csid, const Message& message);
    qint64 bytesToWrite() const;
    void forget(RtmpStreamChannel* channel);

private:
    enum class State { Idle, Connecting, Connected, Closed };
    struct Pending {
        std::shared_ptr<Responder> responder;
        bool createStream = false;
        RtmpStreamChannel* channel = nullptr; // null once the stream was closed meanwhile
    };

    void onEstablished();
    void onMessage(const Message& message);
    void onSessionClosed(const QString& error);
    // The stream channel that media and data on message stream `streamId` are for, or null.
    RtmpStreamChannel* receiverOf(quint32 streamId) const;
    void handleCommand(const Command& command, quint32 streamId);
    void handleAnswer(const Command& command);
    void answerConnect(bool accepted, const Value& info);
    void serveCall(const Command& command);
    void failConnect(const QString& description, bool protocolError);
    void detachChannels(bool dropPending);
    double nextTransaction();

    NetConnection& m_owner;
    std::unique_ptr<Session> m_session;
    State m_state = State::Idle;
    bool m_closedHere = false; // close() ran: nothing received before it is delivered any more
    QUrl m_url;
    QList<Value> m_arguments;
    amf::Encoding m_encoding = amf::Encoding::Amf0;
    double m_lastTransaction = 1; // 1 is the connect
    QHash<double, Pending> m_pending;
    QList<RtmpStreamChannel*> m_channels;
    QTimer m_connectTimer;
};

} // namespace runtime::rtmp
