/*
 * Holds the RTMP conversation with one client. Incoming messages enter at onMessage(), which
 * passes commands to onCommand() and hands media and metadata to the server's live streams;
 * onCommand() then sorts them into connect, answers, stream commands and plain calls. Commands
 * other than connect are ignored until onConnect() has accepted the client. Live streams push
 * status, metadata and frames back out through the send methods. A close from either side leads to
 * end(), which does its work once.
 */
#include "devservice/media_session.h"

#include "devservice/live_streams.h"
#include "devservice/media_server.h"
#include "runtime/net/net_status_codes.h"

#include <QPointer>

namespace devservice {

using namespace Qt::StringLiterals;
using runtime::MediaFrame;
using runtime::Result;
using runtime::Value;
namespace rtmp = runtime::rtmp;
namespace command = runtime::rtmp::command;
namespace status = runtime::status;

namespace {

// What the server tells clients about itself.
const QString kServerVersion = u"ZOVANTE-DEV/0,1,0,0"_s;
constexpr double kCapabilities = 31;

Value info(const QString& level, const QString& code, const QString& description) {
    Value object = Value::object();
    object.set(u"level"_s, level);
    object.set(u"code"_s, code);
    object.set(u"description"_s, description);
    return object;
}

} // namespace

// The server is kept by reference and must outlive the session. The transport is owned by the rtmp
// session, which reports both messages and closing through signals.
MediaSession::MediaSession(int id, MediaServer& server, std::unique_ptr<rtmp::Transport> transport)
    : m_id(id)
    , m_server(server)
    , m_session(
          std::make_unique<rtmp::Session>(rtmp::Session::Role::Server, std::move(transport))) {
    m_request.session = id;
    connect(m_session.get(), &rtmp::Session::messageReceived, this, &MediaSession::onMessage);
    connect(m_session.get(), &rtmp::Session::closed, this, [this] { end(); });
}

MediaSession::~MediaSession() {
    m_session->close();
}

// The flag is set before close() because closing can signal closed and come straight back here.
// The live streams are told to forget this session before closed() is emitted, since the server
// reacts to that signal by scheduling the session's deletion.
void MediaSession::end() {
    if (m_ended)
        return;
    m_ended = true;
    m_session->close();
    m_server.streams().forget(this);
    emit closed();
}

void MediaSession::disconnectClient() {
    end();
}

void MediaSession::onMessage(const rtmp::Message& message) {
    switch (message.type()) {
    case rtmp::MessageType::CommandAmf0:
    // Both AMF command types are read the same way, and a command that cannot be read is dropped
    // without an answer.
    case rtmp::MessageType::CommandAmf3: {
        const Result<rtmp::Command> read = rtmp::readCommand(message);
        if (read.ok())
            onCommand(read.value(), message.streamId);
        return;
    }
    case rtmp::MessageType::Audio:
    case rtmp::MessageType::Video:
        // Counting comes before the stream check, so media on an unknown stream id still shows in
        // the totals. Only ids handed out by createStream and not yet deleted pass their frames on
        // to the live streams.
        ++m_mediaMessages;
        m_mediaBytesReceived += message.payload.size();
        if (m_streams.contains(message.streamId))
            m_server.streams().published(this, message.streamId,
                                         MediaFrame{message.type() == rtmp::MessageType::Audio
                                                        ? MediaFrame::Kind::Audio
                                                        : MediaFrame::Kind::Video,
                                                    message.timestamp, message.payload});
        return;
    case rtmp::MessageType::UserControl:
        // The event's value is the stream id. A buffer length of 3000 for stream 1 is recorded as
        // "setBufferLength" on stream 1 with the single argument 3000.0; other user control events
        // are ignored.
        if (const auto event = rtmp::control::readUserControl(message);
            event && event->event == quint16(rtmp::control::UserControlEvent::SetBufferLength))
            m_server.streamCommandReceived(
                {m_id, event->value, u"setBufferLength"_s, {double(event->bufferLength)}});
        return;
    case rtmp::MessageType::DataAmf0:
    case rtmp::MessageType::DataAmf3: {
        const Result<rtmp::DataMessage> read = rtmp::readData(message);
        if (!read.ok())
            return;
        const rtmp::DataMessage& data = read.value();
        // Metadata arrives in two shapes. Wrapped in a set-data-frame message, the first argument
        // is the metadata name and the data is the second; sent directly under the metadata name,
        // the data is the first argument.
        if (data.name == command::kSetDataFrame &&
            data.arguments.value(0).string() == command::kOnMetaData)
            m_server.streams().publishedMetaData(this, message.streamId, data.arguments.value(1));
        else if (data.name == command::kOnMetaData)
            m_server.streams().publishedMetaData(this, message.streamId, data.arguments.value(0));
        return;
    }
    default:
        return;
    }
}

// The order of the tests matters: answers to our own calls are picked out before routing by
// stream, otherwise they would be recorded as calls by the client.
void MediaSession::onCommand(const rtmp::Command& command, quint32 streamId) {
    if (command.name == command::kConnect) {
        onConnect(command);
        return;
    }
    if (!m_accepted)
        return; // nothing but connect means anything before the connection is accepted
    if (command.name == command::kResult || command.name == command::kError) {
        onAnswer(command);
        return;
    }
    if (command.name == command::kCreateStream) {
        // The first stream gets id 1, leaving 0 for the connection itself. Ids are not reused:
        // after deleting stream 1 the next one is 2.
        const quint32 id = ++m_lastStreamId;
        m_streams.insert(id);
        m_server.streamCommandReceived({m_id, id, command.name, command.arguments});
        reply(command::kResult, command.transactionId, Value::null(), double(id));
        return;
    }
    if (command.name == command::kDeleteStream) {
        // The stream to delete is named by the first argument, not by the stream id the message
        // travelled on. The command is recorded even for an unknown id, but only a known one is
        // ended.
        const quint32 id = quint32(command.arguments.value(0).asNumber());
        m_server.streamCommandReceived({m_id, id, command.name, command.arguments});
        if (m_streams.remove(id))
            endStream(id);
        return;
    }
    // A command on stream 0 or on an id that is not open is treated as a call on the connection. A
    // "play" on stream 5 that was not created thus lands in the recorded calls rather than the
    // stream commands.
    if (streamId != 0 && m_streams.contains(streamId)) {
        onStreamCommand(command, streamId);
        return;
    }
    onCall(command);
}

void MediaSession::onConnect(const rtmp::Command& command) {
    if (m_connectSeen)
        return;
    // Only the first connect counts; a repeated one is ignored without an answer or a record.
    m_connectSeen = true;
    const Value object = command.commandObject;
    m_request.app = object[u"app"_s].asText();
    m_request.tcUrl = object[u"tcUrl"_s].asText();
    m_request.commandObject = object;
    m_request.arguments = command.arguments;
    m_objectEncoding = object[u"objectEncoding"_s].asNumber();
    // Only 3 is kept. Any other value, NaN included, becomes 0, and the result is reported back in
    // the success info.
    if (!(m_objectEncoding == 3))
        m_objectEncoding = 0;

    // The connect handler and the signal's listeners run test code that may disconnect or delete
    // this session. The guard is tested before m_ended because that member is gone once the
    // session is.
    QPointer<MediaSession> self(this);
    const ConnectDecision decision = m_server.decideConnect(m_request);
    if (!self || m_ended)
        return;
    switch (decision.kind) {
    case ConnectDecision::Kind::Drop:
        end();
        return;
    case ConnectDecision::Kind::Reject: {
        Value rejection = info(u"error"_s, status::kConnectRejected, u"Connection rejected."_s);
        if (!decision.application.isUndefined())
            rejection.set(u"application"_s, decision.application);
        reply(command::kError, command.transactionId, Value::null(), rejection);
        end();
        return;
    }
    case ConnectDecision::Kind::Accept:
        break;
    }
    namespace control = rtmp::control;
    // The window size, bandwidth limit, chunk size and the stream begin for stream 0 go out ahead
    // of the connect result, so the client has the connection's settings before it starts issuing
    // commands.
    m_session->send(rtmp::chunk_stream::kControl,
                    control::windowAcknowledgementSize(rtmp::Session::kWindowAcknowledgementSize));
    m_session->send(rtmp::chunk_stream::kControl,
                    control::setPeerBandwidth(rtmp::Session::kWindowAcknowledgementSize,
                                              control::BandwidthLimit::Dynamic));
    m_session->setChunkSize(rtmp::kOutgoingChunkSize);
    sendUserControl(control::UserControlEvent::StreamBegin, 0);
    Value properties = Value::object();
    properties.set(u"fmsVer"_s, kServerVersion);
    properties.set(u"capabilities"_s, kCapabilities);
    Value success = info(u"status"_s, status::kConnectSuccess, u"Connection succeeded."_s);
    success.set(u"objectEncoding"_s, m_objectEncoding);
    // Set before sessionAccepted(), because callClient() does nothing on a session that is not
    // accepted and listeners may call the client right away.
    m_accepted = true;
    reply(command::kResult, command.transactionId, properties, success);
    m_server.sessionAccepted(this);
}

void MediaSession::onAnswer(const rtmp::Command& command) {
    const bool ok = command.name == command::kResult;
    const auto waiting = m_waiting.constFind(command.transactionId);
    if (waiting == m_waiting.cend()) {
        // Kept all the same, so that a client answering what asked for no answer shows.
        const ClientAnswer stray{m_id, QString(), ok, command.arguments.value(0)};
        m_answers.append(stray);
        m_server.answerReceived(stray);
        return;
    }
    // The pair is copied because erase() destroys the entry. Erasing before the handler runs lets
    // it make new calls that change m_waiting, and a second answer with the same transaction id
    // then counts as a stray.
    const auto [method, handler] = *waiting;
    m_waiting.erase(waiting);
    const ClientAnswer answer{m_id, method, ok, command.arguments.value(0)};
    // Stored before the handler runs, so the handler already finds this answer in answers().
    m_answers.append(answer);
    if (handler)
        handler(answer);
    m_server.answerReceived(answer);
}

void MediaSession::onCall(const rtmp::Command& command) {
    const ClientCall call{m_id, command.name, command.transactionId, command.arguments};
    // Handling a call may end or delete this session, so both are checked before replying. A call
    // with transaction id 0 has been recorded and handled by then; only its answer is withheld.
    QPointer<MediaSession> self(this);
    const CallAnswer answer = m_server.answerCall(call);
    if (!self || m_ended || command.transactionId == 0)
        return;
    switch (answer.kind) {
    case CallAnswer::Kind::Result:
        reply(command::kResult, command.transactionId, Value::null(), answer.value);
        return;
    case CallAnswer::Kind::Error:
        reply(command::kError, command.transactionId, Value::null(), answer.value);
        return;
    case CallAnswer::Kind::None:
        return;
    }
}

void MediaSession::onStreamCommand(const rtmp::Command& command, quint32 streamId) {
    LiveStreams& streams = m_server.streams();
    // Recorded before acting, so the command is kept even if a publish is then refused or a play
    // has an unusable name.
    if (command.name == command::kPlay || command.name == command::kPublish ||
        command.name == command::kCloseStream)
        m_server.streamCommandReceived({m_id, streamId, command.name, command.arguments});
    if (command.name == command::kPlay) {
        const Value name = command.arguments.value(0);
        if (name.isBoolean() && !name.boolean()) // play(false): stop, keep the stream
            streams.stopPlaying(this, streamId, true);
        else if (name.isString())
            streams.play(this, streamId, name.string());
        return;
    }
    if (command.name == command::kPublish) {
        const QString name = command.arguments.value(0).asText();
        // Whatever the stream was playing or publishing is released first, so publishing the same
        // name again does not clash with itself. A refused publish has therefore still ended the
        // earlier use.
        endStream(streamId);
        if (name.isEmpty() || !streams.publish(this, streamId, name)) {
            sendStatus(streamId, status::kPublishBadName, name + u" is already being published."_s);
            return;
        }
        sendStatus(streamId, status::kPublishStart, name + u" is now published."_s);
        return;
    }
    if (command.name == command::kCloseStream) {
        // The id stays in m_streams, so the client can play or publish on it again, unlike after
        // deleteStream.
        endStream(streamId);
        return;
    }
    // Other commands on an open stream go to the room application like calls on the connection.
    onCall(command);
}

// Releases both roles, so callers need not know whether the stream was playing or publishing. It
// leaves m_streams alone; forgetting the id is up to the caller.
void MediaSession::endStream(quint32 streamId) {
    m_server.streams().stopPlaying(this, streamId, false);
    m_server.streams().unpublish(this, streamId);
}

void MediaSession::callClient(const QString& method, const QList<Value>& arguments,
                              AnswerHandler onAnswer) {
    if (!m_accepted || m_ended)
        return;
    double transaction = 0;
    // Numbering starts at 1 since 0 asks for no answer. The entry is stored before sending, so an
    // answer that arrives during the send finds it.
    if (onAnswer) {
        transaction = ++m_lastTransaction;
        m_waiting.insert(transaction, {method, std::move(onAnswer)});
    }
    m_session->sendCommand(rtmp::chunk_stream::kCommand,
                           rtmp::Command{method, transaction, Value::null(), arguments}, 0);
}

// Echoes the client's transaction id, by which it pairs the answer with its call, and sends on
// stream 0 with the value as the only argument.
void MediaSession::reply(const QString& name, double transactionId, const Value& object,
                         const Value& value) {
    m_session->sendCommand(rtmp::chunk_stream::kCommand,
                           rtmp::Command{name, transactionId, object, {value}}, 0);
}

void MediaSession::sendStatus(quint32 streamId, const QString& code, const QString& description) {
    // The level follows from the end of the code: one ending in ".BadName" is reported as "error",
    // one ending in ".Start" as "status". A new failure code with another ending has to be added
    // here.
    const bool error = code.endsWith(u".BadName") || code.endsWith(u".StreamNotFound") ||
                       code.endsWith(u".Failed");
    Value report = info(error ? u"error"_s : u"status"_s, code, description);
    report.set(u"clientid"_s, double(m_id));
    m_session->sendCommand(rtmp::chunk_stream::kStreamCommand,
                           rtmp::Command{command::kOnStatus, 0, Value::null(), {report}}, streamId);
}

void MediaSession::sendMetaData(quint32 streamId, const Value& data) {
    const Result<rtmp::Message> message =
        rtmp::writeData(rtmp::DataMessage{command::kOnMetaData, {data}}, streamId);
    // Metadata that cannot be encoded is left out without telling the caller.
    if (message.ok())
        m_session->send(rtmp::chunk_stream::kStreamCommand, message.value());
}

void MediaSession::sendFrame(quint32 streamId, const MediaFrame& frame) {
    const bool video = frame.kind == MediaFrame::Kind::Video;
    // Counts payload bytes handed over for sending, without headers and without regard to
    // delivery.
    m_mediaBytesSent += frame.payload.size();
    m_session->send(video ? rtmp::chunk_stream::kVideo : rtmp::chunk_stream::kAudio,
                    rtmp::makeMessage(video ? rtmp::MessageType::Video : rtmp::MessageType::Audio,
                                      streamId, frame.timestamp, frame.payload));
}

void MediaSession::sendUserControl(rtmp::control::UserControlEvent event, quint32 streamId) {
    m_session->send(rtmp::chunk_stream::kControl, rtmp::control::userControl(event, streamId));
}

} // namespace devservice
