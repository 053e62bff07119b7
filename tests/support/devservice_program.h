#pragma once

// The devservice program as a person starts it, on loopback ports the test chooses: started,
// watched until it says it listens, and ended (by its own process) when the test is done.
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTest>

namespace testing_support {

// A loopback port that is free now (a listener on port 0 tells it, then lets it go).
inline quint16 freeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

class DevserviceProgram {
public:
    explicit DevserviceProgram(QString program)
        : m_program(std::move(program)) {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
    }
    ~DevserviceProgram() { stop(); }

    // Starts it with `arguments` and waits until its output holds `ready` (or it ended).
    [[nodiscard]] bool start(const QStringList& arguments, const QString& ready,
                             int timeoutMs = 20000) {
        m_output.clear();
        m_process.start(m_program, arguments);
        if (!m_process.waitForStarted(timeoutMs))
            return false;
        return QTest::qWaitFor(
                   [&] {
                       m_output += QString::fromUtf8(m_process.readAll());
                       return m_output.contains(ready) || m_process.state() == QProcess::NotRunning;
                   },
                   timeoutMs) &&
               m_output.contains(ready);
    }

    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    QString output() {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }

private:
    QString m_program;
    QProcess m_process;
    QString m_output;
};

} // namespace testing_support
