#pragma once

// The private secret service of tests/support/with-secret-service stopped (SIGSTOP) for the life
// of this object, as a hung or suspended service is: the calls sent to it wait unanswered until
// it goes on (SIGCONT, at the latest when this object ends), and then it answers them in order.
#include <QByteArray>
#include <QFile>

#include <csignal>

#include <sys/types.h>

namespace testing_support {

class StoppedSecretService {
public:
    StoppedSecretService()
        : m_pid(pid_t(qEnvironmentVariableIntValue("ZOVANTE_SECRET_SERVICE_PID"))) {
        if (m_pid > 0 && ::kill(m_pid, SIGSTOP) == 0)
            m_stopped = true;
    }
    ~StoppedSecretService() { goOn(); }
    StoppedSecretService(const StoppedSecretService&) = delete;
    StoppedSecretService& operator=(const StoppedSecretService&) = delete;

    // Whether the service has come to a halt (false without a service to stop: run through
    // with-secret-service).
    bool stopped() const { return m_stopped && state() == 'T'; }
    void goOn() {
        if (m_stopped)
            ::kill(m_pid, SIGCONT);
        m_stopped = false;
    }

private:
    // The process's state as the kernel gives it ('T' once stopped).
    char state() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
        if (!stat.open(QIODevice::ReadOnly))
            return '?';
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : '?';
    }

    pid_t m_pid;
    bool m_stopped = false;
};

} // namespace testing_support
