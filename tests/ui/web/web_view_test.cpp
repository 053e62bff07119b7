// The web view on Qt WebEngine, offscreen: no engine until a real page is loaded, a page from a
// local server completes, a page's own move asks its owner first, and the view lies on the
// stage in its viewport.
#include "ui/layout/group.h"
#include "ui/web/stage_web_view.h"

#include "devservice/http_server.h"

#include "tests/support/qt_printers.h"
#include "tests/support/settle_event_loop.h"
#include "tests/support/wait_until.h"
#include "tests/support/web_navigations.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;
using devservice::HttpReply;
using devservice::HttpRequest;

namespace {

// Pages: /page moves itself to /next, /moves?to=<address> to the address and /blob to a page it
// makes, each when the test runs its move() (see web_navigations.h); /hang's move() never ends.
struct PageServer {
    QList<QByteArray> requested;
    devservice::HttpServer server{[this](const HttpRequest& r, std::shared_ptr<HttpReply> reply) {
        requested << r.path;
        if (r.path.startsWith("/moves?to=")) {
            reply->send({200, "text/html",
                         "<html><body>moving<script>function move() {"
                         " location.href = decodeURIComponent('" +
                             r.path.mid(10) + "'); }</script></body></html>"});
        } else if (r.path == "/blob") {
            reply->send({200, "text/html",
                         "<html><body>maker<script>function move() {"
                         " location.href = URL.createObjectURL(new Blob("
                         "['<html><body>made</body></html>'], {type: 'text/html'})); }"
                         "</script></body></html>"});
        } else if (r.path == "/hang") {
            reply->send({200, "text/html",
                         "<html><body>hung<script>function move() { for (;;) {} }"
                         "</script></body></html>"});
        } else if (r.path == "/page") {
            reply->send({200, "text/html",
                         "<html><body>page<script>function move() { location.href = '/next'; }"
                         "</script></body></html>"});
        } else {
            reply->send({200, "text/html", "<html><body>next</body></html>"});
        }
    }};
    PageServer() { EXPECT_TRUE(server.listen()); }
    QString url(const char* path) const {
        return u"http://127.0.0.1:%1%2"_s.arg(server.port()).arg(QLatin1StringView(path));
    }
};

// The owner: records the view's events; may keep pages where they are.
struct Owner : QObject {
    StageWebView view;
    QStringList events;
    bool keepPages = false;
    Owner() {
        view.addEventListener(StageWebView::COMPLETE, this,
                              [this](runtime::Event&) { events << u"complete"_s; });
        view.addEventListener(WebErrorEvent::ERROR, this,
                              [this](runtime::Event&) { events << u"error"_s; });
        view.addEventListener(
            LocationChangeEvent::LOCATION_CHANGING, this, [this](runtime::Event& e) {
                auto& c = static_cast<LocationChangeEvent&>(e);
                const QUrl url(c.location());
                events << u"changing "_s +
                              (url.scheme().startsWith(u"http"_s) ? url.path() : c.location());
                if (keepPages)
                    e.preventDefault();
            });
    }
    bool waitFor(const QString& event, int count = 1) {
        return testing_support::waitUntil([&] { return events.count(event) >= count; });
    }
};

TEST(StageWebView, ABlankPageNeedsNoEngine) {
    Owner owner;
    EXPECT_FALSE(owner.view.engineStarted());
    owner.view.loadURL(StageWebView::kBlank);
    EXPECT_TRUE(owner.events.isEmpty()); // never inside the call
    ASSERT_TRUE(owner.waitFor(u"complete"_s));
    EXPECT_FALSE(owner.view.engineStarted());
}

TEST(StageWebView, LoadsALocalPageAndAsksBeforeThePageMovesItself) {
    PageServer pages;
    Group stage;
    stage.setWidth(320);
    stage.setHeight(480);
    stage.show();

    Owner owner;
    owner.keepPages = true;
    owner.view.setStage(&stage);
    owner.view.setViewPort(QRect(0, 0, 0, 0)); // loads out of sight
    owner.view.loadURL(pages.url("/page"));
    testing_support::WebNavigations navigations(owner.view.displayWidget());
    ASSERT_TRUE(owner.waitFor(u"complete"_s));
    EXPECT_TRUE(owner.view.engineStarted());
    EXPECT_FALSE(owner.view.displayWidget()->isVisible());
    navigations.runScript(u"move()"_s);
    ASSERT_TRUE(owner.waitFor(u"changing /next"_s));
    // The refused move ends without a request; had it gone ahead, it would have asked first.
    ASSERT_TRUE(navigations.waitForEnd([](const QUrl& url) { return url.path() == u"/next"_s; }));
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_EQ(pages.requested, QList<QByteArray>({"/page"})); // the move was refused
    EXPECT_EQ(QUrl(owner.view.location()).path(), u"/page"_s);

    const double ratio = stage.devicePixelRatioF();
    owner.view.setViewPort(QRect(0, int(44 * ratio), int(320 * ratio), int(436 * ratio)));
    QWidget* shown = owner.view.displayWidget();
    EXPECT_EQ(shown->parentWidget(), &stage);
    EXPECT_EQ(shown->geometry(), QRect(0, 44, 320, 436));
    EXPECT_TRUE(shown->isVisible());

    owner.keepPages = false;
    owner.events.clear();
    owner.view.loadURL(pages.url("/page"));
    ASSERT_TRUE(owner.waitFor(u"complete"_s));
    navigations.runScript(u"move()"_s);
    ASSERT_TRUE(owner.waitFor(u"complete"_s, 2)); // the page, then the page it moved to
    EXPECT_EQ(owner.events.count(u"changing /next"_s), 1);
    EXPECT_TRUE(pages.requested.contains("/next"));
    EXPECT_EQ(QUrl(owner.view.location()).path(), u"/next"_s);

    owner.view.setStage(nullptr);
    EXPECT_FALSE(shown->isVisible());
}

// A page whose script never ends keeps nothing from the client: the next page the client loads
// is shown, and the hung page's process ends.
TEST(StageWebView, TheClientsNextLoadEndsAHungPage) {
    PageServer pages;
    Owner owner;
    owner.view.loadURL(pages.url("/hang"));
    ASSERT_TRUE(owner.waitFor(u"complete"_s));
    auto* engineView = qobject_cast<QWebEngineView*>(owner.view.displayWidget());
    ASSERT_TRUE(engineView);
    const qint64 hungProcess = engineView->page()->renderProcessPid();
    ASSERT_GT(hungProcess, 0);
    testing_support::WebNavigations(engineView).runScript(u"move()"_s);

    owner.view.loadURL(pages.url("/next"));
    ASSERT_TRUE(owner.waitFor(u"complete"_s, 2));
    EXPECT_EQ(QUrl(owner.view.location()).path(), u"/next"_s);
    EXPECT_EQ(owner.view.title(), u"127.0.0.1:%1/next"_s.arg(pages.server.port()));
    EXPECT_TRUE(testing_support::waitUntil([&] {
        return !QFileInfo::exists(u"/proc/%1"_s.arg(hungProcess));
    })) << "the hung page's process "
        << hungProcess << " still runs";
}

// Records the addresses the desktop would have been asked to open.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

// A page's move to an address the engine cannot load reaches the owner, even without the
// user's hand in it, and is never handed to the desktop, though the owner lets it go.
TEST(StageWebView, APageOpensNothingOutsideTheView) {
    PageServer pages;
    DesktopOpener desktop;
    QDesktopServices::setUrlHandler(u"mailto"_s, &desktop, "open");
    QDesktopServices::setUrlHandler(u"zovante-test"_s, &desktop, "open");
    for (const QString& target : {u"mailto:someone@example.test"_s, u"zovante-test:page"_s}) {
        SCOPED_TRACE(target.toStdString());
        Owner owner;
        owner.view.loadURL(pages.url("/moves?to=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(target)));
        testing_support::WebNavigations navigations(owner.view.displayWidget());
        ASSERT_TRUE(owner.waitFor(u"complete"_s));
        navigations.runScript(u"move()"_s);
        ASSERT_TRUE(owner.waitFor(u"changing "_s + target));
        // The engine hands an accepted address of this kind to the desktop before the move ends.
        ASSERT_TRUE(navigations.waitForEnd([&](const QUrl& url) { return url == QUrl(target); }));
        ASSERT_TRUE(testing_support::settleEventLoop());
        EXPECT_EQ(QUrl(owner.view.location()).path(), u"/moves"_s);
    }
    EXPECT_EQ(desktop.opened, QStringList());
    QDesktopServices::unsetUrlHandler(u"mailto"_s);
    QDesktopServices::unsetUrlHandler(u"zovante-test"_s);
}

// The view shows web addresses only. A page's own move to a page it made itself (a blob) is
// refused though its owner lets it go, and the view loads no local file.
TEST(StageWebView, OnlyWebAddressesAreShown) {
    PageServer pages;
    {
        Owner owner;
        owner.view.loadURL(pages.url("/blob"));
        testing_support::WebNavigations navigations(owner.view.displayWidget());
        ASSERT_TRUE(owner.waitFor(u"complete"_s));
        navigations.runScript(u"move()"_s);
        ASSERT_TRUE(
            navigations.waitForEnd([](const QUrl& url) { return url.scheme() == u"blob"_s; }));
        ASSERT_TRUE(testing_support::settleEventLoop());
        EXPECT_EQ(owner.events.filter(u"changing blob:"_s).size(), 1)
            << owner.events.join(u", "_s).toStdString();
        EXPECT_EQ(QUrl(owner.view.location()).path(), u"/blob"_s);
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile local(dir.filePath(u"local.html"_s));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("<html><head><title>local file</title></head><body>local</body></html>");
    local.close();
    Owner owner;
    owner.view.loadURL(QUrl::fromLocalFile(local.fileName()).toString());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !owner.events.isEmpty(); }));
    EXPECT_EQ(owner.events, QStringList{u"error"_s});
    EXPECT_NE(owner.view.title(), u"local file"_s);
}

} // namespace

#include "web_view_test.moc"
