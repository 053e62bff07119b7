// Scrollers: the viewport's content moves by the scroll position, announces it, follows a
// finger within its policies and tells the finger's moves.
#include "ui/controls/button.h"
#include "ui/controls/scroller.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"

#include "tests/support/qt_printers.h"
#include "tests/support/wait_until.h"
#include "tests/support/window_input.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;
using testing_support::waitUntil;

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
        window_input::mouseDrag(&root, from, by);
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

// A strip of six buttons, three of them shown: a drag sideways, by mouse or by touch, scrolls it
// and clicks nothing; a tap clicks the button under it; the wheel scrolls it too. Every input
// reaches the window first, as the platform delivers it.
TEST(Scroller, ASidewaysStripScrollsUnderADragAndItsButtonsStillTakeTaps) {
    using Drag = void (*)(QWidget*, QPoint, QPoint, int);
    const struct {
        const char* what;
        Drag drag;
    } pointers[] = {{"mouse", window_input::mouseDrag}, {"touch", window_input::touchDrag}};
    for (const auto& p : pointers) {
        SCOPED_TRACE(p.what);
        Group root;
        root.setWidth(300);
        root.setHeight(200);
        auto* strip = new Scroller;
        strip->setWidth(300);
        strip->setHeight(100);
        strip->setVerticalScrollPolicy(Scroller::ScrollPolicy::Off);
        auto* row = new HGroup;
        row->setGap(0);
        QStringList clicked;
        for (int i = 0; i < 6; ++i) {
            auto* button = new Button(u"b%1"_s.arg(i));
            button->setWidth(100);
            button->setHeight(100);
            button->addEventListener(event::kClick, &root, [&clicked, i](runtime::Event&) {
                clicked << u"b%1"_s.arg(i);
            });
            row->addElement(button);
        }
        strip->setViewport(row);
        root.addElement(strip);
        root.show();
        const auto settle = [&] {
            QCoreApplication::processEvents();
            root.validateNow();
        };
        settle();
        ASSERT_EQ(strip->maxScrollPosition(), QPointF(300, 0));

        p.drag(&root, QPoint(250, 50), QPoint(-200, 0), 10);
        settle();
        EXPECT_EQ(strip->horizontalScrollPosition(), 200);
        EXPECT_EQ(clicked, QStringList());
        // The sixth button is in sight now and takes a tap.
        p.drag(&root, QPoint(250, 50), QPoint(-300, 0), 10);
        settle();
        EXPECT_EQ(strip->horizontalScrollPosition(), 300);
        window_input::mouseTap(&root, QPoint(250, 50));
        EXPECT_EQ(clicked, QStringList({u"b5"_s}));
        // A vertical drag moves nothing here: the press stays a press, and ends as a tap
        // would only if it ends on the button.
        p.drag(&root, QPoint(50, 20), QPoint(0, 60), 6);
        settle();
        EXPECT_EQ(strip->horizontalScrollPosition(), 300);
        EXPECT_EQ(clicked, QStringList({u"b5"_s, u"b3"_s}));
        window_input::wheel(&root, QPoint(150, 50), QPoint(120, 0));
        EXPECT_EQ(strip->horizontalScrollPosition(), 260);
    }
}

// A scroller filling a window, scrolled to its end: when the window grows (resized as the
// platform does it), the position follows the end; with all of the content in view, the first
// row is at the top again.
TEST(Scroller, APositionPastTheEndFollowsTheEndWhenTheWindowGrows) {
    const struct {
        int rows;
        double endAfter;
    } cases[] = {{8, 0}, {20, 20 * 50 - 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        Group window;
        auto* scroller = new Scroller;
        scroller->setPercentWidth(100);
        scroller->setPercentHeight(100);
        auto* column = new VGroup;
        column->setPercentWidth(100);
        column->setGap(0);
        for (int i = 0; i < c.rows; ++i) {
            auto* r = new Rect;
            r->setId(u"r%1"_s.arg(i));
            r->setPercentWidth(100);
            r->setHeight(50);
            column->addElement(r);
        }
        scroller->setViewport(column);
        scroller->setHorizontalScrollPolicy(Scroller::ScrollPolicy::Off);
        window.addElement(scroller);
        window.resize(200, 250);
        window.show();
        const auto settle = [&] {
            QCoreApplication::processEvents();
            window.validateNow();
        };
        settle();
        ASSERT_EQ(scroller->layoutHeight(), 250);
        scroller->setVerticalScrollPosition(scroller->maxScrollPosition().y());
        settle();
        ASSERT_EQ(scroller->verticalScrollPosition(), c.rows * 50 - 250);

        window.resize(200, 480);
        ASSERT_TRUE(waitUntil([&] { return scroller->layoutHeight() == 480; }));
        settle();
        EXPECT_EQ(scroller->verticalScrollPosition(), c.endAfter);
        const int top = int(c.endAfter / 50);
        EXPECT_EQ(findById<Rect>(column, u"r%1"_s.arg(top))->mapTo(scroller, QPoint()),
                  QPoint(0, int(top * 50 - c.endAfter)));
    }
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
