// Images from a local HTTP server: one request per address through the shared cache, the
// placeholder on a failure, the HTTP status, a newer source cancelling the older load, hostile
// answers, the cache's size limit; and the video display.
#include "ui/layout/group.h"
#include "ui/media/content_cache.h"
#include "ui/media/image.h"
#include "ui/media/image_fetch.h"
#include "ui/media/video_display.h"

#include "devservice/http_server.h"

#include "tests/support/network_replies.h"
#include "tests/support/qt_printers.h"
#include "tests/ui/media/png_file.h"

#include <QBuffer>
#include <QHash>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;
using devservice::HttpReply;
using devservice::HttpRequest;
using devservice::HttpResponse;

namespace {

quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFF;
    for (char byte : data) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

QByteArray chunk(const QByteArray& type, const QByteArray& data) {
    char be[4];
    qToBigEndian(quint32(data.size()), be);
    QByteArray out(be, 4);
    const QByteArray body = type + data;
    qToBigEndian(crc32(body), be);
    return out + body + QByteArray(be, 4);
}

// A PNG that declares a picture of `side` × `side` pixels but carries almost no data.
QByteArray declaredPng(quint32 side) {
    char be[4];
    qToBigEndian(side, be);
    const QByteArray ihdr =
        QByteArray(be, 4) + QByteArray(be, 4) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

// The photo server: pictures by path, a 404, answers held until released, counted requests.
struct PhotoServer {
    QHash<QByteArray, int> requests;
    QList<std::pair<QByteArray, std::shared_ptr<HttpReply>>> held;
    devservice::HttpServer server{[this](const HttpRequest& r, std::shared_ptr<HttpReply> reply) {
        ++requests[r.path];
        if (r.path.startsWith("/slow")) {
            held.append({r.path, reply});
            return;
        }
        reply->send(answer(r.path));
    }};

    PhotoServer() { EXPECT_TRUE(server.listen()); }
    static HttpResponse answer(const QByteArray& path) {
        if (path.startsWith("/red") || path.startsWith("/slow"))
            return {200, "image/png", testing_support::pngFile({20, 10}, Qt::red)};
        if (path.startsWith("/blue"))
            return {200, "image/png", testing_support::pngFile({30, 30}, Qt::blue)};
        if (path.startsWith("/big"))
            return {200, "image/png", testing_support::pngFile({1024, 1024}, Qt::green)};
        if (path.startsWith("/wide"))
            return {200, "image/png", testing_support::pngFile({800, 200}, Qt::green)};
        if (path == "/huge.png")
            return {200, "image/png", declaredPng(100000)};
        if (path == "/text.png")
            return {200, "text/html", "<html>not a picture</html>"};
        return {404, "text/plain", "missing"};
    }
    void releaseHeld() {
        for (auto& [path, reply] : held)
            reply->send(answer(path));
        held.clear();
    }
    QString url(const char* path) const {
        return u"http://127.0.0.1:%1%2"_s.arg(server.port()).arg(QLatin1StringView(path));
    }
};

class Placeholder final : public SvgGraphic {
public:
    Placeholder()
        : SvgGraphic("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 50 50'>"
                     "<rect width='50' height='50' fill='#888'/></svg>") {}
};

// An image whose events are recorded.
struct Watched : QObject {
    Image image;
    QStringList events;
    Watched() {
        for (const QString& type : {HttpStatusEvent::HTTP_STATUS, Image::COMPLETE,
                                    ImageErrorEvent::IO_ERROR, ImageErrorEvent::SECURITY_ERROR}) {
            image.addEventListener(type, this, [this](runtime::Event& e) {
                if (auto* s = dynamic_cast<HttpStatusEvent*>(&e))
                    events << u"httpStatus %1"_s.arg(s->status());
                else
                    events << e.type();
            });
        }
    }
    bool waitDone(int count = 1) {
        return QTest::qWaitFor(
            [&] {
                return events.count(Image::COMPLETE) + events.count(ImageErrorEvent::IO_ERROR) >=
                       count;
            },
            5000);
    }
};

TEST(Image, OneRequestPerAddressAndLaterUsesComeFromTheSharedCache) {
    PhotoServer photos;
    ContentCache cache(300);
    Watched first, second;
    first.image.setContentLoader(&cache);
    second.image.setContentLoader(&cache);
    first.image.setSource(photos.url("/red.png"));
    second.image.setSource(photos.url("/red.png"));
    ASSERT_TRUE(first.waitDone());
    ASSERT_TRUE(second.waitDone());
    EXPECT_EQ(first.events, QStringList({u"httpStatus 200"_s, u"complete"_s}));
    EXPECT_EQ(second.image.picture().size(), QSize(20, 10));
    EXPECT_EQ(second.image.preferredWidth(), 20); // no size of its own: the picture's

    Watched later;
    later.image.setContentLoader(&cache);
    later.image.setSource(photos.url("/red.png"));
    EXPECT_EQ(later.image.showing(), Image::Showing::Picture); // at once
    EXPECT_EQ(photos.requests.value("/red.png"), 1);

    Watched uncached; // without a content loader every use fetches
    uncached.image.setSource(photos.url("/red.png"));
    ASSERT_TRUE(uncached.waitDone());
    EXPECT_EQ(photos.requests.value("/red.png"), 2);
}

TEST(Image, FailureShowsThePlaceholderAndTellsTheStatus) {
    PhotoServer photos;
    Watched w;
    w.image.setPlaceholder(ImageSource::graphic<Placeholder>());
    w.image.setSource(photos.url("/missing.png"));
    EXPECT_EQ(w.image.showing(), Image::Showing::Placeholder); // while it loads
    ASSERT_TRUE(w.waitDone());
    EXPECT_EQ(w.events, QStringList({u"httpStatus 404"_s, u"ioError"_s}));
    EXPECT_EQ(w.image.showing(), Image::Showing::Placeholder);

    w.image.setSource(QString()); // no address: nothing, not even the placeholder
    EXPECT_EQ(w.image.showing(), Image::Showing::Nothing);
}

TEST(Image, ANewerSourceCancelsTheOlderLoadWhichNeverShows) {
    testing_support::NetworkReplies fetches;
    PhotoServer photos;
    Watched w;
    w.image.setSource(photos.url("/slow-1.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return photos.held.size() == 1; }));
    w.image.setSource(photos.url("/blue.png"));
    ASSERT_TRUE(w.waitDone());
    photos.releaseHeld();
    // A fetch still taking that answer would end only once it has (and show it).
    ASSERT_TRUE(fetches.waitUntilAllEnded());
    EXPECT_EQ(w.events, QStringList({u"httpStatus 200"_s, u"complete"_s}));
    EXPECT_EQ(w.image.picture().size(), QSize(30, 30));

    w.image.setSource(photos.url("/slow-2.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return photos.held.size() == 1; }));
    w.image.setSource(QString());
    photos.releaseHeld();
    ASSERT_TRUE(fetches.waitUntilAllEnded());
    EXPECT_EQ(w.image.showing(), Image::Showing::Nothing);
    EXPECT_EQ(w.events.size(), 2);
}

TEST(Image, HostileOrForbiddenSourcesFailCleanly) {
    PhotoServer photos;
    const QList<std::pair<QString, QString>> cases = {
        {photos.url("/huge.png"), u"httpStatus 200"_s},
        {photos.url("/text.png"), u"httpStatus 200"_s},
        {u"file:///etc/hostname"_s, QString()},
        {u"ftp://127.0.0.1/a.png"_s, QString()},
    };
    for (const auto& [url, status] : cases) {
        Watched w;
        w.image.setSource(url);
        ASSERT_TRUE(w.waitDone()) << url.toStdString();
        QStringList expected;
        if (!status.isEmpty())
            expected << status;
        expected << ImageErrorEvent::IO_ERROR;
        EXPECT_EQ(w.events, expected) << url.toStdString();
        EXPECT_EQ(w.image.showing(), Image::Showing::Nothing);
    }
    EXPECT_EQ(photos.requests.size(), 2); // the other schemes were never fetched
    // The declared size is refused before anything is decoded.
    EXPECT_EQ(ImageFetch::decode(declaredPng(100000)).message, u"Picture too large"_s);
    EXPECT_TRUE(ImageFetch::decode(testing_support::pngFile({40, 40}, Qt::red)).ok());
    // A GIF whose one-pixel frame declares the size, on a screen 1 × 9217: the picture decoded is
    // the screen, and it is held to the limits as well.
    const QByteArray tallGif =
        QByteArray::fromBase64("R0lGODlhAQABJIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
    EXPECT_EQ(ImageFetch::decode(tallGif).message, u"Picture too large"_s);
}

TEST(ContentCache, TheEntryAddedLongestAgoLeavesFirst) {
    PhotoServer photos;
    ContentCache cache(2);
    for (const char* path : {"/red-a.png", "/red-b.png", "/red-c.png"}) {
        Watched w;
        w.image.setContentLoader(&cache);
        w.image.setSource(photos.url(path));
        ASSERT_TRUE(w.waitDone());
    }
    EXPECT_EQ(cache.size(), 2);
    EXPECT_FALSE(cache.cached(QUrl(photos.url("/red-a.png"))));
    EXPECT_TRUE(cache.cached(QUrl(photos.url("/red-c.png"))));
}

TEST(ContentCache, KeepsNoMoreDecodedBytesThanItsLimit) {
    PhotoServer photos;
    ContentCache cache(300);
    const qint64 pictureBytes = 1024 * 1024 * 4;
    cache.setMaxCacheBytes(2 * pictureBytes + pictureBytes / 2);
    for (const char* path : {"/big-a.png", "/big-b.png", "/big-c.png"}) {
        Watched w;
        w.image.setContentLoader(&cache);
        w.image.setSource(photos.url(path));
        ASSERT_TRUE(w.waitDone());
        EXPECT_EQ(w.image.picture().size(), QSize(1024, 1024));
    }
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.bytes(), 2 * pictureBytes);
    EXPECT_FALSE(cache.cached(QUrl(photos.url("/big-a.png"))));

    // A picture larger than the whole limit is handed out but not kept.
    cache.setMaxCacheBytes(pictureBytes / 2);
    EXPECT_EQ(cache.size(), 0);
    Watched w;
    w.image.setContentLoader(&cache);
    w.image.setSource(photos.url("/big-d.png"));
    ASSERT_TRUE(w.waitDone());
    EXPECT_EQ(w.image.showing(), Image::Showing::Picture);
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(cache.bytes(), 0);
}

TEST(ContentCache, DecodesPicturesDownToTheSizeTheyAreShown) {
    PhotoServer photos;
    ContentCache cache(300);
    cache.setDecodeSize({50, 50});
    const struct {
        const char* path;
        QSize decoded;
    } cases[] = {
        {"/big-square.png", {50, 50}},    // 1024 × 1024
        {"/wide-picture.png", {200, 50}}, // 800 × 200: covers 50 × 50, proportions kept
        {"/red-small.png", {20, 10}},     // smaller than shown: as it is
    };
    for (const auto& c : cases) {
        Watched w;
        w.image.setContentLoader(&cache);
        w.image.setSource(photos.url(c.path));
        ASSERT_TRUE(w.waitDone());
        EXPECT_EQ(w.image.picture().size(), c.decoded) << c.path;
    }
}

struct Frames : VideoFrameSource {
    void send(const QImage& frame) { emit frameReady(frame); }
    void end() { emit cleared(); }
};

TEST(VideoDisplay, ShowsTheSourcesFramesLetterboxedAndClears) {
    VideoDisplay display;
    display.resize(320, 240);
    Frames source;
    display.attachSource(&source);
    QImage frame(160, 60, QImage::Format_RGB32);
    frame.fill(Qt::green);
    source.send(frame);
    EXPECT_EQ(display.frame().size(), frame.size());
    EXPECT_EQ(display.frameRect(), QRectF(0, 60, 320, 120));
    const QImage shown = display.grab().toImage();
    EXPECT_EQ(shown.pixelColor(160, 120), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(160, 10), QColor(Qt::black));
    source.end();
    EXPECT_TRUE(display.frame().isNull());
    EXPECT_EQ(display.grab().toImage().pixelColor(160, 120), QColor(Qt::black));
}

} // namespace
