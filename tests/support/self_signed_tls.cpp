#include "tests/support/self_signed_tls.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>

namespace testing_support {

using namespace Qt::StringLiterals;

namespace {

// A fresh certificate and its key, or an empty configuration and the reason when they cannot be
// made.
QSslConfiguration selfSignedConfiguration(QString* error) {
    QTemporaryDir dir;
    const QString key = dir.filePath(u"key.pem"_s);
    const QString cert = dir.filePath(u"cert.pem"_s);
    QProcess openssl;
    openssl.start(u"openssl"_s,
                  {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                   u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-days"_s, u"1"_s, u"-subj"_s,
                   u"/CN=127.0.0.1"_s, u"-keyout"_s, key, u"-out"_s, cert});
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) {
        *error = u"openssl: "_s + QString::fromLocal8Bit(openssl.readAllStandardError()) +
                 openssl.errorString();
        return {};
    }
    QFile keyFile(key);
    QFile certFile(cert);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly)) {
        *error = u"the certificate files cannot be read"_s;
        return {};
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    return tls;
}

} // namespace

std::unique_ptr<QSslServer> listenWithSelfSignedTls(QString* error) {
    QString reason;
    const QSslConfiguration tls = selfSignedConfiguration(&reason);
    auto server = std::make_unique<QSslServer>();
    if (!tls.localCertificate().isNull()) {
        server->setSslConfiguration(tls);
        if (server->listen(QHostAddress::LocalHost))
            return server;
        reason = u"listen: "_s + server->errorString();
    }
    if (error)
        *error = reason;
    return nullptr;
}

} // namespace testing_support
