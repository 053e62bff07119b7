// Photos from a hostile server on loopback: an answer without a length that never ends.
#include "ui/media/image.h"
#include "ui/media/image_fetch.h"

#include "tests/support/qt_printers.h"
#include "tests/ui/media/hostile_photo_server.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;
using testing_support::HostilePhotoServer;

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

} // namespace
