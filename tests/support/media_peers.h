#pragma once

// The real media peers of the suites: ffmpeg to make clips and publish, nginx with its RTMP
// module to relay, found on the system. Without them a suite skips, unless
// ZOVANTE_REQUIRE_PEERS is set (CI), where it fails.
#include "runtime/media/flv.h"

#include "tests/support/free_port.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace testing_support {

inline const QString kRtmpModule = QStringLiteral("/usr/lib/nginx/modules/ngx_rtmp_module.so");

inline QString findTool(const QString& name) {
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    return path;
}

inline bool peersRequired() {
    return qEnvironmentVariableIsSet("ZOVANTE_REQUIRE_PEERS");
}

// ffmpeg's FLV of lavfi inputs: `inputs` are lavfi graphs (a picture, a sound), `codecs` the
// output options. Empty when ffmpeg fails; `error` then says why.
inline QByteArray makeFlv(const QString& ffmpeg, const QStringList& inputs,
                          const QStringList& codecs, QString* error = nullptr) {
    QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                          QStringLiteral("error")};
    for (const QString& input : inputs)
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << input;
    arguments << codecs << QStringLiteral("-f") << QStringLiteral("flv")
              << QStringLiteral("pipe:1");
    QProcess process;
    process.start(ffmpeg, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    return process.readAllStandardOutput();
}

// The colour bars of ffmpeg's smptebars, read in the upper half of a picture: seven bars of
// grey, yellow, cyan, green, magenta, red and blue. Empty when they show; else what is wrong.
inline QString smpteBarsMismatch(const QImage& picture, const QRectF& area) {
    if (picture.isNull())
        return QStringLiteral("no picture");
    struct Bar {
        const char* name;
        bool red, green, blue;
    };
    static constexpr Bar kBars[] = {{"grey", true, true, true},     {"yellow", true, true, false},
                                    {"cyan", false, true, true},    {"green", false, true, false},
                                    {"magenta", true, false, true}, {"red", true, false, false},
                                    {"blue", false, false, true}};
    QStringList wrong;
    for (int i = 0; i < 7; ++i) {
        const QPoint at(int(area.left() + (i + 0.5) * area.width() / 7),
                        int(area.top() + area.height() / 3));
        const QColor c = picture.pixelColor(at);
        const auto on = [](int v) { return v > 130; };
        const auto off = [](int v) { return v < 90; };
        const Bar& bar = kBars[i];
        const bool right = (bar.red ? on(c.red()) : off(c.red())) &&
                           (bar.green ? on(c.green()) : off(c.green())) &&
                           (bar.blue ? on(c.blue()) : off(c.blue()));
        if (!right)
            wrong << QStringLiteral("%1 at %2,%3 is %4")
                         .arg(bar.name)
                         .arg(at.x())
                         .arg(at.y())
                         .arg(c.name());
    }
    return wrong.join(QStringLiteral("; "));
}

// nginx in the foreground, one process, everything in a temporary directory, with a live
// application.
class NginxRtmp {
public:
    bool start(const QString& binary) {
        if (!m_dir.isValid())
            return false;
        m_port = freeLoopbackPort();
        const QString conf = m_dir.filePath(QStringLiteral("nginx.conf"));
        QFile file(conf);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral(R"(load_module %1;
daemon off;
master_process off;
pid %2/nginx.pid;
error_log %2/error.log info;
events { worker_connections 64; }
rtmp {
    server {
        listen 127.0.0.1:%3;
        chunk_size 4096;
        application live {
            live on;
            record off;
        }
    }
}
)")
                       .arg(kRtmpModule, m_dir.path(), QString::number(m_port))
                       .toUtf8());
        file.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(binary,
                        {QStringLiteral("-p"), m_dir.path(), QStringLiteral("-c"), conf,
                         QStringLiteral("-e"), m_dir.filePath(QStringLiteral("error.log"))});
        if (!m_process.waitForStarted(5000))
            return false;
        // Ready once the port takes connections.
        return QTest::qWaitFor(
            [&] {
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, m_port);
                return socket.waitForConnected(100);
            },
            5000);
    }
    ~NginxRtmp() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(1000);
        }
    }
    QString application() const {
        return QStringLiteral("rtmp://127.0.0.1:") + QString::number(m_port) +
               QStringLiteral("/live");
    }
    QString log() const {
        QFile file(m_dir.filePath(QStringLiteral("error.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(3000))
                                              : QString();
    }
    QTemporaryDir& dir() { return m_dir; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

// ffmpeg's own RTMP server: `ffmpeg -re -i FILE -c copy -f flv -listen 1
// rtmp://127.0.0.1:PORT/live/NAME` plays the file at its own pace to the one client that
// connects, then ends. A connection to check that it listens would be that one client, so its
// listening socket is looked for in the kernel's table of TCP sockets instead.
class FfmpegRtmpServer {
public:
    bool start(const QString& ffmpeg, const QString& file, const QString& name) {
        m_port = freeLoopbackPort();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(ffmpeg,
                        {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                         QStringLiteral("warning"), QStringLiteral("-re"), QStringLiteral("-i"),
                         file, QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
                         QStringLiteral("flv"), QStringLiteral("-listen"), QStringLiteral("1"),
                         application() + QLatin1Char('/') + name});
        if (!m_process.waitForStarted(5000))
            return false;
        return QTest::qWaitFor(
                   [&] { return listening() || m_process.state() == QProcess::NotRunning; },
                   10000) &&
               listening();
    }
    ~FfmpegRtmpServer() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QString application() const {
        return QStringLiteral("rtmp://127.0.0.1:") + QString::number(m_port) +
               QStringLiteral("/live");
    }
    // What ffmpeg said so far.
    QString log() { return QString::fromUtf8(m_log += m_process.readAll()); }

private:
    // Whether a socket listens on 127.0.0.1 at the port: /proc/net/tcp lists it as
    // "0100007F:<port in hex>" in state 0A.
    bool listening() const {
        QFile table(QStringLiteral("/proc/net/tcp"));
        if (!table.open(QIODevice::ReadOnly))
            return false;
        const QByteArray local =
            "0100007F:" + QByteArray::number(m_port, 16).toUpper().rightJustified(4, '0');
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 3 && fields[1] == local && fields[3] == "0A")
                return true;
        }
        return false;
    }

    QProcess m_process;
    QByteArray m_log;
    quint16 m_port = 0;
};

} // namespace testing_support
