#pragma once

#include "devservice/http_server.h"
#include "runtime/value.h"

#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>

#include <chrono>
#include <functional>

// The devservice's AMF remoting gateway: reads remoting packets POSTed to any path and answers
// each call. Answers come from a queue of scripted answers (for tests), else from handlers keyed
// by target and action (the demo mode's), else from the fallback. Every call
// is recorded with its arguments as they arrived (undefined and null kept apart).
namespace devservice {

struct RemotingCall {
    QString path;           // the HTTP path, e.g. "/V6APP/gateway.php"
    QByteArray contentType; // of the POST
    QString target;         // e.g. "fcs.FCS_REMOTING"
    QString response;       // e.g. "/1"
    QString action;         // the argument named by setActionArgument, or empty
    QList<runtime::Value> arguments;
    QByteArray requestBody; // the whole POST body, for byte-level checks
};

// What the gateway does with one call.
struct Answer {
    enum class Kind {
        Result,     // "/n/onResult" with `value`
        Fault,      // "/n/onStatus" with `value`
        HttpStatus, // an HTTP error status instead of a packet
        RawBody,    // HTTP 200 with `body`, which need not be a remoting packet
        Redirect,   // the HTTP redirect `status` to `location`
        None,       // no answer at all: the request hangs
    };

    static Answer result(const runtime::Value& value);
    static Answer fault(const runtime::Value& value);
    // A fault object as gateways send it: faultCode, faultString, faultDetail.
    static Answer fault(const QString& code, const QString& text);
    static Answer httpStatus(int status);
    static Answer rawBody(const QByteArray& body, const QByteArray& contentType = "text/html");
    static Answer none();
    static Answer redirect(int status, const QByteArray& location);
    // The same answer, sent only after `delay`.
    Answer after(std::chrono::milliseconds delay) const;

    Kind kind = Kind::Result;
    runtime::Value value;
    int status = 200;
    QByteArray body;
    QByteArray contentType;
    QByteArray location;
    std::chrono::milliseconds delay{0};
};

class RemotingGateway : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<Answer(const RemotingCall&)>;

    explicit RemotingGateway(QObject* parent = nullptr);

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    // Stops listening (the service is down); it may listen again, on the same port too.
    void close() { m_http.close(); }
    quint16 port() const { return m_http.port(); }
    // "http://127.0.0.1:<port>": what the client takes as its web-service base address.
    QString baseAddress() const;

    // Which argument of a target's calls names the action (0-based); none by default.
    void setActionArgument(const QString& target, int index);
    // Answers calls of `target` whose action is `action` ("" for any action of the target).
    void handle(const QString& target, const QString& action, Handler handler);
    // Answers calls nothing else answers; by default a fault "Gateway.NoHandler".
    void setFallback(Handler handler);
    // Answers the next calls in order, ahead of the handlers.
    void enqueue(const Answer& answer);
    // Requests other than POST (web pages on the gateway's host); without a handler the front
    // page "/" answers GET and HEAD with 200 (the client's reachability probe) and the rest get
    // 405.
    void setPageHandler(HttpServer::Handler handler) { m_pages = std::move(handler); }

    const QList<RemotingCall>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

signals:
    void callReceived(const devservice::RemotingCall& call);

private:
    void serve(const HttpRequest& request, std::shared_ptr<HttpReply> reply);
    Answer answerFor(const RemotingCall& call);

    HttpServer m_http;
    QHash<QString, int> m_actionArguments;
    QHash<QPair<QString, QString>, Handler> m_handlers;
    Handler m_fallback;
    HttpServer::Handler m_pages;
    QQueue<Answer> m_script;
    QList<RemotingCall> m_calls;
};

} // namespace devservice
