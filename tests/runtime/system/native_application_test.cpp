// The running application: background and foreground from the windows, keys taken before the
// widgets, the exit and the idle mode.
#include "runtime/system/keyboard_event.h"
#include "runtime/system/native_application.h"

#include "tests/support/qt_printers.h"
#include "tests/support/settle_event_loop.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::NativeApplication;

namespace {

// Life-cycle events in the order they came.
struct LifeWatch : QObject {
    QStringList events;
    explicit LifeWatch(NativeApplication* app) {
        // One handler serves both types and notes the event's own type, so the list shows the
        // order as well as the number of changes.
        for (const QString& type : {NativeApplication::ACTIVATE, NativeApplication::DEACTIVATE})
            app->addEventListener(type, this, [this](runtime::Event& e) { events << e.type(); });
    }
};

// A widget that records the keys it gets.
struct KeyRecorder : QWidget {
    QList<int> pressed;
    // The key is recorded and not passed on to QWidget, so the list holds just what reached this
    // widget.
    void keyPressEvent(QKeyEvent* event) override { pressed << event->key(); }
};

class NativeApplicationTest : public testing::Test {
protected:
    // One object for the whole process, so listeners, the handler and the idle mode set in one
    // test would still be there in the next.
    NativeApplication* app = NativeApplication::nativeApplication();

    void TearDown() override {
        // Every test leaves the application in the foreground, as the next one expects.
        app->simulateActivate();
        // The exit test's handler refers to a list on that test's stack, which is already gone
        // here, so the handler must not stay installed.
        app->setExitHandler({});
    }

    // Lets the window events settle: the verdict is taken once a change is complete.
    static void settle() { ASSERT_TRUE(testing_support::settleEventLoop()); }
};

TEST_F(NativeApplicationTest, IsOneObjectThatStartsInTheForeground) {
    EXPECT_EQ(app, NativeApplication::nativeApplication());
    EXPECT_TRUE(app->isActive());
}

TEST_F(NativeApplicationTest, MinimisingOrHidingTheWindowIsTheBackgroundAndLosingFocusIsNot) {
    LifeWatch watch(app);
    QWindow window;
    window.resize(200, 300);
    window.show();
    settle();
    EXPECT_TRUE(watch.events.isEmpty()) << "being shown is no return from the background";

    // Another window of the application taking the focus is a plain loss of focus.
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    settle();
    // Hiding this window leaves the first one visible, so the application is still in the
    // foreground and no event may come.
    other.hide();
    settle();
    EXPECT_TRUE(watch.events.isEmpty()) << watch.events.join(u", "_s).toStdString();

    window.showMinimized();
    settle();
    EXPECT_EQ(watch.events, QStringList({NativeApplication::DEACTIVATE}));
    EXPECT_FALSE(app->isActive());

    // Coming back from minimised gives ACTIVATE, hiding gives DEACTIVATE and showing gives
    // ACTIVATE again. Each step settles by itself, because changes made together could be judged
    // as one and report nothing.
    window.showNormal();
    settle();
    window.hide();
    settle();
    window.show();
    settle();
    EXPECT_EQ(watch.events,
              QStringList({NativeApplication::DEACTIVATE, NativeApplication::ACTIVATE,
                           NativeApplication::DEACTIVATE, NativeApplication::ACTIVATE}));
    EXPECT_TRUE(app->isActive());
}

TEST_F(NativeApplicationTest, TestHooksReportOnlyChanges) {
    LifeWatch watch(app);
    app->simulateActivate(); // already in the foreground
    app->simulateDeactivate();
    // The state is already background, so this second call adds no event, just like the first
    // activation above.
    app->simulateDeactivate();
    app->simulateActivate();
    EXPECT_EQ(watch.events,
              QStringList({NativeApplication::DEACTIVATE, NativeApplication::ACTIVATE}));
}

TEST_F(NativeApplicationTest, AListenerSwallowsTheBackKeyBeforeAnyWidgetSeesIt) {
    QStringList seen;
    QObject owner;
    for (const QString& type : {runtime::KeyboardEvent::KEY_DOWN, runtime::KeyboardEvent::KEY_UP})
        app->addEventListener(type, &owner, [&seen](runtime::Event& e) {
            auto& key = static_cast<runtime::KeyboardEvent&>(e);
            seen << e.type() + u':' + QString::number(key.keyCode());
            // Only the back key is prevented. The other key passes through the same listener and
            // still has to reach the widget.
            if (key.keyCode() == NativeApplication::kBackKey)
                e.preventDefault();
        });

    KeyRecorder widget;
    widget.resize(100, 100);
    widget.show();
    widget.activateWindow();
    widget.setFocus();
    // The native window must exist before windowHandle() can return it and keys can be sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QWindow* window = widget.windowHandle();
    ASSERT_TRUE(window);

    // The keys go to the window and not straight to the widget, so they take the path on which the
    // application sees them first. A click is a press and a release, hence four entries in seen
    // for two keys.
    QTest::keyClick(window, Qt::Key_Back);
    QTest::keyClick(window, Qt::Key_A);
    EXPECT_EQ(widget.pressed, QList<int>({Qt::Key_A}));
    const QString back = QString::number(Qt::Key_Back);
    const QString a = QString::number(Qt::Key_A);
    EXPECT_EQ(seen, QStringList({u"keyDown:"_s + back, u"keyUp:"_s + back, u"keyDown:"_s + a,
                                 u"keyUp:"_s + a}));

    // The hook tells whether the default was prevented.
    EXPECT_TRUE(app->simulateKey(runtime::KeyboardEvent::KEY_DOWN, NativeApplication::kBackKey));
    EXPECT_FALSE(app->simulateKey(runtime::KeyboardEvent::KEY_DOWN, Qt::Key_A));
}

TEST_F(NativeApplicationTest, ExitGoesThroughTheHandlerAndTheIdleModeIsKept) {
    QList<int> codes;
    // The handler takes the place of the real exit, so the process goes on and both codes can be
    // collected.
    app->setExitHandler([&codes](int code) { codes << code; });
    app->exit(0);
    app->exit(3);
    EXPECT_EQ(codes, QList<int>({0, 3}));

    EXPECT_EQ(app->systemIdleMode(), runtime::SystemIdleMode::Normal);
    app->setSystemIdleMode(runtime::SystemIdleMode::KeepAwake);
    EXPECT_EQ(app->systemIdleMode(), runtime::SystemIdleMode::KeepAwake);
    // TearDown does not reset the idle mode, so the test puts it back itself.
    app->setSystemIdleMode(runtime::SystemIdleMode::Normal);
}

} // namespace
