// The web view on Qt WebEngine, offscreen: no engine until a real page is loaded, a page from a
// local server completes, a page's own move asks its owner first, and the view lies on the
// stage in its viewport.
#include "ui/group.h"
#include "ui/web/stage_web_view.h"

#include "devservice/http_server.h"

#include "tests/support/qt_printers.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;
using devservice::HttpReply;
using devservice::HttpRequest;

namespace {

// Pages: /page moves itself to /next a moment after it has loaded.
struct PageServer {
    QList<QByteArray> requested;
    devservice::HttpServer server{[this](const HttpRequest& r, std::shared_ptr<HttpReply> reply) {
        requested << r.path;
        if (r.path == "/page") {
            reply->send({200, "text/html",
                         "<html><body>page<script>window.onload = function() {"
                         " setTimeout(function() { location.href = '/next'; }, 50); };"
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
        view.addEventListener(LocationChangeEvent::LOCATION_CHANGING, this,
                              [this](runtime::Event& e) {
                                  auto& c = static_cast<LocationChangeEvent&>(e);
                                  events << u"changing "_s + QUrl(c.location()).path();
                                  if (keepPages)
                                      e.preventDefault();
                              });
    }
    bool waitFor(const QString& event, int count = 1) {
        return QTest::qWaitFor([&] { return events.count(event) >= count; }, 20000);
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
    ASSERT_TRUE(owner.waitFor(u"complete"_s));
    EXPECT_TRUE(owner.view.engineStarted());
    EXPECT_FALSE(owner.view.displayWidget()->isVisible());
    ASSERT_TRUE(owner.waitFor(u"changing /next"_s));
    QTest::qWait(300);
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
    ASSERT_TRUE(owner.waitFor(u"complete"_s, 2)); // the page, then the page it moved to
    EXPECT_EQ(owner.events.count(u"changing /next"_s), 1);
    EXPECT_TRUE(pages.requested.contains("/next"));
    EXPECT_EQ(QUrl(owner.view.location()).path(), u"/next"_s);

    owner.view.setStage(nullptr);
    EXPECT_FALSE(shown->isVisible());
}

} // namespace
