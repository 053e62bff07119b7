// The microphone over the test tone: it captures only while held, sends Nellymoser at 8 kHz that
// FFmpeg decodes back into the tone, and reports access and sound.
#include "runtime/media/activity_event.h"
#include "runtime/media/microphone.h"
#include "runtime/system/status_event.h"

#include "tests/runtime/media/device_fixture.h"
#include "tests/runtime/media/flv_decode.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using runtime::MediaFrame;
using runtime::Microphone;

namespace {

using MicrophoneTest = media_test::DeviceTest;

TEST_F(MicrophoneTest, SendsTheToneAsNellymoser) {
    const auto mic = Microphone::getMicrophone(0);
    EXPECT_FALSE(mic->capturing());
    QStringList events;
    QObject owner;
    mic->addEventListener(runtime::ActivityEvent::ACTIVITY, &owner, [&](runtime::Event& e) {
        events << (static_cast<runtime::ActivityEvent&>(e).activating() ? u"active"_s
                                                                        : u"inactive"_s);
    });

    media_test::FrameSink sink(mic.get());
    EXPECT_TRUE(mic->capturing());
    clock.advance(2000);

    // 8000 samples a second in blocks of 256: about 31 blocks a second, 32 ms apart.
    ASSERT_GE(sink.frames.size(), 60);
    ASSERT_LE(sink.frames.size(), 63);
    for (qsizetype i = 0; i < sink.frames.size(); ++i) {
        const MediaFrame& frame = sink.frames[i];
        EXPECT_EQ(frame.kind, MediaFrame::Kind::Audio);
        EXPECT_EQ(quint8(frame.payload[0]), 0x52) << "Nellymoser 8 kHz mono";
        EXPECT_EQ(frame.payload.size(), 65);
        EXPECT_EQ(frame.timestamp, quint32(i * 32));
    }
    EXPECT_EQ(events, QStringList{u"active"_s}) << "the tone is louder than the silence level";

    const QVector<float> sound = media_test::decodeNellymoser(sink.frames);
    ASSERT_GE(sound.size(), 8000);
    // After the codec's start-up: loud, and a 440 Hz tone crosses zero 880 times a second.
    const QVector<float> second = sound.mid(2048, 8000);
    double energy = 0;
    int crossings = 0;
    for (qsizetype i = 0; i < second.size(); ++i) {
        energy += second[i] * second[i];
        if (i > 0 && (second[i - 1] < 0) != (second[i] < 0))
            ++crossings;
    }
    EXPECT_GT(std::sqrt(energy / second.size()), 0.1);
    EXPECT_NEAR(crossings, 880, 90);

    sink.release();
    EXPECT_FALSE(mic->capturing());
    EXPECT_EQ(events, QStringList({u"active"_s, u"inactive"_s}));
}

TEST_F(MicrophoneTest, AccessDeniedMutesUntilGranted) {
    use({1, 1, true});
    const auto mic = Microphone::getMicrophone(0);
    QStringList codes;
    QObject owner;
    mic->addEventListener(runtime::StatusEvent::STATUS, &owner, [&](runtime::Event& e) {
        codes << static_cast<runtime::StatusEvent&>(e).code();
    });
    media_test::FrameSink sink(mic.get());
    EXPECT_TRUE(mic->muted());
    EXPECT_FALSE(mic->capturing());

    runtime::CaptureDevices::instance().setTestAccess(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !codes.isEmpty(); }, 5000));
    EXPECT_EQ(codes, QStringList{u"Microphone.Unmuted"_s});
    EXPECT_TRUE(mic->capturing());
    clock.advance(100);
    EXPECT_FALSE(sink.frames.isEmpty());
}

} // namespace
