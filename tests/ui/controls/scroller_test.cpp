// Scrollers: the viewport's content moves by the scroll position, announces it, follows a
// finger within its policies and tells the finger's moves.
#include "ui/controls/scroller.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"

#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

struct Fixture : QObject {
    Group root;
    Scroller* scroller = new Scroller;
    VGroup* column = new VGroup;
    QList<double> positions;

    Fixture() {
        root.setWidth(200);
        root.setHeight(300);
        scroller->setWidth(100);
        scroller->setHeight(200);
        column->setPercentWidth(100);
        column->setGap(0);
        for (int i = 0; i < 20; ++i) {
            auto* r = new Rect;
            r->setId(u"r%1"_s.arg(i));
            r->setPercentWidth(100);
            r->setHeight(50);
            r->setSolidFill(i % 2 ? 0xFF0000 : 0x0000FF);
            column->addElement(r);
        }
        scroller->setViewport(column);
        scroller->setHorizontalScrollPolicy(Scroller::ScrollPolicy::Off);
        root.addElement(scroller);
        root.show();
        column->addEventListener(runtime::PropertyChangeEvent::PROPERTY_CHANGE, this,
                                 [this](runtime::Event& e) {
                                     auto& p = static_cast<runtime::PropertyChangeEvent&>(e);
                                     if (p.property() == u"verticalScrollPosition"_s)
                                         positions << p.newValue().asNumber();
                                 });
        settle();
    }
    void settle() {
        QCoreApplication::processEvents();
        root.validateNow();
    }
    QWidget* row(int i) { return findById<Rect>(column, u"r%1"_s.arg(i)); }
    void drag(QPoint from, QPoint by) {
        QWidget* target = tapTarget(&root, from);
        const QPoint start = target->mapFrom(&root, from);
        QTest::mousePress(target, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(target, start + by * step / 10);
        QTest::mouseRelease(target, Qt::LeftButton, {}, start + by);
        settle();
    }
};

TEST(Scroller, ContentMovesByTheScrollPositionWhichTheViewportAnnounces) {
    Fixture f;
    EXPECT_EQ(f.scroller->contentHeight(), 1000);
    EXPECT_EQ(f.column->geometry(), QRect(0, 0, 100, 200));
    f.scroller->setVerticalScrollPosition(300);
    f.settle();
    EXPECT_EQ(f.row(6)->mapTo(f.scroller, QPoint()), QPoint(0, 0));
    EXPECT_EQ(f.positions, QList<double>({300}));
    // A later layout pass keeps the content where the position puts it.
    f.column->invalidateDisplayList();
    f.settle();
    EXPECT_EQ(f.row(6)->mapTo(f.scroller, QPoint()), QPoint(0, 0));
    EXPECT_EQ(f.scroller->maxScrollPosition(), QPointF(0, 800));
}

// Every band of the content shows where the scroll position puts it, after scrolling far and
// back and after the scroller grows: rows left outside meanwhile come back in their place.
TEST(Scroller, RowsLeftOutsideShowInTheirPlaceWhenTheyComeBack) {
    Fixture f;
    const auto expectStripes = [&](double position) {
        SCOPED_TRACE(position);
        f.scroller->setVerticalScrollPosition(position);
        f.settle();
        const QImage shot = f.scroller->grab().toImage();
        const int scroll = int(position);
        for (int y = 0; y < shot.height(); ++y) {
            if ((y + scroll) % 50 == 0 || (y + scroll) % 50 == 49)
                continue;
            const QRgb expected = ((y + scroll) / 50) % 2 ? 0xFFFF0000 : 0xFF0000FF;
            ASSERT_EQ(shot.pixel(50, y), expected) << "y " << y;
        }
    };
    for (double position : {700.0, 0.0, 330.0})
        expectStripes(position);
    f.scroller->setHeight(300);
    f.settle();
    expectStripes(330);
    expectStripes(655);
}

TEST(Scroller, AFingerScrollsWithinTheContentAndItsMovesReachTheScroller) {
    Fixture f;
    int movesWhileDown = 0;
    f.scroller->addEventListener(event::kMouseMove, &f, [&](runtime::Event& e) {
        if (static_cast<MouseEvent&>(e).buttonDown())
            ++movesWhileDown;
    });
    f.drag(QPoint(50, 150), QPoint(0, -120));
    EXPECT_EQ(f.scroller->verticalScrollPosition(), 120);
    EXPECT_GT(movesWhileDown, 0);
    f.drag(QPoint(50, 150), QPoint(0, -2000));
    EXPECT_EQ(f.scroller->verticalScrollPosition(), 800);
    f.drag(QPoint(50, 150), QPoint(-80, 0)); // horizontal scrolling is off
    EXPECT_EQ(f.scroller->horizontalScrollPosition(), 0);

    f.scroller->setVerticalScrollPolicy(Scroller::ScrollPolicy::Off);
    f.drag(QPoint(50, 150), QPoint(0, 150));
    EXPECT_EQ(f.scroller->verticalScrollPosition(), 800);
}

} // namespace

namespace {

TEST(ScrolledGroup, MeasuresFreeChildrenAtTheirUnscrolledPlaces) {
    Group root;
    root.setWidth(200);
    root.setHeight(100);
    auto* viewport = new Group;
    viewport->setWidth(200);
    viewport->setHeight(100);
    auto* body = new Rect;
    body->setY(100);
    body->setWidth(150);
    body->setHeight(50);
    viewport->addElement(body);
    root.addElement(viewport);
    root.validateNow();
    ASSERT_EQ(viewport->contentHeight(), 150);

    viewport->setVerticalScrollPosition(80);
    body->setHeight(60); // a new measure while scrolled
    root.validateNow();
    EXPECT_EQ(viewport->measuredHeight(), 160);
    EXPECT_EQ(viewport->contentHeight(), 160);
    EXPECT_EQ(body->y(), 20); // still drawn scrolled
    EXPECT_EQ(body->geometry(), QRect(0, 20, 150, 60));
}

} // namespace
