#pragma once

#include "runtime/event_dispatcher.h"
#include "runtime/net/net_client.h"
#include "runtime/net/net_events.h"
#include "runtime/net/responder.h"
#include "runtime/net/stream_channel.h"

#include <QObject>
#include <QUrl>

#include <memory>

namespace runtime {

class NetConnection;
class NetStream;

// What a connection does on the wire. NetConnection picks the backend by the scheme of the
// address it connects to: AMF remoting for http and https, RTMP for rtmp.
class NetConnectionBackend {
public:
    virtual ~NetConnectionBackend() = default;
    virtual void connect(const QUrl& url, const QList<Value>& arguments) = 0;
    virtual void call(const QString& command, std::shared_ptr<Responder> responder,
                      const QList<Value>& arguments) = 0;
    virtual void close() = 0;
    virtual bool connected() const = 0;
    // The wire road of a new stream, or null when this backend carries no streams now.
    virtual std::unique_ptr<StreamChannel> openStream(NetStream& stream) {
        Q_UNUSED(stream);
        return nullptr;
    }
};

// The runtime's NetConnection (subclasses: its connect() hides QObject::connect, so write
// QObject::connect there). Status reaches listeners as NetStatusEvent ("netStatus"),
// security and input/output failures as SecurityErrorEvent and IOErrorEvent; events are always
// dispatched from the event loop, never inside the call that caused them.
class NetConnection : public QObject, public EventDispatcher, public HostObject {
    Q_OBJECT
public:
    NetConnection();
    ~NetConnection() override;

    // AMF encoding of calls: 3 (the default) or 0.
    int objectEncoding() const { return m_objectEncoding; }
    void setObjectEncoding(int encoding) { m_objectEncoding = encoding; }

    virtual void connect(const QString& command, const QList<Value>& arguments = {});
    virtual void call(const QString& command, std::shared_ptr<Responder> responder,
                      const QList<Value>& arguments = {});
    virtual void close();
    virtual bool connected() const;
    QString uri() const { return m_uri; }

    // The object whose methods the server may call (RTMP); null: server calls find nothing.
    void setClient(std::shared_ptr<NetClient> client) { m_client = std::move(client); }
    const std::shared_ptr<NetClient>& client() const { return m_client; }

    // For NetStream: the wire road of a new stream on this connection, or null.
    std::unique_ptr<StreamChannel> openStream(NetStream& stream);

    // For backends, and for an owner that refuses an address before connecting: dispatch a
    // status or error event from the event loop.
    void postStatus(const QString& code);
    void postStatus(const Value& info);
    void postEvent(std::shared_ptr<Event> event);

private:
    std::unique_ptr<NetConnectionBackend> backendFor(const QUrl& url);

    std::unique_ptr<NetConnectionBackend> m_backend;
    std::shared_ptr<NetClient> m_client;
    QString m_uri;
    int m_objectEncoding = 3;
};

} // namespace runtime
