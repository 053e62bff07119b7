// An https peer with a self-signed certificate made once per run: the client cannot check it, so
// every call to it ends in a security error.
#include "tests/chat/remoting_fixture.h"
#include "tests/support/self_signed_tls.h"

#include <QCoreApplication>
#include <QSslServer>

namespace remoting_test {

QString UntrustedGateway::address() {
    static QString made;
    if (!made.isEmpty())
        return made;
    std::unique_ptr<QSslServer> server = testing_support::listenWithSelfSignedTls();
    if (!server)
        return {};
    made = u"https://127.0.0.1:"_s + QString::number(server->serverPort());
    server.release()->setParent(QCoreApplication::instance()); // lives as long as the application
    return made;
}

} // namespace remoting_test
