#pragma once

#include <QHostAddress>
#include <QTcpServer>

namespace testing_support {

// A loopback port that is free now (a listener on port 0 tells it, then lets it go).
inline quint16 freeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace testing_support
