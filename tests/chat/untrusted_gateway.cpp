// An https peer with a self-signed certificate made once per run: the client cannot check it, so
// every call to it ends in a security error.
#include "tests/chat/remoting_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTemporaryDir>

namespace remoting_test {

QString UntrustedGateway::address() {
    static QString made;
    if (!made.isEmpty())
        return made;
    QTemporaryDir dir;
    const QString key = dir.filePath(u"key.pem"_s);
    const QString cert = dir.filePath(u"cert.pem"_s);
    QProcess openssl;
    openssl.start(u"openssl"_s,
                  {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                   u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-days"_s, u"1"_s, u"-subj"_s,
                   u"/CN=127.0.0.1"_s, u"-keyout"_s, key, u"-out"_s, cert});
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0)
        return {};
    QFile keyFile(key);
    QFile certFile(cert);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return {};
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    // Lives as long as the application.
    auto* server = new QSslServer(QCoreApplication::instance());
    server->setSslConfiguration(tls);
    if (!server->listen(QHostAddress::LocalHost))
        return {};
    made = u"https://127.0.0.1:"_s + QString::number(server->serverPort());
    return made;
}

} // namespace remoting_test
