// Benchmark (Google Benchmark, not run by CTest): a List of 1000 host-like rows, built and
// painted, and scrolled by one screen; beside each, the anchor: a QListView of the same rows whose
// delegate draws the same boxes and texts (same fonts, elided at the same widths), built and
// painted, and scrolled.
//
// Compare side by side with interleaved rounds and medians, e.g. list_benchmark
// --benchmark_filter=BuildAndPaint --benchmark_repetitions=9
// --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// (or --benchmark_filter=Scroll for the scroll).
#include "ui/controls/item_renderer.h"
#include "ui/controls/list.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFontMetricsF>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::StringLiterals;
using runtime::Value;

namespace {

Value host(int i) {
    Value v = Value::object();
    v.set(u"AID"_s, QString::number(100000 + i));
    v.set(u"NAME"_s, u"主持人 %1"_s.arg(i));
    v.set(u"PAY6"_s, 20);
    v.set(u"PAY7"_s, 30);
    return v;
}

ui::Label* label(double width, double size) {
    auto* l = new ui::Label;
    if (width > 0)
        l->setWidth(width);
    l->setMaxDisplayedLines(1);
    l->setStyle(u"fontSize"_s, size);
    l->setStyle(u"fontWeight"_s, u"bold"_s);
    return l;
}

ui::Rect* solidRect(double w, double h, quint32 colour) {
    auto* r = new ui::Rect;
    r->setWidth(w);
    r->setHeight(h);
    r->setSolidFill(colour);
    return r;
}

// The shape of a host row: photo, dividers, a status box of three lines, name and number.
class HostRow : public ui::ItemRenderer {
public:
    HostRow() {
        auto* column = new ui::VGroup;
        column->setGap(0);
        column->setPercentWidth(100);
        auto* band = new ui::HGroup;
        band->setGap(0);
        band->setPercentWidth(100);
        band->setHeight(50);
        band->setVerticalAlign(ui::VerticalAlign::Middle);
        band->addElement(solidRect(50, 50, 0x888888));
        band->addElement(solidRect(1, 50, 0xE0E0E0));
        auto* status = new ui::VGroup;
        status->setGap(0);
        status->setWidth(100);
        status->setHeight(50);
        for (ui::Label* l :
             {m_state = label(100, 13), m_price1 = label(100, 11), m_price2 = label(100, 11)})
            status->addElement(l);
        band->addElement(status);
        band->addElement(solidRect(1, 50, 0xE0E0E0));
        auto* names = new ui::VGroup;
        names->setGap(0);
        names->setPercentWidth(100);
        names->addElement(m_name = label(0, 16));
        names->addElement(m_number = label(40, 13));
        band->addElement(names);
        column->addElement(band);
        column->addElement(solidRect(320, 1, 0xE0E0E0));
        addElement(column);
    }
    void setData(const Value& data) override {
        ItemRenderer::setData(data);
        m_name->setText(data[u"NAME"_s].asText());
        m_number->setText(data[u"AID"_s].asText());
        m_state->setText(u"免費聊天"_s);
        m_price1->setText(u"一對多: "_s + data[u"PAY6"_s].asText() + u" 點/分"_s);
        m_price2->setText(u"一對一: "_s + data[u"PAY7"_s].asText() + u" 點/分"_s);
    }

private:
    ui::Label *m_state, *m_price1, *m_price2, *m_name, *m_number;
};

runtime::ArrayCollection<Value>& hosts() {
    static runtime::ArrayCollection<Value>* rows = [] {
        auto* c = new runtime::ArrayCollection<Value>;
        for (int i = 0; i < 1000; ++i)
            c->addItem(host(i));
        return c;
    }();
    return *rows;
}

struct Screen {
    ui::Group root;
    ui::List* list = new ui::List;
    Screen() {
        root.setWidth(320);
        root.setHeight(480);
        list->setPercentWidth(100);
        list->setPercentHeight(100);
        list->setItemRenderer([] { return new HostRow; });
        list->setDataProvider(&hosts());
        root.addElement(list);
        root.show();
        root.validateNow();
    }
};

void BM_ListBuildAndPaint(benchmark::State& state) {
    hosts();
    for (auto _ : state) {
        Screen screen;
        QPixmap picture = screen.root.grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_ListBuildAndPaint)->Unit(benchmark::kMillisecond);

void BM_ListScrollOneScreen(benchmark::State& state) {
    Screen screen;
    const double end = screen.list->contentHeight() - 480;
    double y = 0;
    for (auto _ : state) {
        y = y + 480 > end ? 0 : y + 480;
        screen.list->setVerticalScrollPosition(y);
        screen.root.validateNow();
        QPixmap picture = screen.list->grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_ListScrollOneScreen)->Unit(benchmark::kMillisecond);

// The anchor: the same rows in a plain QListView. The delegate draws what HostRow shows — the
// photo box, the dividers, the three status lines and the name and number, each in the label's
// font and elided at the label's width — reading the texts from the model on every paint.
class HostModel : public QAbstractListModel {
public:
    enum Role { Name = Qt::UserRole, Number, State, Price1, Price2 };
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : hosts().length();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const Value item = hosts().getItemAt(index.row());
        switch (role) {
        case Name:
            return item[u"NAME"_s].asText();
        case Number:
            return item[u"AID"_s].asText();
        case State:
            return u"免費聊天"_s;
        case Price1:
            return QString(u"一對多: "_s + item[u"PAY6"_s].asText() + u" 點/分"_s);
        case Price2:
            return QString(u"一對一: "_s + item[u"PAY7"_s].asText() + u" 點/分"_s);
        default:
            return {};
        }
    }
};

QFont boldFont(int pixelSize) {
    QFont f;
    f.setFamilies(ui::TextFormat::fontFamilies(u"_sans"_s));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

class HostDelegate : public QStyledItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {320, 51};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect r = option.rect;
        p->fillRect(r, Qt::white);
        p->fillRect(QRect(r.x(), r.y(), 50, 50), QColor(0x888888));
        p->fillRect(QRect(r.x() + 50, r.y(), 1, 50), QColor(0xE0E0E0));
        p->fillRect(QRect(r.x() + 151, r.y(), 1, 50), QColor(0xE0E0E0));
        p->fillRect(QRect(r.x(), r.y() + 50, 320, 1), QColor(0xE0E0E0));
        p->setRenderHint(QPainter::TextAntialiasing, true);
        p->setPen(Qt::black);
        double y = r.y();
        y += line(p, index.data(HostModel::State).toString(), m_state, r.x() + 51, y, 100);
        y += line(p, index.data(HostModel::Price1).toString(), m_price, r.x() + 51, y, 100);
        line(p, index.data(HostModel::Price2).toString(), m_price, r.x() + 51, y, 100);
        y = r.y() + 7;
        y += line(p, index.data(HostModel::Name).toString(), m_name, r.x() + 152, y, 168);
        line(p, index.data(HostModel::Number).toString(), m_state, r.x() + 152, y, 40);
    }

private:
    struct Face {
        QFont font;
        QFontMetricsF metrics;
        explicit Face(int size)
            : font(boldFont(size))
            , metrics(font) {}
    };
    // Draws one line as a one-line Label does and returns the line's height.
    static double line(QPainter* p, const QString& text, const Face& face, double x, double y,
                       double width) {
        const double lineHeight = face.font.pixelSize() * 1.2;
        const QString shown = face.metrics.elidedText(text, Qt::ElideRight, width);
        p->setFont(face.font);
        const double glyphs = face.metrics.ascent() + face.metrics.descent();
        p->drawText(QPointF(x, y + (lineHeight - glyphs) / 2 + face.metrics.ascent()), shown);
        return std::ceil(lineHeight);
    }
    Face m_state{13}, m_price{11}, m_name{16};
};

struct AnchorScreen {
    HostModel model;
    HostDelegate delegate;
    QListView view;
    AnchorScreen() {
        view.setFrameShape(QFrame::NoFrame);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setUniformItemSizes(true);
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.resize(320, 480);
        view.show();
    }
};

void BM_AnchorListViewBuildAndPaint(benchmark::State& state) {
    hosts();
    for (auto _ : state) {
        AnchorScreen screen;
        QPixmap picture = screen.view.grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_AnchorListViewBuildAndPaint)->Unit(benchmark::kMillisecond);

void BM_AnchorListViewScrollOneScreen(benchmark::State& state) {
    AnchorScreen screen;
    QScrollBar* bar = screen.view.verticalScrollBar();
    QPixmap first = screen.view.grab();
    benchmark::DoNotOptimize(first);
    const int end = bar->maximum();
    int y = 0;
    for (auto _ : state) {
        y = y + 480 > end ? 0 : y + 480;
        bar->setValue(y);
        QPixmap picture = screen.view.grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_AnchorListViewScrollOneScreen)->Unit(benchmark::kMillisecond);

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
