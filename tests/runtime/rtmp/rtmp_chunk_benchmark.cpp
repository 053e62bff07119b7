// Throughput of the RTMP chunk layer reading a recorded stream of about 10 MB: a live show's
// mix of video (25 pictures a second, a key frame every two seconds) and audio (about 43
// packets a second) on two chunk streams, as a server sends it, read in 64 KiB socket-sized
// pieces. Built, not run by CTest: build/…/tests/runtime/rtmp/rtmp_chunk_benchmark
#include "runtime/rtmp/chunk_decoder.h"
#include "runtime/rtmp/chunk_encoder.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using runtime::rtmp::ChunkDecoder;
using runtime::rtmp::ChunkEncoder;
using runtime::rtmp::Message;
using runtime::rtmp::MessageType;

constexpr qsizetype kRecordingBytes = 10 * 1000 * 1000;
constexpr qsizetype kReadSize = 64 * 1024;

struct Recording {
    QByteArray bytes;
    qsizetype messages = 0;
};

// Encodes messages until the chunk bytes reach about 10 MB. Payload sizes are drawn from a
// fixed seed, so every run reads the same recording.
Recording record(quint32 chunkSize) {
    Recording recording;
    ChunkEncoder encoder;
    encoder.setChunkSize(chunkSize);
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> interFrame(2000, 9000);
    std::uniform_int_distribution<int> audioPacket(180, 420);
    quint32 videoTime = 0;
    quint32 audioTime = 0;
    int picture = 0;
    while (recording.bytes.size() < kRecordingBytes) {
        if (audioTime <= videoTime) {
            const Message audio{quint8(MessageType::Audio), 1, audioTime,
                                QByteArray(audioPacket(random), 'a')};
            encoder.encode(6, audio, recording.bytes);
            audioTime += 23;
        } else {
            const int size = picture % 50 == 0 ? 60000 : interFrame(random);
            const Message video{quint8(MessageType::Video), 1, videoTime, QByteArray(size, 'v')};
            encoder.encode(7, video, recording.bytes);
            videoTime += 40;
            ++picture;
        }
        ++recording.messages;
    }
    return recording;
}

void readRecording(benchmark::State& state) {
    const quint32 chunkSize = quint32(state.range(0));
    const Recording recording = record(chunkSize);
    // The decoder has to be told the chunk size, as a server tells it.
    QByteArray announce;
    ChunkEncoder control;
    control.encode(2,
                   Message{quint8(MessageType::SetChunkSize), 0, 0,
                           [&] {
                               QByteArray size(4, '\0');
                               size[0] = char(chunkSize >> 24);
                               size[1] = char(chunkSize >> 16);
                               size[2] = char(chunkSize >> 8);
                               size[3] = char(chunkSize);
                               return size;
                           }()},
                   announce);

    for (auto _ : state) {
        ChunkDecoder decoder;
        decoder.append(announce);
        Message message;
        qsizetype messages = 0;
        while (decoder.next(message) == ChunkDecoder::Result::Message) {
        }
        for (qsizetype pos = 0; pos < recording.bytes.size(); pos += kReadSize) {
            decoder.append(QByteArrayView(recording.bytes)
                               .sliced(pos, qMin(kReadSize, recording.bytes.size() - pos)));
            while (decoder.next(message) == ChunkDecoder::Result::Message) {
                benchmark::DoNotOptimize(message.payload.constData());
                ++messages;
            }
        }
        if (messages != recording.messages)
            state.SkipWithError("the recording did not read back whole");
    }
    state.SetBytesProcessed(state.iterations() * recording.bytes.size());
    state.counters["messages"] = double(recording.messages);
}

// 128 is the default size, 4096 a server's usual one; 1, legal but hostile, is the most chunks
// (and so the most decoder work) a stream of that size can carry.
BENCHMARK(readRecording)->Arg(1)->Arg(128)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
