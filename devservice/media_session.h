#pragma once

#include "devservice/media_records.h"
#include "runtime/media/media_frame.h"
#include "runtime/rtmp/control_messages.h"
#include "runtime/rtmp/session.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>

// One client of the devservice media server: the server side of the RTMP conversation. It
// answers "connect" as the room application decides, makes streams, plays and takes published
// streams through the server's live streams, records the client's calls and answers them, and
// calls the client's own methods.
namespace devservice {

class MediaServer;

class MediaSession : public QObject {
    Q_OBJECT
public:
    using AnswerHandler = std::function<void(const ClientAnswer&)>;

    MediaSession(int id, MediaServer& server, std::unique_ptr<runtime::rtmp::Transport> transport);
    ~MediaSession() override;

    int id() const { return m_id; }
    bool isAccepted() const { return m_accepted; }
    bool isOpen() const { return !m_session->isClosed(); }
    const ConnectRequest& connectRequest() const { return m_request; }

    // Calls a method of the client object. With `onAnswer` the call asks for an answer, which
    // also lands in answers(); without, it goes out with transaction id 0.
    void callClient(const QString& method, const QList<runtime::Value>& arguments,
                    AnswerHandler onAnswer = {});
    // Every answer from the client, in order; an answer to no call of ours has no method.
    const QList<ClientAnswer>& answers() const { return m_answers; }
    // Audio and video messages that arrived, on a published stream or not.
    int mediaMessagesReceived() const { return m_mediaMessages; }
    // Bytes of audio and video received from the client and sent to it.
    qint64 mediaBytesReceived() const { return m_mediaBytesReceived; }
    qint64 mediaBytesSent() const { return m_mediaBytesSent; }
    // Closes the connection from the server's side.
    void disconnectClient();

    // For the live streams.
    void sendStatus(quint32 streamId, const QString& code, const QString& description);
    void sendMetaData(quint32 streamId, const runtime::Value& data);
    void sendFrame(quint32 streamId, const runtime::MediaFrame& frame);
    void sendUserControl(runtime::rtmp::control::UserControlEvent event, quint32 streamId);

signals:
    void closed();

private:
    void onMessage(const runtime::rtmp::Message& message);
    void onCommand(const runtime::rtmp::Command& command, quint32 streamId);
    void onConnect(const runtime::rtmp::Command& command);
    void onAnswer(const runtime::rtmp::Command& command);
    void onCall(const runtime::rtmp::Command& command);
    void onStreamCommand(const runtime::rtmp::Command& command, quint32 streamId);
    void endStream(quint32 streamId);
    void reply(const QString& name, double transactionId, const runtime::Value& object,
               const runtime::Value& value);
    void end();

    int m_id;
    MediaServer& m_server;
    std::unique_ptr<runtime::rtmp::Session> m_session;
    ConnectRequest m_request;
    bool m_connectSeen = false;
    bool m_accepted = false;
    bool m_ended = false;
    double m_objectEncoding = 0;
    quint32 m_lastStreamId = 0;
    QSet<quint32> m_streams;
    double m_lastTransaction = 0;
    QHash<double, std::pair<QString, AnswerHandler>> m_waiting;
    QList<ClientAnswer> m_answers;
    int m_mediaMessages = 0;
    qint64 m_mediaBytesReceived = 0;
    qint64 m_mediaBytesSent = 0;
};

} // namespace devservice
