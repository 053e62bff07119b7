#pragma once

#include "runtime/value.h"

#include <QList>
#include <QString>

// What the devservice media server records and how its room application answers: plain
// values that tests script and inspect.
namespace devservice {

// A client's "connect": the application and address it asked for, its command object and the
// extra arguments in order.
struct ConnectRequest {
    int session = 0;
    QString app;
    QString tcUrl;
    runtime::Value commandObject;
    QList<runtime::Value> arguments;
};

// A stream command a client sent, in the order received: "createStream" (with the id the
// server gave), "play", "publish", "closeStream", "deleteStream", and "setBufferLength" (the
// user control message; its milliseconds as the argument), naming the stream they act on.
struct StreamCommand {
    int session = 0;
    quint32 streamId = 0;
    QString name;
    QList<runtime::Value> arguments;
};

// What the room application does with a connect.
struct ConnectDecision {
    enum class Kind {
        Accept,
        Reject, // "_error" with "NetConnection.Connect.Rejected", then the connection is closed
        Drop,   // the connection is closed without an answer
    };
    static ConnectDecision accept() { return {Kind::Accept, {}}; }
    // `application` travels as the info object's `application`; undefined leaves it out.
    static ConnectDecision reject(const runtime::Value& application = {}) {
        return {Kind::Reject, application};
    }
    static ConnectDecision drop() { return {Kind::Drop, {}}; }

    Kind kind = Kind::Accept;
    runtime::Value application;
};

// A call the client made on the connection ("UID_LOGON", "CHECK_ONLINE", ...).
struct ClientCall {
    int session = 0;
    QString name;
    double transactionId = 0; // 0: the client wants no answer
    QList<runtime::Value> arguments;
};

// How the room answers a call (only calls with a transaction id get one).
struct CallAnswer {
    enum class Kind { Result, Error, None };
    static CallAnswer result(const runtime::Value& value = runtime::Value::null()) {
        return {Kind::Result, value};
    }
    static CallAnswer error(const runtime::Value& info) { return {Kind::Error, info}; }
    static CallAnswer none() { return {Kind::None, {}}; }

    Kind kind = Kind::Result;
    runtime::Value value;
};

// The client's answer to a call the server made on its client object.
struct ClientAnswer {
    int session = 0;
    QString method;
    bool ok = false; // "_result" rather than "_error"
    runtime::Value value;
};

} // namespace devservice
