// The in-client web page screen on Qt WebEngine, offscreen, with pages from a devservice HTTP
// server on loopback (the demo's pages, plain ones the test moves, and one held back): no engine
// before the first page, a page loads out of sight and then covers the view below the action bar,
// the rules page's title by language, back and a network loss blank and hide it, the "Location:"
// convention opens only http and https addresses, and the viewport maths at other densities.
#include "views/pages/APP_HTML.h"

#include "devservice/demo/demo_data.h"
#include "devservice/demo/demo_pages.h"
#include "devservice/http_server.h"
#include "model/FMS_SOUND.h"
#include "runtime/system/native_application.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/text/label.h"
#include "ui/web/stage_web_view.h"
#include "views/pages/web_page_viewport.h"

#include "tests/support/wait_until.h"
#include "tests/support/web_navigations.h"
#include "tests/views/screen_stage.h"

#include <QPalette>

namespace screen_test {
namespace {

using views::APP_HTML;

// The demo's pages, plus /slow (answers only once the test lets it); any other page is a plain
// one.
class PageServer {
public:
    PageServer() { EXPECT_TRUE(m_server.listen()); }

    QString url(const QString& pathAndQuery) const {
        return u"http://127.0.0.1:%1%2"_s.arg(m_server.port()).arg(pathAndQuery);
    }
    const QStringList& requested() const { return m_requested; }
    // Answers the /slow requests held so far, and from now on answers them at once.
    void letSlowPagesAnswer() {
        m_slowAnswers = true;
        for (const auto& reply : std::exchange(m_slow, {}))
            reply->send({200, "text/html", "<html><body>slow</body></html>"});
    }

private:
    void serve(const devservice::HttpRequest& r, std::shared_ptr<devservice::HttpReply> reply) {
        const QUrl url(QString::fromLatin1(r.path));
        m_requested << url.path();
        if (url.path() == u"/slow"_s) {
            m_slow << reply;
            if (m_slowAnswers)
                letSlowPagesAnswer();
        } else if (url.path().startsWith(u"/APK/"_s)) {
            m_pages.serve(r, reply);
        } else {
            reply->send({200, "text/html", "<html><body>page</body></html>"});
        }
    }

    devservice::demo::DemoSettings m_settings;
    devservice::demo::DemoData m_data = devservice::demo::DemoData::standard(m_settings);
    devservice::demo::DemoPages m_pages{m_data};
    QStringList m_requested;
    QList<std::shared_ptr<devservice::HttpReply>> m_slow;
    bool m_slowAnswers = false;
    devservice::HttpServer m_server{
        [this](const devservice::HttpRequest& r, std::shared_ptr<devservice::HttpReply> reply) {
            serve(r, std::move(reply));
        }};
};

class WebPageScreen : public ScreenStage<APP_HTML> {
protected:
    void SetUp() override {
        ScreenStage::SetUp();
        Model::APP->RULE_URL = pages.url(u"/APK/APP/rule.phtml?FID=1"_s);
        Model::APP->DOC_URL = pages.url(u"/APK/APP/app.phtml?FID=1"_s);
        page = show();
        ASSERT_TRUE(page);
        // The home view has switched to the page's state before the screen hears a command.
        Model::currentState = u"APP_HTML"_s;
        page->webView->addEventListener(
            ui::LocationChangeEvent::LOCATION_CHANGING, &recorder, [this](runtime::Event& e) {
                changes << static_cast<ui::LocationChangeEvent&>(e).location();
                titlesAtChange << page->TITLE->text(); // the screen has heard the change first
            });
        page->webView->addEventListener(ui::StageWebView::COMPLETE, &recorder,
                                        [this](runtime::Event&) { ++completes; });
        page->webView->addEventListener(ui::WebErrorEvent::ERROR, &recorder,
                                        [this](runtime::Event&) { ++errors; });
        settle();
        completes = 0;
    }

    bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
        const bool ok = testing_support::waitUntil(done, timeoutMs);
        settle();
        return ok;
    }
    // Shows a page as the menu or the home view asks for it, and waits until it is shown. From
    // the first page on (the engine starts with it), `navigations` hears how moves end.
    void open(const QString& address, const QString& title = u"購買點數"_s) {
        const int before = completes;
        Model::setValue(Model::CON_271, Value::array({address, title}));
        if (!navigations)
            navigations =
                std::make_unique<testing_support::WebNavigations>(page->webView->displayWidget());
        ASSERT_TRUE(waitFor([&] { return completes > before; }));
    }
    // The page on show moves itself to `target`, as its own script would, once the screen has
    // shown it (see web_navigations.h).
    void moveTo(const QString& target) {
        navigations->runScript(u"location.href = decodeURIComponent('"_s +
                               QString::fromLatin1(QUrl::toPercentEncoding(target)) + u"');"_s);
    }
    bool shown() const {
        QWidget* display = page->webView->displayWidget();
        return page->webView->stage() == window.get() && display && display->isVisible() &&
               !page->webView->viewPort().isEmpty();
    }
    QRect expectedViewport() const {
        return views::webPageViewport(ui::runtimeDpi(page), int(kScreenWidth), int(kScreenHeight),
                                      page->layoutHeight());
    }
    QString path() const { return QUrl(page->webView->location()).path(); }

    PageServer pages;
    APP_HTML* page = nullptr;
    QObject recorder;
    QStringList changes;
    QStringList titlesAtChange;
    int completes = 0;
    int errors = 0;
    std::unique_ptr<testing_support::WebNavigations> navigations;
};

TEST(WebPageViewport, CoversTheViewBelowTheActionBarAcrossTheScreen) {
    struct Case {
        double dpi;
        int width;
        int height;
        double viewHeight;
        QRect expected;
    };
    const Case cases[] = {
        {320, 320, 480, 426, QRect(0, 108, 640, 852)},
        {160, 320, 480, 436, QRect(0, 44, 320, 436)},
        {240, 320, 480, 436, QRect(0, 66, 480, 654)},
        {480, 360, 640, 596, QRect(0, 132, 1080, 1788)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(views::webPageViewport(c.dpi, c.width, c.height, c.viewHeight), c.expected);
    }
}

TEST_F(WebPageScreen, TheEngineSleepsUntilTheFirstPage) {
    // The blank page the screen starts with has completed without the engine.
    EXPECT_FALSE(page->webView->engineStarted());
    EXPECT_EQ(page->webView->location(), u"about:blank"_s);
    EXPECT_EQ(page->W, 320);
    EXPECT_EQ(page->H, 480);
    EXPECT_EQ(page->title(), u"A_FAQ"_s);
    EXPECT_TRUE(pages.requested().isEmpty());
}

TEST_F(WebPageScreen, APageLoadsOutOfSightThenCoversTheViewBelowTheActionBar) {
    Model::setValue(Model::CON_271,
                    Value::array({pages.url(u"/APK/APP/app.phtml?FID=1"_s), u"使用說明"_s}));
    EXPECT_EQ(Model::currentEVENT, u"CON_271"_s);
    EXPECT_EQ(page->TITLE->text(), u"使用說明"_s);
    EXPECT_EQ(page->TITLE_MSG(), u"使用說明"_s);
    EXPECT_TRUE(page->webView->engineStarted());
    EXPECT_EQ(page->webView->stage(), window.get());
    EXPECT_TRUE(page->webView->viewPort().isEmpty()); // loading out of sight
    auto* busy = ui::findById<ui::BusyIndicator>(page, u"busyIndicator"_s);
    EXPECT_TRUE(busy->isVisible());
    EXPECT_EQ(placeOf(busy).center(), placeOf(page).center());

    ASSERT_TRUE(waitFor([&] { return completes == 1; }));
    EXPECT_TRUE(shown());
    EXPECT_EQ(page->webView->viewPort(), expectedViewport());
    EXPECT_EQ(page->webView->displayWidget()->geometry(), placeOf(page));
    EXPECT_EQ(placeOf(page), QRect(0, 44, 320, 436));
    EXPECT_EQ(page->TITLE->text(), u"使用說明"_s);
    EXPECT_EQ(page->TITLE->displayedLines().lines, QStringList{u"使用說明"_s}); // on one line
    EXPECT_EQ(pages.requested(), QStringList{u"/APK/APP/app.phtml"_s});
}

// While a slow page loads, the view below the action bar is the view's white, not the window's
// black, and the busy indicator turning on it shows.
TEST_F(WebPageScreen, WhileAPageLoadsTheViewIsLightAndTheBusyIndicatorShows) {
    // The client's window is black where no view covers it.
    QPalette unlit = window->palette();
    unlit.setColor(QPalette::Window, Qt::black);
    window->setPalette(unlit);
    window->setAutoFillBackground(true);
    Model::setValue(Model::CON_271, Value::array({pages.url(u"/slow"_s), u"使用說明"_s}));
    settle();
    ASSERT_TRUE(page->webView->viewPort().isEmpty()); // still loading, out of sight
    const QImage shot = window->grab().toImage();
    EXPECT_TRUE(shot.save(screenshotPath(u"web_page_loading.png"_s)));

    const QRect content = placeOf(page);
    auto* busy = ui::findById<ui::BusyIndicator>(page, u"busyIndicator"_s);
    const QRect wheel = placeOf(busy);
    int black = 0, light = 0, all = 0;
    for (int y = content.top(); y <= content.bottom(); ++y) {
        for (int x = content.left(); x <= content.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            ++all;
            black += c.lightness() < 16;
            light += c.lightness() > 240;
        }
    }
    EXPECT_GT(light, all * 9 / 10) << black << " of " << all << " pixels black";
    int dark = 0;
    for (int y = wheel.top(); y <= wheel.bottom(); ++y)
        for (int x = wheel.left(); x <= wheel.right(); ++x)
            dark += shot.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 50) << "the busy indicator does not stand out";

    pages.letSlowPagesAnswer();
    ASSERT_TRUE(waitFor([&] { return completes == 1; }));
}

TEST_F(WebPageScreen, TheRulesPageTitleByLanguage) {
    for (const auto& [lang, title] :
         {std::pair{u"zh-CN"_s, u"服务条款"_s}, std::pair{u"en"_s, u"服務條款"_s}}) {
        SCOPED_TRACE(lang.toStdString());
        Model::SYS_LANG = lang;
        Model::currentEVENT = u""_s;
        const int before = completes;
        Model::setValue(Model::CON_272, Value::null());
        EXPECT_EQ(Model::currentEVENT, u"CON_272"_s);
        ASSERT_TRUE(waitFor([&] { return completes > before; }));
        EXPECT_EQ(page->TITLE->text(), title);
        EXPECT_EQ(path(), u"/APK/APP/rule.phtml"_s);
        EXPECT_TRUE(shown());
    }
    EXPECT_EQ(pages.requested().count(u"/APK/APP/rule.phtml"_s), 2);
}

TEST_F(WebPageScreen, BackBlanksAndHidesThePage) {
    open(pages.url(u"/APK/APP/app.phtml"_s));
    ASSERT_TRUE(shown());
    const int clicks = model::FMS_SOUND::clickStartCount();
    bus.clear();
    tapOn(page->BTN_MENU);
    EXPECT_EQ(bus.entries(), QStringList{u"CON_280=null"_s});
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks + 1);
    EXPECT_FALSE(shown());
    EXPECT_EQ(page->webView->stage(), nullptr);
    EXPECT_EQ(page->TITLE->text(), u"資料載入中請稍後.."_s);
    // The blank page completes while the screen is away: it stays hidden.
    Model::currentState = u"FMS_MENU"_s;
    window->navigator()->hide();
    ASSERT_TRUE(waitFor([&] { return page->webView->location() == u"about:blank"_s; }));
    ASSERT_TRUE(waitFor([&] { return completes == 2; }));
    EXPECT_FALSE(shown());
    EXPECT_EQ(page->webView->stage(), nullptr);

    // Back during a load: the page never shows; the next page shows once it has loaded.
    window->navigator()->show();
    Model::currentState = u"APP_HTML"_s;
    Model::setValue(Model::CON_271, Value::array({pages.url(u"/slow"_s), u"購買點數"_s}));
    ASSERT_TRUE(waitFor([&] { return pages.requested().contains(u"/slow"_s); }));
    navigations->ended.clear();
    tapOn(page->BTN_MENU);
    window->navigator()->hide(); // the home view goes back
    // The blank page replaces the slow one while its answer is still due: a page's newer load
    // ends the older one, so once the blank load has ended the slow page can never arrive.
    ASSERT_TRUE(
        navigations->waitForEnd([](const QUrl& url) { return url == QUrl(u"about:blank"_s); }));
    settle();
    EXPECT_FALSE(shown());
    EXPECT_EQ(page->webView->location(), u"about:blank"_s);

    window->navigator()->show();
    Model::setValue(Model::CON_271, Value::array({pages.url(u"/page"_s), u"購買點數"_s}));
    EXPECT_FALSE(shown());
    const int before = completes;
    ASSERT_TRUE(waitFor([&] { return completes > before; }));
    EXPECT_TRUE(shown());
    EXPECT_EQ(page->TITLE->text(), u"購買點數"_s);
}

TEST_F(WebPageScreen, ANetworkLossWhileShownBlanksThePageFirst) {
    open(pages.url(u"/page"_s));
    ASSERT_TRUE(shown());
    // On another screen the page is none of this screen's business.
    Model::currentState = u"FMS_MENU"_s;
    bus.clear();
    Model::setValue(Model::ACT_275, Value(u"FMS_MENU"_s));
    EXPECT_EQ(bus.keys(), QStringList{Model::ACT_275});
    EXPECT_TRUE(shown());

    Model::currentState = u"APP_HTML"_s;
    bus.clear();
    Model::setValue(Model::ACT_275, Value(u"APP_HTML"_s));
    EXPECT_EQ(bus.entries(), QStringList({u"ACT_275=\"APP_HTML\""_s, u"ACT_276=null"_s}));
    EXPECT_FALSE(shown());
    ASSERT_TRUE(waitFor([&] { return page->webView->location() == u"about:blank"_s; }));
}

TEST_F(WebPageScreen, ALocationPseudoAddressOpensOnlyWebAddressesInTheBrowser) {
    const QString away = pages.url(u"/away?x=1"_s);

    // "Location:" later in an address is an ordinary move: the loading title until it loads.
    open(pages.url(u"/page"_s), u"說明"_s);
    moveTo(pages.url(u"/next?u=Location:"_s + away));
    ASSERT_TRUE(waitFor([&] { return !changes.isEmpty() && changes.last().contains(u"/next"_s); }));
    EXPECT_EQ(titlesAtChange.last(), u"資料載入中請稍後.."_s);
    ASSERT_TRUE(waitFor([&] { return path() == u"/next"_s && page->TITLE->text() == u"說明"_s; }));
    EXPECT_TRUE(browsed.isEmpty());
    EXPECT_TRUE(shown());

    // The pseudo-address: each move is refused and the page stays. The moves all start from the
    // page now shown: the engine reports the end of a refused move to an address it hands out
    // in two steps, and a page load begun between them would be reported failed.
    struct Case {
        QString target;
        QStringList browsed;
    };
    const Case cases[] = {
        {u"Location:"_s + away, {away}},
        {u"Location:https://example.test/a"_s, {u"https://example.test/a"_s}},
        {u"Location:"_s + away + u"Location:http://example.test/"_s, {away}},
        {u"Location:https://example.test/?next=location:x"_s,
         {u"https://example.test/?next=location:x"_s}},
        {u"Location:javascript:alert(1)"_s, {}},
        {u"Location:file:///etc/passwd"_s, {}},
        {u"Location:ftp://example.test/"_s, {}},
        {u"Location:"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        browsed.clear();
        changes.clear();
        navigations->ended.clear();
        moveTo(c.target);
        ASSERT_TRUE(waitFor([&] { return !changes.isEmpty(); }));
        // The refused move ends without loading anything; had it gone ahead, it would have
        // loaded first.
        ASSERT_TRUE(navigations->waitForEnd([](const QUrl& url) {
            return url.scheme().compare(u"location"_s, Qt::CaseInsensitive) == 0;
        }));
        settle();
        EXPECT_EQ(browsed, c.browsed);
        EXPECT_EQ(path(), u"/next"_s); // the page stays where it is
        EXPECT_TRUE(shown());
        EXPECT_EQ(page->TITLE->text(), u"說明"_s);
    }
    EXPECT_FALSE(pages.requested().contains(u"/away"_s));
}

TEST_F(WebPageScreen, AShowCommandWithoutAValueOnlyRecordsItself) {
    open(pages.url(u"/page"_s), u"使用說明"_s);
    const QRect viewport = page->webView->viewPort();
    Model::currentEVENT = u"CON_130"_s;
    Model::setValue(Model::CON_271, Value::null());
    EXPECT_EQ(Model::currentEVENT, u"CON_271"_s);
    EXPECT_EQ(page->TITLE->text(), u"使用說明"_s);
    EXPECT_EQ(page->webView->viewPort(), viewport);
    EXPECT_EQ(path(), u"/page"_s);
}

TEST_F(WebPageScreen, AFailedPageStaysOutOfSight) {
    Model::setValue(Model::CON_271, Value::array({u"http://127.0.0.1:1/"_s, u"購買點數"_s}));
    ASSERT_TRUE(waitFor([&] { return errors > 0; }));
    EXPECT_FALSE(shown());
    EXPECT_TRUE(ui::findById<ui::BusyIndicator>(page, u"busyIndicator"_s)->isVisible());
    EXPECT_EQ(page->TITLE->text(), u"購買點數"_s);
}

TEST_F(WebPageScreen, TheDeviceStaysAwakeFromTheFirstShowUntilTheFocusIsLost) {
    auto* application = runtime::NativeApplication::nativeApplication();
    application->setSystemIdleMode(runtime::SystemIdleMode::Normal);
    window->navigator()->hide();
    settle();
    window->navigator()->show();
    settle();
    EXPECT_EQ(application->systemIdleMode(), runtime::SystemIdleMode::KeepAwake);
    window->navigator()->hide(); // another screen: still awake
    settle();
    EXPECT_EQ(application->systemIdleMode(), runtime::SystemIdleMode::KeepAwake);
    application->simulateDeactivate();
    EXPECT_EQ(application->systemIdleMode(), runtime::SystemIdleMode::Normal);
    application->simulateActivate();
}

} // namespace
} // namespace screen_test
