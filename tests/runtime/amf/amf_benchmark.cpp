// Decoding speed of a host-list answer, the largest answer the client reads often.
// Run: build/<dir>/tests/runtime/amf_benchmark
#include "runtime/amf/amf.h"

#include "tests/support/amf_vectors.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

void decodeHostList(benchmark::State& state, const QString& group,
                    runtime::amf::Encoding encoding) {
    const auto* vector = testing_support::findAmfVector(group, u"host list answer"_s);
    if (!vector) {
        state.SkipWithError("host list vector missing");
        return;
    }
    for (auto _ : state) {
        auto result = runtime::amf::decode(vector->bytes, encoding);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * vector->bytes.size());
}

void BM_DecodeHostListAmf3(benchmark::State& state) {
    decodeHostList(state, u"amf3"_s, runtime::amf::Encoding::Amf3);
}
void BM_DecodeHostListAmf0(benchmark::State& state) {
    decodeHostList(state, u"amf0"_s, runtime::amf::Encoding::Amf0);
}

BENCHMARK(BM_DecodeHostListAmf3);
BENCHMARK(BM_DecodeHostListAmf0);

} // namespace

BENCHMARK_MAIN();
