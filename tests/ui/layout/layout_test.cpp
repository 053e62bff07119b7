// Layout rules: percent sharing in rows and columns, measured sizes, constraints and centring,
// and percent heights nested inside content-sized parents.
#include "ui/controls/button.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/layout/spacer.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

Rect* fixedRect(double w, double h) {
    auto* r = new Rect;
    r->setWidth(w);
    r->setHeight(h);
    return r;
}

QRectF boundsOf(const Component* c) {
    return c->layoutBounds();
}

TEST(LinearLayout, TwoHalfWidthButtonsShareWhatPaddingAndGapLeave) {
    HGroup row;
    row.setWidth(300);
    row.setPadding(10, 8, 10, 8);
    auto* a = new Button(u"A"_s);
    auto* b = new Button(u"B"_s);
    a->setPercentWidth(50);
    b->setPercentWidth(50);
    row.addElement(a);
    row.addElement(b);
    row.validateNow();

    EXPECT_EQ(row.gap(), 6);
    EXPECT_EQ(boundsOf(a), QRectF(10, 8, 137, a->preferredHeight()));
    EXPECT_EQ(boundsOf(b), QRectF(153, 8, 137, b->preferredHeight()));
    EXPECT_EQ(a->geometry(), QRect(10, 8, 137, int(a->preferredHeight())));
}

struct ShareCase {
    const char* name;
    double rowWidth;
    double gap;
    std::vector<double> fixedWidths; // unset entries are percent children
    std::vector<double> percents;    // per child, unset for fixed ones
    std::vector<double> minWidths;   // per child, unset for none
    std::vector<double> expectedWidths;
};

class PercentSharing : public ::testing::TestWithParam<ShareCase> {};

TEST_P(PercentSharing, WidthsFollowTheFrameworkRule) {
    const ShareCase& c = GetParam();
    HGroup row;
    row.setWidth(c.rowWidth);
    row.setGap(c.gap);
    std::vector<Spacer*> children;
    for (std::size_t i = 0; i < c.percents.size(); ++i) {
        auto* s = new Spacer;
        s->setHeight(10);
        if (isSet(c.percents[i]))
            s->setPercentWidth(c.percents[i]);
        else
            s->setWidth(c.fixedWidths[i]);
        if (isSet(c.minWidths[i]))
            s->setExplicitMinWidth(c.minWidths[i]);
        row.addElement(s);
        children.push_back(s);
    }
    row.validateNow();
    std::vector<double> widths;
    for (Spacer* s : children)
        widths.push_back(s->layoutWidth());
    EXPECT_EQ(widths, c.expectedWidths) << c.name;
}

constexpr double U = kUnset;

INSTANTIATE_TEST_SUITE_P(
    Table, PercentSharing,
    ::testing::Values(
        ShareCase{"fixed first", 300, 6, {100, U, U}, {U, 50, 50}, {U, U, U}, {100, 94, 94}},
        ShareCase{"one half alone keeps half", 300, 6, {U}, {50}, {U}, {150}},
        ShareCase{"a minimum wins over the share", 300, 6, {U, U}, {50, 50}, {200, U}, {200, 94}},
        ShareCase{"thirds carry the rounding",
                  100,
                  0,
                  {U, U, U},
                  {33.33, 33.33, 33.33},
                  {U, U, U},
                  {33, 34, 33}},
        ShareCase{"more than 100 % is shared in proportion",
                  200,
                  0,
                  {U, U},
                  {100, 100},
                  {U, U},
                  {100, 100}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(LinearLayout, ColumnMeasuresChildrenGapsAndPaddings) {
    VGroup column;
    column.setGap(5);
    column.setPadding(4, 7, 6, 3);
    column.addElement(fixedRect(50, 20));
    column.addElement(fixedRect(80, 30));
    column.addElement(fixedRect(60, 40));
    EXPECT_EQ(column.measuredHeight(), 7 + 20 + 5 + 30 + 5 + 40 + 3);
    EXPECT_EQ(column.measuredWidth(), 4 + 80 + 6);

    // An invisible child keeps its place; one left out of the layout does not.
    column.elementAt(1)->setVisible(false);
    EXPECT_EQ(column.measuredHeight(), 110);
    column.elementAt(1)->setIncludeInLayout(false);
    EXPECT_EQ(column.measuredHeight(), 7 + 20 + 5 + 40 + 3);
}

TEST(LinearLayout, RowAlignsChildrenAcrossAndAlong) {
    HGroup row;
    row.setWidth(200);
    row.setHeight(50);
    row.setGap(0);
    row.setVerticalAlign(VerticalAlign::Middle);
    row.setHorizontalAlign(HorizontalAlign::Center);
    Rect* a = fixedRect(40, 10);
    Rect* b = fixedRect(60, 21);
    row.addElement(a);
    row.addElement(b);
    row.validateNow();
    EXPECT_EQ(boundsOf(a), QRectF(50, 20, 40, 10));
    EXPECT_EQ(boundsOf(b), QRectF(90, 15, 60, 21)); // (50 - 21) / 2 = 14.5 rounds up
}

TEST(BasicLayout, CentresAndConstrainsChildren) {
    Group screen;
    screen.setWidth(320);
    screen.setHeight(480);
    Rect* centred = fixedRect(300, 200);
    centred->setHorizontalCenter(0);
    centred->setVerticalCenter(0);
    Rect* offset = fixedRect(301, 20);
    offset->setHorizontalCenter(5);
    offset->setBottom(10);
    auto* stretched = new Rect;
    stretched->setLeft(12);
    stretched->setRight(8);
    stretched->setTop(4);
    stretched->setBottom(6);
    auto* percent = new Rect;
    percent->setLeft(20);
    percent->setPercentWidth(50);
    percent->setHeight(5);
    for (Component* c : std::initializer_list<Component*>{centred, offset, stretched, percent})
        screen.addElement(c);
    screen.validateNow();

    EXPECT_EQ(boundsOf(centred), QRectF(10, 140, 300, 200));
    EXPECT_EQ(boundsOf(offset), QRectF(15, 450, 301, 20)); // 9.5 + 5 rounds up to 15
    EXPECT_EQ(boundsOf(stretched), QRectF(12, 4, 300, 470));
    EXPECT_EQ(boundsOf(percent), QRectF(20, 0, 150, 5)); // half of 320 - 20
}

TEST(BasicLayout, MeasuresChildrenWithTheirConstraints) {
    Group area;
    auto* icon = fixedRect(15, 15);
    icon->setLeft(12);
    icon->setVerticalCenter(0);
    auto* fill = new Rect;
    fill->setPercentWidth(100);
    fill->setPercentHeight(100);
    area.addElement(fill);
    area.addElement(icon);
    area.setWidth(40);
    EXPECT_EQ(area.measuredWidth(), 27);
    EXPECT_EQ(area.measuredHeight(), 15);
    area.setPercentHeight(100);
    area.validateNow();
    EXPECT_EQ(area.layoutBounds().size(), QSizeF(40, 15));
    EXPECT_EQ(boundsOf(fill), QRectF(0, 0, 40, 15));
}

// A column sized by its content, holding groups of 100 % height (the dialog frame's title bar
// and button area): each group gets the height its own content asks for.
TEST(NestedPercentHeights, ContentSizedColumnGivesPercentChildrenTheirContentHeight) {
    VGroup column;
    column.setGap(0);
    column.addElement(fixedRect(300, 1));

    auto* titleBar = new Group;
    titleBar->setPercentWidth(100);
    titleBar->setPercentHeight(100);
    auto* titleFill = new Rect;
    titleFill->setPercentWidth(100);
    titleFill->setPercentHeight(100);
    auto* titleRow = new HGroup;
    titleRow->setPercentWidth(100);
    titleRow->setPadding(10, 7, 10, 8);
    titleRow->addElement(fixedRect(100, 20));
    titleBar->addElement(titleFill);
    titleBar->addElement(titleRow);
    column.addElement(titleBar);

    column.addElement(fixedRect(300, 1));

    auto* buttonArea = new Group;
    buttonArea->setPercentWidth(100);
    buttonArea->setPercentHeight(100);
    auto* buttonRow = new HGroup;
    buttonRow->setPercentWidth(100);
    buttonRow->setPercentHeight(100);
    buttonRow->setPadding(10, 8, 10, 8);
    buttonRow->addElement(fixedRect(100, 50));
    buttonArea->addElement(buttonRow);
    column.addElement(buttonArea);

    column.validateNow();
    EXPECT_EQ(titleBar->layoutBounds(), QRectF(0, 1, 300, 35));
    EXPECT_EQ(titleFill->layoutBounds(), QRectF(0, 0, 300, 35));
    EXPECT_EQ(buttonArea->layoutBounds(), QRectF(0, 37, 300, 66));
    EXPECT_EQ(buttonRow->layoutBounds(), QRectF(0, 0, 300, 66));
    EXPECT_EQ(column.layoutHeight(), 1 + 35 + 1 + 66);
}

TEST(NestedPercentHeights, ExplicitColumnSharesTheRestBetweenPercentChildren) {
    VGroup column;
    column.setHeight(200);
    column.setWidth(100);
    column.setGap(0);
    column.addElement(fixedRect(100, 50));
    auto* top = new Group;
    top->setPercentHeight(100);
    auto* bottom = new Group;
    bottom->setPercentHeight(100);
    column.addElement(top);
    column.addElement(bottom);
    column.validateNow();
    EXPECT_EQ(top->layoutBounds(), QRectF(0, 50, 0, 75));
    EXPECT_EQ(bottom->layoutBounds(), QRectF(0, 125, 0, 75));
}

// The widgets' stacking follows the elements' depths (equal depths in the order of the
// elements), above any other child widget of the group, after every kind of change.
TEST(Group, StacksItsElementsByDepthAboveItsOtherChildren) {
    Group group;
    auto stacked = [&group] {
        QList<QObject*> order;
        for (QObject* child : group.children()) {
            if (qobject_cast<QWidget*>(child))
                order << child;
        }
        return order;
    };
    auto* a = fixedRect(10, 10);
    auto* b = fixedRect(10, 10);
    auto* c = fixedRect(10, 10);
    group.addElement(a);
    group.addElement(b);
    EXPECT_EQ(stacked(), QList<QObject*>({a, b}));

    // A plain child widget made later lies below the elements added after it and below the rest.
    auto* other = new QWidget(&group);
    group.addElement(c);
    EXPECT_EQ(stacked(), QList<QObject*>({other, a, b, c}));

    a->setDepth(5);
    EXPECT_EQ(stacked(), QList<QObject*>({other, b, c, a}));

    auto* low = fixedRect(10, 10);
    low->setDepth(-1);
    group.addElement(low); // added last, stacked first
    EXPECT_EQ(stacked(), QList<QObject*>({other, low, b, c, a}));

    group.addElementAt(c, 0); // moved within the group: c now comes before b at equal depth
    EXPECT_EQ(stacked(), QList<QObject*>({other, low, c, b, a}));
}

// An element the layout leaves at the bounds it was made with still takes them: an empty group
// at the corner is as small as it measures, not as large as a new widget is.
TEST(Group, AnElementLaidOutWhereItWasMadeTakesThatPlace) {
    Group root;
    root.setWidth(200);
    root.setHeight(100);
    auto* empty = new Group;
    root.addElement(empty);
    root.show();
    root.validateNow();
    EXPECT_EQ(empty->layoutBounds(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(empty->geometry(), QRect(0, 0, 0, 0));
}

} // namespace
