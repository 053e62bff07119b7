// What a hostile media server does to the client, measured: a server thread on loopback speaks
// raw RTMP to a NetConnection on this thread's event loop. Built, not run by CTest:
//
//   rtmp_hostile_server_probe chunks [seconds]  the server streams video in 1-byte chunks as
//       fast as the client takes it; a 10 ms timer on the client's loop reports how late its
//       ticks come (the share of ticks served, the worst and the 99th percentile lateness), and
//       how much of the lateness the client's own work made: the thread's CPU time between two
//       ticks beyond the 10 ms (on a loaded machine the rest is waiting for a processor).
//   rtmp_hostile_server_probe pings [seconds]   the server asks for acknowledgements every byte
//       and sends pings without ever reading; the client's resident memory is printed each
//       second, and how the connection ended.
#include "runtime/net/net_connection.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/rtmp/chunk_encoder.h"
#include "runtime/rtmp/command.h"
#include "runtime/rtmp/control_messages.h"
#include "runtime/rtmp/handshake.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <ctime>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace rtmp = runtime::rtmp;

namespace {

enum class Scenario { Chunks, Pings };

bool sendAll(int fd, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

bool receiveExactly(int fd, QByteArray& into, qsizetype count) {
    into.resize(count);
    qsizetype got = 0;
    while (got < count) {
        const ssize_t n = ::recv(fd, into.data() + got, size_t(count - got), 0);
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

// The server: one connection, the handshake, an accepted connect, then the scenario until the
// time is up or the client has gone.
void serve(int listener, Scenario scenario, std::atomic<bool>& stop) {
    const int fd = ::accept(listener, nullptr, nullptr);
    if (fd < 0)
        return;
    QByteArray hello;
    if (!receiveExactly(fd, hello, 1 + rtmp::handshake::kPacketSize)) {
        ::close(fd);
        return;
    }
    const auto echo = rtmp::handshake::answer(hello, 0);
    sendAll(fd, rtmp::handshake::hello(0, QByteArray(rtmp::handshake::kRandomSize, 'r')) +
                    echo.value());
    QByteArray c2;
    receiveExactly(fd, c2, rtmp::handshake::kPacketSize);

    rtmp::ChunkEncoder encoder;
    QByteArray out;
    runtime::Value info = runtime::Value::object();
    info.set(u"level"_s, u"status"_s);
    info.set(u"code"_s, runtime::status::kConnectSuccess);
    encoder.encode(
        3,
        rtmp::writeCommand({rtmp::command::kResult, 1, runtime::Value::null(), {info}}, 0).value(),
        out);
    if (scenario == Scenario::Chunks) {
        encoder.encode(2, rtmp::control::setChunkSize(1), out);
        encoder.setChunkSize(1);
        sendAll(fd, out);
        // Video on a stream the client never made: decoded whole, then skipped.
        quint32 time = 0;
        while (!stop) {
            out.clear();
            encoder.encode(7,
                           rtmp::Message{quint8(rtmp::MessageType::Video), 1, time += 40,
                                         QByteArray(16 * 1024, 'v')},
                           out);
            if (!sendAll(fd, out))
                break;
        }
    } else {
        encoder.encode(2, rtmp::control::windowAcknowledgementSize(1), out);
        sendAll(fd, out);
        quint32 ping = 0;
        while (!stop) {
            out.clear();
            for (int i = 0; i < 1000; ++i)
                encoder.encode(2,
                               rtmp::control::userControl(
                                   rtmp::control::UserControlEvent::PingRequest, ++ping),
                               out);
            if (!sendAll(fd, out))
                break;
        }
    }
    ::close(fd);
}

qint64 threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double residentMiB() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || (args[1] != u"chunks"_s && args[1] != u"pings"_s)) {
        std::fprintf(stderr, "usage: %s chunks|pings [seconds]\n", argv[0]);
        return 2;
    }
    const Scenario scenario = args[1] == u"chunks"_s ? Scenario::Chunks : Scenario::Pings;
    const int seconds = args.value(2, u"10"_s).toInt();

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("listen");
        return 1;
    }
    std::atomic<bool> stop = false;
    std::thread server(serve, listener, scenario, std::ref(stop));

    runtime::NetConnection connection;
    connection.setObjectEncoding(0);
    QString ending;
    connection.addEventListener(
        runtime::NetStatusEvent::NET_STATUS, &app, [&](runtime::Event& event) {
            const auto& status = static_cast<runtime::NetStatusEvent&>(event);
            std::printf("status %s %s\n", qPrintable(status.code()),
                        qPrintable(status.info()[u"description"_s].asText()));
            std::fflush(stdout);
            if (status.code() != runtime::status::kConnectSuccess)
                ending = status.code();
        });
    connection.connect(u"rtmp://127.0.0.1:%1/probe"_s.arg(ntohs(address.sin_port)));

    std::vector<qint64> lateness;
    std::vector<qint64> busyLateness;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 lastCpu = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &app, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        if (last > 0) {
            lateness.push_back(std::max<qint64>(0, now - last - 10'000'000));
            busyLateness.push_back(std::max<qint64>(0, cpu - lastCpu - 10'000'000));
        }
        last = now;
        lastCpu = cpu;
    });
    tick.start(10);

    QTimer memory;
    double peak = 0;
    QObject::connect(&memory, &QTimer::timeout, &app, [&] {
        const double rss = residentMiB();
        peak = std::max(peak, rss);
        if (scenario == Scenario::Pings)
            std::printf("%5.1f s  %7.1f MiB resident\n", double(clock.elapsed()) / 1000, rss);
        std::fflush(stdout);
    });
    memory.start(1000);

    QTimer::singleShot(seconds * 1000, &app, [&] { app.quit(); });
    app.exec();
    const double elapsed = double(clock.elapsed()) / 1000;
    stop = true;
    connection.close();
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    server.detach(); // it ends with its next failed send

    if (scenario == Scenario::Chunks) {
        const auto ms = [](std::vector<qint64>& values, int percentile) {
            if (values.empty())
                return 0.0;
            std::sort(values.begin(), values.end());
            return double(values[std::min(values.size() - 1, values.size() * percentile / 100)]) /
                   1e6;
        };
        std::printf("%.1f s: %zu of about %.0f ticks of 10 ms served; lateness worst %.1f ms, "
                    "99th percentile %.1f ms, median %.1f ms; of the client's own work worst "
                    "%.1f ms, 99th percentile %.1f ms\n",
                    elapsed, lateness.size() + 1, elapsed * 100, ms(lateness, 100),
                    ms(lateness, 99), ms(lateness, 50), ms(busyLateness, 100),
                    ms(busyLateness, 99));
    } else {
        std::printf("%.1f s: peak resident %.1f MiB, now %.1f MiB; the connection %s\n", elapsed,
                    peak, residentMiB(),
                    ending.isEmpty() ? "was still open" : qPrintable(u"ended: "_s + ending));
    }
    std::fflush(stdout);
    std::_Exit(0); // the server thread may still be blocked in a send
}
