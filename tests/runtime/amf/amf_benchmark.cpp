// Decoding speed of the AMF messages the client reads most: the golden host-list answers, and,
// side by side with librtmp's AMF_Decode on the same bytes, a connect command, an onMetaData
// message and a 100-host list answer. librtmp keeps pointers into the buffer and builds no
// values, so it is the floor to measure against, not a peer.
//
// Those three are decoded again and again, so every text of theirs is one the reader has met
// before. "hostList100 fresh" is a stream as a client meets it: 512 answers of different hosts
// in turn, each decoded once per pass, so their ids and names are texts not seen before.
//
// Run interleaved, medians of rounds, CPU time:
//   build/release/tests/runtime/amf_benchmark --benchmark_repetitions=9
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// "allocs" is the number of heap allocations per message (not counted under the sanitizers,
// which own the allocator). decodeOurs and decodeLibrtmp do one message each, decoded and
// dropped, for instruction counts:
//   valgrind --tool=callgrind --toggle-collect='*decodeOurs*' --toggle-collect='*decodeLibrtmp*'
//       build/release/tests/runtime/amf_benchmark --benchmark_filter=/3
//   callgrind_annotate --inclusive=yes --tree=caller callgrind.out.<pid>
#include "runtime/amf/amf.h"
#include "runtime/amf/amf0.h"

#include "tests/support/amf_vectors.h"

#include <benchmark/benchmark.h>
#include <librtmp/amf.h>

#include <atomic>
#include <cstdlib>

using namespace Qt::StringLiterals;
using runtime::Value;

#ifdef ZOVANTE_COUNT_ALLOCATIONS
// Every heap allocation of the process, ours and librtmp's alike, passes through here.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
}
namespace {
std::atomic<long long> g_allocations{0};
}
extern "C" void* malloc(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
#endif

namespace {

long long allocations() {
#ifdef ZOVANTE_COUNT_ALLOCATIONS
    return g_allocations.load(std::memory_order_relaxed);
#else
    return 0;
#endif
}

// --- The messages ------------------------------------------------------------------------------

QByteArray encodeAll(const QList<Value>& values) {
    QByteArray out;
    for (const Value& v : values) {
        runtime::amf::Amf0Writer writer(out);
        writer.write(v);
    }
    return out;
}

// A connect command as our RTMP connection sends it.
QByteArray connectCommand() {
    Value object = Value::object();
    object.set(u"app"_s, u"live/room"_s);
    object.set(u"flashVer"_s, u"ZOVANTE 0,1,0,0"_s);
    object.set(u"tcUrl"_s, u"rtmp://127.0.0.1:1935/live/room"_s);
    object.set(u"fpad"_s, false);
    object.set(u"capabilities"_s, 15);
    object.set(u"audioCodecs"_s, 0x0DF7);
    object.set(u"videoCodecs"_s, 0x00FC);
    object.set(u"videoFunction"_s, 1);
    object.set(u"objectEncoding"_s, 0);
    return encodeAll({u"connect"_s, 1, object, u"1001"_s, u"s1"_s});
}

// A stream's onMetaData, as encoders write it: an ECMA array of named fields.
QByteArray onMetaData() {
    Value meta = Value::array();
    meta.set(u"duration"_s, 0);
    meta.set(u"width"_s, 640);
    meta.set(u"height"_s, 480);
    meta.set(u"videodatarate"_s, 800);
    meta.set(u"framerate"_s, 25);
    meta.set(u"videocodecid"_s, 7);
    meta.set(u"audiodatarate"_s, 96);
    meta.set(u"audiosamplerate"_s, 44100);
    meta.set(u"audiosamplesize"_s, 16);
    meta.set(u"stereo"_s, true);
    meta.set(u"audiocodecid"_s, 10);
    meta.set(u"encoder"_s, u"Lavf59.27.100"_s);
    meta.set(u"filesize"_s, 0);
    return encodeAll({u"onMetaData"_s, meta});
}

// A host-list answer of `hosts` rows, in the columns the service sends; the hosts of each
// `page` have ids and names of their own.
QByteArray hostListAnswer(int hosts, int page = 0) {
    QList<Value> aid, name, ar4, ar8, r3, r4, kind, many, one, number;
    for (int i = 0; i < hosts; ++i) {
        const int host = page * hosts + i;
        aid.append(QString::number(1000 + host));
        name.append(u"%u5C0F%u7F8E"_s + QString::number(host));
        ar4.append(QString::number(i % 5));
        ar8.append(u"0"_s);
        r3.append(i % 3 ? u"1"_s : u"0"_s);
        r4.append(QString::number(1 + i % 4));
        kind.append(double(i % 3));
        many.append(20.0);
        one.append(30.0);
        number.append(double(i % 50));
    }
    Value answer = Value::object();
    answer.set(u"FMS_TITLE"_s, u"ZOVANTE"_s);
    answer.set(u"FMS_AID"_s, Value::array(aid));
    answer.set(u"FMS_NAME"_s, Value::array(name));
    answer.set(u"FMS_AR4"_s, Value::array(ar4));
    answer.set(u"FMS_AR8"_s, Value::array(ar8));
    answer.set(u"FMS_R3"_s, Value::array(r3));
    answer.set(u"FMS_R4"_s, Value::array(r4));
    answer.set(u"FMS_PAY5"_s, Value::array(kind));
    answer.set(u"FMS_PAY6"_s, Value::array(many));
    answer.set(u"FMS_PAY7"_s, Value::array(one));
    answer.set(u"FMS_NUMBER"_s, Value::array(number));
    return encodeAll({answer});
}

constexpr int kFreshAnswers = 512;

// The messages of each case, decoded in turn: one message for the repeated cases.
const QList<QByteArray>& messages(int which) {
    static const QList<QByteArray> cases[] = {
        {connectCommand()}, {onMetaData()}, {hostListAnswer(100)}, [] {
            QList<QByteArray> answers;
            for (int page = 1; page <= kFreshAnswers; ++page)
                answers.append(hostListAnswer(100, page));
            return answers;
        }()};
    return cases[which];
}
const char* const kMessageNames[] = {"connect", "onMetaData", "hostList100", "hostList100 fresh"};

void setCounters(benchmark::State& state, const QList<QByteArray>& messages, long long allocated) {
    qint64 bytes = 0;
    for (const QByteArray& m : messages)
        bytes += m.size();
    state.SetBytesProcessed(state.iterations() * bytes / messages.size());
#ifdef ZOVANTE_COUNT_ALLOCATIONS
    state.counters["allocs"] =
        benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
#else
    (void)allocated;
#endif
}

// --- Side by side ------------------------------------------------------------------------------

// Every value of the message through one reader, as the RTMP command and data readers do, then
// dropped. Not inlined, so that callgrind can count it alone.
[[gnu::noinline]] bool decodeOurs(const QByteArray& bytes) {
    runtime::ByteReader in(bytes);
    QList<Value> values = runtime::amf::Amf0Reader(in).readAll();
    benchmark::DoNotOptimize(values);
    return !in.failed();
}

[[gnu::noinline]] bool decodeLibrtmp(const QByteArray& bytes) {
    AMFObject object;
    const int read = AMF_Decode(&object, bytes.constData(), int(bytes.size()), FALSE);
    benchmark::DoNotOptimize(object);
    AMF_Reset(&object);
    return read == bytes.size();
}

template <bool (*decode)(const QByteArray&)>
void BM_Decode(benchmark::State& state, const char* failure) {
    const QList<QByteArray>& list = messages(int(state.range(0)));
    state.SetLabel(kMessageNames[state.range(0)]);
    qsizetype next = 0;
    const long long before = allocations();
    for (auto _ : state) {
        if (!decode(list[next])) {
            state.SkipWithError(failure);
            break;
        }
        if (++next == list.size())
            next = 0;
    }
    setCounters(state, list, allocations() - before);
}

void BM_Ours(benchmark::State& state) {
    BM_Decode<decodeOurs>(state, "our decoder failed");
}

void BM_Librtmp(benchmark::State& state) {
    BM_Decode<decodeLibrtmp>(state, "librtmp did not read the whole message");
}

BENCHMARK(BM_Ours)->DenseRange(0, 3);
BENCHMARK(BM_Librtmp)->DenseRange(0, 3);

// --- The golden host-list answers --------------------------------------------------------------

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

int main(int argc, char** argv) {
    // The repeated messages are met first, as a client meets its first messages before a stream
    // of new ones: which texts the caches keep does not depend on the order the cases run in.
    for (int which = 0; which < 3; ++which)
        decodeOurs(messages(which).front());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
