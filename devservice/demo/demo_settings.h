#pragma once

#include <QList>
#include <QString>

// How the demo service is set up: where it listens and what the member account is. The
// program fills it from its options (defaults: the client build's addresses); tests use port 0.
namespace devservice::demo {

struct DemoSettings {
    quint16 servicePort = 0; // web services and pages
    quint16 photoPort = 0;
    QList<quint16> mediaPorts{0};
    // Host names the answers give out: the photo server's (in profile photo addresses) and the
    // room media server's (in the room-server answer). A loopback address as the media host is
    // also where the media server listens; any other name leaves it on 127.0.0.1.
    QString photoHost = QStringLiteral("localhost");
    QString mediaHost = QStringLiteral("127.0.0.1");
    // The member account that can sign in.
    QString memberAccount = QStringLiteral("demo1234");
    QString memberPassword = QStringLiteral("demo1234");
    // The ffmpeg program that makes the live test patterns; empty: looked up on the PATH.
    QString ffmpeg;
    // How long a paid minute of a show lasts; shorter to watch the room charge minute by minute.
    int showMinuteMs = 60000;
};

} // namespace devservice::demo
