#pragma once

#include "runtime/result.h"

#include <QByteArray>

#include <memory>

namespace runtime {

// The one format every stream's sound is turned into, whatever it was sent as: 44.1 kHz,
// two channels, signed 16-bit samples interleaved, native byte order.
struct PcmFormat {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = kChannels * 2;
    static qint64 bytesForMilliseconds(qint64 ms) {
        return ms * kSampleRate / 1000 * kBytesPerFrame;
    }
    static qint64 millisecondsOf(qint64 bytes) {
        return bytes / kBytesPerFrame * 1000 / kSampleRate;
    }
};

// Decodes the audio tags of one stream (the body of an FLV audio tag: PCM, ADPCM, MP3,
// Nellymoser, G.711, AAC as config and raw frames, Speex) with FFmpeg into PcmFormat. A change
// of codec, rate or channels opens a new decoder. A tag that cannot be decoded is skipped with
// an error; the next tag is decoded as usual.
class AudioDecoder {
public:
    // FLV sound format ids.
    enum Codec : int {
        PcmPlatform = 0,
        Adpcm = 1,
        Mp3 = 2,
        PcmLittleEndian = 3,
        Nellymoser16k = 4,
        Nellymoser8k = 5,
        Nellymoser = 6,
        G711ALaw = 7,
        G711MuLaw = 8,
        Aac = 10,
        Speex = 11,
        Mp3At8k = 14,
    };
    // Samples one tag may decode to, in PcmFormat bytes (a few seconds): more is refused.
    static constexpr qint64 kMaxBytesPerTag =
        4 * PcmFormat::kSampleRate * PcmFormat::kBytesPerFrame;

    AudioDecoder();
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // The samples of this tag in PcmFormat (empty for an AAC config or while a decoder fills).
    Result<QByteArray> decode(const QByteArray& tag);

    // The codec of the open decoder, -1 when none is open.
    int codec() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace runtime
