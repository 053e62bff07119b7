#include "ui/media/image_fetch.h"

#include "ui/media/image_canvas.h"
#include "ui/media/image_decode_queue.h"

#include "runtime/deferred_calls.h"
#include "runtime/net/drop_reply.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>

using namespace Qt::StringLiterals;

namespace ui {

// What the fetches of the process share, and the fetches running, which are cancelled before it
// goes.
class ImageFetchServices {
public:
    QNetworkAccessManager network;
    ImageDecodeQueue decoder{ImageDecodeQueue::defaultThreads()};
    QSet<ImageFetch*> running;
};

namespace {

ImageFetchServices* g_services = nullptr;
bool g_ending = false;

// Runs from QCoreApplication's destructor: the network's thread and the decoding threads are
// joined before main returns.
void endServices() {
    g_ending = true;
    if (g_services) {
        for (ImageFetch* fetch : QSet<ImageFetch*>(g_services->running))
            fetch->cancel();
        delete std::exchange(g_services, nullptr);
    }
    g_ending = false;
}

// Null while the application ends: nothing is fetched then.
ImageFetchServices* services() {
    if (!g_services && !g_ending && QCoreApplication::instance() &&
        !QCoreApplication::closingDown()) {
        g_services = new ImageFetchServices;
        qAddPostRoutine(endServices);
    }
    return g_services;
}

// Read from the network a little at a time, so that an answer without a length is stopped at
// the limit rather than buffered far beyond it by the network thread.
constexpr qint64 kReadBufferBytes = 64 * 1024;

std::chrono::milliseconds g_timeout{30000};

int g_started = 0;

ImageFetchResult failure(ImageFetchResult::Error error, const QString& message, int status = 0) {
    ImageFetchResult r;
    r.error = error;
    r.message = message;
    r.httpStatus = status;
    return r;
}

} // namespace

bool ImageFetch::isFetchable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty();
}

int ImageFetch::startedCount() {
    return g_started;
}

std::chrono::milliseconds ImageFetch::timeout() {
    return g_timeout;
}

void ImageFetch::setTimeout(std::chrono::milliseconds timeout) {
    g_timeout = timeout;
}

ImageFetch::ImageFetch(const QUrl& url, Done done, QObject* parent, QSize decodeSize)
    : QObject(parent)
    , m_url(url)
    , m_done(std::move(done))
    , m_decodeSize(decodeSize) {
    if (!isFetchable(url)) {
        deliver(failure(ImageFetchResult::Error::InputOutput,
                        u"Only http and https pictures are loaded"_s));
        return;
    }
    m_services = services();
    if (!m_services)
        return;
    m_services->running.insert(this);
    ++g_started;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_services->network.get(request);
    m_reply->setReadBufferSize(kReadBufferBytes);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
    // Qt opens at most six connections to a server and holds further requests back until one is
    // free: the deadline starts once the request has a connection.
    connect(m_reply, &QNetworkReply::socketStartedConnecting, this, &ImageFetch::startDeadline);
    connect(m_reply, &QNetworkReply::requestSent, this, &ImageFetch::startDeadline);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (received > kMaxBytes || total > kMaxBytes) {
            m_tooLarge = true;
            if (m_reply)
                m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        if (m_reply)
            readBody(m_reply);
    });
    connect(m_reply, &QNetworkReply::finished, this, &ImageFetch::finish);
}

ImageFetch::~ImageFetch() {
    cancel();
}

void ImageFetch::cancel() {
    m_cancelled = true;
    m_deadline.stop();
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        runtime::dropReply(m_reply);
        m_reply = nullptr;
    }
    if (m_services) {
        if (m_decodeTicket)
            m_services->decoder.drop(m_decodeTicket);
        m_services->running.remove(this);
        m_services = nullptr;
    }
    m_decodeTicket = 0;
    m_body.clear();
}

void ImageFetch::startDeadline() {
    // Once: a redirect's request does not extend it.
    if (!m_deadline.isActive() && !m_timedOut)
        m_deadline.start(g_timeout);
}

void ImageFetch::readBody(QNetworkReply* reply) {
    if (m_tooLarge)
        return;
    m_body += reply->readAll();
    if (m_body.size() > kMaxBytes) {
        m_tooLarge = true;
        m_body.clear();
        reply->abort();
    }
}

ImageFetchResult ImageFetch::failed(QNetworkReply* reply, int status) const {
    if (m_timedOut) {
        return failure(ImageFetchResult::Error::InputOutput,
                       u"No picture within %1 ms"_s.arg(g_timeout.count()), status);
    }
    if (m_tooLarge)
        return failure(ImageFetchResult::Error::InputOutput, u"Picture too large"_s, status);
    if (reply->error() == QNetworkReply::SslHandshakeFailedError)
        return failure(ImageFetchResult::Error::Security, reply->errorString(), status);
    return failure(ImageFetchResult::Error::InputOutput, reply->errorString(), status);
}

void ImageFetch::finish() {
    QNetworkReply* reply = m_reply;
    if (!reply || !m_services)
        return;
    m_reply = nullptr;
    m_deadline.stop();
    reply->deleteLater();
    if (!m_timedOut && reply->error() == QNetworkReply::NoError)
        readBody(reply); // what came with the end
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The result keeps its place among the other fetches' while the picture is decoded.
    auto done = [this](ImageFetchResult result) {
        m_decodeTicket = 0;
        deliver(std::move(result));
    };
    if (m_timedOut || m_tooLarge || reply->error() != QNetworkReply::NoError || status < 200 ||
        status > 299) {
        m_body.clear();
        m_decodeTicket = m_services->decoder.add(failed(reply, status), std::move(done));
        return;
    }
    auto decodeBody = [bytes = std::exchange(m_body, {}), size = m_decodeSize, status] {
        ImageFetchResult result = decode(bytes, size);
        result.httpStatus = status;
        return result;
    };
    m_decodeTicket = m_services->decoder.add(std::move(decodeBody), std::move(done));
}

namespace {

bool withinLimits(QSize size) {
    return size.width() <= ImageFetch::kMaxSide && size.height() <= ImageFetch::kMaxSide &&
           qint64(size.width()) * size.height() <= ImageFetch::kMaxPixels;
}

} // namespace

ImageFetchResult ImageFetch::decode(const QByteArray& bytes, QSize decodeSize) {
    if (bytes.size() > kMaxBytes)
        return failure(ImageFetchResult::Error::InputOutput, u"Picture too large"_s);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The format first: the reader decides it from the first bytes, which it must still find
    // where they were when it looks.
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || !withinLimits(size)) {
        return failure(ImageFetchResult::Error::InputOutput,
                       size.isValid() ? u"Picture too large"_s : u"Not a picture"_s);
    }
    // Some decoders build a larger picture than the size declared (a GIF's logical screen around
    // a small frame, an icon's PNG): that picture is held to the limits before it exists.
    const QSize canvas = decodedCanvasSize(bytes, format, size);
    if (!canvas.isValid() || !withinLimits(canvas)) {
        return failure(ImageFetchResult::Error::InputOutput,
                       canvas.isValid() ? u"Picture too large"_s : u"Not a picture"_s);
    }
    // Pictures shown smaller are decoded smaller, so that a small file cannot hold a large
    // picture in memory for as long as it is shown or cached. The picture scaled is the one the
    // decoder builds, which may be larger than the size declared.
    if (decodeSize.isValid() && !decodeSize.isEmpty() &&
        (canvas.width() > decodeSize.width() || canvas.height() > decodeSize.height())) {
        const QSize covering = canvas.scaled(decodeSize, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(covering.boundedTo(canvas).expandedTo(QSize(1, 1)));
    }
    ImageFetchResult result;
    result.image = reader.read();
    if (result.image.isNull())
        return failure(ImageFetchResult::Error::InputOutput, reader.errorString());
    // What was decoded is held to the same limits too, should a decoder build more than the
    // sizes above say.
    if (!withinLimits(result.image.size()))
        return failure(ImageFetchResult::Error::InputOutput, u"Picture too large"_s);
    return result;
}

void ImageFetch::deliver(ImageFetchResult result) {
    runtime::postNetworkResult(this, [this, result = std::move(result)] {
        if (m_cancelled || !m_done)
            return;
        m_done(result);
    });
}

} // namespace ui
