#pragma once

// What StageWebView asks of the page engine. The engine (Qt WebEngine) lives in a module of its
// own, zovante_web_engine, which the view loads with its first real page: a client that shows no
// page maps nothing of the engine, nor of Qt Quick and QML beneath it. Only Qt Core types cross
// between the two, so the module shares no code or state with the client's libraries.
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

class QWidget;

namespace ui {

// What a page tells its view.
struct WebPageListener {
    // A main-frame navigation to `url` is about to go ahead; `own` when the page moves itself (a
    // link, a form, a script once loaded). False keeps the page where it is.
    std::function<bool(const QUrl& url, bool own)> navigationRequested;
    std::function<void(const QUrl& url)> urlChanged;
    std::function<void(bool ok)> loadFinished;
};

// One page of the engine in a private profile that keeps nothing on disk.
class WebPage {
public:
    virtual ~WebPage() = default;
    // The widget that shows the page; null once something else (its parent) has deleted it.
    virtual QWidget* widget() const = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual QString title() const = 0;
};

// The module's root object makes the pages.
class WebEngineModule {
public:
    virtual ~WebEngineModule() = default;
    virtual std::unique_ptr<WebPage> createPage(WebPageListener listener) = 0;
};

} // namespace ui

#define ZOVANTE_WEB_ENGINE_MODULE_IID "org.zovante.ui.WebEngineModule/1"
Q_DECLARE_INTERFACE(ui::WebEngineModule, ZOVANTE_WEB_ENGINE_MODULE_IID)
