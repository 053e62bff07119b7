#include "runtime/media/nellymoser_encoder.h"

#include "runtime/media/ffmpeg_parts.h"

#include <QtDebug>

#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace runtime {

namespace {

// Sound format 5 (Nellymoser 8 kHz mono) in the high nibble; 16-bit samples, mono.
constexpr char kTagHeader = char((5 << 4) | 0x02);

} // namespace

struct NellymoserEncoder::Codec : ffmpeg::EncoderParts {
    ffmpeg::Resample resampler;
    // Samples at 8 kHz waiting for a whole block.
    std::vector<float> pending;

    ~Codec() {
        // The codec keeps one block back; draining it keeps its close quiet.
        if (context && packet && avcodec_send_frame(context.get(), nullptr) == 0)
            while (avcodec_receive_packet(context.get(), packet.get()) == 0)
                av_packet_unref(packet.get());
    }
};

NellymoserEncoder::NellymoserEncoder() = default;
NellymoserEncoder::~NellymoserEncoder() = default;

bool NellymoserEncoder::isOpen() const {
    return m_codec != nullptr;
}

bool NellymoserEncoder::open(int inputRate) {
    m_codec.reset();
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_NELLYMOSER);
    if (!codec) {
        qWarning("microphone: this FFmpeg has no Nellymoser encoder");
        return false;
    }
    auto made = std::make_unique<Codec>();
    if (!made->allocate(codec))
        return false;
    AVCodecContext* c = made->context.get();
    c->sample_rate = kSampleRate;
    c->sample_fmt = AV_SAMPLE_FMT_FLT;
    av_channel_layout_default(&c->ch_layout, 1);
    c->time_base = AVRational{1, kSampleRate};
    if (avcodec_open2(c, codec, nullptr) < 0) {
        qWarning("microphone: the Nellymoser encoder does not open");
        return false;
    }
    made->frame->format = c->sample_fmt;
    made->frame->nb_samples = kBlockSamples;
    made->frame->sample_rate = kSampleRate;
    av_channel_layout_default(&made->frame->ch_layout, 1);
    if (av_frame_get_buffer(made->frame.get(), 0) < 0)
        return false;
    if (inputRate != kSampleRate) {
        AVChannelLayout mono;
        av_channel_layout_default(&mono, 1);
        SwrContext* resampler = nullptr;
        const int set = swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_FLT, kSampleRate,
                                            &mono, AV_SAMPLE_FMT_FLT, inputRate, 0, nullptr);
        made->resampler.reset(resampler);
        if (set < 0 || swr_init(resampler) < 0) {
            qWarning("microphone: cannot resample %d Hz to %d Hz", inputRate, kSampleRate);
            return false;
        }
    }
    m_codec = std::move(made);
    return true;
}

QList<QByteArray> NellymoserEncoder::encode(const float* samples, int count) {
    QList<QByteArray> bodies;
    if (!m_codec || count <= 0)
        return bodies;
    Codec& codec = *m_codec;
    if (codec.resampler) {
        const int room = swr_get_out_samples(codec.resampler.get(), count);
        if (room <= 0)
            return bodies;
        const size_t before = codec.pending.size();
        codec.pending.resize(before + size_t(room));
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(codec.pending.data() + before)};
        const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(samples)};
        const int made = swr_convert(codec.resampler.get(), out, room, in, count);
        codec.pending.resize(before + size_t(std::max(made, 0)));
    } else {
        codec.pending.insert(codec.pending.end(), samples, samples + count);
    }

    AVFrame* frame = codec.frame.get();
    AVPacket* packet = codec.packet.get();
    size_t used = 0;
    while (codec.pending.size() - used >= size_t(kBlockSamples)) {
        if (av_frame_make_writable(frame) < 0)
            break;
        std::copy_n(codec.pending.data() + used, kBlockSamples,
                    reinterpret_cast<float*>(frame->data[0]));
        used += kBlockSamples;
        if (avcodec_send_frame(codec.context.get(), frame) < 0)
            break;
        while (avcodec_receive_packet(codec.context.get(), packet) == 0) {
            QByteArray body;
            body.reserve(packet->size + 1);
            body.append(kTagHeader);
            body.append(reinterpret_cast<const char*>(packet->data), packet->size);
            bodies.append(body);
            av_packet_unref(packet);
        }
    }
    codec.pending.erase(codec.pending.begin(), codec.pending.begin() + qsizetype(used));
    return bodies;
}

} // namespace runtime
