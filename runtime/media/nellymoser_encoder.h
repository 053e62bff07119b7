#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

namespace runtime {

// Mono sound into Nellymoser at 8 kHz, each encoded block of 256 samples as the body of an FLV
// audio tag (first byte: Nellymoser 8 kHz mono, 16-bit). Input at another rate is resampled.
class NellymoserEncoder {
public:
    static constexpr int kSampleRate = 8000;
    static constexpr int kBlockSamples = 256;

    NellymoserEncoder();
    ~NellymoserEncoder();
    NellymoserEncoder(const NellymoserEncoder&) = delete;
    NellymoserEncoder& operator=(const NellymoserEncoder&) = delete;

    // False (with a warning logged) when FFmpeg cannot open the encoder.
    bool open(int inputRate);
    bool isOpen() const;
    // Tag bodies for the blocks these samples (mono, -1 to 1) complete.
    QList<QByteArray> encode(const float* samples, int count);

private:
    struct Codec;
    std::unique_ptr<Codec> m_codec;
};

} // namespace runtime
