// Photos from a hostile server on loopback: answers that stall after their headers, an answer
// without a length that never ends; and pictures decoded off the UI thread: handed back in the
// order their downloads ended, and never after their fetch was dropped.
#include "ui/media/content_cache.h"
#include "ui/media/image.h"
#include "ui/media/image_fetch.h"

#include "tests/support/network_replies.h"
#include "tests/support/qt_printers.h"
#include "tests/support/settle_event_loop.h"
#include "tests/ui/media/gate_image_format.h"
#include "tests/ui/media/hostile_photo_server.h"
#include "tests/ui/media/png_file.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ui;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testing_support::HostilePhotoServer;
namespace gate_image = testing_support::gate_image;

namespace {

constexpr int kWaitMs = 30000;

// The events of images, by name, in the order they came; it may outlive the images.
struct Events : QObject {
    QStringList all;
    void watch(Image& image, const QString& name) {
        for (const QString& type :
             {Image::COMPLETE, ImageErrorEvent::IO_ERROR, ImageErrorEvent::SECURITY_ERROR}) {
            image.addEventListener(
                type, this, [this, name](runtime::Event& e) { all << name + u' ' + e.type(); });
        }
    }
    int ended() const {
        return int(all.filter(u" complete"_s).size() + all.filter(u" ioError"_s).size());
    }
};

// The most the kernel lets a TCP socket's receive buffer grow to (the third value of
// net.ipv4.tcp_rmem).
qint64 largestSocketReceiveBuffer() {
    QFile file(u"/proc/sys/net/ipv4/tcp_rmem"_s);
    const QList<QByteArray> values = file.open(QIODevice::ReadOnly)
                                         ? file.readAll().simplified().split(' ')
                                         : QList<QByteArray>();
    return values.size() == 3 ? values[2].toLongLong() : 6 * 1024 * 1024;
}

struct FetchTimeout {
    explicit FetchTimeout(std::chrono::milliseconds t) { ImageFetch::setTimeout(t); }
    ~FetchTimeout() { ImageFetch::setTimeout(30000ms); }
};

TEST(ImageFetch, AnswersThatStallAfterTheirHeadersHoldUpOtherPhotosOnlyUntilTheirDeadline) {
    EXPECT_EQ(ImageFetch::timeout(), 30000ms);
    // Qt opens six connections to a server; eight stalled answers then leave the good photos
    // waiting for one.
    FetchTimeout deadline(1000ms);
    HostilePhotoServer server({{"/good-1.png", testing_support::pngFile({20, 10}, Qt::red)},
                               {"/good-2.png", testing_support::pngFile({30, 30}, Qt::blue)}});
    ASSERT_TRUE(server.isListening());
    Events events;
    std::vector<std::unique_ptr<Image>> images;
    for (int i = 1; i <= 8; ++i) {
        images.push_back(std::make_unique<Image>());
        events.watch(*images.back(), u"stall"_s);
        images.back()->setSource(server.url(u"/stall-%1.png"_s.arg(i)));
    }
    for (const char* good : {"good-1", "good-2"}) {
        images.push_back(std::make_unique<Image>());
        events.watch(*images.back(), QString::fromLatin1(good));
        images.back()->setSource(server.url(u"/%1.png"_s.arg(QLatin1StringView(good))));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.ended() == 10; }, kWaitMs))
        << events.all.join(u", ").toStdString();
    EXPECT_EQ(events.all.count(u"stall ioError"_s), 8);
    EXPECT_TRUE(events.all.contains(u"good-1 complete"_s));
    EXPECT_TRUE(events.all.contains(u"good-2 complete"_s));
    EXPECT_EQ(images[8]->picture().size(), QSize(20, 10));
    EXPECT_EQ(images[9]->picture().size(), QSize(30, 30));
    // Each stalled answer was let go of: its connection is closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openStalls() == 0; }, kWaitMs));
}

TEST(ImageFetch, AnAnswerWithoutALengthIsStoppedAtTheLimit) {
    HostilePhotoServer server;
    ASSERT_TRUE(server.isListening());
    Events events;
    Image image;
    events.watch(image, u"endless"_s);
    image.setSource(server.url(u"/endless.png"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.ended() == 1; }, kWaitMs));
    EXPECT_EQ(events.all, QStringList{u"endless ioError"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.openEndless() == 0; }, kWaitMs));
    // What left the server: the limit, what the client's socket may hold at most on this
    // machine, and a little more on its way (the server's small send buffer, a chunk, what Qt
    // reads ahead).
    EXPECT_GT(server.endlessBytesSent(), ImageFetch::kMaxBytes);
    EXPECT_LT(server.endlessBytesSent(),
              ImageFetch::kMaxBytes + largestSocketReceiveBuffer() + 1024 * 1024);
}

// Decodes held at the gate until the test opens it.
class GatedDecode : public testing::Test {
protected:
    GatedDecode() { gate_image::reset(); }
    ~GatedDecode() override { gate_image::open(); }

    bool waitUntilDecoding() {
        return QTest::qWaitFor([] { return gate_image::entered() == 1; }, kWaitMs);
    }

    HostilePhotoServer server{{{"/gate.img", gate_image::picture()},
                               {"/small.png", testing_support::pngFile({20, 10}, Qt::red)},
                               {"/other.png", testing_support::pngFile({30, 30}, Qt::blue)}}};
    Events events;
};

TEST_F(GatedDecode, PicturesAreDecodedOffTheUiThreadAndHandedBackInTheOrderTheyArrived) {
    Image first, second;
    events.watch(first, u"first"_s);
    events.watch(second, u"second"_s);
    first.setSource(server.url(u"/gate.img"_s));
    ASSERT_TRUE(waitUntilDecoding());
    EXPECT_NE(gate_image::decodingThread(), QThread::currentThread());

    // The second picture arrives while the first decodes, and waits for it.
    testing_support::NetworkReplies replies;
    second.setSource(server.url(u"/small.png"_s));
    ASSERT_TRUE(replies.waitUntilAllEnded(kWaitMs));
    EXPECT_TRUE(events.all.isEmpty()) << events.all.join(u", ").toStdString();
    gate_image::open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.ended() == 2; }, kWaitMs));
    EXPECT_EQ(events.all, QStringList({u"first complete"_s, u"second complete"_s}));
    EXPECT_EQ(first.picture().size(), QSize(8, 8));
    EXPECT_EQ(second.picture().size(), QSize(20, 10));
}

TEST_F(GatedDecode, AFetchDroppedWhileItsPictureDecodesDeliversNothing) {
    ContentCache cache(10);
    const struct {
        const char* name;
        std::function<void(std::unique_ptr<Image>&)> drop;
        bool cached;
    } cases[] = {
        {"newer source", [](auto& image) { image->setSource(QString()); }, false},
        {"image destroyed", [](auto& image) { image.reset(); }, false},
        {"cached, newer source", [](auto& image) { image->setSource(QString()); }, true},
        {"cached, image destroyed", [](auto& image) { image.reset(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gate_image::reset();
        events.all.clear();
        auto image = std::make_unique<Image>();
        if (c.cached)
            image->setContentLoader(&cache);
        events.watch(*image, u"dropped"_s);
        image->setSource(server.url(u"/gate.img"_s));
        ASSERT_TRUE(waitUntilDecoding());
        c.drop(image);
        // A later fetch is not held up by the dropped one.
        Image other;
        events.watch(other, u"other"_s);
        other.setSource(server.url(u"/other.png"_s));
        gate_image::open();
        ASSERT_TRUE(QTest::qWaitFor([] { return gate_image::left() == 1; }, kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return events.ended() == 1; }, kWaitMs));
        ASSERT_TRUE(testing_support::settleEventLoop());
        EXPECT_EQ(events.all, QStringList{u"other complete"_s});
        EXPECT_FALSE(cache.cached(QUrl(server.url(u"/gate.img"_s))));
    }
}

} // namespace
