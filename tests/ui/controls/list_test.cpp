// Lists: recycled renderers over a long collection, the user's selection with "changing" and
// "change" (never for code), the collection's changes, the row colours and touch scrolling.
#include "ui/controls/item_renderer.h"
#include "ui/controls/list.h"
#include "ui/text/label.h"

#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"
#include "tests/support/wait_until.h"
#include "tests/support/window_input.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace ui;
using namespace Qt::StringLiterals;
using runtime::ArrayCollection;
using runtime::Value;
using testing_support::waitUntil;

namespace {

// A host row: 51 high, its label showing the item's NAME.
class Row : public ItemRenderer {
public:
    Label* name = new Label;
    Row() {
        setHeight(51);
        name->setPercentWidth(100);
        name->setMouseEnabled(false);
        addElement(name);
    }
    void setData(const Value& data) override {
        ItemRenderer::setData(data);
        name->setText(data[u"NAME"_s].asText());
    }
};

Value host(int i) {
    Value v = Value::object();
    v.set(u"NAME"_s, u"host %1"_s.arg(i));
    return v;
}

struct Fixture : QObject {
    Group root;
    List* list = new List;
    ArrayCollection<Value> rows;
    QStringList events;
    int made = 0;

    // The root is 320 × 480, or a window of `window` that the platform sizes.
    explicit Fixture(int count = 1000, std::optional<QSize> window = {}) {
        for (int i = 0; i < count; ++i)
            rows.addItem(host(i));
        if (window) {
            root.resize(*window);
        } else {
            root.setWidth(320);
            root.setHeight(480);
        }
        list->setPercentWidth(100);
        list->setPercentHeight(100);
        list->setItemRenderer([this] {
            ++made;
            return new Row;
        });
        list->setDataProvider(&rows);
        root.addElement(list);
        root.show();
        for (const QString& type : {IndexChangeEvent::CHANGING, IndexChangeEvent::CHANGE}) {
            list->addEventListener(type, this, [this](runtime::Event& e) {
                auto& c = static_cast<IndexChangeEvent&>(e);
                events << u"%1 %2>%3"_s.arg(e.type()).arg(c.oldIndex()).arg(c.newIndex());
            });
        }
        settle();
    }
    void settle() {
        QCoreApplication::processEvents();
        root.validateNow();
    }
    QString shownName(int row) const {
        auto* r = static_cast<Row*>(list->rendererForIndex(row));
        return r ? r->name->text() : u"(none)"_s;
    }
    void tapRow(int row) {
        tap(&root, list->rowRect(row).center().toPoint() + QPoint(0, 0));
        settle();
    }
};

TEST(List, ThousandRowsUseABoundedSetOfRecycledRenderers) {
    Fixture f;
    const int bound = 480 / 51 + 2;
    EXPECT_LE(f.list->rendererCount(), bound);
    EXPECT_EQ(f.shownName(0), u"host 0"_s);
    EXPECT_EQ(f.list->contentHeight(), 51000);
    for (double y = 0; y <= 51000 - 480; y += 700) {
        f.list->setVerticalScrollPosition(y);
        f.settle();
        const int first = int(y / 51);
        EXPECT_EQ(f.shownName(first), u"host %1"_s.arg(first));
        EXPECT_EQ(f.list->rendererForIndex(first)->y(), int(first * 51 - y));
    }
    f.list->setVerticalScrollPosition(51000 - 480);
    f.settle();
    EXPECT_EQ(f.shownName(999), u"host 999"_s);
    EXPECT_LE(f.list->rendererCount(), bound);
    EXPECT_EQ(f.made, f.list->rendererCount());
}

TEST(List, OnlyTheUsersTapAsksChangingAndCodeNever) {
    Fixture f(20);
    f.list->setSelectedIndex(3);
    f.list->setSelectedIndex(-1);
    EXPECT_EQ(f.events, QStringList());

    f.tapRow(2);
    EXPECT_EQ(f.events, QStringList({u"changing -1>2"_s, u"change -1>2"_s}));
    EXPECT_EQ(f.list->selectedIndex(), 2);
    EXPECT_TRUE(f.list->rendererForIndex(2)->selected());
    f.tapRow(2); // the selected row again: nothing
    EXPECT_EQ(f.events.size(), 2);

    // A listener that prevents the change keeps the old selection.
    f.list->addEventListener(IndexChangeEvent::CHANGING, &f,
                             [](runtime::Event& e) { e.preventDefault(); });
    f.tapRow(5);
    EXPECT_EQ(f.events.mid(2), QStringList({u"changing 2>5"_s}));
    EXPECT_EQ(f.list->selectedIndex(), 2);
}

TEST(List, SelectionFollowsTheCollectionAndRowsFollowTheirItems) {
    Fixture f(10);
    f.list->setSelectedIndex(4);
    f.rows.addItemAt(host(100), 1);
    f.settle();
    EXPECT_EQ(f.list->selectedIndex(), 5);
    EXPECT_EQ(f.shownName(1), u"host 100"_s);
    f.rows.setItemAt(host(200), 2);
    f.settle();
    EXPECT_EQ(f.shownName(2), u"host 200"_s);
    f.rows.removeItemAt(0);
    f.settle();
    EXPECT_EQ(f.list->selectedIndex(), 4);
    f.rows.removeItemAt(4);
    EXPECT_EQ(f.list->selectedIndex(), -1);
    f.list->setSelectedIndex(2);
    f.rows.refresh();
    EXPECT_EQ(f.list->selectedIndex(), -1);
    EXPECT_EQ(f.events, QStringList());
}

Value keyedHost(int id, const QString& name) {
    Value v = host(id);
    v.set(u"ID"_s, id);
    v.set(u"NAME"_s, name);
    return v;
}

TEST(List, ABatchOfChangesMovesTheSelectionWithItsItem) {
    const auto idOf = [](const Value& v) { return int(v[u"ID"_s].asNumber()); };
    const auto any = [](const Value&) { return true; };
    Fixture f(0);
    for (int i = 0; i < 10; ++i)
        f.rows.addItem(keyedHost(i, u"host %1"_s.arg(i)));
    f.settle();

    // Without a sort: the selected row is replaced where it stands and stays selected.
    f.list->setSelectedIndex(4);
    f.rows.mergeItems({keyedHost(4, u"four"_s), keyedHost(20, u"twenty"_s)}, idOf, any);
    f.settle();
    EXPECT_EQ(f.list->selectedIndex(), 4);
    EXPECT_EQ(f.shownName(4), u"four"_s);
    EXPECT_EQ(f.list->itemAt(10)[u"NAME"_s].asText(), u"twenty"_s);

    // Rows leaving before the selected one move it up.
    f.rows.removeItemsAt({0, 1});
    f.settle();
    EXPECT_EQ(f.list->selectedIndex(), 2);
    EXPECT_EQ(f.shownName(2), u"four"_s);

    // Under a sort by name: new rows placed before it move it down; the item replaced leaves
    // its row, and the selection goes with it.
    f.rows.setSort(runtime::Sort{{runtime::SortField{u"NAME"_s}}});
    f.rows.refresh();
    f.list->setSelectedIndex(0);
    const Value first = f.rows.getItemAt(0);
    f.rows.mergeItems({keyedHost(30, u"a"_s), keyedHost(31, u"b"_s)}, idOf, any);
    f.settle();
    EXPECT_EQ(f.list->selectedIndex(), 2);
    EXPECT_EQ(f.shownName(0), u"a"_s);
    f.rows.mergeItems({keyedHost(idOf(first), u"zz"_s)}, idOf, any);
    f.settle();
    EXPECT_EQ(f.list->selectedIndex(), -1);
    EXPECT_EQ(f.events, QStringList());
}

TEST(List, RowsPaintTheListsColours) {
    Fixture f(5);
    f.list->setStyle(u"alternatingItemColors"_s, QVariantList{0xFFFFFF, 0x00FF00});
    f.list->setStyle(u"selectionColor"_s, 0x0000FF);
    f.list->setStyle(u"downColor"_s, 0xFF0000);
    f.list->setSelectedIndex(2);
    f.settle();
    auto colourOf = [&](int row) {
        const QImage image = f.list->grab().toImage();
        return image.pixelColor(QPoint(310, int(f.list->rowRect(row).center().y()))).rgb() &
               0xFFFFFF;
    };
    EXPECT_EQ(colourOf(0), 0xFFFFFFu);
    EXPECT_EQ(colourOf(1), 0x00FF00u);
    EXPECT_EQ(colourOf(2), 0x0000FFu);
    QTest::mousePress(f.list->rendererForIndex(3), Qt::LeftButton, {}, QPoint(310, 20));
    EXPECT_EQ(colourOf(3), 0xFF0000u);
    QTest::mouseRelease(f.list->rendererForIndex(3), Qt::LeftButton, {}, QPoint(310, 20));
    f.settle();
    EXPECT_EQ(colourOf(3), 0x0000FFu);
}

// Drags and taps reach the window first, as the platform delivers them, by mouse and by touch.
TEST(List, ADragScrollsWithoutSelectingATapSelectsAndTheWheelScrolls) {
    using Drag = void (*)(QWidget*, QPoint, QPoint, int);
    const struct {
        const char* what;
        Drag drag;
    } pointers[] = {{"mouse", window_input::mouseDrag}, {"touch", window_input::touchDrag}};
    for (const auto& p : pointers) {
        SCOPED_TRACE(p.what);
        Fixture f(100);
        p.drag(&f.root, QPoint(100, 300), QPoint(0, -200), 10);
        f.settle();
        EXPECT_EQ(f.list->verticalScrollPosition(), 200);
        EXPECT_EQ(f.list->selectedIndex(), -1);
        EXPECT_EQ(f.events, QStringList());
        // A drag never goes past the ends.
        p.drag(&f.root, QPoint(100, 100), QPoint(0, 370), 10);
        f.settle();
        EXPECT_EQ(f.list->verticalScrollPosition(), 0);
        // A move within the threshold is still a tap.
        p.drag(&f.root, QPoint(100, 125), QPoint(0, 5), 1);
        f.settle();
        EXPECT_EQ(f.list->selectedIndex(), 2);
        EXPECT_EQ(f.events, QStringList({u"changing -1>2"_s, u"change -1>2"_s}));
    }
    Fixture f(100);
    window_input::mouseTap(&f.root, QPoint(100, 75));
    f.settle();
    EXPECT_EQ(f.list->selectedIndex(), 1);
    window_input::wheel(&f.root, QPoint(100, 200), QPoint(0, -240));
    EXPECT_EQ(f.list->verticalScrollPosition(), 80);
}

// Scrolled to its end in a short window, the list keeps to its end when the end comes up: the
// window grew (resized as the platform does it), or rows left. With every row in view, the first
// is at the top again. A position set before the rows arrive waits for them, across a resize too.
TEST(List, APositionPastTheEndFollowsTheEndWhenItComesUp) {
    const struct {
        int rows;
        double endAfter;
    } cases[] = {{8, 0}, {20, 20 * 51 - 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        Fixture f(c.rows, QSize(320, 250));
        ASSERT_EQ(f.list->layoutHeight(), 250);
        f.list->setVerticalScrollPosition(f.list->maxScrollPosition().y());
        f.settle();
        ASSERT_EQ(f.list->verticalScrollPosition(), c.rows * 51 - 250);

        f.root.resize(320, 480);
        ASSERT_TRUE(waitUntil([&] { return f.list->layoutHeight() == 480; }));
        f.settle();
        EXPECT_EQ(f.list->verticalScrollPosition(), c.endAfter);
        const int top = int(c.endAfter / 51);
        EXPECT_EQ(f.shownName(top), u"host %1"_s.arg(top));
        if (ItemRenderer* r = f.list->rendererForIndex(top)) {
            EXPECT_EQ(r->y(), int(top * 51 - c.endAfter));
        }
    }

    Fixture f(20);
    f.list->setVerticalScrollPosition(f.list->maxScrollPosition().y());
    f.settle();
    f.rows.removeItemsAt({15, 16, 17, 18, 19});
    f.settle();
    EXPECT_EQ(f.list->verticalScrollPosition(), 15 * 51 - 480);
    EXPECT_EQ(f.shownName(14), u"host 14"_s);
    if (ItemRenderer* r = f.list->rendererForIndex(14)) {
        EXPECT_EQ(r->y(), 480 - 51);
    }

    Fixture later(0, QSize(320, 250));
    later.list->setVerticalScrollPosition(300);
    later.settle();
    later.root.resize(320, 480);
    ASSERT_TRUE(waitUntil([&] { return later.list->layoutHeight() == 480; }));
    later.settle();
    for (int i = 0; i < 40; ++i)
        later.rows.addItem(host(i));
    later.settle();
    EXPECT_EQ(later.list->verticalScrollPosition(), 300);
    EXPECT_EQ(later.shownName(5), u"host 5"_s);
    if (ItemRenderer* r = later.list->rendererForIndex(5)) {
        EXPECT_EQ(r->y(), 5 * 51 - 300);
    }
}

} // namespace
