// Benchmark (Google Benchmark, not run by CTest): one chat line appended to a chat list that holds
// 200 lines, laid out, scrolled to the newest line and repainted, in a list the size of the chat
// row of a 320 × 480 room.
#include "comps/WEBVIEW_RICHTEXT.h"

#include "model/Model.h"
#include "model/SayModel.h"
#include "runtime/deferred_calls.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

model::SayModel chatLine(int n) {
    model::SayModel say;
    say.LTIME = u"12:00:01"_s;
    say.SEX = n % 2 ? u"1"_s : u"0"_s;
    say.NAME = u"訪客%1"_s.arg(1000000 + n);
    say.TONAME = u"主持人"_s;
    say.COLOR = u"000000"_s;
    say.SAY = u"第 %1 句：今天的節目很好看，謝謝主持人！"_s.arg(n);
    return say;
}

struct Room {
    ui::Group root;
    comps::WEBVIEW_RICHTEXT* list = new comps::WEBVIEW_RICHTEXT;
    int next = 0;
    Room() {
        model::Model::getModel();
        root.setWidth(320);
        root.setHeight(172);
        list->setPercentWidth(100);
        list->setPercentHeight(100);
        root.addElement(list);
        root.show();
        root.validateNow();
        runtime::runPendingCalls();
        QApplication::processEvents();
        for (; next < 200; ++next)
            list->R1(nullptr, chatLine(next));
        list->UPDATE();
        root.validateNow();
    }
};

void BM_AppendLineToTwoHundredAndRepaint(benchmark::State& state) {
    Room room;
    for (auto _ : state) {
        room.list->R1(nullptr, chatLine(room.next++));
        room.list->UPDATE();
        room.root.validateNow();
        QPixmap picture = room.list->grab();
        benchmark::DoNotOptimize(picture);
    }
    state.counters["lines"] = room.list->NUMBER;
}
BENCHMARK(BM_AppendLineToTwoHundredAndRepaint)->Unit(benchmark::kMicrosecond);

// The same without the repaint: what the line, its layout and the scroll cost alone.
void BM_AppendLineToTwoHundredAndLayOut(benchmark::State& state) {
    Room room;
    for (auto _ : state) {
        room.list->R1(nullptr, chatLine(room.next++));
        room.list->UPDATE();
        room.root.validateNow();
    }
    state.counters["lines"] = room.list->NUMBER;
}
BENCHMARK(BM_AppendLineToTwoHundredAndLayOut)->Unit(benchmark::kMicrosecond);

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
