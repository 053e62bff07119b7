#pragma once

#include "runtime/event_dispatcher.h"
#include "runtime/net/net_connection.h"
#include "runtime/value.h"

#include <QObject>
#include <QPointer>

namespace runtime {

// The runtime's NetStream: one stream of a NetConnection, for playing or publishing. This is
// the part the client's records hold and close; the RTMP backend gives it play and publish.
// close() is virtual so that tests can record it.
class NetStream : public QObject, public EventDispatcher, public HostObject {
    Q_OBJECT
public:
    explicit NetStream(NetConnection* connection);
    ~NetStream() override;

    // Stops playing or publishing and detaches the stream from its connection; a closed
    // stream is not used again.
    virtual void close();

    NetConnection* connection() const { return m_connection; }
    bool closed() const { return m_closed; }

private:
    QPointer<NetConnection> m_connection;
    bool m_closed = false;
};

} // namespace runtime
