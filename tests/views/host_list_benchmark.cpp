// Benchmark (Google Benchmark, not run by CTest): 1000 hosts sorted by each key of the sort bar,
// and the host list screen repainted after a sort.
#include "model/Model.h"
#include "model/RoomModel.h"
#include "runtime/deferred_calls.h"
#include "ui/controls/list.h"
#include "ui/mobile/application_window.h"
#include "ui/mobile/view_navigator.h"
#include "views/FMS_FRAM.h"
#include "views/host_list_sort.h"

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
