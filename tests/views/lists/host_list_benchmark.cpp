// Benchmark (Google Benchmark, not run by CTest): 1000 hosts sorted by each key of the sort bar,
// the host list screen repainted after a sort, and a host-list answer of 100, 1 000 and 10 000
// hosts merged into the model, checked for busy hosts and repainted, each step on its own.
#include "chat/host_rows.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "runtime/deferred_calls.h"
#include "ui/controls/list.h"
#include "ui/mobile/application_window.h"
#include "ui/mobile/view_navigator.h"
#include "views/lists/FMS_FRAM.h"
#include "views/lists/host_list_sort.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using model::Model;

namespace {

const QString kKeys[] = {u"AID"_s, u"NAME"_s, u"R4"_s, u"PAY5"_s};

// Hosts with ids, names, states and channels spread so that every key has work to do.
void fill(model::RoomList& rows) {
    rows.setSort(std::nullopt);
    rows.refresh();
    rows.removeAll();
    for (int i = 0; i < 1000; ++i) {
        auto room = std::make_shared<model::RoomModel>();
        const int spread = (i * 7919) % 1000;
        room->AID = QString::number(10000 + spread);
        room->NAME = u"主持人%1"_s.arg((spread * 31) % 997);
        room->R4 = QString::number(1 + spread % 3);
        room->PAY5 = quint32(spread % 6);
        room->PAY6 = 20;
        room->PAY7 = 30;
        rows.addItem(room);
    }
}

void BM_SortHostsByKey(benchmark::State& state) {
    model::RoomList rows;
    fill(rows);
    const QString& key = kKeys[state.range(0)];
    int flag = 0;
    for (auto _ : state) {
        flag = flag ? 0 : 1;
        views::applyHostListSort(rows, key, flag);
        benchmark::DoNotOptimize(rows.getItemAt(0));
    }
    state.SetLabel(key.toStdString());
}
BENCHMARK(BM_SortHostsByKey)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The screen on a 320 × 480 stage: each round sorts the free list by the key and repaints.
void BM_SortAndRepaintHostList(benchmark::State& state) {
    Model::getModel();
    fill(*Model::FMS_LIST_DATA.get());
    Model::currentState = u"FMS_LIST"_s;
    ui::ApplicationWindow window;
    window.setWidth(320);
    window.setHeight(480);
    window.setFirstView([] { return new views::FMS_FRAM; });
    window.show();
    runtime::runPendingCalls();
    window.validateNow();
    runtime::runPendingCalls();
    const QString& key = kKeys[state.range(0)];
    int flag = 0;
    for (auto _ : state) {
        flag = flag ? 0 : 1;
        views::applyHostListSort(*Model::FMS_LIST_DATA.get(), key, flag);
        window.validateNow();
        QPixmap picture = window.grab();
        benchmark::DoNotOptimize(picture);
    }
    state.SetLabel(key.toStdString());
}
BENCHMARK(BM_SortAndRepaintHostList)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A host-list answer as the web service sends it: parallel columns, one element per host, ids
// in no order, most hosts free and a third of them in a show or busy.
runtime::Value hostAnswer(int count) {
    QList<runtime::Value> aids, names, r4s, pay5s, pay6s, pay7s, numbers;
    for (int i = 0; i < count; ++i) {
        const int spread = int((qint64(i) * 7919) % count);
        aids << runtime::Value(QString::number(100000 + spread));
        names << runtime::Value(u"主持人%1"_s.arg((spread * 31) % 997));
        r4s << runtime::Value(spread % 10 < 7 ? u"1"_s : (spread % 10 < 9 ? u"2"_s : u"3"_s));
        pay5s << runtime::Value(spread % 6);
        pay6s << runtime::Value(20);
        pay7s << runtime::Value(30);
        numbers << runtime::Value(spread % 50);
    }
    runtime::Value answer = runtime::Value::object();
    answer.set(u"FMS_TITLE"_s, runtime::Value(u"hosts"_s));
    answer.set(u"FMS_AID"_s, runtime::Value::array(aids));
    answer.set(u"FMS_NAME"_s, runtime::Value::array(names));
    answer.set(u"FMS_R4"_s, runtime::Value::array(r4s));
    answer.set(u"FMS_PAY5"_s, runtime::Value::array(pay5s));
    answer.set(u"FMS_PAY6"_s, runtime::Value::array(pay6s));
    answer.set(u"FMS_PAY7"_s, runtime::Value::array(pay7s));
    answer.set(u"FMS_NUMBER"_s, runtime::Value::array(numbers));
    return answer;
}

// The merge step of the all-hosts answer, as the client runs it.
void mergeAnswer(const runtime::Value& answer) {
    QList<std::shared_ptr<model::RoomModel>> rows;
    chat::mergeHostRows(answer, {.readNumber = true, .ar4FallsBackToR3 = true},
                        [&rows](const std::shared_ptr<model::RoomModel>& row) { rows << row; });
    Model::mergeFreeListRows(rows);
}

// Empties the free and busy lists; `sorted` puts both under the sort bar's default key.
void resetLists(bool sorted) {
    Model::getModel();
    for (model::RoomList* rows :
         {Model::FMS_LIST_DATA.get().get(), Model::FMS_BUSY_DATA.get().get()}) {
        rows->setSort(std::nullopt);
        rows->refresh();
        rows->removeAll();
        if (sorted)
            views::applyHostListSort(*rows, u"R4"_s, 1);
    }
}

void labelRows(benchmark::State& state) {
    state.SetLabel(state.range(1) ? "sorted" : "unsorted");
    state.counters["hosts"] = double(state.range(0));
}

// Step 1: an answer merged into empty lists (the first answer after sign-in).
void BM_MergeAnswerIntoEmptyList(benchmark::State& state) {
    const runtime::Value answer = hostAnswer(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        resetLists(state.range(1) != 0);
        state.ResumeTiming();
        mergeAnswer(answer);
        benchmark::DoNotOptimize(Model::FMS_LIST_DATA->length());
    }
    labelRows(state);
}

// Step 2: the same hosts again (the reload timer's answer): every row replaces its host.
void BM_MergeAnswerOverSameHosts(benchmark::State& state) {
    const runtime::Value answer = hostAnswer(int(state.range(0)));
    resetLists(state.range(1) != 0);
    mergeAnswer(answer);
    for (auto _ : state) {
        mergeAnswer(answer);
        benchmark::DoNotOptimize(Model::FMS_LIST_DATA->length());
    }
    labelRows(state);
}

// Step 3: the busy hosts of a freshly merged answer moved to the busy list.
void BM_CheckMergedAnswer(benchmark::State& state) {
    const runtime::Value answer = hostAnswer(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        resetLists(state.range(1) != 0);
        mergeAnswer(answer);
        state.ResumeTiming();
        Model::CHECK_FMS_LIST_DATA();
        benchmark::DoNotOptimize(Model::FMS_BUSY_DATA->length());
    }
    labelRows(state);
}

// All steps on the host list screen (320 × 480): the reload's answer merged over the hosts
// shown, the busy hosts moved, and the screen repainted.
void BM_MergeCheckRepaint(benchmark::State& state) {
    const runtime::Value answer = hostAnswer(int(state.range(0)));
    resetLists(state.range(1) != 0);
    mergeAnswer(answer);
    Model::CHECK_FMS_LIST_DATA();
    Model::currentState = u"FMS_LIST"_s;
    ui::ApplicationWindow window;
    window.setWidth(320);
    window.setHeight(480);
    window.setFirstView([] { return new views::FMS_FRAM; });
    window.show();
    runtime::runPendingCalls();
    window.validateNow();
    runtime::runPendingCalls();
    for (auto _ : state) {
        mergeAnswer(answer);
        Model::CHECK_FMS_LIST_DATA();
        window.validateNow();
        QPixmap picture = window.grab();
        benchmark::DoNotOptimize(picture);
    }
    labelRows(state);
}

void hostCounts(benchmark::internal::Benchmark* b) {
    b->ArgNames({"hosts", "sorted"})->Unit(benchmark::kMillisecond);
    for (int sorted : {0, 1})
        for (int hosts : {100, 1000, 10000})
            b->Args({hosts, sorted});
}
BENCHMARK(BM_MergeAnswerIntoEmptyList)->Apply(hostCounts);
BENCHMARK(BM_MergeAnswerOverSameHosts)->Apply(hostCounts);
BENCHMARK(BM_CheckMergedAnswer)->Apply(hostCounts);
BENCHMARK(BM_MergeCheckRepaint)->Apply(hostCounts);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
