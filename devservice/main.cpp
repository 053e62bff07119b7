// devservice: the local stand-in for the live video chat service. Today it serves the AMF
// remoting gateway, answering every call with an empty result.
#include "devservice/remoting_gateway.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"devservice"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Local stand-in for the web services (AMF remoting)."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port of the gateway on 127.0.0.1."_s,
                                        u"port"_s, u"8080"_s);
    parser.addOption(portOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "devservice: bad port %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }

    devservice::RemotingGateway gateway;
    gateway.setFallback([](const devservice::RemotingCall&) {
        return devservice::Answer::result(runtime::Value::object());
    });
    if (!gateway.listen(quint16(port))) {
        std::fprintf(stderr, "devservice: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("devservice: web services at %s\n", qPrintable(gateway.baseAddress()));
    std::fflush(stdout);
    return app.exec();
}
