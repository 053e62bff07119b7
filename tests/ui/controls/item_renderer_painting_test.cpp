// A row paints its plain parts (labels, boxes, pictures in plain groups) in one pass of its own:
// the pixels are those of every part painted as a widget of its own, every change of a part
// repaints the row, and a part that paints itself (with whatever is stacked above it) is left
// to Qt.
#include "ui/controls/item_renderer.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

#include "tests/support/wait_until.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

// What makes one pass go wrong if it does not paint as Qt does: nested groups, a translucent
// group, a label's background, a text cut with an ellipsis, glyphs reaching out of their label,
// a box reaching out of its group, a hidden part.
struct Parts {
    Rect* photo = nullptr;
    Label* state = nullptr;
    Label* price = nullptr;
    Label* squeezed = nullptr;
    Label* hidden = nullptr;
    Group* clipping = nullptr;
    Rect* overflowing = nullptr;
    VGroup* column = nullptr;

    void build(Group& root) {
        root.setWidth(320);
        root.setHeight(60);
        photo = new Rect;
        photo->setWidth(50);
        photo->setHeight(50);
        photo->setSolidFill(0x888888);
        root.addElement(photo);

        column = new VGroup;
        column->setGap(0);
        column->setX(51);
        column->setWidth(100);
        state = new Label(u"免費聊天"_s);
        state->setStyle(u"backgroundColor"_s, 0xFFCC00);
        state->setStyle(u"backgroundAlpha"_s, 0.5);
        price = new Label(u"一對多: 20 點/分 一對多: 20 點/分"_s);
        price->setWidth(70);
        price->setMaxDisplayedLines(1);
        squeezed = new Label(u"Wy"_s);
        squeezed->setHeight(6);
        squeezed->setStyle(u"fontSize"_s, 16);
        hidden = new Label(u"hidden"_s);
        hidden->setVisible(false);
        for (Label* label : {state, price, squeezed, hidden})
            column->addElement(label);
        root.addElement(column);

        clipping = new Group;
        clipping->setX(160);
        clipping->setWidth(40);
        clipping->setHeight(40);
        clipping->setAlpha(0.5);
        overflowing = new Rect;
        overflowing->setX(10);
        overflowing->setY(10);
        overflowing->setWidth(80);
        overflowing->setHeight(80);
        overflowing->setSolidFill(0x3366FF, 0.8);
        clipping->addElement(overflowing);
        root.addElement(clipping);
    }
};

// A component that paints itself in its paint event.
class SelfPainted : public Component {
public:
    SelfPainted() {
        setWidth(30);
        setHeight(30);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

// The row and, beside it, the same parts in a plain group: there each part paints itself.
struct Stage {
    ItemRenderer row;
    Group reference;
    Parts inRow, inReference;

    Stage() {
        inRow.build(row);
        inReference.build(reference);
        row.show();
        reference.show();
        row.validateNow();
    }
    // Applies a change to both trees.
    void change(const std::function<void(Parts&)>& apply) {
        apply(inRow);
        apply(inReference);
        row.validateNow();
    }
};

QImage picture(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST(RowPainting, PlainPartsPaintInTheRowsPassWithTheSamePixels) {
    Stage stage;
    for (Component* part : std::initializer_list<Component*>{
             stage.inRow.photo, stage.inRow.column, stage.inRow.state, stage.inRow.hidden,
             stage.inRow.clipping, stage.inRow.overflowing}) {
        SCOPED_TRACE(part->metaObject()->className());
        EXPECT_TRUE(part->isPaintedByAncestor());
    }
    EXPECT_FALSE(stage.inReference.state->isPaintedByAncestor());
    ASSERT_TRUE(stage.inRow.price->displayedLines().truncated);
    EXPECT_EQ(picture(stage.row), picture(stage.reference));
    // A part grabbed on its own still shows itself and what it holds.
    EXPECT_EQ(picture(*stage.inRow.column), picture(*stage.inReference.column));
    EXPECT_EQ(picture(*stage.inRow.clipping), picture(*stage.inReference.clipping));
}

TEST(RowPainting, EveryChangeOfAPartRepaintsTheRow) {
    const struct {
        const char* name;
        std::function<void(Parts&)> apply;
    } changes[] = {
        {"text", [](Parts& p) { p.state->setText(u"空閒中"_s); }},
        {"shown", [](Parts& p) { p.hidden->setVisible(true); }},
        {"hidden", [](Parts& p) { p.photo->setVisible(false); }},
        {"fill", [](Parts& p) { p.overflowing->setSolidFill(0x00AA00); }},
        {"alpha", [](Parts& p) { p.column->setAlpha(0.3); }},
        {"moved", [](Parts& p) { p.clipping->setX(200); }},
        {"resized", [](Parts& p) { p.photo->setWidth(20); }},
        {"style", [](Parts& p) { p.price->setStyle(u"color"_s, 0xCC0000); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        Stage stage;
        PaintCounter counter;
        stage.row.installEventFilter(&counter);
        // The row is painted once shown, before the change.
        ASSERT_TRUE(testing_support::waitUntil([&] { return counter.paints > 0; }, 5000));
        counter.paints = 0;
        stage.change(change.apply);
        EXPECT_TRUE(testing_support::waitUntil([&] { return counter.paints > 0; }, 5000));
        EXPECT_EQ(picture(stage.row), picture(stage.reference));
    }
}

TEST(RowPainting, PartsThatPaintThemselvesKeepTheirPlaceInTheStack) {
    ItemRenderer row;
    Group reference;
    auto fill = [](Group& root) {
        root.setWidth(100);
        root.setHeight(40);
        auto* below = new Rect;
        below->setWidth(60);
        below->setHeight(40);
        below->setSolidFill(0x0000FF);
        auto* painter = new SelfPainted;
        painter->setX(10);
        auto* above = new Rect;
        above->setX(20);
        above->setWidth(20);
        above->setHeight(20);
        above->setSolidFill(0x00FF00);
        for (Component* part : std::initializer_list<Component*>{below, painter, above})
            root.addElement(part);
        return std::make_tuple(below, painter, above);
    };
    auto [below, selfPainted, above] = fill(row);
    fill(reference);
    row.show();
    reference.show();
    row.validateNow();
    EXPECT_TRUE(below->isPaintedByAncestor());
    EXPECT_FALSE(selfPainted->isPaintedByAncestor());
    EXPECT_FALSE(above->isPaintedByAncestor());
    EXPECT_EQ(picture(row), picture(reference));
}

TEST(RowPainting, APartThatLeavesTheRowOrTakesAPainterOfItsOwnPaintsItselfAgain) {
    Stage stage;
    Parts& parts = stage.inRow;
    // A group that takes a child that paints itself is left to Qt with all it holds.
    stage.change([](Parts& p) { p.clipping->addElement(new SelfPainted); });
    EXPECT_FALSE(parts.clipping->isPaintedByAncestor());
    EXPECT_FALSE(parts.overflowing->isPaintedByAncestor());
    EXPECT_TRUE(parts.clipping->updatesEnabled());
    EXPECT_TRUE(parts.overflowing->updatesEnabled());
    EXPECT_TRUE(parts.column->isPaintedByAncestor());
    EXPECT_EQ(picture(stage.row), picture(stage.reference));

    // A label moved out of the row shows itself where it goes.
    Group elsewhere;
    elsewhere.setWidth(100);
    elsewhere.setHeight(30);
    elsewhere.addElement(parts.state);
    elsewhere.show();
    elsewhere.validateNow();
    EXPECT_FALSE(parts.state->isPaintedByAncestor());
    EXPECT_TRUE(parts.state->updatesEnabled());
    Group expected;
    expected.setWidth(100);
    expected.setHeight(30);
    auto* same = new Label(u"免費聊天"_s);
    same->setStyle(u"backgroundColor"_s, 0xFFCC00);
    same->setStyle(u"backgroundAlpha"_s, 0.5);
    expected.addElement(same);
    expected.show();
    expected.validateNow();
    EXPECT_EQ(picture(elsewhere), picture(expected));

    // A shadow is Qt's to draw: the part with one, and all stacked above it, paint themselves.
    Stage shadowed;
    shadowed.change([](Parts& p) { p.photo->setDropShadow(DropShadow{}); });
    EXPECT_FALSE(shadowed.inRow.photo->isPaintedByAncestor());
    EXPECT_FALSE(shadowed.inRow.column->isPaintedByAncestor());
    EXPECT_EQ(picture(shadowed.row), picture(shadowed.reference));
}

} // namespace
