/*
 * Encodes pictures into the bodies of FLV video tags with FFmpeg's Sorenson Spark encoder. open
 * builds a complete new codec and stores it only when every step has worked, so a failed open
 * leaves the encoder closed. encode then checks the byte budget, converts the picture to the
 * codec's size and colour format, and puts the tag's leading byte before the result. With a
 * quality set the quantiser is fixed and a bandwidth is kept by skipping pictures; without one the
 * codec regulates its own bit rate.
 */
#include "runtime/media/flv_video_encoder.h"

#include "runtime/media/ffmpeg_parts.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace runtime {

namespace {

constexpr quint8 kSorensonSpark = 2;
constexpr quint8 kKeyFrame = 1;
constexpr quint8 kInterFrame = 2;

// Quality 100 is the finest quantiser (1), quality 1 the coarsest (31).
int quantiserOf(int quality) {
    const int q = std::clamp(quality, 1, 100);
    // Quality 50 gives 1 + 50 * 30 / 99 = 16.15, so quantiser 16.
    return int(std::lround(1 + (100 - q) * 30.0 / 99.0));
}

} // namespace

struct FlvVideoEncoder::Codec : ffmpeg::EncoderParts {
    ffmpeg::Scale scaler;
    QSize scalerInput;
};

FlvVideoEncoder::FlvVideoEncoder() = default;
FlvVideoEncoder::~FlvVideoEncoder() = default;

bool FlvVideoEncoder::isOpen() const {
    return m_codec != nullptr;
}

bool FlvVideoEncoder::open(const VideoEncoding& encoding) {
    m_codec.reset();
    m_encoding = encoding;
    // The budget starts with one second's worth of bytes, which leaves room for the first key
    // frame.
    m_budget = encoding.bandwidth;
    m_lastTime = -1;
    m_pictures = 0;
    // The codec's picture sizes: even, within what its header can say.
    const int width = std::clamp(encoding.size.width() & ~1, 16, 4096);
    const int height = std::clamp(encoding.size.height() & ~1, 16, 4096);
    // The codec's size can differ from the one asked: 161x121 becomes 160x120. The scaler in
    // encode makes up the difference.
    m_encoding.size = QSize(width, height);
    const int fps = std::clamp(int(std::lround(encoding.fps)), 1, 120);

    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FLV1);
    if (!codec) {
        qWarning("camera: this FFmpeg has no Sorenson Spark encoder");
        return false;
    }
    auto made = std::make_unique<Codec>();
    if (!made->allocate(codec))
        return false;
    AVCodecContext* c = made->context.get();
    c->width = width;
    c->height = height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // Time is counted in pictures, not milliseconds, to match the pts that encode sets.
    c->time_base = AVRational{1, fps};
    c->framerate = AVRational{fps, 1};
    c->gop_size = std::max(1, encoding.keyFrameInterval);
    // Without B-frames no picture has to wait for a later one.
    c->max_b_frames = 0;
    c->thread_count = 1;
    if (encoding.quality > 0) {
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = quantiserOf(encoding.quality) * FF_QP2LAMBDA;
    } else {
        // With neither quality nor bandwidth set, 16384 bytes a second are used, or 131072 bits.
        // The rate buffer holds one second of that.
        const int bytes = encoding.bandwidth > 0 ? encoding.bandwidth : 16384;
        c->bit_rate = qint64(bytes) * 8;
        c->rc_max_rate = c->bit_rate;
        c->rc_buffer_size = int(std::min<qint64>(c->bit_rate, INT_MAX));
    }
    if (avcodec_open2(c, codec, nullptr) < 0) {
        qWarning("camera: the Sorenson Spark encoder does not open at %dx%d", width, height);
        return false;
    }
    made->frame->format = c->pix_fmt;
    made->frame->width = width;
    made->frame->height = height;
    if (av_frame_get_buffer(made->frame.get(), 0) < 0)
        return false;
    m_codec = std::move(made);
    return true;
}

QByteArray FlvVideoEncoder::encode(const QImage& picture, qint64 milliseconds) {
    if (!m_codec || picture.isNull())
        return {};
    // A fixed quality under a bandwidth: a picture is sent only while the budget lasts.
    const bool capped = m_encoding.quality > 0 && m_encoding.bandwidth > 0;
    if (capped) {
        // At 16384 bytes a second, 100 ms add 1638.4 bytes. The cap at one second's worth keeps a
        // long pause from saving up a burst, and a time that does not advance adds nothing.
        if (m_lastTime >= 0 && milliseconds > m_lastTime)
            m_budget = std::min<double>(m_encoding.bandwidth,
                                        m_budget + (milliseconds - m_lastTime) *
                                                       m_encoding.bandwidth / 1000.0);
        m_lastTime = milliseconds;
        // Pictures are skipped before the codec sees them, so the next inter frame still builds on
        // the last one that was sent.
        if (m_budget <= 0)
            return {};
    }

    const QImage input = picture.format() == QImage::Format_RGB32
                             ? picture
                             : picture.convertToFormat(QImage::Format_RGB32);
    Codec& codec = *m_codec;
    // The scaler is tied to one input size and is rebuilt when pictures of another size arrive.
    if (!codec.scaler || codec.scalerInput != input.size()) {
        codec.scaler.reset(sws_getContext(
            input.width(), input.height(), AV_PIX_FMT_BGRA, m_encoding.size.width(),
            m_encoding.size.height(), AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
        codec.scalerInput = input.size();
        if (!codec.scaler)
            return {};
    }
    AVFrame* frame = codec.frame.get();
    AVPacket* packet = codec.packet.get();
    // The codec may still hold a reference to the buffer of the previous picture; this gives the
    // frame its own copy before it is overwritten.
    if (av_frame_make_writable(frame) < 0)
        return {};
    const uint8_t* source[1] = {input.constBits()};
    const int sourceStride[1] = {int(input.bytesPerLine())};
    sws_scale(codec.scaler.get(), source, sourceStride, 0, input.height(), frame->data,
              frame->linesize);
    // Skipped pictures take no number, so the codec sees consecutive times.
    frame->pts = m_pictures++;
    if (m_encoding.quality > 0)
        frame->quality = codec.context->global_quality;
    // Leaves the choice of key frames to the codec, which follows gop_size.
    frame->pict_type = AV_PICTURE_TYPE_NONE;

    if (avcodec_send_frame(codec.context.get(), frame) < 0)
        return {};
    QByteArray body;
    while (avcodec_receive_packet(codec.context.get(), packet) == 0) {
        const bool key = packet->flags & AV_PKT_FLAG_KEY;
        body.clear();
        body.reserve(packet->size + 1);
        // Frame type in the upper four bits, codec in the lower: 0x12 for a key frame, 0x22 for an
        // inter frame.
        body.append(char(((key ? kKeyFrame : kInterFrame) << 4) | kSorensonSpark));
        body.append(reinterpret_cast<const char*>(packet->data), packet->size);
        av_packet_unref(packet);
    }
    // The budget may fall below zero: with 500 bytes left, a body of 3000 leaves -2500, and at
    // 16384 bytes a second pictures are skipped for about 153 ms.
    if (capped)
        m_budget -= body.size();
    return body;
}

} // namespace runtime
