// What publishing costs the processor: one second of the test camera's pictures at 320 × 240 and
// 10 a second encoded into Sorenson Spark at the room's settings (quality 90, 327680 bytes a
// second), and one second of the test tone encoded into Nellymoser. Each iteration is one
// second of media, so the CPU time per iteration is the cost per second of media.
#include "runtime/media/flv_video_encoder.h"
#include "runtime/media/nellymoser_encoder.h"
#include "runtime/media/video_capture.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

void BM_SparkOneSecondAt320x240Fps10(benchmark::State& state) {
    std::vector<QImage> pictures;
    for (int i = 0; i < 10; ++i)
        pictures.push_back(runtime::TestPatternCapture::draw(QSize(320, 240), 1, i));
    runtime::FlvVideoEncoder encoder;
    runtime::VideoEncoding encoding;
    encoding.size = QSize(320, 240);
    encoding.fps = 10;
    encoding.bandwidth = 327680;
    encoding.quality = 90;
    encoder.open(encoding);
    qint64 time = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        for (const QImage& picture : pictures) {
            bytes += encoder.encode(picture, time).size();
            time += 100;
        }
    }
    state.counters["bytes_per_second_of_video"] =
        benchmark::Counter(double(bytes) / double(state.iterations()));
}
BENCHMARK(BM_SparkOneSecondAt320x240Fps10)->Unit(benchmark::kMillisecond);

void BM_NellymoserOneSecond(benchmark::State& state) {
    std::vector<float> tone(8000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(0.5 * std::sin(2 * std::numbers::pi * 440 * double(i) / 8000));
    runtime::NellymoserEncoder encoder;
    encoder.open(8000);
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.encode(tone.data(), int(tone.size())));
}
BENCHMARK(BM_NellymoserOneSecond)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the pattern is drawn with QPainter's fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
