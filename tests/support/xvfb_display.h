#pragma once

// An X display of a test's own (Xvfb), for what only a display server shows (the offscreen
// platform has no native windows to destroy or map). The server ends with this object.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace testing_support {

class XvfbDisplay {
public:
    // Starts Xvfb on the first free display; name() is empty when it is not installed or did
    // not start.
    XvfbDisplay() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return;
        // Xvfb writes the display number it took to the descriptor given.
        m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                 QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return;
        m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~XvfbDisplay() {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":<number>", for DISPLAY.
    const QString& name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

} // namespace testing_support
