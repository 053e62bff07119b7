// Pop-ups: window-level overlays that stack in opening order, keep their place when their owner
// closes, swallow touches on their backdrop, and may close themselves from their own handlers.
// The callout lies against its owner.
#include "ui/controls/button.h"
#include "ui/graphics/rect.h"
#include "ui/mobile/application_window.h"
#include "ui/mobile/callout.h"
#include "ui/mobile/popup_container.h"
#include "ui/mobile/view.h"

#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

// A dimming full-screen dialog with a centred 200 × 100 panel holding one button.
class Dialog : public SkinnablePopUpContainer {
public:
    Button* button = new Button(u"OK"_s);
    explicit Dialog(const QString& id) {
        setId(id);
        setPercentWidth(100);
        setPercentHeight(100);
        setStyle(u"backgroundColor"_s, 0x000000);
        setStyle(u"backgroundAlpha"_s, 0.4);
        auto* panel = new Group;
        panel->setId(id + u" panel"_s);
        panel->setWidth(200);
        panel->setHeight(100);
        panel->setHorizontalCenter(0);
        panel->setVerticalCenter(0);
        auto* face = new Rect;
        face->setPercentWidth(100);
        face->setPercentHeight(100);
        face->setSolidFill(0xEEEEEE);
        panel->addElement(face);
        button->setId(id + u" button"_s);
        button->setWidth(100);
        button->setHeight(40);
        button->setHorizontalCenter(0);
        button->setVerticalCenter(0);
        panel->addElement(button);
        addElement(panel);
    }
};

// A screen filling a 320 × 480 window, with its clicks recorded.
struct Stage : QObject {
    Group root;
    Button* screen = new Button(u"screen"_s);
    QStringList log;
    Stage() {
        root.setWidth(320);
        root.setHeight(480);
        screen->setId(u"screen"_s);
        screen->setPercentWidth(100);
        screen->setPercentHeight(100);
        root.addElement(screen);
        root.show();
        record(screen, u"screen"_s);
        record(&root, u"stage"_s);
        settle();
    }
    void record(Component* c, const QString& name) {
        c->addEventListener(event::kClick, this,
                            [this, name](runtime::Event&) { log << name + u" click"_s; });
    }
    void settle() {
        QCoreApplication::processEvents();
        root.validateNow();
    }
    // The component a finger at `pos` lands on.
    Component* hit(QPoint pos) {
        for (QWidget* w = tapTarget(&root, pos); w; w = w->parentWidget()) {
            if (auto* c = qobject_cast<Component*>(w))
                return c;
        }
        return nullptr;
    }
    void tapAt(QPoint pos) {
        tap(&root, pos);
        settle();
    }
};

const QPoint kBackdrop(20, 20);
const QPoint kCentre(160, 240);

bool within(Component* c, const Component* ancestor) {
    for (QWidget* w = c; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

TEST(PopUp, OpensOverTheStageAtItsSizeAndItsBackdropSwallowsTouches) {
    Stage stage;
    Dialog a(u"A"_s);
    QStringList events;
    for (const QString& type : {PopUpEvent::OPEN, PopUpEvent::CLOSE}) {
        a.addEventListener(type, &stage, [&events](runtime::Event& e) {
            auto& p = static_cast<PopUpEvent&>(e);
            events << e.type() + u" "_s + QString::number(p.commit()) + u" "_s +
                          p.data().toScriptString();
        });
    }
    a.open(stage.screen);
    stage.settle();
    EXPECT_TRUE(a.isOpen());
    EXPECT_EQ(a.parentWidget(), &stage.root); // on the stage, not in its owner
    EXPECT_EQ(a.geometry(), QRect(0, 0, 320, 480));
    EXPECT_EQ(a.button->mapTo(&stage.root, QPoint()), QPoint(110, 220));

    stage.tapAt(kBackdrop);
    stage.tapAt(QPoint(300, 470));
    EXPECT_EQ(stage.log, QStringList());

    a.close(true, u"chosen"_s);
    a.close(); // closing a closed pop-up does nothing
    stage.tapAt(kBackdrop);
    EXPECT_EQ(stage.log, QStringList({u"screen click"_s, u"stage click"_s}));
    EXPECT_EQ(events, QStringList({u"open 0 undefined"_s, u"close 1 chosen"_s}));
}

TEST(PopUp, StackedPopUpKeepsItsPlaceWhenItsOwnerClosesAndReopeningRaisesNothing) {
    Stage stage;
    Dialog a(u"A"_s), b(u"B"_s);
    a.open(stage.screen);
    b.open(a.button); // opened from a button of the first
    stage.settle();
    EXPECT_TRUE(within(stage.hit(kBackdrop), &b));

    a.open(stage.screen); // already open: stays below
    stage.settle();
    EXPECT_TRUE(within(stage.hit(kBackdrop), &b));
    EXPECT_TRUE(within(stage.hit(kCentre), &b));

    const QRect place = b.geometry();
    a.close();
    stage.settle();
    EXPECT_TRUE(b.isOpen());
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(b.geometry(), place);
    EXPECT_TRUE(within(stage.hit(kCentre), &b));
    stage.tapAt(kBackdrop);
    EXPECT_TRUE(stage.log.isEmpty());
}

TEST(PopUp, HandlerThatClosesItsOwnPopUpCompletes) {
    Stage stage;
    Dialog a(u"A"_s);
    QStringList steps;
    a.button->addEventListener(event::kClick, &stage, [&](runtime::Event&) {
        steps << u"handler"_s;
        a.close();
        steps << u"after close"_s;
    });
    a.addEventListener(event::kClick, &stage, [&](runtime::Event&) { steps << u"pop-up"_s; });
    a.open(stage.screen);
    stage.settle();
    stage.tapAt(kCentre);
    EXPECT_EQ(steps, QStringList({u"handler"_s, u"after close"_s, u"pop-up"_s}));
    EXPECT_FALSE(a.isOpen());
    EXPECT_FALSE(a.isVisible());
    stage.tapAt(kCentre);
    EXPECT_EQ(stage.log, QStringList({u"screen click"_s, u"stage click"_s}));
    a.open(stage.screen); // the same pop-up opens again with its children
    stage.settle();
    EXPECT_TRUE(within(stage.hit(kCentre), a.button));
}

TEST(PopUp, ModalBlanketSwallowsTouchesAroundASmallPopUp) {
    Stage stage;
    SkinnablePopUpContainer small;
    small.setWidth(100);
    small.setHeight(100);
    small.setX(10);
    small.setY(10);
    small.open(stage.screen, true);
    stage.settle();
    EXPECT_EQ(small.geometry(), QRect(10, 10, 100, 100));
    stage.tapAt(kCentre);
    EXPECT_TRUE(stage.log.isEmpty());
    small.close();
    stage.tapAt(kCentre);
    EXPECT_EQ(stage.log.value(0), u"screen click"_s);

    stage.log.clear();
    small.open(stage.screen, false); // not modal: the rest of the screen takes touches
    stage.settle();
    stage.tapAt(kCentre);
    EXPECT_EQ(stage.log.value(0), u"screen click"_s);
}

TEST(PopUp, OutlivesTheApplicationWindowItLay) {
    Dialog a(u"A"_s);
    {
        ApplicationWindow window;
        window.show();
        a.open(window.navigator());
        QCoreApplication::processEvents();
        EXPECT_EQ(a.parentWidget(), &window);
    }
    EXPECT_FALSE(a.isOpen());
    EXPECT_EQ(a.parentWidget(), nullptr);
}

TEST(Callout, LiesUnderItsOwnerOrAboveWhenThereIsNoRoomWithItsOwnNavigator) {
    Stage stage;
    auto* top = new Button(u"top"_s);
    top->setWidth(60);
    top->setHeight(40);
    top->setX(250);
    top->setY(10);
    stage.root.addElement(top);
    auto* bottom = new Button(u"bottom"_s);
    bottom->setWidth(60);
    bottom->setHeight(40);
    bottom->setX(10);
    bottom->setY(430);
    stage.root.addElement(bottom);
    stage.settle();

    Callout callout;
    callout.setFirstView([] {
        auto* v = new View;
        v->setTitle(u"list"_s);
        v->setWidth(200);
        v->setHeight(150);
        return v;
    });
    callout.open(top, true);
    stage.settle();
    ASSERT_TRUE(callout.viewNavigator()->activeView());
    const QRect below = callout.geometry();
    EXPECT_TRUE(callout.isBelowOwner());
    EXPECT_EQ(below.top(), 50);
    EXPECT_LE(below.right(), 320 - Callout::kStageMargin);
    EXPECT_EQ(callout.viewNavigator()->geometry().size(), QSize(200, 150 + 44));
    EXPECT_NEAR(callout.mapTo(&stage.root, callout.arrowTip().toPoint()).x(), 280, 1);

    callout.close();
    callout.open(bottom, true);
    stage.settle();
    EXPECT_FALSE(callout.isBelowOwner());
    EXPECT_EQ(callout.geometry().bottom() + 1, 430);
    EXPECT_EQ(callout.geometry().left(), int(Callout::kStageMargin));
}

} // namespace

namespace {

TEST(PopUp, ContainerNotYetOpenedIsNotBuiltByALayoutPass) {
    Dialog dialog(u"never opened"_s);
    dialog.validateNow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isInitialized());
}

} // namespace
