#include "devservice/demo/demo_service.h"

#include "devservice/demo/demo_pages.h"
#include "devservice/demo/demo_photos.h"
#include "devservice/demo/demo_room.h"
#include "devservice/demo/demo_streams.h"
#include "devservice/demo/demo_web_services.h"

namespace devservice::demo {

using namespace Qt::StringLiterals;

DemoService::DemoService(DemoSettings settings, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_data(DemoData::standard(m_settings))
    , m_pages(std::make_unique<DemoPages>(m_data))
    , m_photos(std::make_unique<DemoPhotos>(m_data)) {
    m_gateway.setPageHandler([this](const HttpRequest& request, std::shared_ptr<HttpReply> reply) {
        m_pages->serve(request, reply);
    });
    m_photoServer = std::make_unique<HttpServer>(
        [this](const HttpRequest& request, std::shared_ptr<HttpReply> reply) {
            m_photos->serve(request, reply);
        });
    m_room = std::make_unique<DemoRoom>(m_data, m_media);
    m_room->room().setShowMinute(m_settings.showMinuteMs);
    m_streams = std::make_unique<DemoStreams>(m_data, m_media, m_settings.ffmpeg);
    connect(m_streams.get(), &DemoStreams::ready, this, &DemoService::streamsPrepared);
}

// Sessions end before the room and the streams they report to.
DemoService::~DemoService() {
    m_streams.reset();
    for (MediaSession* session : m_media.sessions())
        session->disconnectClient();
}

bool DemoService::start(QString* error) {
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!m_gateway.listen(m_settings.servicePort))
        return fail(
            u"cannot listen for the web services on 127.0.0.1:%1"_s.arg(m_settings.servicePort));
    if (!m_photoServer->listen(m_settings.photoPort))
        return fail(u"cannot listen for the photos on 127.0.0.1:%1"_s.arg(m_settings.photoPort));
    // Each port on its own: one the program may not bind, or another program holds, leaves the
    // others served.
    const QHostAddress named(m_settings.mediaHost);
    const QHostAddress mediaAddress = named.isLoopback() ? named : QHostAddress::LocalHost;
    for (quint16 port : std::as_const(m_settings.mediaPorts)) {
        QAbstractSocket::SocketError why = QAbstractSocket::UnknownSocketError;
        if (!m_media.listen({port}, mediaAddress, &why))
            m_skippedMediaPorts.append({port, why});
    }
    if (m_media.ports().isEmpty())
        return fail(u"cannot listen for the room media server on any port"_s);

    m_services = std::make_unique<DemoWebServices>(
        m_data, m_settings, DemoWebServices::Addresses{serviceAddress(), photoAddress()},
        [this](const QString& hostId) { return m_room->viewers(hostId); });
    m_services->install(m_gateway);
    m_streams->start();
    return true;
}

QString DemoService::serviceAddress() const {
    return m_gateway.baseAddress();
}

QString DemoService::photoAddress() const {
    return u"http://"_s + m_settings.photoHost + u':' + QString::number(m_photoServer->port());
}

bool DemoService::streamsReady() const {
    return m_streams->isReady();
}

QStringList DemoService::streamFailures() const {
    return m_streams->failures();
}

} // namespace devservice::demo
