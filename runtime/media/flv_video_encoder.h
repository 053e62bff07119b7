#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

namespace runtime {

// What a camera's pictures are encoded with: size, rate, and the two limits of setQuality.
struct VideoEncoding {
    QSize size{160, 120};
    double fps = 15;
    // Bytes per second at most; 0 lets the picture take what its quality needs.
    int bandwidth = 16384;
    // 1 (coarsest) to 100 (finest); 0 lets the quality follow the bandwidth.
    int quality = 0;
    // Pictures from one key frame to the next.
    int keyFrameInterval = 15;

    bool operator==(const VideoEncoding&) const = default;
};

// Pictures into Sorenson Spark (FLV1) video, each as the body of an FLV video tag: the tag's
// first byte (frame type, codec 2) and the picture's bitstream. With a fixed quality and a
// bandwidth, pictures that would overdraw the bandwidth are dropped before they are encoded,
// so the picture keeps its quality and the stream its limit.
class FlvVideoEncoder {
public:
    FlvVideoEncoder();
    ~FlvVideoEncoder();
    FlvVideoEncoder(const FlvVideoEncoder&) = delete;
    FlvVideoEncoder& operator=(const FlvVideoEncoder&) = delete;

    // False (with a warning logged) when FFmpeg cannot open the encoder.
    bool open(const VideoEncoding& encoding);
    bool isOpen() const;
    const VideoEncoding& encoding() const { return m_encoding; }
    // The tag body of one picture, scaled to the encoding's size; empty when the picture is
    // dropped or cannot be encoded. `milliseconds` is the picture's time on the source's clock.
    QByteArray encode(const QImage& picture, qint64 milliseconds);

private:
    struct Codec;
    std::unique_ptr<Codec> m_codec;
    VideoEncoding m_encoding;
    // The bandwidth budget: bytes that may still go out, refilled by the time that passes.
    double m_budget = 0;
    qint64 m_lastTime = -1;
    qint64 m_pictures = 0;
};

} // namespace runtime
