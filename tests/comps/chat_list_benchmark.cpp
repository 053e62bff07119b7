// Benchmark (Google Benchmark, not run by CTest): one chat line appended to a chat list that holds
// 200 lines, laid out, scrolled to the newest line and repainted, in a list the size of the chat
// row of a 320 × 480 room; beside it, the anchor: a QTextEdit of the same size that takes the same
// line (same texts, fonts, sizes and colours) as one paragraph, under the same cap of lines and
// the same rule past it (the 50 oldest lines dropped at once), so both pay for the drop alike.
//
// Compare side by side with interleaved rounds and medians, e.g. chat_list_benchmark
// --benchmark_filter=Repaint --benchmark_repetitions=15
// --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
//
// The worst case a chatter can send stands apart: lines of a million characters, fifty of them
// into a new list (--benchmark_filter=MillionCharacter).
#include "comps/WEBVIEW_RICHTEXT.h"

#include "model/Model.h"
#include "model/SayModel.h"
#include "runtime/deferred_calls.h"
#include "ui/text/text_block.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>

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

// A chat list shown at a room's size, holding `lines` ordinary lines.
struct Room {
    ui::Group root;
    comps::WEBVIEW_RICHTEXT* list = new comps::WEBVIEW_RICHTEXT;
    int next = 0;
    explicit Room(int lines = 200) {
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
        for (; next < lines; ++next)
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

// The process's resident memory, in bytes.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Fifty lines whose text (argument 1), or every value shown (argument 4: name, addressee, text
// and time), is a million characters long, each added to a list that holds one ordinary line,
// laid out, scrolled to and painted. The time is each line's; "list_MiB" is what the process's
// resident memory grew by over the fifty.
void BM_MillionCharacterLines(benchmark::State& state) {
    model::SayModel say = chatLine(0);
    // A chatter's sentence over and over: Chinese text, which may break between any two
    // characters (one word of a million letters costs the old list minutes a line).
    const QString million = say.SAY.repeated(1000000 / say.SAY.size() + 1).left(1000000);
    say.SAY = million;
    if (state.range(0) == 4)
        say.NAME = say.TONAME = say.LTIME = million;
    // One ordinary line first: the fonts and caches every list loads are not counted.
    Room room(1);
    ui::Group& root = room.root;
    comps::WEBVIEW_RICHTEXT* list = room.list;
    benchmark::DoNotOptimize(list->grab());
    const double before = residentBytes();
    for (auto _ : state) {
        list->R1(nullptr, say);
        list->UPDATE();
        root.validateNow();
        QPixmap picture = list->grab();
        benchmark::DoNotOptimize(picture);
    }
    state.counters["lines"] = list->NUMBER;
    state.counters["list_MiB"] = (residentBytes() - before) / double(1 << 20);
}
BENCHMARK(BM_MillionCharacterLines)->Arg(1)->Arg(4)->Iterations(50)->Unit(benchmark::kMillisecond);

// The anchor: the same line as one paragraph of a QTextEdit (HTML, as the list's line is
// markup): the name in the sender's colour, the addressee, the said text in the line's colour at
// the list's font size, and the grey time stamp at 9 pixels; past as many paragraphs as the list
// keeps lines, the oldest go as many at once as the list drops.
QString anchorLine(const model::SayModel& say, int fontSize) {
    const auto esc = [](const QString& text) { return text.toHtmlEscaped(); };
    return u"<span style=\"font-size:%1px\"><span style=\"color:#%2\">%3</span> &gt; %4 : "
           u"<span style=\"color:#%5\">%6</span></span> "
           u"<span style=\"font-size:9px;color:#999999\">%7</span>"_s.arg(
               QString::number(fontSize), say.SEX == u"1" ? u"0000CC"_s : u"CC0099"_s,
               esc(say.NAME), esc(say.TONAME), say.COLOR, esc(say.SAY), esc(say.LTIME));
}

// Appends a paragraph; past the list's cap the oldest paragraphs go as the list's lines do.
void appendUnderTheListsCap(QTextEdit& edit, const QString& line) {
    edit.append(line);
    QTextDocument* document = edit.document();
    if (document->blockCount() <= comps::WEBVIEW_RICHTEXT::kLineCap)
        return;
    QTextCursor oldest(document);
    oldest.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor,
                        comps::WEBVIEW_RICHTEXT::kLinesDropped);
    oldest.removeSelectedText();
}

struct AnchorRoom {
    QTextEdit edit;
    int next = 0;
    AnchorRoom() {
        QFont font;
        font.setFamilies(ui::TextFormat::fontFamilies(u"_sans"_s));
        font.setPixelSize(16);
        edit.setReadOnly(true);
        edit.setFrameShape(QFrame::NoFrame);
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        edit.document()->setDefaultFont(font);
        edit.document()->setDocumentMargin(1);
        edit.resize(320, 172);
        edit.show();
        for (; next < 200; ++next)
            appendUnderTheListsCap(edit, anchorLine(chatLine(next), 15));
        QApplication::processEvents();
    }
};

void BM_AnchorTextEditAppendLineAndRepaint(benchmark::State& state) {
    AnchorRoom room;
    QScrollBar* bar = room.edit.verticalScrollBar();
    for (auto _ : state) {
        appendUnderTheListsCap(room.edit, anchorLine(chatLine(room.next++), 15));
        bar->setValue(bar->maximum());
        QPixmap picture = room.edit.grab();
        benchmark::DoNotOptimize(picture);
    }
    state.counters["lines"] = room.edit.document()->blockCount();
}
BENCHMARK(BM_AnchorTextEditAppendLineAndRepaint)->Unit(benchmark::kMicrosecond);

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
