#pragma once

// What the runtime's media objects ask of the media libraries, in two modules loaded on first use:
// FFmpeg's decoders and encoders in zovante_media (MediaCodecs), with the first stream played or
// picture or sound encoded; Qt Multimedia's sound output, capture devices and device lists in
// zovante_media_devices (MediaBackend), with the first sound played or system device listed. A
// client that has not yet entered a room or used a camera maps none of FFmpeg's libraries, and
// one whose devices are not listed none of Qt Multimedia's. Only Qt Core and Gui types, and
// header-only types of the runtime, cross between them and the client: the modules share no code
// or state with the client's libraries.
#include "runtime/media/capture_devices.h"
#include "runtime/media/flv_video_encoder.h"
#include "runtime/media/video_decoder.h"
#include "runtime/result.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace runtime {

class AudioSink;

// The decoders of one stream's tags (see VideoDecoder, AudioDecoder).
class VideoTagDecoder {
public:
    virtual ~VideoTagDecoder() = default;
    virtual Result<QList<DecodedPicture>> decode(const QByteArray& tag, quint32 timestamp) = 0;
};
class AudioTagDecoder {
public:
    virtual ~AudioTagDecoder() = default;
    virtual Result<QByteArray> decode(const QByteArray& tag) = 0;
};

// The encoders of what the viewer publishes (see FlvVideoEncoder, NellymoserEncoder).
class VideoTagEncoder {
public:
    virtual ~VideoTagEncoder() = default;
    virtual bool open(const VideoEncoding& encoding) = 0;
    virtual bool isOpen() const = 0;
    virtual QByteArray encode(const QImage& picture, qint64 milliseconds) = 0;
};
class AudioTagEncoder {
public:
    virtual ~AudioTagEncoder() = default;
    virtual bool open(int inputRate) = 0;
    virtual bool isOpen() const = 0;
    virtual QList<QByteArray> encode(const float* samples, int count) = 0;
};

// What a system capture device reports, on the thread that made it.
struct CaptureListener {
    std::function<void(const QImage& picture, qint64 milliseconds)> picture;
    std::function<void(const QVector<float>& samples)> samples;
    std::function<void(const QString& reason)> failed;
};

// A camera or audio input of the system while it is held (see VideoCapture, AudioCapture).
class SystemVideoInput {
public:
    virtual ~SystemVideoInput() = default;
    virtual void start(QSize size, double fps, bool favorArea) = 0;
    virtual void stop() = 0;
};
class SystemAudioInput {
public:
    virtual ~SystemAudioInput() = default;
    // The rate of the samples, or 0 when the device cannot run.
    virtual int start() = 0;
    virtual void stop() = 0;
};

struct SystemCamera {
    QString name;
    CameraPosition position = CameraPosition::Unspecified;
};

// The root object of zovante_media.
class MediaCodecs {
public:
    virtual ~MediaCodecs() = default;

    virtual std::unique_ptr<VideoTagDecoder> createVideoDecoder() = 0;
    virtual std::unique_ptr<AudioTagDecoder> createAudioDecoder() = 0;
    virtual std::unique_ptr<VideoTagEncoder> createVideoEncoder() = 0;
    virtual std::unique_ptr<AudioTagEncoder> createAudioEncoder() = 0;
};

// The root object of zovante_media_devices.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;

    // The default sound output; one that plays in silence at the real pace when there is none.
    virtual std::unique_ptr<AudioSink> createAudioSink() = 0;

    // The system's devices, in the platform's order.
    virtual QList<SystemCamera> cameras() = 0;
    virtual QStringList audioInputs() = 0;
    // Calls `changed` whenever the system's cameras or audio inputs change, while `context`
    // lives.
    virtual void watchDevices(QObject* context, std::function<void()> changed) = 0;
    // Null when there is no such device.
    virtual std::unique_ptr<SystemVideoInput> openCamera(int index, CaptureListener listener) = 0;
    virtual std::unique_ptr<SystemAudioInput> openAudioInput(int index,
                                                             CaptureListener listener) = 0;
};

// Each module is loaded on the first call and kept for the life of the process: beside the
// program (as the client is deployed and built), else where the build made it. Null, with a
// warning that says why, when it cannot be loaded; the media objects then play nothing and
// capture nothing.
MediaCodecs* mediaCodecs();
MediaBackend* mediaBackend();
// Whether either module has been loaded (without loading one).
bool mediaBackendLoaded();

} // namespace runtime

#define ZOVANTE_MEDIA_CODECS_IID "org.zovante.runtime.MediaCodecs/1"
Q_DECLARE_INTERFACE(runtime::MediaCodecs, ZOVANTE_MEDIA_CODECS_IID)
#define ZOVANTE_MEDIA_BACKEND_IID "org.zovante.runtime.MediaBackend/1"
Q_DECLARE_INTERFACE(runtime::MediaBackend, ZOVANTE_MEDIA_BACKEND_IID)
