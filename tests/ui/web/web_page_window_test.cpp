// The first page keeps the window it lies on: the top-level window is never destroyed and made
// again for a page, which a user sees as the whole window turning black until it is drawn again.
// Only a display server shows that (the offscreen platform has no native windows), so the page is
// shown by this suite run again as a child process on an X display of the test's own (Xvfb); the
// test is skipped where Xvfb is not installed (it fails when ZOVANTE_REQUIRE_PEERS is set).
#include "ui/layout/group.h"
#include "ui/web/stage_web_view.h"

#include "devservice/http_server.h"

#include "tests/support/wait_until.h"
#include "tests/support/xvfb_display.h"

#include <QCoreApplication>
#include <QPlatformSurfaceEvent>
#include <QProcess>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const char* const kChildVariable = "ZOVANTE_WEB_WINDOW_CHILD";

// Counts the native surfaces of a window that are destroyed.
class SurfaceWatch : public QObject {
public:
    int destroyed = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            ++destroyed;
        return false;
    }
};

// In the child only: a shown window, then a page shown on it.
TEST(WebPageWindowChild, ThePageKeepsItsWindow) {
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "run by WebPageWindow in a child process";
    devservice::HttpServer server(
        [](const devservice::HttpRequest&, std::shared_ptr<devservice::HttpReply> reply) {
            reply->send({200, "text/html", "<html><body>page</body></html>"});
        });
    ASSERT_TRUE(server.listen());
    ui::Group stage;
    stage.setWidth(320);
    stage.setHeight(480);
    stage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
    QWindow* window = stage.windowHandle();
    const WId id = stage.winId();
    SurfaceWatch surfaces;
    window->installEventFilter(&surfaces);

    ui::StageWebView view;
    QObject context;
    bool complete = false;
    view.addEventListener(ui::StageWebView::COMPLETE, &context,
                          [&](runtime::Event&) { complete = true; });
    view.setStage(&stage);
    const double ratio = stage.devicePixelRatioF();
    view.setViewPort(QRect(0, int(44 * ratio), int(320 * ratio), int(436 * ratio)));
    view.loadURL(u"http://127.0.0.1:%1/"_s.arg(server.port()));
    ASSERT_TRUE(testing_support::waitUntil([&] { return complete; }, 120000));
    // The page drawn: its view is on screen and the engine has answered since.
    auto* engineView = qobject_cast<QWebEngineView*>(view.displayWidget());
    ASSERT_TRUE(engineView);
    bool answered = false;
    engineView->page()->runJavaScript(u"0"_s, [&](const QVariant&) { answered = true; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return answered; }));
    EXPECT_TRUE(engineView->isVisible());

    EXPECT_EQ(surfaces.destroyed, 0);
    EXPECT_EQ(stage.windowHandle(), window);
    EXPECT_EQ(stage.winId(), id);
}

TEST(WebPageWindow, TheFirstPageKeepsTheWindowItLiesOn) {
    testing_support::XvfbDisplay display;
    if (display.name().isEmpty()) {
        if (qEnvironmentVariableIsSet("ZOVANTE_REQUIRE_PEERS"))
            FAIL() << "needs Xvfb (Debian's xvfb) for a display of its own";
        GTEST_SKIP() << "needs Xvfb (Debian's xvfb) for a display of its own";
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), u"1"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, display.name());
    child.setProcessEnvironment(environment);
    bool finished = false;
    QObject::connect(&child, &QProcess::finished, &child, [&] { finished = true; });
    child.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=WebPageWindowChild.*"_s});
    if (!testing_support::waitUntil([&] { return finished; }, 180000)) {
        child.kill();
        child.waitForFinished();
        FAIL() << "the child did not end";
    }
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test"_s)) << output.toStdString();
}

} // namespace
