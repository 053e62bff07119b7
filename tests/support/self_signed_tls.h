#pragma once

// A TLS server on loopback whose certificate nobody can check: a fresh self-signed one for
// 127.0.0.1, made with openssl. Every client connection to it meets a certificate error.
#include <QString>

#include <memory>

class QSslServer;

namespace testing_support {

// A server listening on 127.0.0.1 (a free port), or null with the reason in `error` when the
// certificate could not be made or the port not opened.
std::unique_ptr<QSslServer> listenWithSelfSignedTls(QString* error = nullptr);

} // namespace testing_support
