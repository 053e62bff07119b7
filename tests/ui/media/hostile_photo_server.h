#pragma once

// A photo server on loopback that answers as a hostile one may, by the request's path:
// "/stall…" sends its headers (a length of 100 000 bytes) and then nothing, for as long as the
// client keeps the connection; "/endless…" sends a chunked body that never ends (as fast as the
// client's side takes it, up to 256 MiB); any other path the picture set for it, or a 404. It
// runs on a thread of its own, as a remote server would, so that it is never slowed down by the
// client's UI thread, and it counts what the client made it do. Its thread is joined when it
// is destroyed.
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

namespace testing_support {

class HostilePhotoServer {
public:
    // `pictures`: the answers of the other paths.
    explicit HostilePhotoServer(QHash<QByteArray, QByteArray> pictures = {});
    ~HostilePhotoServer();

    bool isListening() const { return m_port != 0; }
    QString url(const QString& path) const;

    // Requests received for a path.
    int requests(const QByteArray& path) const;
    // Stalled answers whose connection the client still holds open.
    int openStalls() const { return m_openStalls; }
    // Endless answers whose connection the client still holds open, and the bytes written to
    // the connections of all of them so far (what left this server for the client's side).
    int openEndless() const { return m_openEndless; }
    qint64 endlessBytesSent() const { return m_endlessBytesSent; }

private:
    class Worker;
    friend class Worker;

    QThread m_thread;
    Worker* m_worker = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QHash<QByteArray, int> m_requests; // guarded by m_mutex
    std::atomic_int m_openStalls = 0;
    std::atomic_int m_openEndless = 0;
    std::atomic<qint64> m_endlessBytesSent = 0;
};

} // namespace testing_support
