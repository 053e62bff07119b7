#pragma once

#include "devservice/demo/demo_data.h"
#include "devservice/demo/demo_settings.h"
#include "devservice/http_server.h"
#include "devservice/media_server.h"
#include "devservice/remoting_gateway.h"

#include <QAbstractSocket>
#include <QObject>

#include <memory>

// The devservice in demo mode: the web services and pages, the photo server and the room media
// server with live test patterns, all answering from one DemoData.
namespace devservice::demo {

class DemoPages;
class DemoPhotos;
class DemoRoom;
class DemoStreams;
class DemoWebServices;

// A media port the demo could not listen on, and why: SocketAccessError for want of the right
// to bind it (below 1024: root or cap_net_bind_service), AddressInUseError when another program
// holds it.
struct SkippedMediaPort {
    quint16 port = 0;
    QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;
};

class DemoService : public QObject {
    Q_OBJECT
public:
    explicit DemoService(DemoSettings settings, QObject* parent = nullptr);
    ~DemoService() override;

    // Listens everywhere and starts making the live streams. Media ports that cannot be taken
    // are skipped (listed in skippedMediaPorts()); false, with `error`, when the web services,
    // the photos or every media port fail.
    bool start(QString* error = nullptr);

    // "http://127.0.0.1:<port>": the client's web-service base address.
    QString serviceAddress() const;
    // "http://<photo host>:<port>": the client's photo server address.
    QString photoAddress() const;
    QList<quint16> mediaPorts() const { return m_media.ports(); }
    const QList<SkippedMediaPort>& skippedMediaPorts() const { return m_skippedMediaPorts; }

    bool streamsReady() const;
    // Streams that could not be made, with the reason.
    QStringList streamFailures() const;

    DemoData& data() { return m_data; }
    const DemoSettings& settings() const { return m_settings; }
    RemotingGateway& gateway() { return m_gateway; }
    MediaServer& media() { return m_media; }

signals:
    // Every online host's live stream is served, or has failed.
    void streamsPrepared();

private:
    DemoSettings m_settings;
    DemoData m_data;
    RemotingGateway m_gateway;
    MediaServer m_media;
    std::unique_ptr<DemoPages> m_pages;
    std::unique_ptr<DemoPhotos> m_photos;
    std::unique_ptr<HttpServer> m_photoServer;
    std::unique_ptr<DemoRoom> m_room;
    std::unique_ptr<DemoStreams> m_streams;
    std::unique_ptr<DemoWebServices> m_services;
    QList<SkippedMediaPort> m_skippedMediaPorts;
};

} // namespace devservice::demo
