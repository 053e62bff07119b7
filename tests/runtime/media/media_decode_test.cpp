// The decoders over what ffmpeg sends in each codec pair, and over broken input.
#include "runtime/media/audio_decoder.h"
#include "runtime/media/video_decoder.h"

#include "tests/runtime/media/media_clips.h"
#include "tests/support/collecting_sink.h"

using runtime::AudioDecoder;
using runtime::DecodedPicture;
using runtime::MediaFrame;
using runtime::VideoDecoder;

namespace media_test {
namespace {

struct Decoded {
    QList<DecodedPicture> pictures;
    QByteArray pcm;
    QStringList errors;
};

Decoded decodeAll(const QList<MediaFrame>& frames) {
    VideoDecoder video;
    AudioDecoder audio;
    Decoded out;
    for (const MediaFrame& frame : frames) {
        if (frame.kind == MediaFrame::Kind::Video) {
            auto pictures = video.decode(frame.payload, frame.timestamp);
            if (pictures.ok())
                out.pictures += pictures.value();
            else
                out.errors << pictures.error();
        } else {
            auto pcm = audio.decode(frame.payload);
            if (pcm.ok())
                out.pcm += pcm.value();
            else
                out.errors << pcm.error();
        }
    }
    return out;
}

int peakOf(const QByteArray& pcm) {
    testing_support::CollectedSound sound;
    sound.samples = pcm;
    return sound.peak();
}

class MediaDecode : public NeedsFfmpeg, public testing::WithParamInterface<CodecPair> {};

TEST_P(MediaDecode, ShowsTheBarsAndPlaysTheTone) {
    const CodecPair& pair = GetParam();
    const QList<MediaFrame> frames = clip(pair.options);
    ASSERT_FALSE(frames.isEmpty());
    for (const MediaFrame& frame : frames) {
        const int codec = frame.kind == MediaFrame::Kind::Video ? quint8(frame.payload[0]) & 0x0F
                                                                : quint8(frame.payload[0]) >> 4;
        ASSERT_EQ(codec, frame.kind == MediaFrame::Kind::Video ? pair.videoCodec : pair.audioCodec);
    }
    const Decoded decoded = decodeAll(frames);
    EXPECT_TRUE(decoded.errors.isEmpty()) << decoded.errors.join("\n").toStdString();
    // One second at ten pictures a second.
    ASSERT_GE(decoded.pictures.size(), 9);
    for (const DecodedPicture& picture : decoded.pictures) {
        EXPECT_EQ(picture.image.size(), QSize(320, 240));
        EXPECT_EQ(picture.image.format(), QImage::Format_RGB32);
    }
    const QImage& last = decoded.pictures.last().image;
    EXPECT_EQ(testing_support::smpteBarsMismatch(last, last.rect()), QString());
    const auto lastVideo = std::find_if(frames.crbegin(), frames.crend(), [](const MediaFrame& f) {
        return f.kind == MediaFrame::Kind::Video;
    });
    EXPECT_EQ(decoded.pictures.last().timestamp, lastVideo->timestamp)
        << "pictures keep the times of their tags";
    // About a second of the tone, at the common format.
    testing_support::CollectedSound sound;
    sound.samples = decoded.pcm;
    EXPECT_NEAR(double(sound.milliseconds()), 1000.0, 250.0);
    // ffmpeg's tone peaks at an eighth of full scale; a mono tone spreads over both channels.
    EXPECT_GT(sound.peak(), 1500);
}

INSTANTIATE_TEST_SUITE_P(Pairs, MediaDecode, testing::ValuesIn(codecPairs()),
                         [](const auto& info) { return std::string(info.param.name); });

// Bits written most significant first, for headers made by hand.
class Bits {
public:
    void put(quint32 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            if (m_used % 8 == 0)
                m_bytes.append('\0');
            if ((value >> i) & 1)
                m_bytes.back() = char(quint8(m_bytes.back()) | (0x80 >> (m_used % 8)));
            ++m_used;
        }
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    int m_used = 0;
};

// A Sorenson Spark key frame that claims the given size.
QByteArray sparkKeyFrameClaiming(quint16 width, quint16 height) {
    Bits bits;
    bits.put(1, 17); // picture start code
    bits.put(0, 5);  // version
    bits.put(0, 8);  // temporal reference
    bits.put(1, 3);  // sixteen-bit size follows
    bits.put(width, 16);
    bits.put(height, 16);
    bits.put(0, 2); // intra picture
    bits.put(0, 1); // deblocking
    bits.put(1, 5); // quantizer
    bits.put(0, 1); // no extra information
    QByteArray tag(1, char(0x12));
    tag += bits.bytes();
    tag += QByteArray(64, char(0x55));
    return tag;
}

class MediaBadInput : public NeedsFfmpeg {
protected:
    void SetUp() override {
        NeedsFfmpeg::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (const MediaFrame& frame : clip({"-c:v", "flv", "-g", "1", "-an"}))
            good << frame.payload;
        ASSERT_GE(good.size(), 3);
    }
    // After whatever went before, the decoder still decodes a good key frame.
    void expectRecovers(VideoDecoder& decoder) {
        auto pictures = decoder.decode(good[2], 200);
        ASSERT_TRUE(pictures.ok()) << pictures.error().toStdString();
        ASSERT_EQ(pictures.value().size(), 1);
        EXPECT_EQ(pictures.value()[0].image.size(), QSize(320, 240));
    }
    QList<QByteArray> good;
};

TEST_F(MediaBadInput, SkipsWhatCannotBeDecodedAndGoesOn) {
    QByteArray corrupt = good[1];
    for (qsizetype i = 8; i < corrupt.size(); i += 3)
        corrupt[i] = char(0xFF);
    const struct {
        const char* what;
        QByteArray tag;
    } cases[] = {
        {"corrupt picture", corrupt},
        {"cut in its header", good[1].left(4)},
        {"unknown codec", QByteArray::fromHex("1f00112233")},
        {"absurd size", sparkKeyFrameClaiming(65535, 65535)},
        {"H.264 header cut short", QByteArray::fromHex("170000000001")},
        {"H.264 picture without header", QByteArray::fromHex("1701000000000000016588")},
        {"empty", QByteArray()},
        {"VP6 without its adjustment", QByteArray::fromHex("14")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VideoDecoder decoder;
        ASSERT_TRUE(decoder.decode(good[0], 0).ok());
        auto pictures = decoder.decode(c.tag, 100);
        EXPECT_TRUE(!pictures.ok() || pictures.value().size() <= 1);
        if (pictures.ok()) {
            for (const DecodedPicture& p : pictures.value())
                EXPECT_LE(qint64(p.image.width()) * p.image.height(), VideoDecoder::kMaxPixels);
        }
        expectRecovers(decoder);
    }
    const QByteArray absurd = sparkKeyFrameClaiming(65535, 65535);
    VideoDecoder fresh;
    const auto refused = fresh.decode(absurd, 0);
    EXPECT_FALSE(refused.ok()) << "a 65535x65535 picture is refused before it is allocated";
}

TEST_F(MediaBadInput, FollowsASizeChangeOnEveryPicture) {
    QList<QByteArray> small;
    for (const MediaFrame& frame : clip({"-c:v", "flv", "-g", "1", "-an"}, "176x144"))
        small << frame.payload;
    ASSERT_GE(small.size(), 3);
    VideoDecoder decoder;
    for (int i = 0; i < 6; ++i) {
        const bool big = i % 2 == 0;
        auto pictures = decoder.decode(big ? good[i / 2] : small[i / 2], quint32(i * 100));
        ASSERT_TRUE(pictures.ok()) << i << pictures.error().toStdString();
        ASSERT_EQ(pictures.value().size(), 1) << i;
        EXPECT_EQ(pictures.value()[0].image.size(), big ? QSize(320, 240) : QSize(176, 144)) << i;
    }
}

// FFmpeg's converters write whole 64-byte blocks, past the last pixel of a line and of the
// picture when the width is not a multiple of 16 (60 bytes behind a packed 1 x 2 picture). Their
// writes are not seen by the sanitizers, so the test holds what keeps them inside the picture:
// every line has room for a whole block.
TEST(MediaOddSizes, EveryLineOfAPictureHasRoomForTheConvertersWidestWrite) {
    const QSize sizes[] = {{1, 2}, {2, 2}, {3, 5}, {17, 3}, {33, 1}, {320, 240}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        VideoDecoder decoder;
        const auto pictures =
            decoder.decode(sparkKeyFrameClaiming(quint16(size.width()), quint16(size.height())), 0);
        ASSERT_TRUE(pictures.ok()) << pictures.error().toStdString();
        ASSERT_EQ(pictures.value().size(), 1);
        const QImage& image = pictures.value()[0].image;
        EXPECT_EQ(image.size(), size);
        EXPECT_EQ(image.bytesPerLine() % 64, 0);
        EXPECT_GE(image.bytesPerLine(), qsizetype(size.width()) * 4);
        // The picture's memory is its own: a copy of it reads the same pixels.
        EXPECT_EQ(image.copy(), image);
    }
}

TEST(MediaBadSound, SkipsWhatCannotBeDecodedAndGoesOn) {
    // PCM, 16 bits, mono, 22 kHz: the tag's own bytes are its samples.
    QByteArray pcm(1, char(0x3A));
    for (int i = 0; i < 441; ++i)
        pcm += QByteArray::fromHex("0040");
    const struct {
        const char* what;
        QByteArray tag;
    } cases[] = {
        {"unknown codec", QByteArray::fromHex("9a0102")},
        {"AAC config cut short", QByteArray::fromHex("af0012").left(3)},
        {"AAC frame without config", QByteArray::fromHex("af0121100504")},
        {"corrupt MP3", QByteArray::fromHex("2effffffffffffff")},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioDecoder decoder;
        (void)decoder.decode(c.tag);
        const auto after = decoder.decode(pcm);
        ASSERT_TRUE(after.ok()) << after.error().toStdString();
        // 441 samples at 22.05 kHz are 20 ms; at 44.1 kHz in stereo about 3528 bytes.
        EXPECT_NEAR(double(after.value().size()), 3528.0, 400.0);
        EXPECT_GT(peakOf(after.value()), 10000);
    }
}

} // namespace
} // namespace media_test
