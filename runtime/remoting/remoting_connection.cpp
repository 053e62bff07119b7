#include "runtime/remoting/remoting_connection.h"

#include "runtime/deferred_calls.h"
#include "runtime/net/drop_reply.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/remoting/remoting_packet.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace runtime::remoting {

using namespace Qt::StringLiterals;

namespace {

std::chrono::milliseconds g_callTimeout{30000};

// The status info the runtime gave a failed HTTP call: code, level and what failed.
Value failureInfo(const QString& code, const QString& details) {
    Value info = NetStatusEvent::withCode(code)->info();
    info.set(u"details"_s, details);
    info.set(u"description"_s, u""_s);
    return info;
}

} // namespace

std::chrono::milliseconds callTimeout() {
    return g_callTimeout;
}

void setCallTimeout(std::chrono::milliseconds timeout) {
    g_callTimeout = timeout;
}

RemotingBackend::RemotingBackend(NetConnection& owner)
    : m_owner(owner) {}

RemotingBackend::~RemotingBackend() {
    close();
}

void RemotingBackend::connect(const QUrl& url, const QList<Value>& arguments) {
    Q_UNUSED(arguments); // a gateway takes no connect arguments
    m_gateway = url;
    m_connected = true;
}

void RemotingBackend::callFailed(const QString& details) {
    m_owner.postStatus(failureInfo(status::kCallFailed, details));
}

void RemotingBackend::call(const QString& command, std::shared_ptr<Responder> responder,
                           const QList<Value>& arguments) {
    if (!m_connected) {
        callFailed(u"HTTP: not connected"_s);
        return;
    }
    const QString response = u'/' + QString::number(m_nextResponse++);
    const auto encoding = m_owner.objectEncoding() == 0 ? amf::Encoding::Amf0 : amf::Encoding::Amf3;
    Packet packet;
    packet.version = encoding == amf::Encoding::Amf0 ? 0 : 3;
    packet.messages.append({command, response, Value::array(arguments)});
    const Result<QByteArray> bytes =
        writePacket(packet, encoding, BodyForm::Arguments).withContext(u"HTTP"_s);
    if (!bytes.ok()) {
        callFailed(bytes.error());
        return;
    }

    QNetworkRequest request(m_gateway);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-amf"_s);
    // The body may carry the member's password: a redirect would send it again to wherever the
    // answer names, so none is followed and the call fails on it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_network.post(request, bytes.value());
    m_pending.insert(reply, {response, std::move(responder)});
    // A deadline for the whole call: a gateway that keeps sending a byte now and then must not
    // keep it open, so the time counts from the POST, not from the last byte.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, this, [this, reply] {
        if (m_pending.contains(reply)) {
            m_pending[reply].timedOut = true;
            reply->abort();
        }
    });
    deadline->start(g_callTimeout);
    const auto overTheCap = [this, reply](qint64 received, qint64 total) {
        if ((received > kMaxAnswerBytes || total > kMaxAnswerBytes) && m_pending.contains(reply)) {
            m_pending[reply].tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, this, overTheCap);
    QObject::connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

// Maps what came back to exactly one outcome. Status events and the responder's functions both
// run later from the event loop, so nothing of ours runs inside a network signal.
void RemotingBackend::finish(QNetworkReply* reply) {
    reply->deleteLater();
    const auto pending = m_pending.constFind(reply);
    if (pending == m_pending.cend())
        return;
    const PendingCall call = *pending;
    m_pending.erase(pending);

    if (call.timedOut) {
        callFailed(u"HTTP: no answer within "_s + QString::number(g_callTimeout.count()) +
                   u" ms"_s);
        return;
    }
    // An answer that is not read, or that holds nothing, is no answer: the call failed, so that
    // its caller hears of it (a body that is there but not AMF is a bad version).
    if (call.tooLarge) {
        callFailed(u"HTTP: answer too large"_s);
        return;
    }
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::SslHandshakeFailedError) {
        // The gateway's identity could not be checked: a security failure, never sent blind.
        m_owner.postEvent(std::make_shared<SecurityErrorEvent>(reply->errorString()));
        return;
    }
    if (reply->error() != QNetworkReply::NoError || httpStatus < 200 || httpStatus > 299) {
        callFailed(httpStatus ? u"HTTP: Status "_s + QString::number(httpStatus)
                              : u"HTTP: Failed"_s);
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.isEmpty()) {
        callFailed(u"HTTP: empty answer"_s);
        return;
    }
    const Result<Packet> answer = readPacket(body);
    if (!answer.ok()) {
        m_owner.postStatus(failureInfo(status::kCallBadVersion, answer.error()));
        return;
    }
    for (const Message& message : answer.value().messages) {
        const bool result = message.target == call.response + u"/onResult"_s;
        if (!result && message.target != call.response + u"/onStatus"_s)
            continue;
        if (!call.responder)
            return;
        postNetworkResult(&m_owner, [responder = call.responder, value = message.body, result] {
            if (result)
                responder->onResult(value);
            else
                responder->onStatus(value);
        });
        return;
    }
    callFailed(u"HTTP: no answer to "_s + call.response);
}

void RemotingBackend::close() {
    m_connected = false;
    // Calls still on the way are dropped: their answers reach nobody.
    const auto replies = m_pending.keys();
    m_pending.clear();
    for (QNetworkReply* reply : replies) {
        QObject::disconnect(reply, nullptr, this, nullptr);
        dropReply(reply);
    }
}

} // namespace runtime::remoting
