// room_entry_server: the demo devservice as room_entry_benchmark runs it, in a process of its
// own so that its work stays out of the client's CPU time. It listens on loopback on free ports
// and reports on its standard output, one line each, with the time on the machine's monotonic
// clock (ns) that both processes read:
//   ready <service address> <photo address> <media port>...   (the live streams are made)
//   failed <reason>
//   connect <ns>                          the media server received an RTMP connect
//   viewer-started <ns> <stream>          a viewer of <stream> was sent its first key frame
//   closed <ns> <sessions still open>     a media connection closed
//   door <application> <stream> <connection id>    the answer to "door <host>" on its input
// It ends when its input closes.
#include "devservice/demo/demo_service.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

qint64 monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Answers one line of the benchmark's input.
void answer(devservice::demo::DemoService& service, const QByteArray& line) {
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() == 2 && words[0] == "door") {
        const QString hostId = QString::fromLatin1(words[1]);
        const devservice::demo::DemoHost* host = service.data().host(hostId);
        say(u"door FCS_CHAT3/%1 %2 %3"_s.arg(hostId, host ? host->videoStream() : u"-"_s,
                                             service.data().issueConnectionId(hostId)));
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    devservice::demo::DemoSettings settings;
    settings.photoHost = u"127.0.0.1"_s;
    devservice::demo::DemoService service(settings);
    QString error;
    if (!service.start(&error)) {
        say(u"failed "_s + error);
        return 1;
    }
    devservice::MediaServer& media = service.media();
    QObject::connect(&media, &devservice::MediaServer::connectReceived, &application,
                     [] { say(u"connect %1"_s.arg(monotonicNs())); });
    QObject::connect(&media, &devservice::MediaServer::clientClosed, &application, [&media] {
        say(u"closed %1 %2"_s.arg(monotonicNs()).arg(media.sessions().size()));
    });
    QObject::connect(&media.streams(), &devservice::LiveStreams::viewerStarted, &application,
                     [](const QString& stream) {
                         say(u"viewer-started %1 %2"_s.arg(monotonicNs()).arg(stream));
                     });
    auto ready = [&] {
        if (!service.streamFailures().isEmpty()) {
            say(u"failed "_s + service.streamFailures().join(u"; "_s));
            application.exit(1);
            return;
        }
        QStringList ports;
        for (quint16 port : service.mediaPorts())
            ports << QString::number(port);
        say(u"ready %1 %2 %3"_s.arg(service.serviceAddress(), service.photoAddress(),
                                    ports.join(u' ')));
    };
    if (service.streamsReady())
        ready();
    else
        QObject::connect(&service, &devservice::demo::DemoService::streamsPrepared, &application,
                         ready);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[256];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0) {
            application.quit();
            return;
        }
        pending.append(buffer, read);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            answer(service, pending.left(end));
            pending.remove(0, end + 1);
        }
    });
    return QCoreApplication::exec();
}
