#pragma once

// Clips that ffmpeg makes for the media suites: the colour bars and a tone, in the codec pairs
// an FLV stream carries.
#include "runtime/media/flv.h"
#include "runtime/media/media_frame.h"

#include "tests/support/media_peers.h"

#include <gtest/gtest.h>

namespace media_test {

struct CodecPair {
    const char* name;
    QStringList options; // ffmpeg's output options
    int videoCodec;      // the FLV ids the tags must carry
    int audioCodec;
    friend void PrintTo(const CodecPair& pair, std::ostream* out) { *out << pair.name; }
};

inline const QList<CodecPair>& codecPairs() {
    using L = QStringList;
    static const QList<CodecPair> pairs = {
        {"flv1_nellymoser", L{"-c:v", "flv", "-c:a", "nellymoser", "-ar", "22050", "-ac", "1"}, 2,
         6},
        {"h264_aac",
         L{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"}, 7, 10},
        {"flv1_speex", L{"-c:v", "flv", "-c:a", "libspeex", "-ar", "16000", "-ac", "1"}, 2, 11},
        {"flv1_mp3", L{"-c:v", "flv", "-c:a", "libmp3lame", "-ar", "44100"}, 2, 2},
        {"flv1_pcm", L{"-c:v", "flv", "-c:a", "pcm_s16le", "-ar", "22050"}, 2, 3},
        {"flv1_adpcm", L{"-c:v", "flv", "-c:a", "adpcm_swf", "-ar", "22050"}, 2, 1},
    };
    return pairs;
}

inline QString barsInput(const QString& size, int rate) {
    return QStringLiteral("smptebars=size=%1:rate=%2").arg(size).arg(rate);
}
inline QString toneInput() {
    return QStringLiteral("sine=frequency=440:sample_rate=44100");
}

inline QList<runtime::MediaFrame> framesOf(const QByteArray& flv) {
    QList<runtime::MediaFrame> frames;
    const auto file = runtime::flv::read(flv);
    if (!file.ok())
        return frames;
    for (const runtime::flv::Tag& tag : file.value().tags) {
        if (tag.type == runtime::flv::Audio || tag.type == runtime::flv::Video)
            frames.append({tag.type == runtime::flv::Audio ? runtime::MediaFrame::Kind::Audio
                                                           : runtime::MediaFrame::Kind::Video,
                           tag.timestamp, tag.payload});
    }
    return frames;
}

// A fixture base for suites that need ffmpeg.
class NeedsFfmpeg : public testing::Test {
protected:
    void SetUp() override {
        if (ffmpeg.isEmpty()) {
            if (testing_support::peersRequired())
                FAIL() << "ffmpeg is missing";
            GTEST_SKIP() << "needs ffmpeg (scripts/install-deps installs it)";
        }
    }
    // A clip of `seconds` of bars and tone; fails the test when ffmpeg cannot make it.
    QList<runtime::MediaFrame> clip(const QStringList& options, const QString& size = "320x240",
                                    int rate = 10, int seconds = 1) {
        QString error;
        QStringList all = options;
        all << "-t" << QString::number(seconds);
        const QByteArray flv =
            testing_support::makeFlv(ffmpeg, {barsInput(size, rate), toneInput()}, all, &error);
        EXPECT_FALSE(flv.isEmpty()) << error.toStdString();
        return framesOf(flv);
    }

    QString ffmpeg = testing_support::findTool("ffmpeg");
};

} // namespace media_test
