// The TCP transport under an RTMP session, over loopback: an end that closes while bytes it never
// read wait in its socket still gets what it sent last to the peer, and the peer sees an orderly
// close.
#include "runtime/rtmp/transport.h"

#include "tests/support/qt_printers.h"
#include "tests/support/wait_until.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include <optional>

using namespace Qt::StringLiterals;
using runtime::rtmp::TcpTransport;
using runtime::rtmp::Transport;
using testing_support::waitUntil;

namespace {

// What the kernel holds for the socket: received and not read yet, or written and not yet taken
// by the peer's kernel.
int kernelQueue(const QTcpSocket& socket, unsigned long which) {
    int bytes = 0;
    if (::ioctl(int(socket.socketDescriptor()), which, &bytes) != 0)
        return -1;
    return bytes;
}
int unreadInKernel(const QTcpSocket& socket) {
    return kernelQueue(socket, FIONREAD);
}
int unsentInKernel(const QTcpSocket& socket) {
    return kernelQueue(socket, TIOCOUTQ);
}

QByteArray numbered(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

// Everything `transport` holds now.
QByteArray readAll(Transport& transport) {
    QByteArray all;
    for (QByteArray more; !(more = transport.read(64 * 1024)).isEmpty();)
        all += more;
    return all;
}

// One end sends its last messages and closes while the peer has not read them yet and while
// bytes the peer sent wait unread in its own socket. Closing a socket in that state makes the
// kernel reset the connection, which throws away what it had not sent yet.
TEST(TcpTransport, AnEndThatClosesWithUnreadBytesStillDeliversWhatItSentLast) {
    for (const bool acceptedEndCloses : {true, false}) {
        SCOPED_TRACE(acceptedEndCloses ? "the accepted end closes" : "the connecting end closes");
        QTcpServer listener;
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
        auto* connecting = new QTcpSocket;
        connecting->connectToHost(QHostAddress::LocalHost, listener.serverPort());
        ASSERT_TRUE(waitUntil([&] {
            return connecting->state() == QAbstractSocket::ConnectedState &&
                   listener.hasPendingConnections();
        }));
        QTcpSocket* accepted = listener.nextPendingConnection();
        auto connectingEnd = std::make_unique<TcpTransport>(connecting);
        auto acceptedEnd = std::make_unique<TcpTransport>(accepted);
        Transport& closer = acceptedEndCloses ? *acceptedEnd : *connectingEnd;
        Transport& peer = acceptedEndCloses ? *connectingEnd : *acceptedEnd;
        QPointer<QTcpSocket> closerSocket = acceptedEndCloses ? accepted : connecting;
        QTcpSocket& peerSocket = acceptedEndCloses ? *connecting : *accepted;

        QByteArray received;
        std::optional<QString> peerClosed;
        QObject::connect(&peer, &Transport::readyRead, &peer, [&] { received += readAll(peer); });
        QObject::connect(&peer, &Transport::closed, &peer,
                         [&](const QString& error) { peerClosed = error; });

        // The peer sends more than the closer's socket reads ahead, and the closer reads none of
        // it: the rest waits in the closer's kernel.
        peer.write(QByteArray(1024 * 1024, 'p'));
        ASSERT_TRUE(waitUntil([&] {
            return closerSocket->bytesAvailable() == closerSocket->readBufferSize() &&
                   unreadInKernel(*closerSocket) > 0;
        }));

        // The closer's last messages, more than the peer's kernel takes while the peer reads
        // nothing: the rest waits in the closer's kernel when it closes.
        peerSocket.setReadBufferSize(1);
        closerSocket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 1024 * 1024);
        const QByteArray last = numbered(512 * 1024);
        closer.write(last);
        ASSERT_TRUE(waitUntil(
            [&] { return closer.bytesToWrite() == 0 && unsentInKernel(*closerSocket) > 0; }));
        closer.close();

        peerSocket.setReadBufferSize(0);
        ASSERT_TRUE(waitUntil([&] { return peerClosed.has_value(); }));
        received += readAll(peer);
        EXPECT_EQ(*peerClosed, u""_s) << "an orderly close";
        EXPECT_EQ(received.size(), last.size());
        EXPECT_TRUE(received == last);
    }
}

} // namespace
