// The RTMP client end to end over an in-memory line: the server's side of the handshake is
// answered properly, and everything after it comes from the fuzzer. The client connects, plays a
// stream once connected, serves the server's calls with a method that reads its arguments as
// text, and is closed at the end; nothing it does may crash, leak or hang.
#include "runtime/net/net_connection.h"
#include "runtime/net/net_stream.h"
#include "runtime/rtmp/handshake.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/memory_transport.h"

#include <QCoreApplication>

using namespace runtime;

namespace {

testing_support::MemoryNetwork* g_network = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    g_network = new testing_support::MemoryNetwork;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray serverBytes = fuzz::bytes(data, size).toByteArray();
    std::unique_ptr<rtmp::Transport> server;
    QByteArray fromClient;
    bool answered = false;
    g_network->setAcceptor([&](std::unique_ptr<rtmp::Transport> end) {
        server = std::move(end);
        QObject::connect(server.get(), &rtmp::Transport::readyRead, server.get(), [&] {
            fromClient += server->read(1 << 30);
            if (answered || fromClient.size() < 1 + rtmp::handshake::kPacketSize)
                return;
            answered = true;
            const auto echo = rtmp::handshake::answer(
                QByteArrayView(fromClient).first(1 + rtmp::handshake::kPacketSize), 0);
            server->write(rtmp::handshake::hello(0, {}) + echo.value() + serverBytes);
        });
    });

    {
        NetConnection connection;
        auto client = std::make_shared<NetClient>();
        client->addMethod(QStringLiteral("onAny"), 0, -1, [](const QList<Value>& arguments) {
            return Value(Value::array(arguments).toScriptString().size());
        });
        connection.setClient(client);
        std::unique_ptr<NetStream> stream;
        connection.addEventListener(NetStatusEvent::NET_STATUS, &connection, [&](Event& event) {
            auto& status = static_cast<NetStatusEvent&>(event);
            (void)status.code();
            if (!stream && connection.connected()) {
                stream = std::make_unique<NetStream>(&connection);
                stream->play(QStringLiteral("live"));
            }
        });
        connection.connect(QStringLiteral("rtmp://127.0.0.1/room"), {QStringLiteral("guest")});
        // The client handles a bounded turn of bytes at a time: enough rounds for the longest
        // input, read one message of one byte after another.
        fuzz::settle(1024);
        stream.reset();
        connection.close();
        fuzz::settle();
    }
    server.reset();
    fuzz::settle();
    g_network->setAcceptor({});
    return 0;
}
