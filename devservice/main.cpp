// devservice: the local stand-in for the live video chat service. It serves the AMF remoting
// gateway, answering every call with an empty result, and, when given ports, the room media
// server (RTMP), which accepts every connect and answers the keep-alive call.
#include "devservice/media_server.h"
#include "devservice/remoting_gateway.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

bool parsePort(const QString& text, quint16& port) {
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok);
    if (!ok || value > 65535)
        return false;
    port = quint16(value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"devservice"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Local stand-in for the web services (AMF remoting) and the room media server (RTMP)."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port of the gateway on 127.0.0.1."_s,
                                        u"port"_s, u"8080"_s);
    const QCommandLineOption mediaOption(
        u"media-ports"_s, u"Comma-separated ports of the media server on 127.0.0.1."_s, u"ports"_s);
    parser.addOption(portOption);
    parser.addOption(mediaOption);
    parser.process(app);

    quint16 port = 0;
    if (!parsePort(parser.value(portOption), port)) {
        std::fprintf(stderr, "devservice: bad port %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    QList<quint16> mediaPorts;
    if (parser.isSet(mediaOption)) {
        for (const QString& text : parser.value(mediaOption).split(u',')) {
            quint16 mediaPort = 0;
            if (!parsePort(text, mediaPort)) {
                std::fprintf(stderr, "devservice: bad media port %s\n", qPrintable(text));
                return 2;
            }
            mediaPorts.append(mediaPort);
        }
    }

    devservice::RemotingGateway gateway;
    gateway.setFallback([](const devservice::RemotingCall&) {
        return devservice::Answer::result(runtime::Value::object());
    });
    if (!gateway.listen(port)) {
        std::fprintf(stderr, "devservice: cannot listen on 127.0.0.1:%u\n", uint(port));
        return 1;
    }
    std::printf("devservice: web services at %s\n", qPrintable(gateway.baseAddress()));

    devservice::MediaServer media;
    if (!mediaPorts.isEmpty()) {
        if (!media.listen(mediaPorts)) {
            std::fprintf(stderr, "devservice: cannot listen for RTMP on all of %s\n",
                         qPrintable(parser.value(mediaOption)));
            return 1;
        }
        for (qsizetype i = 0; i < mediaPorts.size(); ++i)
            std::printf("devservice: media server at %s\n", qPrintable(media.address(i)));
    }
    std::fflush(stdout);
    return app.exec();
}
