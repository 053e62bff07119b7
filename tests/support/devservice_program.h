#pragma once

// The devservice program as a person starts it, on loopback ports the test chooses: started,
// watched until it says it listens, and ended (by its own process) when the test is done; also
// as another user than root.
#include "tests/support/free_port.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <unistd.h>

namespace testing_support {

// The devservice program run as the unprivileged user nobody, for a test that runs as root: a
// copy that every user may run (the build's own folder need not be open to others) and
// setpriv's arguments that start it as that user. The copy lives as long as the test's folder.
class UnprivilegedDevservice {
public:
    static constexpr uid_t kNobody = 65534;

    // False when this cannot be arranged here (not root, no setpriv, no copy).
    [[nodiscard]] bool prepare(const QString& program) {
        m_setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (geteuid() != 0 || m_setpriv.isEmpty() || !m_dir.isValid())
            return false;
        m_copy = m_dir.filePath(QStringLiteral("devservice"));
        const auto everyoneRuns = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                  QFile::ExeOther;
        return QFile::copy(program, m_copy) && QFile::setPermissions(m_dir.path(), everyoneRuns) &&
               QFile::setPermissions(m_copy, everyoneRuns);
    }
    // The copy, to give it a capability.
    const QString& copy() const { return m_copy; }
    // What DevserviceProgram starts: setpriv, with these arguments before the devservice's own.
    const QString& launcher() const { return m_setpriv; }
    QStringList launch() const {
        return {QStringLiteral("--reuid=%1").arg(kNobody),
                QStringLiteral("--regid=%1").arg(kNobody), QStringLiteral("--clear-groups"),
                QStringLiteral("--"), m_copy};
    }

private:
    QTemporaryDir m_dir;
    QString m_setpriv;
    QString m_copy;
};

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

    // Starts it with the arguments `makeArguments` gives, which name ports chosen free. Those ports
    // come from the range the system also hands outgoing connections, so another program can take
    // one before the devservice listens on it: it is then started again on newly chosen ones.
    [[nodiscard]] bool startOnFreePorts(const std::function<QStringList()>& makeArguments,
                                        const QString& ready) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (start(makeArguments(), ready))
                return true;
            const bool portTaken =
                m_process.state() == QProcess::NotRunning &&
                (m_output.contains(QStringLiteral("devservice: cannot listen on 127.0.0.1:")) ||
                 m_output.contains(QStringLiteral("devservice: cannot listen for the photos")) ||
                 m_output.contains(QStringLiteral("devservice: cannot listen for RTMP on all")));
            if (!portTaken)
                return false;
        }
        return false;
    }

    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    qint64 processId() const { return m_process.processId(); }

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
