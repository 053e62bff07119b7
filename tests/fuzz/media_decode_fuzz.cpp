// The decoders of a played stream on any tags. The input is a run of tags, each a kind byte (even:
// video, odd: audio), a big-endian 16-bit length and the tag's body, as a stream delivers them
// to one pair of decoders. Pictures stay within the decoder's size limits and in the display's
// format; sound comes out whole frames of the common format, within the limit of one tag.
#include "runtime/media/audio_decoder.h"
#include "runtime/media/video_decoder.h"
#include "tests/fuzz/fuzz_support.h"

using namespace runtime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input = fuzz::bytes(data, size);
    VideoDecoder video;
    AudioDecoder audio;
    qsizetype at = 0;
    quint32 timestamp = 0;
    while (at + 3 <= input.size()) {
        const bool isVideo = (quint8(input[at]) & 1) == 0;
        const qsizetype length = (quint8(input[at + 1]) << 8) | quint8(input[at + 2]);
        at += 3;
        const QByteArray tag = input.sliced(at, qMin(length, input.size() - at)).toByteArray();
        at += tag.size();
        timestamp += 33;
        if (isVideo) {
            const auto pictures = video.decode(tag, timestamp);
            if (!pictures.ok())
                continue;
            for (const DecodedPicture& picture : pictures.value()) {
                const QImage& image = picture.image;
                fuzz::check(!image.isNull(), "a picture has pixels");
                fuzz::check(image.width() <= VideoDecoder::kMaxSide &&
                                image.height() <= VideoDecoder::kMaxSide &&
                                qint64(image.width()) * image.height() <= VideoDecoder::kMaxPixels,
                            "a picture within the size limits");
                fuzz::check(image.format() == QImage::Format_RGB32 ||
                                image.format() == QImage::Format_ARGB32,
                            "a picture in the display's format");
            }
        } else {
            const auto pcm = audio.decode(tag);
            if (!pcm.ok())
                continue;
            fuzz::check(pcm.value().size() % PcmFormat::kBytesPerFrame == 0,
                        "sound comes in whole frames");
            fuzz::check(pcm.value().size() <= AudioDecoder::kMaxBytesPerTag,
                        "one tag's sound within the limit");
        }
    }
    return 0;
}
