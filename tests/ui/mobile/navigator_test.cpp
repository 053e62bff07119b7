// Views in navigators: the action bar's areas and title, states that change the bar's content,
// activation, the split navigator's order and the application window.
#include "ui/controls/button.h"
#include "ui/mobile/action_bar.h"
#include "ui/mobile/application_window.h"
#include "ui/mobile/split_view_navigator.h"
#include "ui/mobile/view.h"
#include "ui/mobile/view_navigator.h"
#include "ui/skins/action_bar_button_skins.h"
#include "ui/text/label.h"

#include "tests/support/qt_printers.h"

#include "runtime/system/native_application.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

// A view that records its activation events.
class RecordingView : public View {
public:
    explicit RecordingView(const QString& id, QStringList* log = nullptr) {
        setId(id);
        for (const QString& type : {event::kCreationComplete, event::kViewActivate,
                                    event::kViewDeactivate, event::kActivate, event::kDeactivate}) {
            addEventListener(type, this, [this, type, log](runtime::Event&) {
                if (log)
                    *log << this->id() + u" "_s + type;
            });
        }
    }
};

// A navigator on a shown window of the given size, laid out.
struct Window {
    Group root;
    explicit Window(double w = 320, double h = 480) {
        root.setWidth(w);
        root.setHeight(h);
        root.show();
    }
    void settle() {
        QCoreApplication::processEvents();
        root.validateNow();
        QCoreApplication::processEvents();
    }
};

Button* barButton(const QString& id, double width = 60) {
    auto* b = new Button;
    b->setId(id);
    b->setWidth(width);
    return b;
}

TEST(ViewNavigator, ShowsNoTitleTextUntilTheViewHasATitle) {
    Window w;
    auto* navigator = new ViewNavigator([] { return new View; });
    navigator->setPercentWidth(100);
    navigator->setPercentHeight(100);
    w.root.addElement(navigator);
    w.settle();
    ActionBar* bar = navigator->actionBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->titleDisplay()->isVisible());

    navigator->activeView()->setTitle(u"主目錄"_s);
    w.settle();
    EXPECT_TRUE(bar->titleDisplay()->isVisible());
    EXPECT_EQ(bar->titleDisplay()->text(), u"主目錄"_s);
    EXPECT_GT(bar->titleDisplay()->width(), 0);
}

TEST(ViewNavigator, ShowsTheViewUnderItsActionBarWithTheTitleOrTheTitleContent) {
    Window w;
    auto* navigator = new ViewNavigator([] {
        auto* v = new View;
        v->setTitle(u"主目錄"_s);
        v->navigationContent()->addElement(barButton(u"BTN_MENU"_s));
        v->actionContent()->addElement(barButton(u"BTN_UPDATE"_s, 40));
        return v;
    });
    navigator->setPercentWidth(100);
    navigator->setPercentHeight(100);
    w.root.addElement(navigator);
    w.settle();

    View* view = navigator->activeView();
    ASSERT_TRUE(view);
    ActionBar* bar = navigator->actionBar();
    EXPECT_EQ(bar->layoutBounds(), QRectF(0, 0, 320, 44));
    EXPECT_EQ(view->layoutBounds(), QRectF(0, 44, 320, 436));
    auto* menu = findById<Button>(bar, u"BTN_MENU"_s);
    auto* update = findById<Button>(bar, u"BTN_UPDATE"_s);
    ASSERT_TRUE(menu && update);
    EXPECT_EQ(menu->mapTo(bar, QPoint()), QPoint(0, 0));
    EXPECT_EQ(update->mapTo(bar, QPoint()), QPoint(280, 0));
    EXPECT_EQ(menu->height(), 43);
    EXPECT_TRUE(bar->titleDisplay()->isVisible());
    EXPECT_EQ(bar->titleDisplay()->text(), u"主目錄"_s);
    // Buttons in the bar take its flat skins and its white text.
    EXPECT_TRUE(dynamic_cast<TransparentNavigationButtonSkin*>(menu->skin()));
    EXPECT_TRUE(dynamic_cast<TransparentActionButtonSkin*>(update->skin()));
    EXPECT_EQ(menu->styleColor(u"color"_s), 0xFFFFFFu);

    // A title content replaces the title text and spans the space between the areas.
    auto* title = new Label(u"在線主持人列表"_s);
    title->setPercentWidth(100);
    view->titleContent()->addElement(title);
    w.settle();
    EXPECT_FALSE(bar->titleDisplay()->isVisible());
    EXPECT_EQ(title->mapTo(bar, QPoint()).x(), 60);
    EXPECT_EQ(title->width(), 320 - 60 - 40);

    view->setActionBarVisible(false);
    w.settle();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(view->layoutBounds(), QRectF(0, 0, 320, 480));
}

TEST(ViewNavigator, AStateAddsAButtonFirstInTheNavigationContentAndTakesItOut) {
    Window w;
    auto back = std::make_shared<DeferredChild>([] { return barButton(u"BTN_MENU"_s); });
    View* view = nullptr;
    auto* navigator = new ViewNavigator([&] {
        view = new View;
        view->navigationContent()->addElement(barButton(u"OTHER"_s));
        view->addState(State(u"ZOVANTE"_s)
                           .add(std::make_unique<AddChild>(back, view->navigationContent(),
                                                           Position::first())));
        view->addState(State(u"TIRANEX"_s));
        return view;
    });
    navigator->setPercentWidth(100);
    navigator->setPercentHeight(100);
    w.root.addElement(navigator);
    w.settle();

    auto ids = [&] {
        QStringList list;
        for (Component* c : view->navigationContent()->elements())
            list << c->id();
        return list;
    };
    EXPECT_EQ(ids(), QStringList({u"BTN_MENU"_s, u"OTHER"_s}));
    EXPECT_EQ(findById<Button>(navigator->actionBar(), u"OTHER"_s)->mapTo(navigator, QPoint()).x(),
              60);
    view->setCurrentState(u"TIRANEX"_s);
    w.settle();
    EXPECT_EQ(ids(), QStringList({u"OTHER"_s}));
    EXPECT_EQ(findById<Button>(navigator->actionBar(), u"OTHER"_s)->mapTo(navigator, QPoint()).x(),
              0);
}

// The home view's pattern: states list the navigators the split navigator holds.
TEST(SplitViewNavigator, StatesShowTheirNavigatorsInOrderAndKeepTheOthersAlive) {
    Window w;
    QStringList log;
    auto* split = new SplitViewNavigator;
    split->setPercentWidth(100);
    split->setPercentHeight(100);
    auto navigator = [&](const QString& id) {
        return std::make_shared<DeferredChild>([&log, id] {
            auto* n = new ViewNavigator([&log, id] { return new RecordingView(id, &log); });
            n->setId(u"nav "_s + id);
            n->setPercentWidth(100);
            n->setPercentHeight(100);
            return n;
        });
    };
    auto logon = navigator(u"UID_LOGON"_s);
    auto list = navigator(u"FMS_FRAM"_s);
    auto menu = navigator(u"FMS_MENU"_s);
    w.root.addElement(split);
    w.root.addState(State(u"DEFAULT1"_s)
                        .add(std::make_unique<AddChild>(logon, split, Position::last()))
                        .add(std::make_unique<AddChild>(list, split, Position::last())));
    w.root.addState(
        State(u"FMS_MENU"_s).add(std::make_unique<AddChild>(menu, split, Position::last())));
    w.root.addState(
        State(u"UID_LOGON"_s).add(std::make_unique<AddChild>(logon, split, Position::last())));
    w.root.setCurrentState(u"DEFAULT1"_s);
    w.settle();

    ASSERT_EQ(split->numViewNavigators(), 2);
    EXPECT_EQ(split->getViewNavigatorAt(0)->id(), u"nav UID_LOGON"_s);
    EXPECT_EQ(split->getViewNavigatorAt(1)->layoutBounds().x(), 160);
    EXPECT_TRUE(log.contains(u"UID_LOGON creationComplete"_s));
    EXPECT_LT(log.indexOf(u"UID_LOGON creationComplete"_s),
              log.indexOf(u"UID_LOGON viewActivate"_s));
    View* logonView = split->getViewNavigatorAt(0)->activeView();

    log.clear();
    w.root.setCurrentState(u"FMS_MENU"_s);
    w.settle();
    ASSERT_EQ(split->numViewNavigators(), 1);
    EXPECT_EQ(split->getViewNavigatorAt(0)->layoutBounds(), QRectF(0, 0, 320, 480));
    EXPECT_TRUE(log.contains(u"UID_LOGON viewDeactivate"_s));
    EXPECT_TRUE(log.contains(u"FMS_MENU viewActivate"_s));

    log.clear();
    w.root.setCurrentState(u"UID_LOGON"_s);
    w.settle();
    EXPECT_EQ(split->getViewNavigatorAt(0)->activeView(), logonView); // the same screen
    EXPECT_EQ(log, QStringList({u"FMS_MENU viewDeactivate"_s, u"UID_LOGON viewActivate"_s}));
}

TEST(ApplicationWindow, OpensPortraitAtTheDefaultSizeAndTellsViewsOfTheBackground) {
    QStringList log;
    ApplicationWindow window;
    window.setFirstView([&] { return new RecordingView(u"HOME"_s, &log); });
    window.show();
    QCoreApplication::processEvents();
    window.validateNow();
    EXPECT_EQ(window.size(), QSize(320, 480));
    EXPECT_EQ(screenSize(window.navigator()->activeView()), QSizeF(320, 480));
    EXPECT_EQ(stageOf(window.navigator()->activeView()), &window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(u"HOME viewActivate"_s); }));

    log.clear();
    auto* application = runtime::NativeApplication::nativeApplication();
    application->simulateDeactivate();
    application->simulateActivate();
    EXPECT_EQ(log, QStringList({u"HOME deactivate"_s, u"HOME activate"_s}));
}

} // namespace
