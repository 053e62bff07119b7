// Photo fetching ends with the application: with one fetch waiting for an answer that never
// comes and one whose picture is being decoded, both left running as the client's shared cache
// leaves its own, the application's end stops and joins the network's and the decoders' threads
// (the process is back to its one thread before main returns), and neither fetch hears of it,
// then or when it is destroyed afterwards. A program of its own: the suites' main keeps one
// application for the whole run.
#include "ui/media/image_fetch.h"

#include "tests/ui/media/gate_image_format.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
namespace gate_image = testing_support::gate_image;

namespace {

int threadCount() {
    return int(QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A detached thread leaves the task list a moment after it was joined.
bool waitForThreadCount(int count) {
    const QDeadlineTimer deadline(10000);
    while (threadCount() != count) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A loopback server in plain sockets, so that it outlives the application untouched by it:
// "/gate.img" is answered with the gate picture, anything else never.
struct PlainServer {
    struct Connection {
        int fd;
        QByteArray request;
    };
    int listener = -1;
    std::vector<Connection> connections;
    bool answered = false;
    bool stalled = false;
    quint16 port = 0;

    PlainServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener, 8);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~PlainServer() {
        for (const Connection& c : connections)
            ::close(c.fd);
        ::close(listener);
    }
    // Takes what has arrived: new connections and the requests on them.
    void serve() {
        for (int fd; (fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;)
            connections.push_back({fd, {}});
        for (Connection& c : connections) {
            char buffer[4096];
            const bool complete = c.request.contains("\r\n\r\n");
            for (ssize_t n; (n = ::read(c.fd, buffer, sizeof buffer)) > 0;)
                c.request.append(buffer, n);
            if (complete || !c.request.contains("\r\n\r\n"))
                continue;
            if (!c.request.startsWith("GET /gate.img ")) {
                stalled = true;
                continue;
            }
            const QByteArray body = gate_image::picture();
            const QByteArray answer =
                "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                "\r\nConnection: close\r\n\r\n" + body;
            answered = ::write(c.fd, answer.constData(), size_t(answer.size())) == answer.size();
            ::shutdown(c.fd, SHUT_WR);
        }
    }
    QUrl url(const char* path) const {
        return QUrl(u"http://127.0.0.1:%1%2"_s.arg(port).arg(QLatin1StringView(path)));
    }
};

bool check(bool condition, const char* what) {
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    return condition;
}

} // namespace

int main(int argc, char** argv) {
    const int threadsBefore = threadCount();
    bool ok = true;
    int heard = 0;
    PlainServer server;
    ui::ImageFetch* decoding = nullptr;
    ui::ImageFetch* waiting = nullptr;
    {
        QCoreApplication app(argc, argv);
        const auto count = [&heard](const ui::ImageFetchResult&) { ++heard; };
        decoding = new ui::ImageFetch(server.url("/gate.img"), count);
        ok &= check(QTest::qWaitFor(
                        [&] {
                            server.serve();
                            return gate_image::entered() == 1;
                        },
                        30000),
                    "a picture is being decoded");
        waiting = new ui::ImageFetch(server.url("/stall.png"), count);
        ok &= check(QTest::qWaitFor(
                        [&] {
                            server.serve();
                            return server.stalled;
                        },
                        30000),
                    "a request waits for its answer");
        ok &= check(threadCount() > threadsBefore, "fetching runs threads of its own");
        // The decode ends while the application ends.
        gate_image::open();
    }
    ok &= check(waitForThreadCount(threadsBefore), "every thread ended with the application");
    delete decoding;
    delete waiting;
    ok &= check(heard == 0, "no fetch heard of its end");
    return ok ? 0 : 1;
}
