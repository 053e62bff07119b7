#pragma once

#include "runtime/event_dispatcher.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

namespace ui {

class WebPage;

// "locationChanging": a page is about to go to another address of its own accord (a link, a
// script, a form); preventDefault() keeps it where it is. "locationChange": the address changed.
class LocationChangeEvent : public runtime::Event {
public:
    inline static const QString LOCATION_CHANGING = QStringLiteral("locationChanging");
    inline static const QString LOCATION_CHANGE = QStringLiteral("locationChange");
    LocationChangeEvent(QString type, QString location)
        : runtime::Event(type, false, type == LOCATION_CHANGING)
        , m_location(std::move(location)) {}
    const QString& location() const { return m_location; }

private:
    QString m_location;
};

// "error": a page could not be loaded.
class WebErrorEvent : public runtime::Event {
public:
    inline static const QString ERROR = QStringLiteral("error");
    WebErrorEvent(QString location, QString text)
        : runtime::Event(ERROR)
        , m_location(std::move(location))
        , m_text(std::move(text)) {}
    const QString& location() const { return m_location; }
    const QString& text() const { return m_text; }

private:
    QString m_location;
    QString m_text;
};

// A web page shown over the application's display, not inside its layout: it lies on a stage
// (the top-level window) above everything else, in a viewport given in the screen's device
// pixels; with no stage or an empty viewport it is not seen, but still loads. "complete" follows
// each finished load, "error" a failed one.
//
// The web engine (Qt WebEngine, in a private profile that keeps nothing on disk) starts when the
// first real page is loaded; "about:blank" before that is answered without it. The engine lives in
// a module that is loaded then (web_page_engine.h), so nothing of it is mapped before; when the
// module cannot be loaded, each load fails with "error".
class StageWebView : public QObject, public runtime::EventDispatcher {
    Q_OBJECT
public:
    inline static const QString COMPLETE = QStringLiteral("complete");
    inline static const QString kBlank = QStringLiteral("about:blank");

    explicit StageWebView(QObject* parent = nullptr);
    ~StageWebView() override;

    QWidget* stage() const { return m_stage; }
    void setStage(QWidget* stage);
    QRect viewPort() const { return m_viewPort; }
    void setViewPort(const QRect& devicePixels);

    void loadURL(const QString& url);
    QString location() const { return m_location; }
    QString title() const;
    void reload();
    void stop();

    // Whether the web engine has been started for this view.
    bool engineStarted() const;
    // Whether this process has loaded the web engine's module.
    static bool engineModuleLoaded();
    // The widget that shows the page (the engine's view, or a blank one before it starts).
    QWidget* displayWidget() const;

private:
    bool startEngine();
    void place();
    bool navigationRequested(const QUrl& url, bool userOrScript);
    void loadFinished(bool ok);

    QPointer<QWidget> m_stage;
    QRect m_viewPort;
    QString m_location;
    std::unique_ptr<WebPage> m_page;
    QPointer<QWidget> m_blank;
};

} // namespace ui
