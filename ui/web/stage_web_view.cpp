#include "ui/web/stage_web_view.h"

#include "runtime/deferred_calls.h"
#include "runtime/system/plugin_module.h"
#include "ui/web/web_page_engine.h"

using namespace Qt::StringLiterals;

namespace ui {

namespace {

// The engine's module, loaded with the first real page and kept for the life of the process.
WebEngineModule* engineModule(bool load) {
    static runtime::PluginModule module(QStringLiteral(ZOVANTE_WEB_ENGINE_MODULE_NAME),
                                        QStringLiteral(ZOVANTE_WEB_ENGINE_MODULE_PATH),
                                        QStringLiteral("pages cannot be shown"));
    return module.as<WebEngineModule>(load);
}

} // namespace

StageWebView::StageWebView(QObject* parent)
    : QObject(parent) {}

StageWebView::~StageWebView() {
    m_page.reset();
    delete m_blank.data();
}

bool StageWebView::engineModuleLoaded() {
    return engineModule(false) != nullptr;
}

bool StageWebView::engineStarted() const {
    return m_page && m_page->widget();
}

QWidget* StageWebView::displayWidget() const {
    return engineStarted() ? m_page->widget() : m_blank.data();
}

QString StageWebView::title() const {
    return engineStarted() ? m_page->title() : QString();
}

bool StageWebView::startEngine() {
    if (engineStarted())
        return true;
    WebEngineModule* module = engineModule(true);
    if (!module)
        return false;
    WebPageListener listener;
    listener.navigationRequested = [this](const QUrl& url, bool own) {
        return navigationRequested(url, own);
    };
    listener.loadFinished = [this](bool ok) { loadFinished(ok); };
    listener.urlChanged = [this](const QUrl& url) {
        runtime::runPendingCalls();
        m_location = url.toString();
        dispatchEvent(std::make_shared<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGE,
                                                            m_location));
    };
    m_page = module->createPage(std::move(listener));
    delete m_blank.data();
    place();
    return true;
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
    if (!engineStarted() && url == kBlank) {
        // No engine for a blank page: it is blank at once, and says so from the event loop.
        m_location = url;
        place();
        runtime::postNetworkResult(this, [this] {
            if (!engineStarted())
                dispatchEvent(std::make_shared<runtime::Event>(COMPLETE));
        });
        return;
    }
    m_location = url;
    if (!startEngine()) {
        // No engine to load it: the load fails, from the event loop as a failed load would.
        runtime::postNetworkResult(this, [this, url] {
            if (!engineStarted() && m_location == url)
                loadFinished(false);
        });
        return;
    }
    m_page->load(QUrl(url));
}

void StageWebView::reload() {
    if (engineStarted())
        m_page->reload();
}

void StageWebView::stop() {
    if (engineStarted())
        m_page->stop();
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
