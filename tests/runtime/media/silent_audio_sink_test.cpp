// The silent sink is the clock of every stream's sound on a machine without a sound device: it
// must play exactly as long as the sound it was given, however the sound comes cut up, for as
// long as a show lasts, and only while there is sound to play.
#include "runtime/media/silent_audio_sink.h"

#include <gtest/gtest.h>

namespace {

using runtime::PcmFormat;
using runtime::SilentAudioSink;

struct FakeClock {
    qint64 ns = 0;
    SilentAudioSink::Clock clock() {
        return [this] { return ns; };
    }
};

// How the decoders cut a stream's sound: frames of sample frames (after the change to 44.1 kHz).
struct Cut {
    const char* name;
    qint64 frames;
};

TEST(SilentAudioSink, PlaysAsLongAsTheSoundItWasGivenOverAnHour) {
    const Cut cuts[] = {
        {"AAC at 22.05 kHz", 2048},    // 46.44 ms a frame
        {"AAC at 44.1 kHz", 1024},     // 23.22 ms
        {"MP3 at 44.1 kHz", 1152},     // 26.12 ms
        {"Nellymoser at 8 kHz", 1411}, // 256 samples, 31.995 ms
        {"one frame at a time", 1},
    };
    for (const Cut& cut : cuts) {
        FakeClock time;
        SilentAudioSink sink(time.clock());
        const QByteArray pcm(int(cut.frames * PcmFormat::kBytesPerFrame), '\0');
        const qint64 writes = qMin<qint64>(3'600LL * PcmFormat::kSampleRate / cut.frames, 200'000);
        // Each piece arrives as the one before it has played, as a live stream's do.
        for (qint64 n = 0; n < writes; ++n) {
            sink.write(pcm);
            time.ns = (n + 1) * cut.frames * 1'000'000'000LL / PcmFormat::kSampleRate;
            sink.playedMilliseconds();
        }
        const qint64 given = writes * cut.frames * 1000 / PcmFormat::kSampleRate;
        EXPECT_NEAR(double(sink.playedMilliseconds()), double(given), 1.0) << cut.name;
    }
}

TEST(SilentAudioSink, TimeOnlyPassesWhileThereIsSoundToPlay) {
    FakeClock time;
    SilentAudioSink sink(time.clock());
    sink.write(QByteArray(int(PcmFormat::bytesForMilliseconds(100)), '\0'));
    time.ns = 50'000'000;
    EXPECT_EQ(sink.playedMilliseconds(), 50);
    // No sound comes for a second: only what was queued has played.
    time.ns = 1'050'000'000;
    EXPECT_EQ(sink.playedMilliseconds(), 100);
    // Sound again: the pause is not played.
    sink.write(QByteArray(int(PcmFormat::bytesForMilliseconds(100)), '\0'));
    time.ns = 1'080'000'000;
    EXPECT_EQ(sink.playedMilliseconds(), 130);
    // More than the sink keeps at once: the oldest is forgotten, two seconds stay to play.
    sink.write(QByteArray(int(PcmFormat::bytesForMilliseconds(5000)), '\0'));
    time.ns = 11'080'000'000;
    EXPECT_EQ(sink.playedMilliseconds(), 2130);
}

} // namespace
