#pragma once

#include "runtime/net/net_connection.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>

#include <chrono>

class QNetworkReply;

// NetConnection in its HTTP role: AMF remoting to a gateway. connect() only records the
// gateway; each call() is one POST of its own packet, answered on "/n/onResult" or
// "/n/onStatus" where "/n" numbers the connection's calls from 1. Calls overlap freely.
namespace runtime::remoting {

// How long a call may take, from its POST to the last byte of its answer, before it counts as
// failed. 30 s; tests shorten it.
std::chrono::milliseconds callTimeout();
void setCallTimeout(std::chrono::milliseconds timeout);

// An answer larger than this is not read (no service answer comes near it): the call fails.
inline constexpr qint64 kMaxAnswerBytes = 16 * 1024 * 1024;

class RemotingBackend : public QObject, public NetConnectionBackend {
public:
    explicit RemotingBackend(NetConnection& owner);
    ~RemotingBackend() override;

    void connect(const QUrl& url, const QList<Value>& arguments) override;
    void call(const QString& command, std::shared_ptr<Responder> responder,
              const QList<Value>& arguments) override;
    void close() override;
    bool connected() const override { return m_connected; }

private:
    struct PendingCall {
        QString response; // "/n"
        std::shared_ptr<Responder> responder;
        bool tooLarge = false;
        bool timedOut = false;
    };

    void finish(QNetworkReply* reply);
    void callFailed(const QString& details);

    NetConnection& m_owner;
    QNetworkAccessManager m_network;
    QUrl m_gateway;
    bool m_connected = false;
    quint32 m_nextResponse = 1;
    QHash<QNetworkReply*, PendingCall> m_pending;
};

} // namespace runtime::remoting
