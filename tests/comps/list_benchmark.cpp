// Benchmark (Google Benchmark, not run by CTest): a List of 1000 of the client's host rows
// (comps::HListItemRenderer: photo, status box, seven labels, arrow), built and painted, and
// scrolled by one screen; beside each, the anchor: a QListView of the same hosts whose delegate
// draws what the row shows (the same photos, status colours, texts in the same fonts and colours,
// elided at the same widths, and the arrow), built and painted, and scrolled.
//
// The hosts' photos come from a photo server on loopback and are in the rows' shared cache
// before anything is timed, as they are once a list has been seen; the anchor draws the same
// decoded photos.
//
// Compare side by side with interleaved rounds and medians, e.g. list_benchmark
// --benchmark_filter=BuildAndPaint --benchmark_repetitions=9
// --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// (or --benchmark_filter=Scroll for the scroll).
#include "comps/HListItemRenderer.h"

#include "devservice/http_server.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "runtime/deferred_calls.h"
#include "ui/controls/list.h"
#include "ui/layout/group.h"
#include "ui/media/content_cache.h"
#include "ui/text/text_block.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;
using model::RoomModel;

namespace {

constexpr int kHosts = 1000;
// Hosts share this many photos, so that every one fits the rows' cache.
constexpr int kPhotos = 40;

// One picture per path, drawn in a colour of its own, as JPEG.
QByteArray photoFile(int n) {
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 37) % 360, 160, 200));
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(36, 16, 48, 48));
    painter.drawRoundedRect(QRect(20, 72, 80, 60), 24, 24);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

devservice::HttpServer& photoServer() {
    static auto* server = [] {
        auto* made = new devservice::HttpServer([](const devservice::HttpRequest& request,
                                                   std::shared_ptr<devservice::HttpReply> reply) {
            const int n = request.path.mid(request.path.lastIndexOf('/') + 1).toInt();
            reply->send({200, "image/jpeg", photoFile(n)});
        });
        if (!made->listen()) {
            std::fprintf(stderr, "list_benchmark: the photo server cannot listen\n");
            std::exit(1);
        }
        return made;
    }();
    return *server;
}

QString photoAddress(int n) {
    return u"http://127.0.0.1:%1/photo/%2"_s.arg(photoServer().port()).arg(n % kPhotos);
}

// Hosts in every state, show kind, rating and microphone, each with a photo.
model::RoomList& hosts() {
    static model::RoomList* rows = [] {
        auto* list = new model::RoomList;
        for (int i = 0; i < kHosts; ++i) {
            auto host = std::make_shared<RoomModel>();
            host->AID = QString::number(100000 + i);
            host->NAME = u"主持人 %1"_s.arg(i);
            host->R4 = QString::number(1 + i % 4);
            host->PAY5 = quint32(i % 6);
            host->PAY6 = 20;
            host->PAY7 = 30;
            host->AR4 = QString::number(i % 3);
            host->R3 = i % 5 == 0 ? u"1"_s : u"0"_s;
            host->PHOTO = photoAddress(i);
            list->addItem(host);
        }
        return list;
    }();
    return *rows;
}

// Every photo in the rows' shared cache, fetched once as a list would on its first showing.
void fetchPhotos() {
    static bool done = false;
    if (done)
        return;
    ui::ContentCache* cache = comps::HListItemRenderer::sharedImageCache();
    int pending = kPhotos;
    for (int n = 0; n < kPhotos; ++n)
        cache->load(QUrl(photoAddress(n)), [&](const ui::ImageFetchResult&) { --pending; });
    QElapsedTimer elapsed;
    elapsed.start();
    while (pending > 0 && elapsed.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    for (int n = 0; n < kPhotos; ++n)
        if (!cache->cached(QUrl(photoAddress(n)))) {
            std::fprintf(stderr, "list_benchmark: photo %d was not fetched\n", n);
            std::exit(1);
        }
    done = true;
}

void prepare() {
    model::Model::getModel();
    hosts();
    fetchPhotos();
}

// The host list as the client's screen shows it: a list of host rows, white rows.
struct Screen {
    ui::Group root;
    ui::List* list = new ui::List;
    Screen() {
        root.setWidth(320);
        root.setHeight(480);
        list->setPercentWidth(100);
        list->setPercentHeight(100);
        list->setItemRenderer([] { return new comps::HListItemRenderer; });
        list->setStyle(u"alternatingItemColors"_s, QVariantList{0xFFFFFF});
        list->setDataProvider(&hosts());
        root.addElement(list);
        root.show();
        root.validateNow();
        // The rows' photos come from the cache through calls made later in the event loop.
        runtime::runPendingCalls();
    }
};

void BM_ListBuildAndPaint(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        Screen screen;
        QPixmap picture = screen.root.grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_ListBuildAndPaint)->Unit(benchmark::kMillisecond);

void BM_ListScrollOneScreen(benchmark::State& state) {
    prepare();
    Screen screen;
    const double end = screen.list->contentHeight() - 480;
    double y = 0;
    for (auto _ : state) {
        y = y + 480 > end ? 0 : y + 480;
        screen.list->setVerticalScrollPosition(y);
        screen.root.validateNow();
        runtime::runPendingCalls();
        QPixmap picture = screen.list->grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_ListScrollOneScreen)->Unit(benchmark::kMillisecond);

// --- The anchor -----------------------------------------------------------------------------

// What a host row shows, by the row's own rules: the status box's colour (none while free), the
// state and the two prices with their colours, the rating and microphone marks, name, number.
struct RowLook {
    std::optional<QColor> statusFill;
    QString state, price1, price2, rating, microphone;
    QColor stateColour, priceColour, ratingColour;
};

RowLook lookOf(const RoomModel& room) {
    RowLook look;
    const auto price = [](const QString& kind, quint32 value) {
        return kind + u": "_s + QString::number(value) + u" 點/分"_s;
    };
    look.price1 = room.PAY5 == 2 ? QString() : price(u"一對多"_s, room.PAY6);
    look.price2 = room.PAY5 == 4 ? QString() : price(u"一對一"_s, room.PAY7);
    look.microphone = room.R3 == u"1"_s ? u"麥"_s : QString();
    look.rating = u"--"_s;
    look.ratingColour = QColor(0x777777);
    static const std::pair<QString, QColor> ratings[] = {
        {u"普"_s, QColor(0x449900)}, {u"限"_s, QColor(0xcc0000)}, {u"輔"_s, QColor(0xdd6600)}};
    const int rating = room.AR4.toInt();
    if (!room.AR4.isEmpty() && rating >= 0 && rating < 3)
        std::tie(look.rating, look.ratingColour) = ratings[rating];
    const int state = room.R4.toInt();
    if (state == 1) {
        look.priceColour = QColor(0x666666);
        static const std::pair<QString, QColor> modes[] = {
            {u"免費聊天"_s, QColor(0x99004e)}, {u"免費聊天"_s, QColor(0x99004e)},
            {u"一對一"_s, QColor(0x4e9900)},   {u"免費視訊"_s, QColor(0x004e99)},
            {u"一對多"_s, QColor(0x004e99)},   {u"空閒中"_s, QColor(Qt::black)}};
        std::tie(look.state, look.stateColour) = modes[std::min<quint32>(room.PAY5, 5)];
        return look;
    }
    look.stateColour = Qt::white;
    look.priceColour = Qt::white;
    if (state == 2) {
        look.statusFill = QColor(0xD934B4);
        look.state = u"一對多聊天中"_s;
    } else if (state == 3) {
        look.statusFill = QColor(0xFF0000);
        look.state = u"一對一忙線中"_s;
    } else {
        look.statusFill = QColor(0xAAAAAA);
        look.priceColour = QColor(0xAAAAAA);
        look.state = u"不在線上"_s;
    }
    return look;
}

// The rows' count; the delegate reads a row's record on every paint, as a row is handed its
// record.
class HostModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : hosts().length();
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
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
    HostDelegate() {
        // The photos as the rows' cache decoded them, turned into pixmaps once.
        for (int n = 0; n < kPhotos; ++n)
            m_photos.append(QPixmap::fromImage(
                *comps::HListItemRenderer::sharedImageCache()->cached(QUrl(photoAddress(n)))));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {320, 51};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const RoomModel& room = *hosts().getItemAt(index.row());
        const RowLook look = lookOf(room);
        const QRect r = option.rect;
        const QColor divider(0xE0, 0xE0, 0xE0, 230);
        p->fillRect(r, Qt::white);
        p->drawPixmap(QRect(r.x(), r.y(), 50, 50),
                      m_photos[index.row() % kPhotos]); // the same photo as the record's
        p->fillRect(QRect(r.x() + 50, r.y(), 1, 50), divider);
        if (look.statusFill)
            p->fillRect(QRect(r.x() + 51, r.y(), 100, 50), *look.statusFill);
        p->fillRect(QRect(r.x() + 151, r.y(), 1, 50), divider);
        p->fillRect(QRect(r.x(), r.y() + 50, 320, 1), divider);
        p->setRenderHint(QPainter::TextAntialiasing, true);
        // The status box: three lines centred in the band.
        double y = r.y() + (50 - 3 * 15.6) / 2;
        y += line(p, look.state, m_state, look.stateColour, r.x() + 51, y, 100);
        y += line(p, look.price1, m_price, look.priceColour, r.x() + 51, y, 100);
        line(p, look.price2, m_price, look.priceColour, r.x() + 51, y, 100);
        // The marks and the name on the upper half, the number on the lower.
        const double x = r.x() + 157;
        line(p, look.rating, m_state, look.ratingColour, x, r.y() + 5, 20);
        line(p, look.microphone, m_state, QColor(0xFF00FF), x + 21, r.y() + 5, 20);
        line(p, room.NAME, m_name, Qt::black, x + 42, r.y() + 3, 305 - (x + 42));
        line(p, room.AID, m_state, QColor(0x455A8F), x, r.y() + 28, 40);
        p->drawPixmap(QPointF(r.x() + 305, r.y() + 17), m_arrow);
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
    static double line(QPainter* p, const QString& text, const Face& face, const QColor& colour,
                       double x, double y, double width) {
        const double lineHeight = face.font.pixelSize() * 1.2;
        const QString shown = face.metrics.elidedText(text, Qt::ElideRight, width);
        p->setFont(face.font);
        p->setPen(colour);
        const double glyphs = face.metrics.ascent() + face.metrics.descent();
        p->drawText(QPointF(x, y + (lineHeight - glyphs) / 2 + face.metrics.ascent()), shown);
        return std::ceil(lineHeight);
    }
    Face m_state{13}, m_price{11}, m_name{16};
    QList<QPixmap> m_photos;
    QPixmap m_arrow{u":/assets/arrow.png"_s};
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
    prepare();
    for (auto _ : state) {
        AnchorScreen screen;
        QPixmap picture = screen.view.grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_AnchorListViewBuildAndPaint)->Unit(benchmark::kMillisecond);

void BM_AnchorListViewScrollOneScreen(benchmark::State& state) {
    prepare();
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
