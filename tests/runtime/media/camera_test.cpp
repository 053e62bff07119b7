// The camera over the test pattern: it captures only while held, sends Sorenson Spark at its
// mode that FFmpeg decodes, holds its bandwidth, and reports access and motion.
#include "runtime/media/activity_event.h"
#include "runtime/media/camera.h"
#include "runtime/system/status_event.h"

#include "tests/runtime/media/device_fixture.h"
#include "tests/runtime/media/flv_decode.h"

#include <QTest>

using namespace Qt::StringLiterals;
using runtime::Camera;
using runtime::MediaFrame;

namespace {

// Gathers status codes and activity changes in one list, so a test can check their order as well
// as their number. The listeners are bound to owner, which ends with the test, while the camera
// object may be shared beyond it.
class CameraTest : public media_test::DeviceTest {
protected:
    std::shared_ptr<Camera> camera() {
        auto camera = Camera::getCamera(u"0"_s);
        camera->addEventListener(runtime::StatusEvent::STATUS, &owner, [this](runtime::Event& e) {
            events << static_cast<runtime::StatusEvent&>(e).code();
        });
        camera->addEventListener(
            runtime::ActivityEvent::ACTIVITY, &owner, [this](runtime::Event& e) {
                events << (static_cast<runtime::ActivityEvent&>(e).activating() ? u"active"_s
                                                                                : u"inactive"_s);
            });
        return camera;
    }

    QObject owner;
    QStringList events;
};

int keyFrameBit(const MediaFrame& frame) {
    // The high four bits of an FLV video tag's first byte give the frame type: 0x12 yields 1, a
    // key frame, and 0x22 yields 2, an inter frame. The cast keeps a byte above 0x7F from turning
    // negative before the shift.
    return quint8(frame.payload[0]) >> 4;
}

TEST_F(CameraTest, CapturesOnlyWhileHeldAndSendsSparkAtItsMode) {
    const auto cam = camera();
    cam->setMode(320, 240, 10);
    cam->setQuality(0, 90);
    EXPECT_FALSE(cam->capturing()) << "nothing needs pictures yet";

    QList<QImage> previews;
    // Connected before the sink acquires the camera, so that the very first picture reaches the
    // preview too and both counts agree.
    QObject::connect(cam.get(), &Camera::pictureReady, &owner,
                     [&](const QImage& picture) { previews << picture; });
    media_test::FrameSink sink(cam.get());
    EXPECT_TRUE(cam->capturing());
    clock.advance(1000);

    // The first picture comes at time 0 and then one every 100 ms up to 1000, which makes 11
    // rather than 10.
    ASSERT_EQ(sink.frames.size(), 11);
    for (qsizetype i = 0; i < sink.frames.size(); ++i) {
        const MediaFrame& frame = sink.frames[i];
        EXPECT_EQ(frame.kind, MediaFrame::Kind::Video);
        EXPECT_EQ(frame.timestamp, quint32(i * 100)) << "ten pictures a second";
        EXPECT_EQ(quint8(frame.payload[0]) & 0x0F, 2) << "Sorenson Spark";
        EXPECT_EQ(keyFrameBit(frame), i == 0 ? 1 : 2) << i;
    }
    // Inter frames build on the pictures before them, so the whole run goes through one decoder in
    // order.
    const media_test::DecodedVideo video = media_test::decodeSpark(sink.frames);
    EXPECT_EQ(video.pictures, 11);
    EXPECT_EQ(video.width, 320);
    EXPECT_EQ(video.height, 240);
    EXPECT_GT(video.meanLuma, 40) << "the pattern, not a black picture";

    // The preview gets the same pictures, moving from one to the next.
    ASSERT_EQ(previews.size(), 11);
    EXPECT_EQ(previews[0].size(), QSize(320, 240));
    EXPECT_NE(previews[0], previews[1]);

    clock.advance(500); // a key frame every 15 pictures
    // Five more pictures, at 1100 to 1500 ms, make 16. Index 15 is a key frame again, fifteen
    // pictures after index 0.
    ASSERT_EQ(sink.frames.size(), 16);
    EXPECT_EQ(keyFrameBit(sink.frames[15]), 1);

    sink.release();
    EXPECT_FALSE(cam->capturing());
    clock.advance(1000);
    EXPECT_EQ(sink.frames.size(), 16);
}

TEST_F(CameraTest, QualityAndBandwidthShapeWhatIsSent) {
    const auto cam = camera();
    cam->setMode(320, 240, 10);
    auto bytesAt = [&](int bandwidth, int quality) {
        cam->setQuality(bandwidth, quality);
        // The sink holds the camera just for this call: its destructor releases it on return, so
        // each measurement is a capture of its own.
        media_test::FrameSink sink(cam.get());
        clock.advance(5000);
        return std::pair{sink.bytes(), sink.frames.size()};
    };
    const auto fine = bytesAt(0, 100);
    const auto coarse = bytesAt(0, 10);
    EXPECT_GT(fine.first, coarse.first * 2);
    // Five seconds at ten pictures a second, plus the one at time 0, give 51; with bandwidth 0
    // none is dropped.
    EXPECT_EQ(fine.second, 51);

    // A fixed quality under a tight limit: pictures are dropped, the limit holds (a second's
    // worth may go out at once, and the picture that overdraws it).
    const int limit = int(fine.first / 51) * 3; // about three fine pictures a second
    const auto capped = bytesAt(limit, 100);
    EXPECT_LT(capped.second, 51);
    EXPECT_GT(capped.second, 5);
    // Five seconds of running and one second's worth sent at once make six limits, and three
    // average pictures are left for the overdraft. With fine pictures of 4000 bytes the limit is
    // 12000 and the bound 72000 + 12000 = 84000.
    EXPECT_LE(capped.first, qint64(limit) * 6 + fine.first / 51 * 3);
}

TEST_F(CameraTest, AccessDeniedMutesUntilGranted) {
    // Set before the camera is fetched, so that it is muted from the start and the later grant is
    // a real change.
    use({1, 1, true});
    const auto cam = camera();
    EXPECT_TRUE(cam->muted());
    media_test::FrameSink sink(cam.get());
    EXPECT_FALSE(cam->capturing()) << "a denied camera does not capture";

    runtime::CaptureDevices::instance().setTestAccess(true);
    // The event is awaited in the Qt event loop, which the manual clock does not drive, hence a
    // real timeout of 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.isEmpty(); }, 5000));
    EXPECT_EQ(events, QStringList{u"Camera.Unmuted"_s});
    EXPECT_FALSE(cam->muted());
    EXPECT_TRUE(cam->capturing()) << "it was wanted all along";
    clock.advance(200);
    EXPECT_FALSE(sink.frames.isEmpty());

    events.clear();
    runtime::CaptureDevices::instance().setTestAccess(false);
    // Capture has to stop by the time setTestAccess returns, whereas the Muted event may still be
    // on its way.
    EXPECT_FALSE(cam->capturing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.contains(u"Camera.Muted"_s); }, 5000));
    EXPECT_TRUE(cam->muted());
}

TEST_F(CameraTest, ActivityFollowsTheMotionLevelAndTimeout) {
    const auto cam = camera();
    cam->setMode(160, 120, 10);
    cam->setMotionLevel(0, 2000);
    media_test::FrameSink sink(cam.get());
    // The clock has not moved yet: the picture taken as the sink acquires the camera is enough to
    // start activity.
    EXPECT_EQ(events, QStringList{u"active"_s}) << "any picture is motion at level 0";
    EXPECT_GE(cam->activityLevel(), 0);

    // The pattern never moves enough for level 100: activity ends after the timeout.
    cam->setMotionLevel(100, 500);
    clock.advance(400);
    EXPECT_EQ(events.size(), 1);
    // 400 ms is still inside the 500 ms timeout, and 600 ms is past it.
    clock.advance(200);
    EXPECT_EQ(events, QStringList({u"active"_s, u"inactive"_s}));

    cam->setMotionLevel(0, 500);
    clock.advance(100);
    // Only 100 ms have passed, well short of the timeout, so the second "inactive" can come from
    // the release alone.
    sink.release();
    EXPECT_EQ(events, QStringList({u"active"_s, u"inactive"_s, u"active"_s, u"inactive"_s}))
        << "a capture that stops ends its activity";
    EXPECT_EQ(cam->activityLevel(), -1);
}

} // namespace
