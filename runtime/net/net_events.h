#pragma once

#include "runtime/event.h"

namespace runtime {

// A connection's or stream's status: `info` is an object with at least `code` and `level`
// ("NetConnection.Connect.Success", "NetConnection.Call.Failed", ...), and for a rejected
// connect the server's `application` object.
class NetStatusEvent : public Event {
public:
    inline static const QString NET_STATUS = QStringLiteral("netStatus");

    explicit NetStatusEvent(Value info)
        : Event(NET_STATUS)
        , m_info(std::move(info)) {}
    // An info object {code, level} with the level derived from the code's last word.
    static std::shared_ptr<NetStatusEvent> withCode(const QString& code);
    // The "NetConnection.Connect.Closed" that answers this side's own close(): the connection
    // ended because its owner asked, not because the server or the network ended it.
    static std::shared_ptr<NetStatusEvent> closedHere();

    const Value& info() const { return m_info; }
    QString code() const { return m_info[QStringLiteral("code")].asText(); }
    bool isClosedHere() const { return m_closedHere; }

private:
    Value m_info;
    bool m_closedHere = false;
};

class SecurityErrorEvent : public Event {
public:
    inline static const QString SECURITY_ERROR = QStringLiteral("securityError");
    explicit SecurityErrorEvent(QString text)
        : Event(SECURITY_ERROR)
        , m_text(std::move(text)) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

class IOErrorEvent : public Event {
public:
    inline static const QString IO_ERROR = QStringLiteral("ioError");
    explicit IOErrorEvent(QString text)
        : Event(IO_ERROR)
        , m_text(std::move(text)) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace runtime
