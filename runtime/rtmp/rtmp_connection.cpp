#include "runtime/rtmp/rtmp_connection.h"

#include "runtime/deferred_calls.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"
#include "runtime/rtmp/rtmp_stream_channel.h"

#include <QPointer>

namespace runtime::rtmp {

using namespace Qt::StringLiterals;

namespace {

std::chrono::milliseconds g_connectTimeout{20000};

constexpr quint16 kDefaultPort = 1935;

// What this runtime tells servers about itself in the connect command object.
const QString kAgent = u"ZOVANTE 0,1,0,0"_s;
constexpr double kCapabilities = 15;
constexpr double kAudioCodecs = 0x0DF7; // the usual codec flags of a player: all common ones
constexpr double kVideoCodecs = 0x00FC;
constexpr double kVideoFunction = 1; // seeks by frame

Value statusInfo(const QString& code, const QString& description) {
    Value info = NetStatusEvent::withCode(code)->info();
    info.set(u"description"_s, description);
    return info;
}

} // namespace

std::chrono::milliseconds connectTimeout() {
    return g_connectTimeout;
}

void setConnectTimeout(std::chrono::milliseconds timeout) {
    g_connectTimeout = timeout;
}

RtmpBackend::RtmpBackend(NetConnection& owner)
    : m_owner(owner) {
    m_connectTimer.setSingleShot(true);
    QObject::connect(&m_connectTimer, &QTimer::timeout, this,
                     [this] { failConnect(u"RTMP: no answer to connect"_s, false); });
}

RtmpBackend::~RtmpBackend() {
    // The owner may be going away itself: end quietly.
    m_state = State::Closed;
    m_closedHere = true;
    detachChannels(true);
    m_session.reset();
}

double RtmpBackend::nextTransaction() {
    return ++m_lastTransaction;
}

void RtmpBackend::connect(const QUrl& url, const QList<Value>& arguments) {
    m_url = url;
    m_arguments = arguments;
    m_encoding = m_owner.objectEncoding() == 3 ? amf::Encoding::Amf3 : amf::Encoding::Amf0;
    m_state = State::Connecting;
    if (url.host().isEmpty()) {
        m_state = State::Closed;
        m_owner.postStatus(statusInfo(status::kConnectFailed, u"RTMP: no host"_s));
        return;
    }
    m_session = std::make_unique<Session>(Session::Role::Client, makeTransport());
    QObject::connect(m_session.get(), &Session::established, this, &RtmpBackend::onEstablished);
    QObject::connect(m_session.get(), &Session::messageReceived, this, &RtmpBackend::onMessage);
    QObject::connect(m_session.get(), &Session::closed, this, &RtmpBackend::onSessionClosed);
    m_connectTimer.start(g_connectTimeout);
    m_session->connectToHost(url.host(), quint16(url.port(kDefaultPort)));
}

// The handshake is done: announce larger chunks and ask for the application.
void RtmpBackend::onEstablished() {
    m_session->setChunkSize(kOutgoingChunkSize);
    QString app = m_url.path(QUrl::FullyDecoded);
    if (app.startsWith(u'/'))
        app.remove(0, 1);
    if (m_url.hasQuery())
        app += u'?' + m_url.query(QUrl::FullyEncoded);
    Value object = Value::object();
    object.set(u"app"_s, app);
    object.set(u"flashVer"_s, kAgent);
    object.set(u"tcUrl"_s, m_url.toString(QUrl::FullyEncoded));
    object.set(u"fpad"_s, false);
    object.set(u"capabilities"_s, kCapabilities);
    object.set(u"audioCodecs"_s, kAudioCodecs);
    object.set(u"videoCodecs"_s, kVideoCodecs);
    object.set(u"videoFunction"_s, kVideoFunction);
    object.set(u"objectEncoding"_s, double(m_encoding == amf::Encoding::Amf3 ? 3 : 0));
    const Command connect{command::kConnect, 1, object, m_arguments};
    if (!m_session->sendCommand(chunk_stream::kCommand, connect, 0))
        failConnect(u"RTMP: the connect arguments cannot be encoded"_s, false);
}

void RtmpBackend::onMessage(const Message& message) {
    switch (message.type()) {
    case MessageType::CommandAmf0:
    case MessageType::CommandAmf3: {
        const Result<Command> read = readCommand(message);
        if (read.ok())
            handleCommand(read.value(), message.streamId);
        else if (m_state == State::Connecting)
            // Without a readable answer the connect could only wait for the time-out.
            failConnect(read.error(), true);
        return; // after the connect, a command that cannot be read is skipped
    }
    case MessageType::DataAmf0:
    case MessageType::DataAmf3:
    case MessageType::Audio:
    case MessageType::Video:
        if (RtmpStreamChannel* channel = receiverOf(message.streamId))
            channel->receive(message);
        return;
    default:
        return; // user control events, shared objects and unknown types are skipped
    }
}

// Media and data belong to the stream whose message stream carries them. Message stream 0 is
// the connection's own and carries none of a stream's media in RTMP, yet FFmpeg's listening
// server sends its one stream's media and metadata there (only the play's status comes on the
// stream it created). They go to this connection's one playing stream, when only one plays, so
// they can never be shown as another stream's; otherwise they are dropped.
RtmpStreamChannel* RtmpBackend::receiverOf(quint32 streamId) const {
    RtmpStreamChannel* found = nullptr;
    for (RtmpStreamChannel* channel : m_channels) {
        if (streamId != 0 && channel->streamId() == streamId)
            return channel;
        if (streamId == 0 && channel->isPlaying()) {
            if (found)
                return nullptr;
            found = channel;
        }
    }
    return found;
}

void RtmpBackend::handleCommand(const Command& command, quint32 streamId) {
    if (command.name == command::kResult || command.name == command::kError) {
        handleAnswer(command);
        return;
    }
    if (command.name == command::kOnStatus) {
        const Value info = command.arguments.value(0);
        if (streamId == 0) {
            if (info.isObject())
                m_owner.postStatus(info);
            return;
        }
        for (RtmpStreamChannel* channel : std::as_const(m_channels))
            if (channel->streamId() == streamId) {
                channel->status(info);
                return;
            }
        return;
    }
    // Commands on a stream are addressed to the stream's own client object, which this runtime
    // does not keep; everything else is a call of the connection's client object.
    if (streamId == 0)
        serveCall(command);
}

void RtmpBackend::handleAnswer(const Command& command) {
    const bool result = command.name == command::kResult;
    const Value value = command.arguments.value(0);
    if (command.transactionId == 1 && m_state == State::Connecting) {
        answerConnect(result, value);
        return;
    }
    const auto found = m_pending.constFind(command.transactionId);
    if (found == m_pending.cend())
        return; // an answer nobody asked for
    const Pending pending = *found;
    m_pending.erase(found);

    if (pending.createStream) {
        const bool named =
            result && value.isNumber() && value.number() >= 1 && value.number() <= 0xFFFFFFFF;
        if (!pending.channel) {
            if (named) // closed before the server named it: give it straight back
                sendCommand(chunk_stream::kCommand,
                            Command{command::kDeleteStream, 0, Value::null(), {value}}, 0);
            return;
        }
        if (named)
            pending.channel->created(quint32(value.number()));
        else
            pending.channel->creationFailed();
        return;
    }
    if (!pending.responder)
        return;
    postNetworkResult(this, [this, responder = pending.responder, value, result] {
        if (m_closedHere)
            return;
        if (result)
            responder->onResult(value);
        else
            responder->onStatus(value);
    });
}

void RtmpBackend::answerConnect(bool accepted, const Value& answer) {
    m_connectTimer.stop();
    Value info = answer.isObject() ? answer : Value::object();
    if (accepted) {
        if (!info.hasMember(u"code"_s))
            info.set(u"code"_s, status::kConnectSuccess);
        if (!info.hasMember(u"level"_s))
            info.set(u"level"_s, u"status"_s);
        m_state = State::Connected;
        m_owner.postStatus(info);
        return;
    }
    if (!info.hasMember(u"code"_s))
        info.set(u"code"_s, status::kConnectRejected);
    if (!info.hasMember(u"level"_s))
        info.set(u"level"_s, u"error"_s);
    m_owner.postStatus(info);
    // A rejected connection is over: the server closes it, and so do we.
    m_state = State::Closed;
    m_session->close();
    detachChannels(false);
    m_owner.postStatus(status::kConnectClosed);
}

// A call of the client object, made from the event loop. The method may close or even drop the
// connection, so nothing of this object is touched after it unless it is still there.
void RtmpBackend::serveCall(const Command& command) {
    postNetworkResult(this, [this, command] {
        if (m_closedHere)
            return;
        const std::shared_ptr<NetClient> client = m_owner.client();
        QPointer<RtmpBackend> self(this);
        const NetClient::Outcome outcome =
            client ? client->invoke(command.name, command.arguments) : NetClient::Outcome{};
        if (!self || m_state != State::Connected || command.transactionId == 0)
            return;
        if (outcome.called()) {
            sendCommand(
                chunk_stream::kCommand,
                Command{command::kResult, command.transactionId, Value::null(), {outcome.result}},
                0);
            return;
        }
        const QString why = outcome.kind == NetClient::Outcome::Kind::NoSuchMethod
                                ? u"Method not found ("_s
                                : u"Wrong number of arguments ("_s;
        sendCommand(chunk_stream::kCommand,
                    Command{command::kError,
                            command.transactionId,
                            Value::null(),
                            {statusInfo(status::kCallFailed, why + command.name + u')')}},
                    0);
    });
}

void RtmpBackend::call(const QString& name, std::shared_ptr<Responder> responder,
                       const QList<Value>& arguments) {
    if (m_state != State::Connected) {
        m_owner.postStatus(statusInfo(status::kCallFailed, u"RTMP: not connected"_s));
        return;
    }
    const double transaction = responder ? nextTransaction() : 0;
    const Command command{name, transaction, Value::null(), arguments};
    if (!m_session->sendCommand(chunk_stream::kCommand, command, 0, m_encoding)) {
        m_owner.postStatus(statusInfo(status::kCallFailed,
                                      u"RTMP: the arguments cannot be encoded in one message"_s));
        return;
    }
    if (responder)
        m_pending.insert(transaction, Pending{std::move(responder), false, nullptr});
}

std::unique_ptr<StreamChannel> RtmpBackend::openStream(NetStream& stream) {
    if (m_state != State::Connected)
        return nullptr;
    auto channel = std::make_unique<RtmpStreamChannel>(*this, stream);
    m_channels.append(channel.get());
    const double transaction = nextTransaction();
    m_pending.insert(transaction, Pending{nullptr, true, channel.get()});
    sendCommand(chunk_stream::kCommand,
                Command{command::kCreateStream, transaction, Value::null(), {}}, 0);
    return channel;
}

void RtmpBackend::sendCommand(quint32 csid, const Command& command, quint32 streamId) {
    if (m_session && m_state == State::Connected)
        m_session->sendCommand(csid, command, streamId);
}

void RtmpBackend::sendMessage(quint32 csid, const Message& message) {
    if (m_session && m_state == State::Connected)
        m_session->send(csid, message);
}

qint64 RtmpBackend::bytesToWrite() const {
    return m_session ? m_session->bytesToWrite() : 0;
}

void RtmpBackend::forget(RtmpStreamChannel* channel) {
    m_channels.removeAll(channel);
    for (Pending& pending : m_pending)
        if (pending.channel == channel)
            pending.channel = nullptr;
}

void RtmpBackend::detachChannels(bool dropPending) {
    for (RtmpStreamChannel* channel : std::as_const(m_channels))
        channel->detach(dropPending);
    m_channels.clear();
    m_pending.clear();
}

void RtmpBackend::failConnect(const QString& description, bool protocolError) {
    if (m_state != State::Connecting)
        return;
    m_connectTimer.stop();
    m_state = State::Closed;
    if (m_session)
        m_session->close();
    detachChannels(false);
    if (protocolError)
        m_owner.postEvent(std::make_shared<IOErrorEvent>(description));
    m_owner.postStatus(statusInfo(status::kConnectFailed, description));
}

void RtmpBackend::onSessionClosed(const QString& error) {
    if (m_state == State::Connecting) {
        failConnect(error.isEmpty() ? u"RTMP: the server closed the connection"_s : error,
                    !m_session->protocolError().isNull());
        return;
    }
    if (m_state != State::Connected)
        return;
    m_state = State::Closed;
    detachChannels(false);
    if (!m_session->protocolError().isNull())
        m_owner.postEvent(std::make_shared<IOErrorEvent>(m_session->protocolError()));
    m_owner.postStatus(statusInfo(status::kConnectClosed, error));
}

void RtmpBackend::close() {
    if (m_state != State::Connecting && m_state != State::Connected)
        return;
    m_connectTimer.stop();
    m_state = State::Closed;
    m_closedHere = true;
    if (m_session)
        m_session->close();
    detachChannels(true);
    m_owner.postEvent(NetStatusEvent::closedHere());
}

} // namespace runtime::rtmp
