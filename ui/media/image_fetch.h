#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>

class QNetworkReply;

namespace ui {

// The outcome of fetching one picture.
struct ImageFetchResult {
    enum class Error { None, InputOutput, Security };
    QImage image;
    int httpStatus = 0; // 0: no HTTP answer
    Error error = Error::None;
    QString message;
    bool ok() const { return error == Error::None; }
};

class ImageFetchServices;

// Fetches one picture over http or https and decodes it, treating the answer as hostile: other
// schemes are refused, the body is limited to kMaxBytes (read as it arrives, the answer stopped
// once it is over), a picture larger than kMaxPixels or kMaxSide is refused before it is decoded,
// a fetch that has not ended timeout() after its request went out fails, and a TLS failure is a
// security error. Pictures are decoded on worker threads (ImageDecodeQueue); the results are
// delivered from the event loop as network results (runtime::postNetworkResult), in the order
// the fetches' downloads ended. A cancelled fetch delivers nothing.
//
// The fetches of the process share one network manager and one decode queue, made on the first
// fetch and destroyed as the application ends (QCoreApplication's destructor), so that their
// threads are stopped and joined before main returns; fetches still running then are cancelled.
class ImageFetch : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
    static constexpr qint64 kMaxPixels = 4096LL * 4096LL;
    static constexpr int kMaxSide = 8192;

    using Done = std::function<void(const ImageFetchResult&)>;

    // With a valid `decodeSize`, a larger picture is decoded down to the smallest size that
    // still covers it, keeping its proportions.
    ImageFetch(const QUrl& url, Done done, QObject* parent = nullptr, QSize decodeSize = {});
    ~ImageFetch() override;

    // Stops the fetch; nothing is delivered afterwards.
    void cancel();
    const QUrl& url() const { return m_url; }

    static bool isFetchable(const QUrl& url);
    // Decodes a picture within the limits, down to `decodeSize` when given; on any thread (the
    // decode queue's workers, tests).
    static ImageFetchResult decode(const QByteArray& bytes, QSize decodeSize = {});
    // The fetches started so far in this process (tests count requests with it).
    static int startedCount();

    // How long a fetch may take, from when Qt starts connecting for its request or sends it to
    // the last byte of its answer, before it fails: a deadline, not a pause between bytes. Time
    // spent waiting for one of Qt's connections to the server does not count, so answers that
    // stall hold up the fetches behind them no longer than this. 30 s; tests shorten it.
    static std::chrono::milliseconds timeout();
    static void setTimeout(std::chrono::milliseconds timeout);

private:
    void startDeadline();
    void readBody(QNetworkReply* reply);
    void finish();
    ImageFetchResult failed(QNetworkReply* reply, int status) const;
    void deliver(ImageFetchResult result);

    QUrl m_url;
    Done m_done;
    QSize m_decodeSize;
    ImageFetchServices* m_services = nullptr; // until cancelled; none while the application ends
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_deadline;
    quint64 m_decodeTicket = 0;
    bool m_tooLarge = false;
    bool m_timedOut = false;
    bool m_cancelled = false;
};

} // namespace ui
