/*
 * Answers AMF remoting calls over HTTP with scripted results. serve() decodes a POST, turns each
 * message in it into a recorded RemotingCall and asks answerFor() for an Answer, then folds the
 * answers into one HTTP response. An Answer is a plain value built by its factory methods, whose
 * kind tells serve() which of its fields to use. Answers come from the queue, the handlers or the
 * fallback, in that order.
 */
#include "devservice/remoting_gateway.h"

#include "runtime/remoting/remoting_packet.h"

#include <QTimer>

namespace devservice {

using namespace Qt::StringLiterals;
using runtime::Result;
using runtime::Value;
namespace remoting = runtime::remoting;

Answer Answer::result(const Value& value) {
    Answer a;
    a.kind = Kind::Result;
    a.value = value;
    return a;
}

Answer Answer::fault(const Value& value) {
    Answer a;
    a.kind = Kind::Fault;
    a.value = value;
    return a;
}

Answer Answer::fault(const QString& code, const QString& text) {
    Value info = Value::object();
    info.set(u"faultCode"_s, code);
    info.set(u"faultString"_s, text);
    info.set(u"faultDetail"_s, u""_s);
    return fault(info);
}

Answer Answer::httpStatus(int status) {
    Answer a;
    a.kind = Kind::HttpStatus;
    a.status = status;
    return a;
}

Answer Answer::rawBody(const QByteArray& body, const QByteArray& contentType) {
    Answer a;
    a.kind = Kind::RawBody;
    a.body = body;
    a.contentType = contentType;
    return a;
}

Answer Answer::none() {
    Answer a;
    a.kind = Kind::None;
    return a;
}

Answer Answer::redirect(int status, const QByteArray& location) {
    Answer a;
    a.kind = Kind::Redirect;
    a.status = status;
    a.location = location;
    return a;
}

// Works on a copy, so one prepared answer can be reused with different delays.
Answer Answer::after(std::chrono::milliseconds d) const {
    Answer a = *this;
    a.delay = d;
    return a;
}

RemotingGateway::RemotingGateway(QObject* parent)
    : QObject(parent)
    , m_http([this](const HttpRequest& request, std::shared_ptr<HttpReply> reply) {
        serve(request, std::move(reply));
    }) {
    // This default gives answerFor() something to call for an unmatched call; it does so without a
    // check, so a replacement must not be empty.
    m_fallback = [](const RemotingCall& call) {
        return Answer::fault(u"Gateway.NoHandler"_s,
                             u"no handler for "_s + call.target + u' ' + call.action);
    };
}

bool RemotingGateway::listen(quint16 port) {
    return m_http.listen(port);
}

QString RemotingGateway::baseAddress() const {
    return u"http://127.0.0.1:"_s + QString::number(port());
}

// For a target whose calls carry the action as an argument: with index 0, the arguments
// ("getUser", 7) give the action "getUser". Without an entry the action stays unset.
void RemotingGateway::setActionArgument(const QString& target, int index) {
    m_actionArguments.insert(target, index);
}

void RemotingGateway::handle(const QString& target, const QString& action, Handler handler) {
    m_handlers.insert({target, action}, std::move(handler));
}

void RemotingGateway::setFallback(Handler handler) {
    m_fallback = std::move(handler);
}

// A queued answer serves one call, not one POST: a batch of three calls uses up three.
void RemotingGateway::enqueue(const Answer& answer) {
    m_script.enqueue(answer);
}

Answer RemotingGateway::answerFor(const RemotingCall& call) {
    // The queue wins over the handlers, which do not run for a call it answers.
    if (!m_script.isEmpty())
        return m_script.dequeue();
    if (auto it = m_handlers.constFind({call.target, call.action}); it != m_handlers.cend())
        return (*it)(call);
    // A handler registered with an empty action catches the target's calls that have no handler
    // for their own action.
    if (auto it = m_handlers.constFind({call.target, QString()}); it != m_handlers.cend())
        return (*it)(call);
    return m_fallback(call);
}

// One POST may batch several calls. An HTTP-level answer (status, raw body, redirect, none) to any
// of them answers the whole POST; otherwise every call gets its message in one answer packet.
void RemotingGateway::serve(const HttpRequest& request, std::shared_ptr<HttpReply> reply) {
    // A page handler, when set, takes over all requests other than POST, the front page included.
    if (request.method != "POST" && m_pages) {
        m_pages(request, std::move(reply));
        return;
    }
    if (request.method != "POST") {
        // The client's reachability probe asks for the front page: every gateway answers it.
        const bool frontPage = request.path == "/" || request.path.startsWith("/?");
        if (frontPage && (request.method == "HEAD" || request.method == "GET"))
            reply->send({200, "text/plain", "devservice: AMF remoting gateway\n"});
        else
            reply->send({405, "text/plain", "POST AMF remoting packets here\n"});
        return;
    }
    const Result<remoting::Packet> packet = remoting::readPacket(request.body);
    // A body that cannot be read is refused before any call is recorded or a queued answer used.
    if (!packet.ok()) {
        reply->send({400, "text/plain", packet.error().toUtf8()});
        return;
    }
    remoting::Packet answer;
    // The answer keeps the request's version, which later also selects its encoding: 0 gives AMF0,
    // anything else AMF3.
    answer.version = packet.value().version;
    std::optional<Answer> httpLevel;
    std::chrono::milliseconds delay{0};
    // The loop goes on after an HTTP-level answer, so the remaining calls are still recorded and
    // still take their answers from the queue.
    for (const remoting::Message& message : packet.value().messages) {
        RemotingCall call;
        call.path = QString::fromUtf8(request.path);
        call.contentType = request.headers.value("content-type");
        call.target = message.target;
        call.response = message.response;
        // The body is normally an array whose dense part holds the positional arguments; any other
        // value counts as the single argument.
        if (const auto args = message.body.arrayData())
            call.arguments = args->dense;
        else
            call.arguments = {message.body};
        const int actionIndex = m_actionArguments.value(call.target, -1);
        if (actionIndex >= 0 && actionIndex < call.arguments.size())
            call.action = call.arguments[actionIndex].asText();
        call.requestBody = request.body;
        // Recorded and signalled before the answer is chosen, so a listener can still queue the
        // answer for this very call.
        m_calls.append(call);
        emit callReceived(call);

        const Answer a = answerFor(call);
        // The longest delay holds for the whole response: answers delayed by 100 and 300 ms go out
        // together after 300.
        delay = std::max(delay, a.delay);
        if (a.kind == Answer::Kind::Result || a.kind == Answer::Kind::Fault) {
            // The client matches answers by target: a call with response "/1" is answered at
            // "/1/onResult" or "/1/onStatus".
            const QString suffix = a.kind == Answer::Kind::Result ? u"/onResult"_s : u"/onStatus"_s;
            answer.messages.append({call.response + suffix, u"null"_s, a.value});
        } else if (!httpLevel) {
            // The first HTTP-level answer decides; later ones in the batch add nothing but their
            // delay.
            httpLevel = a;
        }
    }

    HttpResponse response;
    bool respond = true;
    if (httpLevel) {
        switch (httpLevel->kind) {
        case Answer::Kind::HttpStatus:
            response = {httpLevel->status, "text/plain", "gateway error\n"};
            break;
        case Answer::Kind::RawBody:
            response = {200, httpLevel->contentType, httpLevel->body};
            break;
        case Answer::Kind::Redirect:
            response = {httpLevel->status, "text/plain", "moved\n", httpLevel->location};
            break;
        // Only None gets here, because results and faults are not stored in httpLevel.
        default:
            respond = false;
            break;
        }
    } else {
        const auto encoding =
            answer.version == 0 ? runtime::amf::Encoding::Amf0 : runtime::amf::Encoding::Amf3;
        const auto bytes = remoting::writePacket(answer, encoding, remoting::BodyForm::Value);
        // An answer that cannot be encoded becomes a 500 carrying the error text.
        response = bytes.ok() ? HttpResponse{200, "application/x-amf", bytes.value()}
                              : HttpResponse{500, "text/plain", bytes.error().toUtf8()};
    }
    if (!respond)
        return; // the reply is dropped unsent: the client waits
    if (delay.count() > 0) {
        // The pending reply lives in the timer's functor; `this` as context drops it with us.
        QTimer::singleShot(delay, this, [reply, response] { reply->send(response); });
    } else {
        reply->send(response);
    }
}

} // namespace devservice
