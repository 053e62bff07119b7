#pragma once

// What the codecs share of FFmpeg: owning handles and the text of an error code.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/error.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QString>

#include <memory>

namespace runtime::ffmpeg {

struct CodecContextFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleFree {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct ResampleFree {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using Scale = std::unique_ptr<SwsContext, ScaleFree>;
using Resample = std::unique_ptr<SwrContext, ResampleFree>;

// An encoder's context with the frame it is fed from and the packet it is read into.
struct EncoderParts {
    CodecContext context;
    Frame frame;
    Packet packet;

    // False when memory runs out; the parts made so far are freed with the object.
    bool allocate(const AVCodec* codec) {
        context.reset(avcodec_alloc_context3(codec));
        frame.reset(av_frame_alloc());
        packet.reset(av_packet_alloc());
        return context && frame && packet;
    }
};

inline QString errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// Extradata for a codec context: FFmpeg wants it padded and owned by its allocator.
inline bool setExtradata(AVCodecContext* context, const QByteArray& data) {
    if (data.isEmpty())
        return true;
    auto* bytes =
        static_cast<uint8_t*>(av_mallocz(size_t(data.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!bytes)
        return false;
    memcpy(bytes, data.constData(), size_t(data.size()));
    context->extradata = bytes;
    context->extradata_size = int(data.size());
    return true;
}

} // namespace runtime::ffmpeg
