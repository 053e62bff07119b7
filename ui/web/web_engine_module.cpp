// zovante_web_engine: the page engine on Qt WebEngine, loaded by StageWebView with its first real
// page (see web_page_engine.h).
#include "ui/web/web_page_engine.h"

#include <QDialog>
#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

// The engine's own log (Chromium's, the pages' consoles, Qt WebEngine's categories) reaches the
// terminal only when it is asked for: ZOVANTE_WEB_ENGINE_LOG=1.
bool engineLogAsked() {
    static const bool asked = qEnvironmentVariableIntValue("ZOVANTE_WEB_ENGINE_LOG") != 0;
    return asked;
}

QLoggingCategory::CategoryFilter g_otherCategories = nullptr;

// Qt WebEngine's categories ("qt.webengine...") keep only their critical messages; every other
// category is left as the rules already set it.
void quietEngineCategories(QLoggingCategory* category) {
    if (g_otherCategories)
        g_otherCategories(category);
    if (qstrncmp(category->categoryName(), "qt.webengine", 12) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
        category->setEnabled(QtWarningMsg, false);
    }
}

// The engine announces itself on the general category while it starts ("Sandboxing disabled by
// user."). Nothing of the client runs meanwhile, so that category's notes are off for that moment
// only; its warnings stay.
class QuietEngineStart {
public:
    QuietEngineStart()
        : m_category(QLoggingCategory::defaultCategory())
        , m_debug(m_category && m_category->isDebugEnabled())
        , m_info(m_category && m_category->isInfoEnabled()) {
        if (!m_category || engineLogAsked())
            return;
        m_category->setEnabled(QtDebugMsg, false);
        m_category->setEnabled(QtInfoMsg, false);
    }
    ~QuietEngineStart() {
        if (!m_category)
            return;
        m_category->setEnabled(QtDebugMsg, m_debug);
        m_category->setEnabled(QtInfoMsg, m_info);
    }
    QuietEngineStart(const QuietEngineStart&) = delete;
    QuietEngineStart& operator=(const QuietEngineStart&) = delete;

private:
    QLoggingCategory* m_category;
    bool m_debug;
    bool m_info;
};

// Before the engine first starts: nothing that talks to the network on its own, and a quiet
// terminal unless the engine's log is asked for.
void configureEngineOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    QList<QByteArray> wanted = {"--disable-background-networking",
                                "--disable-component-update",
                                "--disable-domain-reliability",
                                "--disable-sync",
                                "--no-pings",
                                "--disable-breakpad"};
    // Chromium's own log, in every process of the engine: fatal errors only.
    if (!engineLogAsked() && !flags.contains("--log-level"))
        wanted << "--log-level=3";
    for (const QByteArray& flag : wanted) {
        if (!flags.contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + flag;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    // Pages are drawn by the processor into the window's own picture. A page drawn through the
    // graphics card needs the whole top-level window to be composed through it too, and Qt makes
    // the window so by destroying and creating it again when the first page joins it: the user
    // sees the whole window turn black until it is drawn again.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (!engineLogAsked())
        g_otherCategories = QLoggingCategory::installFilter(quietEngineCategories);
}

bool isWebAddress(const QUrl& url) {
    return url.scheme().compare(u"http"_s, Qt::CaseInsensitive) == 0 ||
           url.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0;
}

// What a frame inside a page may hold besides web pages: content that names nothing outside
// the page (an empty frame, inline or page-made content).
bool isInlineContent(const QUrl& url) {
    static const QStringList schemes = {u"about"_s, u"data"_s, u"blob"_s};
    return schemes.contains(url.scheme(), Qt::CaseInsensitive);
}

// Asks its web view before a page goes somewhere of its own accord. A page opens no desktop
// dialogs: the client's own pop-ups are the only dialogs it shows.
class GuardedPage : public QWebEnginePage {
public:
    GuardedPage(QWebEngineProfile* profile, std::function<bool(const QUrl&, bool)> ask,
                QObject* parent)
        : QWebEnginePage(profile, parent)
        , m_ask(std::move(ask)) {}

    // A page no longer shown goes nowhere and asks its view nothing any more.
    void retire() { m_ask = nullptr; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!m_ask)
            return false;
        // Only http and https pages are shown: never a local file, whatever asks for it (a page,
        // a redirect, the client itself). The engine hands an address it cannot load itself
        // (mailto:, a custom scheme) to the desktop once it is accepted: refused here, a page
        // never opens anything outside the view that way, though its owner still hears of the
        // move. A frame inside a page may also hold content that names nothing outside it.
        if (!isMainFrame)
            return isWebAddress(url) || isInlineContent(url);
        // A page's own moves: links, forms and scripts once the page has loaded. Loads asked
        // for in code, reloads, history moves and redirects (by the server, or by a script
        // while the page loads) go ahead.
        const bool own = type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted ||
                         type == NavigationTypeOther;
        // The main frame shows web pages only (the engine shows a blank page without asking).
        return m_ask(url, own) && isWebAddress(url);
    }
    // Pages open no windows of their own.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    // A script's alert is not shown, its confirmation and prompt (and the question whether to
    // leave a page) are declined, and no file is chosen: each as if its user said no at once.
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override {
        return false;
    }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override {
        return {};
    }
    // A page's console reaches the terminal only when the engine's log is asked for.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override {
        if (engineLogAsked())
            QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }

private:
    std::function<bool(const QUrl&, bool)> m_ask;
};

// The engine's view opens a desktop dialog of its own for a page's colour field, where the page
// has no say. Such a dialog never comes on screen and is declined as soon as it opens.
class ViewDialogRefusal : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ChildPolished)
            return false;
        if (auto* dialog = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child())) {
            dialog->setAttribute(Qt::WA_DontShowOnScreen);
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

// Pages in their own off-the-record profile. The view may die first with the stage it lies on;
// the pages go before the profile, as the engine requires.
class EnginePage : public QObject, public WebPage {
public:
    explicit EnginePage(WebPageListener listener)
        : m_listener(std::move(listener)) {
        {
            const QuietEngineStart quiet;            // the first profile starts the engine
            m_profile = new QWebEngineProfile(this); // no storage name: off the record
        }
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        QWebEngineSettings* settings = m_profile->settings();
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        // A page's moves to addresses the engine does not load itself reach the owner whether
        // or not the user caused them (a script may hand an address to the client); none of
        // them is then given to the desktop (see GuardedPage).
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
        m_view = new QWebEngineView;
        m_view->installEventFilter(&m_dialogRefusal);
        showNewPage();
    }
    ~EnginePage() override {
        delete m_view.data();
        delete m_profile;
    }

    QWidget* widget() const override { return m_view.data(); }
    // Each load of the client's own goes to a new page: the page shown before is closed, and
    // its render process with it, so a page whose script never ends cannot keep the next one
    // from being shown. Nothing of it reaches the owner any more.
    void load(const QUrl& url) override {
        if (!m_view)
            return;
        if (m_pageUsed)
            showNewPage();
        m_pageUsed = true;
        m_view->load(url);
    }
    void reload() override {
        if (m_view)
            m_view->reload();
    }
    void stop() override {
        if (m_view)
            m_view->stop();
    }
    QString title() const override { return m_view ? m_view->title() : QString(); }

private:
    void showNewPage() {
        auto* page = new GuardedPage(
            m_profile,
            [this](const QUrl& url, bool own) { return m_listener.navigationRequested(url, own); },
            m_view);
        connect(page, &QWebEnginePage::loadFinished, this,
                [this](bool ok) { m_listener.loadFinished(ok); });
        connect(page, &QWebEnginePage::urlChanged, this,
                [this](const QUrl& url) { m_listener.urlChanged(url); });
        m_view->setPage(page);
        if (m_page) {
            // It may be answering one of its own signals right now: it goes from the event
            // loop, and with the view (before the profile) at the latest.
            m_page->retire();
            m_page->disconnect(this);
            m_page->deleteLater();
        }
        m_page = page;
    }

    WebPageListener m_listener;
    QWebEngineProfile* m_profile = nullptr;
    QPointer<QWebEngineView> m_view;
    QPointer<GuardedPage> m_page;
    bool m_pageUsed = false; // whether the page shown has been given a load
    ViewDialogRefusal m_dialogRefusal;
};

class QtWebEngineModule : public QObject, public WebEngineModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZOVANTE_WEB_ENGINE_MODULE_IID)
    Q_INTERFACES(ui::WebEngineModule)
public:
    std::unique_ptr<WebPage> createPage(WebPageListener listener) override {
        configureEngineOnce();
        return std::make_unique<EnginePage>(std::move(listener));
    }
};

} // namespace

} // namespace ui

#include "web_engine_module.moc"
