// Components: ids, alpha, mouse events through the tree, the life cycle, labels, the busy
// indicator and the window scale.
#include "runtime/manual_scheduler.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/core/units.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

#include <QImage>
#include <QTest>

#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

// The label sits two levels below the root, so the lookup must search through descendants and not
// only direct children. An id that no component carries gives null.
TEST(Component, IdBecomesTheObjectNameTestsFindItBy) {
    Group root;
    auto* inner = new HGroup;
    auto* label = new Label(u"x"_s);
    label->setId(u"POP_MSG"_s);
    inner->addElement(label);
    root.addElement(inner);
    EXPECT_EQ(label->objectName(), u"POP_MSG"_s);
    EXPECT_EQ(findById<Label>(&root, u"POP_MSG"_s), label);
    EXPECT_EQ(findById<Label>(&root, u"nothing"_s), nullptr);
}

// Alpha set on a group must reach its children as a factor: the middle group's 0.5 times the front
// rect's own 0.5 gives an effective 0.25.
TEST(Component, AlphaMultipliesDownTheTreeWhenDrawn) {
    Group root;
    root.setWidth(20);
    root.setHeight(20);
    auto* back = new Rect;
    back->setPercentWidth(100);
    back->setPercentHeight(100);
    back->setSolidFill(0x000000);
    auto* middle = new Group;
    middle->setPercentWidth(100);
    middle->setPercentHeight(100);
    middle->setAlpha(0.5);
    auto* front = new Rect;
    front->setPercentWidth(100);
    front->setPercentHeight(100);
    front->setSolidFill(0xFFFFFF);
    front->setAlpha(0.5);
    middle->addElement(front);
    // Element order is paint order, so the black rect has to go in first to lie beneath the
    // half-transparent white one.
    root.addElement(back);
    root.addElement(middle);
    root.validateNow();
    EXPECT_DOUBLE_EQ(front->effectiveAlpha(), 0.25);
    const QImage image = root.grab().toImage();
    // White at 0.25 over black gives a red channel of 255 * 0.25 = 63.75. The tolerance of 2
    // leaves room for rounding in the two blending steps.
    EXPECT_NEAR(QColor(image.pixel(10, 10)).red(), 255 * 0.25, 2);
}

// Records the events that reach a component.
struct Recorder {
    // Entries read listener:type:origin in order of arrival. The first part is the name given to
    // listen(), the last is the id of the component the event started from, so a bubbled event
    // shows two different names.
    QStringList seen;
    // The handlers keep a pointer to this recorder, so it must stay at the same address while
    // events can still arrive. The name is copied into each of them.
    void listen(Component* c, const QString& name, QObject* context) {
        for (const QString& type : {event::kMouseDown, event::kMouseUp, event::kClick,
                                    event::kReleaseOutside, event::kMouseOut}) {
            c->addEventListener(type, context, [this, name](runtime::Event& e) {
                // The cast is unchecked, so only event types delivered as a MouseEvent may be
                // added to the list above.
                auto& m = static_cast<MouseEvent&>(e);
                seen << name + u":"_s + e.type() + u":"_s +
                            (m.origin() ? m.origin()->id() : u"-"_s);
            });
        }
    }
};

TEST(Component, ClicksBubbleFromTheComponentHitToItsAncestors) {
    Group root;
    root.setWidth(100);
    root.setHeight(100);
    auto* row = new HGroup;
    row->setId(u"row"_s);
    auto* label = new Label(u"tap"_s);
    label->setId(u"label"_s);
    row->addElement(label);
    root.addElement(row);
    root.show();
    // Layout has to run before the tap, because the label's centre is mapped to root coordinates
    // from its laid-out position.
    root.validateNow();
    Recorder r;
    r.listen(row, u"row"_s, &root);
    r.listen(label, u"label"_s, &root);
    tap(&root, label->mapTo(&root, label->rect().center()));
    // The lifted finger leaves the label last.
    EXPECT_EQ(r.seen, QStringList({u"label:mouseDown:label"_s, u"row:mouseDown:label"_s,
                                   u"label:mouseUp:label"_s, u"row:mouseUp:label"_s,
                                   u"label:click:label"_s, u"row:click:label"_s,
                                   u"label:mouseOut:label"_s, u"row:mouseOut:label"_s}));

    // A press that a scroller takes over leaves too; one already outside does not leave again.
    r.seen.clear();
    // This press is aimed at the label itself. The first cancelPress() ends it with a mouseOut,
    // the second finds nothing left to cancel, and the release that follows brings neither mouseUp
    // nor click.
    QTest::mousePress(label, Qt::LeftButton, {}, label->rect().center());
    label->cancelPress();
    label->cancelPress();
    QTest::mouseRelease(label, Qt::LeftButton, {}, label->rect().center());
    EXPECT_EQ(r.seen, QStringList({u"label:mouseDown:label"_s, u"row:mouseDown:label"_s,
                                   u"label:mouseOut:label"_s, u"row:mouseOut:label"_s}));
}

TEST(Button, PressShowsDownReleaseOutsideDoesNotClick) {
    Group root;
    root.setWidth(200);
    root.setHeight(100);
    auto* button = new Button(u"OK"_s);
    button->setId(u"ok"_s);
    button->setWidth(80);
    button->setHeight(40);
    root.addElement(button);
    root.show();
    root.validateNow();
    Recorder r;
    r.listen(button, u"b"_s, &root);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button->skinState(), u"down"_s);
    EXPECT_EQ(button->skin()->currentState(), u"down"_s);
    // Coordinates are local to the button, which is 80 by 40, so (150, 80) lies outside it while
    // the mouse button is still held.
    QTest::mouseMove(button, QPoint(150, 80));
    EXPECT_EQ(button->skinState(), u"up"_s) << "the finger left the button";
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(150, 80));
    // The pressed button still gets the mouseUp after the pointer has left, but releaseOutside
    // then takes the place of click.
    EXPECT_EQ(r.seen, QStringList({u"b:mouseDown:ok"_s, u"b:mouseOut:ok"_s, u"b:mouseUp:ok"_s,
                                   u"b:releaseOutside:ok"_s}));

    r.seen.clear();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    // The press and release are recorded as well, so only the presence of the click is checked.
    EXPECT_TRUE(r.seen.contains(u"b:click:ok"_s));

    r.seen.clear();
    button->setEnabled(false);
    // The skin must switch as soon as the button is disabled, since no layout pass runs between
    // the two lines.
    EXPECT_EQ(button->skin()->currentState(), u"disabled"_s);
    EXPECT_EQ(button->skin()->alpha(), 0.5);
    // This tap enters at the root and not at the button, so finding the target is tested too. A
    // disabled button must report nothing at all, not even mouseDown.
    tap(&root, QPoint(10, 10));
    EXPECT_TRUE(r.seen.isEmpty());
}

// Initialize is sent during the initialize() call, while creationComplete waits for the event loop
// and reaches the child before its parent. The width in the root's entry shows that layout has
// already run by then.
TEST(Component, InitializeThenCreationCompleteFromTheEventLoop) {
    QStringList order;
    auto* root = new Group;
    auto* child = new Label(u"c"_s);
    child->addEventListener(event::kCreationComplete, root,
                            [&](runtime::Event&) { order << u"child complete"_s; });
    root->addEventListener(event::kInitialize, root,
                           [&](runtime::Event&) { order << u"root initialize"_s; });
    root->addEventListener(event::kCreationComplete, root, [&](runtime::Event&) {
        order << u"root complete at width "_s + QString::number(root->layoutWidth());
    });
    root->addElement(child);
    root->setWidth(123);
    root->initialize();
    EXPECT_EQ(order, QStringList({u"root initialize"_s}));
    QCoreApplication::processEvents();
    EXPECT_EQ(order, QStringList({u"root initialize"_s, u"child complete"_s,
                                  u"root complete at width 123"_s}));
    delete root;
}

TEST(Label, OneLineLabelIsCutWithAnEllipsis) {
    Label label(u"一對多聊天中 a long line that cannot fit"_s);
    label.setMaxDisplayedLines(1);
    label.setWidth(60);
    label.validateNow();
    const TextLines lines = label.displayedLines();
    ASSERT_EQ(lines.lines.size(), 1);
    EXPECT_TRUE(lines.truncated);
    EXPECT_TRUE(lines.lines.front().endsWith(QChar(0x2026)));
    // The ellipsis counts toward the width, so the text is cut early enough for both to fit into
    // 60.
    EXPECT_LE(lines.width, 60);
    EXPECT_EQ(label.measuredHeight(), std::ceil(label.textFormat().lineHeight));
}

TEST(Label, WrappedLabelMeasuresItsHeightAtTheWidthItIsGiven) {
    VGroup column;
    column.setWidth(120);
    auto* label = new Label(u"這是一段很長的文字，會在寬度之內換行。It wraps at the width."_s);
    label->setPercentWidth(100);
    label->setStyle(u"paddingTop"_s, 4);
    label->setStyle(u"paddingBottom"_s, 6);
    // A fixed line height keeps the expected height independent of the font. How many lines the
    // text wraps to still depends on it, so that count is read from the label.
    label->setStyle(u"lineHeight"_s, 20);
    column.addElement(label);
    column.validateNow();
    const TextLines lines = label->displayedLines();
    ASSERT_GT(lines.lines.size(), 2);
    EXPECT_EQ(label->layoutWidth(), 120);
    // Top padding, lines and bottom padding add up: three lines would give 4 + 60 + 6 = 70. The
    // column has no height of its own and takes the label's.
    EXPECT_EQ(label->layoutHeight(), 4 + 20 * lines.lines.size() + 6);
    EXPECT_EQ(column.layoutHeight(), label->layoutHeight());
}

// A label sized by its own text is never held to a width a layout once gave it: laid out at
// width 0 while it had no text, it takes its whole line once it has one.
TEST(Label, ALabelSizedByItsTextGrowsBackToOneLine) {
    HGroup row;
    row.setWidth(300);
    row.setHeight(40);
    auto* label = new Label;
    row.addElement(label);
    row.validateNow();
    label->setText(u"使用說明"_s);
    row.validateNow();
    EXPECT_EQ(label->displayedLines().lines, QStringList{u"使用說明"_s});
    EXPECT_EQ(label->layoutHeight(), label->measuredHeight());
    // Staying below two line heights rules out a second line without fixing the exact rounded
    // height.
    EXPECT_LT(label->layoutHeight(), 2 * std::ceil(label->textFormat().lineHeight));
}

TEST(Label, BackgroundColourAndAlphaFillTheLabel) {
    Label label;
    label.setWidth(30);
    label.setHeight(20);
    label.setStyle(u"backgroundColor"_s, 0x330033);
    label.setStyle(u"backgroundAlpha"_s, 1);
    label.validateNow();
    const QImage image = label.grab().toImage();
    // QColor::rgb() sets the alpha byte to 0xFF, so the mask drops it before comparing with the
    // plain colour.
    EXPECT_EQ(QColor(image.pixel(15, 10)).rgb() & 0xFFFFFF, 0x330033u);
}

TEST(BusyIndicator, TurnsWhileVisibleOnly) {
    // Declared before the root, so it is destroyed after the indicator whose turns it drives.
    runtime::ManualScheduler clock;
    Group root;
    root.setWidth(50);
    root.setHeight(50);
    auto* busy = new BusyIndicator;
    busy->setRotationInterval(0); // raised to one frame
    root.addElement(busy);
    root.show();
    root.validateNow();
    EXPECT_TRUE(busy->isSpinning());
    EXPECT_EQ(busy->layoutBounds().size(), QSizeF(26, 26));
    clock.advance(BusyIndicator::kMinimumRotationInterval * 3);
    // Three minimum intervals give exactly three steps, which shows that the requested interval of
    // 0 was raised to the minimum.
    EXPECT_EQ(busy->phase(), 3);
    busy->setVisible(false);
    EXPECT_FALSE(busy->isSpinning());
    clock.advance(1000);
    // Hiding stops the turning but does not reset it: the phase stays at 3 however far the clock
    // moves on.
    EXPECT_EQ(busy->phase(), 3);
}

// The scale moves in steps and not in proportion to the dpi: 160 and 200 both give 1.0, 326 gives
// 2.0 and 401 already 3.0.
TEST(WindowScale, DensityClassOverTheApplicationDensity) {
    const std::pair<double, double> cases[] = {{96, 0.75}, {160, 1.0}, {200, 1.0}, {240, 1.5},
                                               {326, 2.0}, {401, 3.0}, {640, 4.0}};
    for (auto [dpi, scale] : cases)
        EXPECT_DOUBLE_EQ(windowScaleFactor(dpi), scale) << dpi;
    // A screen that reports no density falls into class 160, and 160 dpi gives a scale of 1.0 in
    // the table above.
    EXPECT_EQ(densityClass(0), 160);
}

} // namespace
