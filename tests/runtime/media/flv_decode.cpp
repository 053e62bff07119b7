/*
 * Unwraps FLV tag bodies and feeds them to an FFmpeg decoder, one packet per tag. Each decode
 * function makes its own Decoder, so no state passes between calls, but within a call the frames
 * must come in stream order. A callback collects each decoded frame, as picture figures or as
 * samples.
 */
#include "tests/runtime/media/flv_decode.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

namespace media_test {

namespace {

struct Decoder {
    AVCodecContext* context = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();

    Decoder(AVCodecID id, int sampleRate = 0) {
        const AVCodec* codec = avcodec_find_decoder(id);
        context = avcodec_alloc_context3(codec);
        // A tag body carries no rate or channel count for the decoder, so sound sets them before
        // the codec is opened; video leaves the rate at 0.
        if (sampleRate) {
            context->sample_rate = sampleRate;
            av_channel_layout_default(&context->ch_layout, 1);
        }
        avcodec_open2(context, codec, nullptr);
    }
    ~Decoder() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
    }
    template <class OnFrame>
    void decode(const QByteArray& body, OnFrame onFrame) {
        QByteArray data = body.mid(1);
        // FFmpeg may read past the end of its input, so zeroed padding follows the data but is not
        // counted: a 101-byte body gives a packet of 100.
        data.append(QByteArray(AV_INPUT_BUFFER_PADDING_SIZE, '\0'));
        packet->data = reinterpret_cast<uint8_t*>(data.data());
        packet->size = int(body.size() - 1);
        if (avcodec_send_packet(context, packet) < 0)
            return;
        // One packet may yield no frame or several. The frame is reused on the next turn, so the
        // callback must copy what it keeps.
        while (avcodec_receive_frame(context, frame) == 0)
            onFrame(frame);
    }
};

} // namespace

DecodedVideo decodeSpark(const QList<runtime::MediaFrame>& frames) {
    Decoder decoder(AV_CODEC_ID_FLV1);
    DecodedVideo video;
    for (const runtime::MediaFrame& f : frames)
        decoder.decode(f.payload, [&](AVFrame* picture) {
            ++video.pictures;
            video.width = picture->width;
            video.height = picture->height;
            double sum = 0;
            // Rows lie linesize bytes apart, which can be more than the width, so the padding
            // stays out of the mean.
            for (int y = 0; y < picture->height; ++y)
                for (int x = 0; x < picture->width; ++x)
                    sum += picture->data[0][y * picture->linesize[0] + x];
            video.meanLuma = sum / (picture->width * picture->height);
        });
    return video;
}

QVector<float> decodeNellymoser(const QList<runtime::MediaFrame>& frames) {
    Decoder decoder(AV_CODEC_ID_NELLYMOSER, 8000);
    QVector<float> samples;
    for (const runtime::MediaFrame& f : frames)
        decoder.decode(f.payload, [&](AVFrame* sound) {
            const auto* data = reinterpret_cast<const float*>(sound->data[0]);
            samples.append(QVector<float>(data, data + sound->nb_samples));
        });
    return samples;
}

} // namespace media_test
