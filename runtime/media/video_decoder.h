#pragma once

#include "runtime/result.h"

#include <QByteArray>
#include <QImage>
#include <QList>

#include <memory>

namespace runtime {

// One decoded picture, converted to the display's format (QImage::Format_RGB32, or
// Format_ARGB32 for a codec with alpha), with its presentation time in milliseconds.
struct DecodedPicture {
    QImage image;
    quint32 timestamp = 0;
};

// Decodes the video tags of one stream (the body of an FLV video tag: Sorenson Spark, On2 VP6,
// VP6 with alpha, H.264 as sequence header and NAL units) with FFmpeg. A change of codec or of
// H.264 sequence header opens a new decoder; a change of size is followed picture by picture.
// Hostile input costs bounded memory: pictures above kMaxPixels or kMaxSide are refused before
// anything is allocated for them, and a tag that cannot be decoded is skipped with an error.
class VideoDecoder {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr qint64 kMaxPixels = 3840LL * 2160;

    // FLV video codec ids.
    enum Codec : int { SorensonSpark = 2, Vp6 = 4, Vp6Alpha = 5, H264 = 7 };

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // The pictures that come out for this tag (none for a header, an info frame, or while the
    // decoder waits for a key frame). An error when the tag is refused; the next tag is
    // decoded as usual.
    Result<QList<DecodedPicture>> decode(const QByteArray& tag, quint32 timestamp);

    // The codec of the open decoder, 0 when none is open.
    int codec() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace runtime
