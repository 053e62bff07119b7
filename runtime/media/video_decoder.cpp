/*
 * Decodes the bodies of FLV video tags into 32-bit QImages with FFmpeg. decode reads the frame
 * type and codec from the first byte, opens a new decoder when the codec or its extradata changes,
 * sends the payload as one packet and collects the pictures that come out, each converted by
 * State::convert. After opening, or after a refused packet, pictures are skipped until a key frame
 * arrives. Decoder, scaler and the reused frame and packet are kept between calls, so the tags of
 * a stream must come in order.
 */
#include "runtime/media/video_decoder.h"

#include "runtime/media/ffmpeg_parts.h"
#include "runtime/media/media_log.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace runtime {

using namespace ffmpeg;

namespace {

enum FrameType : int { KeyFrame = 1, InfoFrame = 5 };
enum AvcPacketType : int { SequenceHeader = 0, NalUnits = 1, EndOfSequence = 2 };

// AV_CODEC_ID_NONE doubles as the test for an unknown codec, which decode makes before it touches
// the open decoder.
AVCodecID codecIdOf(int codec) {
    switch (codec) {
    case VideoDecoder::SorensonSpark:
        return AV_CODEC_ID_FLV1;
    case VideoDecoder::Vp6:
        return AV_CODEC_ID_VP6F;
    case VideoDecoder::Vp6Alpha:
        return AV_CODEC_ID_VP6A;
    case VideoDecoder::H264:
        return AV_CODEC_ID_H264;
    default:
        return AV_CODEC_ID_NONE;
    }
}

Error failure(const QString& text) {
    return Error{QStringLiteral("video: ") + text};
}

// FFmpeg's converters write whole vector blocks of up to 16 pixels (64 bytes): past a line's
// last pixel, and past the picture's end, when the width is not a multiple of the block (a 1 x 2
// picture gets 60 bytes written behind a tightly packed one). Each line is given room for a whole
// block and the picture a block to spare, so those writes stay inside its own memory.
QImage pictureWithRoomForTheConverter(int width, int height, QImage::Format format) {
    constexpr qsizetype kBlock = 64;
    // Rounds the line up to whole blocks: a width of 1 needs 4 bytes and gets 64, a width of 17
    // needs 68 and gets 128.
    const qsizetype stride = (qsizetype(width) * 4 + kBlock - 1) / kBlock * kBlock;
    void* data = av_malloc(size_t(stride * height + kBlock));
    if (!data)
        return {};
    // QImage does not own memory passed in, so the cleanup function returns it to FFmpeg's
    // allocator when the last image sharing it is gone.
    return QImage(
        static_cast<uchar*>(data), width, height, stride, format, [](void* p) { av_free(p); },
        data);
}

} // namespace

// What lasts from tag to tag. `codec` and `extradata` describe the decoder only while `context` is
// set; close leaves the old extradata behind, so comparisons must test the context first.
struct VideoDecoder::State {
    int codec = 0;
    QByteArray extradata; // the H.264 sequence header, or the VP6 size adjustment
    CodecContext context;
    Frame frame{av_frame_alloc()};
    Packet packet{av_packet_alloc()};
    Scale scale;
    bool waitingForKeyFrame = true;

    void close() {
        context.reset();
        codec = 0;
        waitingForKeyFrame = true;
    }

    bool open(int newCodec, const QByteArray& newExtradata, QString* error) {
        // Closing first means a failed open leaves no decoder at all, never the previous one under
        // a new codec's data.
        close();
        const AVCodec* decoder = avcodec_find_decoder(codecIdOf(newCodec));
        if (!decoder) {
            *error = QStringLiteral("no decoder for codec %1").arg(newCodec);
            return false;
        }
        // Built in a local, so the members change only once FFmpeg has accepted the codec, and
        // each early return frees it.
        CodecContext made(avcodec_alloc_context3(decoder));
        if (!made || !setExtradata(made.get(), newExtradata)) {
            *error = QStringLiteral("out of memory");
            return false;
        }
        // This limit covers the area only; convert checks the sides as well.
        made->max_pixels = kMaxPixels;
        // One thread decodes with the least work and hands each picture out at once.
        made->thread_count = 1;
        if (const int code = avcodec_open2(made.get(), decoder, nullptr); code < 0) {
            *error = QStringLiteral("cannot open codec %1: %2").arg(newCodec).arg(errorText(code));
            return false;
        }
        context = std::move(made);
        codec = newCodec;
        extradata = newExtradata;
        return true;
    }

    Result<DecodedPicture> convert() {
        const int width = frame->width;
        const int height = frame->height;
        // Both limits are needed: 4096x4096 passes the side test but has 16777216 pixels, above
        // the 8294400 allowed. The product is taken in 64 bits so it cannot overflow.
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
            qint64(width) * height > kMaxPixels)
            return failure(QStringLiteral("picture %1x%2 refused").arg(width).arg(height));
        const auto source = AVPixelFormat(frame->format);
        const AVPixFmtDescriptor* description = av_pix_fmt_desc_get(source);
        // A format without a description counts as opaque.
        const bool alpha = description && (description->flags & AV_PIX_FMT_FLAG_ALPHA);
        // AV_PIX_FMT_RGB32 is 0xAARRGGBB in native order, as QImage's 32-bit formats are.
        scale.reset(sws_getCachedContext(scale.release(), width, height, source, width, height,
                                         AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr,
                                         nullptr));
        // The old scaler was released to the call above, which either reuses it or frees it. Null
        // therefore leaves nothing to clean up, and the next picture builds a new one.
        if (!scale)
            return failure(QStringLiteral("no conversion from pixel format %1").arg(frame->format));
        QImage image = pictureWithRoomForTheConverter(
            width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (image.isNull())
            return failure(QStringLiteral("out of memory for %1x%2").arg(width).arg(height));
        // RGB32 is packed into a single plane, so the other entries stay empty.
        uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
        int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
        sws_scale(scale.get(), frame->data, frame->linesize, 0, height, planes, strides);
        const qint64 pts = frame->best_effort_timestamp != AV_NOPTS_VALUE
                               ? frame->best_effort_timestamp
                               : frame->pts;
        return DecodedPicture{std::move(image), quint32(pts)};
    }
};

VideoDecoder::VideoDecoder()
    : m_state(std::make_unique<State>()) {
    routeLibraryLog();
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::codec() const {
    return m_state->context ? m_state->codec : 0;
}

// Strips the header bytes, makes sure a matching decoder is open, then sends the payload and
// drains the output. An empty list means the tag was acceptable but gave no picture.
Result<QList<DecodedPicture>> VideoDecoder::decode(const QByteArray& tag, quint32 timestamp) {
    State& s = *m_state;
    if (tag.isEmpty())
        return failure(QStringLiteral("empty tag"));
    // The first byte holds two fields: 0x17 is frame type 1, a key frame, with codec 7, H.264.
    const int frameType = quint8(tag[0]) >> 4;
    const int codec = quint8(tag[0]) & 0x0F;
    // Tested before the codec, so an info frame neither fails on its codec bits nor reopens the
    // decoder.
    if (frameType == InfoFrame)
        return QList<DecodedPicture>{};
    if (codecIdOf(codec) == AV_CODEC_ID_NONE)
        return failure(QStringLiteral("unknown codec %1").arg(codec));

    QByteArrayView data(tag);
    data = data.sliced(1);
    // Wider than the timestamp and signed, so a negative composition offset can be added without
    // wrapping.
    qint64 pts = timestamp;
    QByteArray extradata;
    if (codec == H264) {
        if (data.size() < 4)
            return failure(QStringLiteral("H.264 tag cut short"));
        const int packetType = quint8(data[0]);
        // The composition offset is a signed 24-bit number.
        qint32 offset = (quint8(data[1]) << 16) | (quint8(data[2]) << 8) | quint8(data[3]);
        // Extends the sign from 24 bits to 32: the bytes FF FF D8 read as 16777176 and become -40.
        if (offset & 0x800000)
            offset -= 0x1000000;
        data = data.sliced(4);
        if (packetType == SequenceHeader) {
            // An AVC configuration record: version 1, then profile, compatibility, level,
            // length size and at least the count of sequence parameter sets.
            if (data.size() < 7 || quint8(data[0]) != 1)
                return failure(QStringLiteral("H.264 sequence header cut short or unknown"));
            // A repeated, identical header keeps the decoder and its reference pictures; reopening
            // would lose pictures until the next key frame.
            if (s.context && s.codec == H264 && s.extradata == data.toByteArray())
                return QList<DecodedPicture>{};
            QString error;
            if (!s.open(H264, data.toByteArray(), &error))
                return failure(error);
            return QList<DecodedPicture>{};
        }
        if (packetType == EndOfSequence)
            return QList<DecodedPicture>{};
        if (packetType != NalUnits)
            return failure(QStringLiteral("unknown H.264 packet type %1").arg(packetType));
        // Only a sequence header opens an H.264 decoder, since it carries the parameter sets that
        // pictures refer to.
        if (!s.context || s.codec != H264)
            return failure(QStringLiteral("H.264 picture before its sequence header"));
        pts += offset;
    } else {
        if (codec == Vp6 || codec == Vp6Alpha) {
            // The first byte trims the coded size to the shown one.
            if (data.isEmpty())
                return failure(QStringLiteral("VP6 tag cut short"));
            extradata = data.first(1).toByteArray();
            data = data.sliced(1);
        }
        // For Sorenson Spark the extradata stays empty, so only a codec change reopens. For VP6 a
        // different adjustment byte does too, and decoding then waits for a key frame.
        if (!s.context || s.codec != codec || s.extradata != extradata) {
            QString error;
            if (!s.open(codec, extradata, &error))
                return failure(error);
        }
    }
    // Comes before the key frame test, so a key frame tag without data does not end the wait.
    if (data.isEmpty())
        return QList<DecodedPicture>{};
    if (s.waitingForKeyFrame) {
        if (frameType != KeyFrame)
            return QList<DecodedPicture>{};
        s.waitingForKeyFrame = false;
    }

    AVPacket* packet = s.packet.get();
    // av_new_packet adds the zeroed padding that FFmpeg's readers may run into past the end, which
    // the tag's own bytes do not promise.
    if (av_new_packet(packet, int(data.size())) < 0)
        return failure(QStringLiteral("out of memory"));
    memcpy(packet->data, data.data(), size_t(data.size()));
    // Pictures may be shown in another order than they are decoded: pts includes the composition
    // offset, dts does not.
    packet->pts = pts;
    packet->dts = timestamp;
    if (frameType == KeyFrame)
        packet->flags |= AV_PKT_FLAG_KEY;
    const int sent = avcodec_send_packet(s.context.get(), packet);
    // The decoder keeps its own reference to the data it accepts, so the packet is emptied
    // whatever the result and can be reused.
    av_packet_unref(packet);
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
        // A decoder that refuses input may be in a state it cannot leave; start again from
        // the next key frame.
        s.waitingForKeyFrame = true;
        // Drops the buffered input and reference pictures but keeps the decoder open, so no new
        // header is needed.
        avcodec_flush_buffers(s.context.get());
        return failure(QStringLiteral("tag refused: %1").arg(errorText(sent)));
    }
    QList<DecodedPicture> pictures;
    // One packet can give no picture, one or several. EAGAIN is the normal end: the decoder wants
    // more input.
    for (;;) {
        const int received = avcodec_receive_frame(s.context.get(), s.frame.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            break;
        if (received < 0)
            return failure(QStringLiteral("picture lost: %1").arg(errorText(received)));
        auto picture = s.convert();
        // Done before the result is looked at, so a failed conversion does not leave the reused
        // frame holding its buffers.
        av_frame_unref(s.frame.get());
        if (!picture.ok())
            return Error{picture.error()};
        pictures.append(std::move(picture).value());
    }
    return pictures;
}

} // namespace runtime
