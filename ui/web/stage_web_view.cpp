#include "ui/web/stage_web_view.h"

#include "runtime/deferred_calls.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <QMetaObject>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

// Before the engine first starts: nothing that talks to the network on its own.
void configureEngineOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const QByteArray& flag :
         {QByteArray("--disable-background-networking"), QByteArray("--disable-component-update"),
          QByteArray("--disable-domain-reliability"), QByteArray("--disable-sync"),
          QByteArray("--no-pings"), QByteArray("--disable-breakpad")}) {
        if (!flags.contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + flag;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

bool isLoadedByTheEngine(const QUrl& url) {
    static const QStringList schemes = {u"http"_s, u"https"_s, u"about"_s,
                                        u"data"_s, u"blob"_s,  u"file"_s};
    return schemes.contains(url.scheme(), Qt::CaseInsensitive);
}

// Asks its web view before a page goes somewhere of its own accord.
class GuardedPage : public QWebEnginePage {
public:
    GuardedPage(QWebEngineProfile* profile, std::function<bool(const QUrl&, bool)> ask,
                QObject* parent)
        : QWebEnginePage(profile, parent)
        , m_ask(std::move(ask)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // The engine hands an address it cannot load itself (mailto:, a custom scheme) to the
        // desktop once it is accepted: a page never opens anything outside the view that way,
        // though its owner still hears of the move.
        const bool loadable = isLoadedByTheEngine(url);
        if (!isMainFrame)
            return loadable;
        // A page's own moves: links, forms and scripts once the page has loaded. Loads asked
        // for in code, reloads, history moves and redirects (by the server, or by a script
        // while the page loads) go ahead.
        const bool own = type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted ||
                         type == NavigationTypeOther;
        return m_ask(url, own) && loadable;
    }
    // Pages open no windows of their own.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    std::function<bool(const QUrl&, bool)> m_ask;
};

} // namespace

StageWebView::StageWebView(QObject* parent)
    : QObject(parent) {}

StageWebView::~StageWebView() {
    delete m_view.data();
    delete m_blank.data();
}

QWidget* StageWebView::displayWidget() const {
    return m_view ? static_cast<QWidget*>(m_view.data()) : m_blank.data();
}

QString StageWebView::title() const {
    return m_view ? m_view->title() : QString();
}

void StageWebView::startEngine() {
    if (m_view)
        return;
    configureEngineOnce();
    m_profile = new QWebEngineProfile(this); // no storage name: off the record
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    auto* view = new QWebEngineView;
    auto* page = new GuardedPage(
        m_profile, [this](const QUrl& url, bool own) { return navigationRequested(url, own); },
        view);
    page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // A page's moves to addresses the engine does not load itself reach the owner whether or
    // not the user caused them (a script may hand an address to the client); none of them is
    // then given to the desktop (see GuardedPage).
    page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    view->setPage(page);
    connect(page, &QWebEnginePage::loadFinished, this, &StageWebView::loadFinished);
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        runtime::runPendingCalls();
        m_location = url.toString();
        dispatchEvent(std::make_shared<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGE,
                                                            m_location));
    });
    m_view = view;
    delete m_blank.data();
    place();
}

bool StageWebView::navigationRequested(const QUrl& url, bool own) {
    if (!own)
        return true;
    runtime::runPendingCalls();
    auto changing = std::make_shared<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGING,
                                                          url.toString());
    return dispatchEvent(changing);
}

void StageWebView::loadFinished(bool ok) {
    runtime::runPendingCalls();
    if (ok)
        dispatchEvent(std::make_shared<runtime::Event>(COMPLETE));
    else
        dispatchEvent(std::make_shared<WebErrorEvent>(m_location, u"The page did not load"_s));
}

void StageWebView::loadURL(const QString& url) {
    if (!m_view && url == kBlank) {
        // No engine for a blank page: it is blank at once, and says so from the event loop.
        m_location = url;
        place();
        runtime::postNetworkResult(this, [this] {
            if (!m_view)
                dispatchEvent(std::make_shared<runtime::Event>(COMPLETE));
        });
        return;
    }
    startEngine();
    m_location = url;
    m_view->load(QUrl(url));
}

void StageWebView::reload() {
    if (m_view)
        m_view->reload();
}

void StageWebView::stop() {
    if (m_view)
        m_view->stop();
}

void StageWebView::setStage(QWidget* stage) {
    m_stage = stage;
    place();
}

void StageWebView::setViewPort(const QRect& devicePixels) {
    m_viewPort = devicePixels;
    place();
}

void StageWebView::place() {
    QWidget* widget = displayWidget();
    if (!widget && m_stage && !m_viewPort.isEmpty()) {
        auto* blank = new QWidget;
        blank->setObjectName(u"blankWebView"_s);
        blank->setAutoFillBackground(true);
        QPalette p = blank->palette();
        p.setColor(QPalette::Window, Qt::white);
        blank->setPalette(p);
        m_blank = blank;
        widget = blank;
    }
    if (!widget)
        return;
    if (!m_stage || m_viewPort.isEmpty()) {
        widget->hide();
        return;
    }
    if (widget->parentWidget() != m_stage)
        widget->setParent(m_stage);
    const double ratio = m_stage->devicePixelRatioF();
    widget->setGeometry(QRectF(m_viewPort.x() / ratio, m_viewPort.y() / ratio,
                               m_viewPort.width() / ratio, m_viewPort.height() / ratio)
                            .toRect());
    widget->show();
    widget->raise(); // over the application's display, pop-ups included
}

} // namespace ui
