/*
 * Turns the body of an audio tag into 44.1 kHz stereo 16-bit samples. The first byte selects the
 * codec and format; decode then keeps or reopens the decoder, sends it the rest of the tag and
 * drains the frames it gives back, each passing through the resampler in convert. The decoder and
 * resampler live in State across tags, because both can hold sound over from one tag to the next.
 * AAC differs in that a config tag has to open the decoder before frames are accepted.
 */
#include "runtime/media/audio_decoder.h"

#include "runtime/media/ffmpeg_parts.h"
#include "runtime/media/media_log.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

namespace runtime {

using namespace ffmpeg;

namespace {

Error failure(const QString& text) {
    return Error{QStringLiteral("audio: ") + text};
}

// What the first byte of a tag says, with the fixed rates of the codecs that have one.
struct SoundHeader {
    int codec = 0;
    int rate = 0;
    int channels = 1;
    bool sixteenBit = true;
};

// Splits the byte into four bits of codec, two of rate, one of sample size and one of channels.
// For example 0x2F gives codec 2 (Mp3), rate index 3 (44100), 16 bits and two channels. The switch
// then overrides the bits for codecs whose format is fixed.
SoundHeader headerOf(quint8 byte) {
    static constexpr int kRates[] = {5512, 11025, 22050, 44100};
    SoundHeader header;
    header.codec = byte >> 4;
    header.rate = kRates[(byte >> 2) & 3];
    header.sixteenBit = (byte >> 1) & 1;
    header.channels = (byte & 1) ? 2 : 1;
    switch (header.codec) {
    case AudioDecoder::Nellymoser16k:
        header.rate = 16000;
        header.channels = 1;
        break;
    case AudioDecoder::Nellymoser8k:
    case AudioDecoder::G711ALaw:
    case AudioDecoder::G711MuLaw:
        header.rate = 8000;
        header.channels = 1;
        break;
    case AudioDecoder::Speex:
        header.rate = 16000;
        header.channels = 1;
        break;
    // Only the rate is replaced here; the channel bit still counts.
    case AudioDecoder::Mp3At8k:
        header.rate = 8000;
        break;
    case AudioDecoder::Nellymoser:
        header.channels = 1;
        break;
    default:
        break;
    }
    return header;
}

AVCodecID codecIdOf(const SoundHeader& header) {
    switch (header.codec) {
    case AudioDecoder::PcmPlatform:
    case AudioDecoder::PcmLittleEndian:
        // Both PCM ids are read as little-endian when 16-bit, and 8-bit samples are unsigned.
        return header.sixteenBit ? AV_CODEC_ID_PCM_S16LE : AV_CODEC_ID_PCM_U8;
    case AudioDecoder::Adpcm:
        return AV_CODEC_ID_ADPCM_SWF;
    case AudioDecoder::Mp3:
    case AudioDecoder::Mp3At8k:
        return AV_CODEC_ID_MP3;
    case AudioDecoder::Nellymoser16k:
    case AudioDecoder::Nellymoser8k:
    case AudioDecoder::Nellymoser:
        return AV_CODEC_ID_NELLYMOSER;
    case AudioDecoder::G711ALaw:
        return AV_CODEC_ID_PCM_ALAW;
    case AudioDecoder::G711MuLaw:
        return AV_CODEC_ID_PCM_MULAW;
    case AudioDecoder::Aac:
        return AV_CODEC_ID_AAC;
    case AudioDecoder::Speex:
        return AV_CODEC_ID_SPEEX;
    default:
        return AV_CODEC_ID_NONE;
    }
}

} // namespace

struct AudioDecoder::State {
    SoundHeader header;
    QByteArray config; // the AAC AudioSpecificConfig
    CodecContext context;
    Frame frame{av_frame_alloc()};
    Packet packet{av_packet_alloc()};
    Resample resample;
    // What the resampler was made for.
    int resampleRate = 0;
    int resampleFormat = -1;
    AVChannelLayout resampleLayout{};

    ~State() { av_channel_layout_uninit(&resampleLayout); }

    // The old decoder is closed first and the new one stored only once it is fully open, so after
    // a failure there is no context, codec() reports -1 and the next tag that can open a decoder
    // tries again.
    bool open(const SoundHeader& wanted, const QByteArray& newConfig, QString* error) {
        context.reset();
        const AVCodec* decoder = avcodec_find_decoder(codecIdOf(wanted));
        if (!decoder) {
            *error = QStringLiteral("no decoder for codec %1").arg(wanted.codec);
            return false;
        }
        CodecContext made(avcodec_alloc_context3(decoder));
        if (!made || !setExtradata(made.get(), newConfig)) {
            *error = QStringLiteral("out of memory");
            return false;
        }
        // Raw formats such as PCM and G.711 do not describe themselves, so the decoder must learn
        // rate and channels from the tag before it opens.
        made->sample_rate = wanted.rate;
        av_channel_layout_default(&made->ch_layout, wanted.channels);
        // A single thread avoids the delay of frame threading, which would hand samples back some
        // tags late.
        made->thread_count = 1;
        if (const int code = avcodec_open2(made.get(), decoder, nullptr); code < 0) {
            *error =
                QStringLiteral("cannot open codec %1: %2").arg(wanted.codec).arg(errorText(code));
            return false;
        }
        context = std::move(made);
        header = wanted;
        config = newConfig;
        return true;
    }

    bool matches(const SoundHeader& wanted) const {
        if (!context || header.codec != wanted.codec)
            return false;
        // AAC says its rate and channels in its config; the tag's bits are fixed there.
        return wanted.codec == Aac ||
               (header.rate == wanted.rate && header.channels == wanted.channels &&
                header.sixteenBit == wanted.sixteenBit);
    }

    // Converts the frame last received. The resampler is kept while rate, format and layout stay
    // the same, because it carries samples over between calls. They are compared with the decoded
    // frame and not the tag header, which for AAC does not tell the real format.
    Result<QByteArray> convert() {
        AVFrame* f = frame.get();
        if (f->sample_rate <= 0 || f->ch_layout.nb_channels <= 0 || f->nb_samples < 0)
            return failure(QStringLiteral("samples without a format"));
        if (!resample || resampleRate != f->sample_rate || resampleFormat != f->format ||
            av_channel_layout_compare(&resampleLayout, &f->ch_layout) != 0) {
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            SwrContext* made = nullptr;
            if (swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_S16, PcmFormat::kSampleRate,
                                    &f->ch_layout, AVSampleFormat(f->format), f->sample_rate, 0,
                                    nullptr) < 0 ||
                swr_init(made) < 0) {
                // Covers both failures: freeing accepts null when the allocation itself failed.
                swr_free(&made);
                resample.reset();
                return failure(QStringLiteral("no conversion from %1 Hz").arg(f->sample_rate));
            }
            resample.reset(made);
            resampleRate = f->sample_rate;
            resampleFormat = f->format;
            av_channel_layout_uninit(&resampleLayout);
            av_channel_layout_copy(&resampleLayout, &f->ch_layout);
        }
        // This is an upper bound that includes samples the resampler still holds. It is checked
        // before the buffer is allocated; the limit is 4 * 44100 * 4 = 705600 bytes, four seconds
        // of sound.
        const int room = swr_get_out_samples(resample.get(), f->nb_samples);
        if (room < 0 || qint64(room) * PcmFormat::kBytesPerFrame > kMaxBytesPerTag)
            return failure(QStringLiteral("%1 samples refused").arg(f->nb_samples));
        QByteArray pcm(qsizetype(room) * PcmFormat::kBytesPerFrame, Qt::Uninitialized);
        auto* out = reinterpret_cast<uint8_t*>(pcm.data());
        const int made = swr_convert(resample.get(), &out, room,
                                     const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
        if (made < 0)
            return failure(QStringLiteral("conversion failed: %1").arg(errorText(made)));
        // Fewer samples than the bound may come out, and the rest of the buffer was never
        // initialized.
        pcm.truncate(qsizetype(made) * PcmFormat::kBytesPerFrame);
        return pcm;
    }
};

AudioDecoder::AudioDecoder()
    : m_state(std::make_unique<State>()) {
    routeLibraryLog();
}

AudioDecoder::~AudioDecoder() = default;

int AudioDecoder::codec() const {
    return m_state->context ? m_state->header.codec : -1;
}

Result<QByteArray> AudioDecoder::decode(const QByteArray& tag) {
    State& s = *m_state;
    if (tag.isEmpty())
        return failure(QStringLiteral("empty tag"));
    const SoundHeader header = headerOf(quint8(tag[0]));
    if (codecIdOf(header) == AV_CODEC_ID_NONE)
        return failure(QStringLiteral("unknown codec %1").arg(header.codec));
    QByteArrayView data = QByteArrayView(tag).sliced(1);
    if (header.codec == Aac) {
        if (data.isEmpty())
            return failure(QStringLiteral("AAC tag cut short"));
        // The byte after the header tells the two AAC tags apart: 0 is a config, other values are
        // treated as a raw frame.
        const bool isConfig = quint8(data[0]) == 0;
        data = data.sliced(1);
        if (isConfig) {
            if (data.size() < 2)
                return failure(QStringLiteral("AAC config cut short"));
            // A repeated identical config leaves the running decoder alone, since reopening it
            // would lose its state between frames.
            if (s.context && s.header.codec == Aac && s.config == data.toByteArray())
                return QByteArray();
            QString error;
            if (!s.open(header, data.toByteArray(), &error))
                return failure(error);
            return QByteArray();
        }
        if (!s.context || s.header.codec != Aac)
            return failure(QStringLiteral("AAC frame before its config"));
    } else if (!s.matches(header)) {
        QString error;
        if (!s.open(header, {}, &error))
            return failure(error);
    }
    // A tag with no sound data still succeeds with no samples, and by now its decoder has been
    // opened if needed.
    if (data.isEmpty())
        return QByteArray();

    AVPacket* packet = s.packet.get();
    // The copy is needed because FFmpeg may read past the end of the data: av_new_packet adds the
    // padding for that, which the tag's own bytes lack.
    if (av_new_packet(packet, int(data.size())) < 0)
        return failure(QStringLiteral("out of memory"));
    memcpy(packet->data, data.data(), size_t(data.size()));
    const int sent = avcodec_send_packet(s.context.get(), packet);
    // The decoder holds its own reference to what it accepted, so the packet can be released at
    // once, whatever the result.
    av_packet_unref(packet);
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
        // Dropping the buffered state keeps a refused tag from affecting the next one.
        avcodec_flush_buffers(s.context.get());
        return failure(QStringLiteral("tag refused: %1").arg(errorText(sent)));
    }
    QByteArray pcm;
    for (;;) {
        const int received = avcodec_receive_frame(s.context.get(), s.frame.get());
        // Wanting more input is the normal end of a tag; if no frame came before it, the result is
        // empty and not an error.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            break;
        if (received < 0)
            return failure(QStringLiteral("samples lost: %1").arg(errorText(received)));
        auto part = s.convert();
        av_frame_unref(s.frame.get());
        if (!part.ok())
            return Error{part.error()};
        // convert limits a single frame only; this limits the sum, as one tag can yield several
        // frames.
        if (pcm.size() + part.value().size() > kMaxBytesPerTag)
            return failure(QStringLiteral("tag decodes to too many samples"));
        pcm += part.value();
    }
    return pcm;
}

} // namespace runtime
