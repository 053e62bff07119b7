// devservice: the local stand-in for the live video chat service. Plain, it serves the AMF
// remoting gateway, answering every call with an empty result, and, when given ports, the room
// media server (RTMP), which accepts every connect and answers the keep-alive call. With --demo
// it is the demo service: hosts, photos, a member account, pages and live test patterns.
#include "devservice/demo/demo_service.h"
#include "devservice/media_server.h"
#include "devservice/remoting_gateway.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QUrl>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The demo listens where the client is built to look.
const QUrl kServiceBase(QStringLiteral(ZOVANTE_SERVICE_BASE_URL));
const QUrl kPhotoBase(QStringLiteral(ZOVANTE_PHOTO_BASE_URL));
const QString kMediaHost = QStringLiteral(ZOVANTE_MEDIA_SERVER_HOST);
// The demo serves every port of the client's list, which the build gives to both.
const QString kDemoMediaPorts = QStringLiteral(ZOVANTE_MEDIA_PORTS);

std::optional<quint16> parsePort(const QString& text) {
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok);
    if (!ok || value > 65535)
        return std::nullopt;
    return quint16(value);
}

std::optional<QList<quint16>> parsePorts(const QString& text) {
    QList<quint16> ports;
    for (const QString& item : text.split(u',')) {
        const auto port = parsePort(item);
        if (!port)
            return std::nullopt;
        ports.append(*port);
    }
    return ports;
}

int fail(const QString& text) {
    std::fprintf(stderr, "devservice: %s\n", qPrintable(text));
    return 2;
}

// "80, 81 and 443"
QString listOfPorts(const QList<quint16>& ports) {
    QStringList texts;
    for (quint16 port : ports)
        texts << QString::number(port);
    const QString last = texts.takeLast();
    return texts.isEmpty() ? last : texts.join(u", "_s) + u" and "_s + last;
}

// The media ports that could not be served, and what that means for the client: its connects
// take the ports of its list in turn or at random, and one that picks such a port fails.
void reportSkippedMediaPorts(const QList<devservice::demo::SkippedMediaPort>& skipped) {
    QList<quint16> notPermitted;
    QList<quint16> taken;
    QList<quint16> failed;
    for (const auto& port : skipped) {
        if (port.error == QAbstractSocket::SocketAccessError)
            notPermitted << port.port;
        else if (port.error == QAbstractSocket::AddressInUseError)
            taken << port.port;
        else
            failed << port.port;
    }
    const auto report = [](const QList<quint16>& ports, const char* why) {
        if (ports.isEmpty())
            return;
        std::printf("devservice: the room media server cannot listen on port%s %s (%s): a room "
                    "entry that picks %s fails with \"伺服器連線失敗!請重登入..\"\n",
                    ports.size() > 1 ? "s" : "", qPrintable(listOfPorts(ports)), why,
                    ports.size() > 1 ? "one of them" : "it");
    };
    report(notPermitted, "ports below 1024 need root or the cap_net_bind_service capability, "
                         "which scripts/run gives the program with sudo setcap");
    report(taken, "taken by another program");
    report(failed, "the system refused them");
}

int runDemo(const devservice::demo::DemoSettings& settings) {
    devservice::demo::DemoService demo(settings);
    QString error;
    if (!demo.start(&error)) {
        std::fprintf(stderr, "devservice: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("devservice: demo web services and pages at %s\n",
                qPrintable(demo.serviceAddress()));
    std::printf("devservice: demo photos at %s\n", qPrintable(demo.photoAddress()));
    for (qsizetype i = 0; i < demo.mediaPorts().size(); ++i)
        std::printf("devservice: demo room media server at %s\n",
                    qPrintable(demo.media().address(i)));
    reportSkippedMediaPorts(demo.skippedMediaPorts());
    std::printf("devservice: member account %s\n", qPrintable(settings.memberAccount));
    std::fflush(stdout);
    QObject::connect(&demo, &devservice::demo::DemoService::streamsPrepared, &demo, [&demo] {
        for (const QString& failure : demo.streamFailures())
            std::printf("devservice: no live stream: %s\n", qPrintable(failure));
        std::printf("devservice: live test patterns ready\n");
        std::fflush(stdout);
    });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"devservice"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Local stand-in for the web services (AMF remoting) and the room media server (RTMP)."_s);
    parser.addHelpOption();
    const QCommandLineOption demoOption(
        u"demo"_s, u"Demo mode: hosts, photos, a member account, pages and live streams."_s);
    const QCommandLineOption portOption(u"port"_s,
                                        u"Port of the web services (and the demo's pages) on "
                                        u"127.0.0.1."_s,
                                        u"port"_s, QString::number(kServiceBase.port(8700)));
    const QCommandLineOption mediaOption(u"media-ports"_s,
                                         u"Comma-separated ports of the media server (demo: "_s +
                                             kDemoMediaPorts + u")."_s,
                                         u"ports"_s);
    const QCommandLineOption mediaHostOption(
        u"media-host"_s,
        u"Loopback address of the media server, which the demo's room-server answer names "
        u"(default: the build's media server, "_s +
            kMediaHost + u")."_s,
        u"address"_s);
    const QCommandLineOption photoOption(u"photo-port"_s, u"Port of the demo's photo server."_s,
                                         u"port"_s, QString::number(kPhotoBase.port(8701)));
    const QCommandLineOption accountOption(u"demo-account"_s,
                                           u"Account name of the demo member (demo1234)."_s,
                                           u"account"_s, u"demo1234"_s);
    const QCommandLineOption passwordOption(u"demo-password"_s,
                                            u"Password of the demo member (demo1234)."_s,
                                            u"password"_s, u"demo1234"_s);
    const QCommandLineOption showMinuteOption(u"show-minute"_s,
                                              u"Seconds a paid minute of a demo show lasts (60)."_s,
                                              u"seconds"_s, u"60"_s);
    parser.addOptions({demoOption, portOption, mediaOption, mediaHostOption, photoOption,
                       accountOption, passwordOption, showMinuteOption});
    parser.process(app);

    const auto port = parsePort(parser.value(portOption));
    if (!port)
        return fail(u"bad port "_s + parser.value(portOption));
    const bool demo = parser.isSet(demoOption);
    const QString mediaText =
        parser.isSet(mediaOption) ? parser.value(mediaOption) : (demo ? kDemoMediaPorts : u""_s);
    std::optional<QList<quint16>> mediaPorts = QList<quint16>();
    if (!mediaText.isEmpty())
        mediaPorts = parsePorts(mediaText);
    if (!mediaPorts)
        return fail(u"bad media ports "_s + mediaText);
    const QString mediaHost =
        parser.isSet(mediaHostOption) ? parser.value(mediaHostOption) : kMediaHost;
    if (parser.isSet(mediaHostOption) && !QHostAddress(mediaHost).isLoopback())
        return fail(u"the media host is not a loopback address: "_s + mediaHost);

    if (demo) {
        const auto photoPort = parsePort(parser.value(photoOption));
        if (!photoPort)
            return fail(u"bad photo port "_s + parser.value(photoOption));
        devservice::demo::DemoSettings settings;
        settings.servicePort = *port;
        settings.photoPort = *photoPort;
        settings.mediaPorts = *mediaPorts;
        settings.photoHost = kPhotoBase.host();
        settings.mediaHost = mediaHost;
        settings.memberAccount = parser.value(accountOption);
        settings.memberPassword = parser.value(passwordOption);
        bool minuteOk = false;
        const uint minute = parser.value(showMinuteOption).toUInt(&minuteOk);
        if (!minuteOk || minute == 0 || minute > 3600)
            return fail(u"bad show minute "_s + parser.value(showMinuteOption));
        settings.showMinuteMs = int(minute) * 1000;
        return runDemo(settings);
    }

    devservice::RemotingGateway gateway;
    gateway.setFallback([](const devservice::RemotingCall&) {
        return devservice::Answer::result(runtime::Value::object());
    });
    if (!gateway.listen(*port)) {
        std::fprintf(stderr, "devservice: cannot listen on 127.0.0.1:%u\n", uint(*port));
        return 1;
    }
    std::printf("devservice: web services at %s\n", qPrintable(gateway.baseAddress()));

    devservice::MediaServer media;
    if (!mediaPorts->isEmpty()) {
        const QHostAddress address(mediaHost);
        if (!media.listen(*mediaPorts,
                          address.isLoopback() ? address : QHostAddress(QHostAddress::LocalHost))) {
            std::fprintf(stderr, "devservice: cannot listen for RTMP on all of %s\n",
                         qPrintable(mediaText));
            return 1;
        }
        for (qsizetype i = 0; i < mediaPorts->size(); ++i)
            std::printf("devservice: media server at %s\n", qPrintable(media.address(i)));
    }
    std::fflush(stdout);
    return QCoreApplication::exec();
}
