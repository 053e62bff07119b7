// zovante_media: FFmpeg's decoders and encoders behind media_backend.h, loaded with the first
// stream played or picture or sound encoded.
#include "runtime/media/audio_decoder.h"
#include "runtime/media/media_backend.h"
#include "runtime/media/nellymoser_encoder.h"

namespace runtime {

namespace {

class ModuleVideoDecoder : public VideoTagDecoder {
public:
    Result<QList<DecodedPicture>> decode(const QByteArray& tag, quint32 timestamp) override {
        return m_decoder.decode(tag, timestamp);
    }

private:
    VideoDecoder m_decoder;
};

class ModuleAudioDecoder : public AudioTagDecoder {
public:
    Result<QByteArray> decode(const QByteArray& tag) override { return m_decoder.decode(tag); }

private:
    AudioDecoder m_decoder;
};

class ModuleVideoEncoder : public VideoTagEncoder {
public:
    bool open(const VideoEncoding& encoding) override { return m_encoder.open(encoding); }
    bool isOpen() const override { return m_encoder.isOpen(); }
    QByteArray encode(const QImage& picture, qint64 milliseconds) override {
        return m_encoder.encode(picture, milliseconds);
    }

private:
    FlvVideoEncoder m_encoder;
};

class ModuleAudioEncoder : public AudioTagEncoder {
public:
    bool open(int inputRate) override { return m_encoder.open(inputRate); }
    bool isOpen() const override { return m_encoder.isOpen(); }
    QList<QByteArray> encode(const float* samples, int count) override {
        return m_encoder.encode(samples, count);
    }

private:
    NellymoserEncoder m_encoder;
};

class FfmpegCodecs : public QObject, public MediaCodecs {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZOVANTE_MEDIA_CODECS_IID)
    Q_INTERFACES(runtime::MediaCodecs)
public:
    std::unique_ptr<VideoTagDecoder> createVideoDecoder() override {
        return std::make_unique<ModuleVideoDecoder>();
    }
    std::unique_ptr<AudioTagDecoder> createAudioDecoder() override {
        return std::make_unique<ModuleAudioDecoder>();
    }
    std::unique_ptr<VideoTagEncoder> createVideoEncoder() override {
        return std::make_unique<ModuleVideoEncoder>();
    }
    std::unique_ptr<AudioTagEncoder> createAudioEncoder() override {
        return std::make_unique<ModuleAudioEncoder>();
    }
};

} // namespace

} // namespace runtime

#include "media_codecs_module.moc"
