#pragma once

// How a web view's navigations end. The web engine loads in processes and threads of its own, so
// an idle event loop here proves nothing about a move it might still make. But the engine reports
// the end of each load (succeeded, failed, or stopped when the page refused the move; a load that
// a newer one replaces ends with the newer one), and a move that goes ahead asks its server, or
// is handed to the desktop, before it ends. Waiting for the end therefore rules out a move that
// would have gone ahead. For suites that link Qt WebEngine.
//
// A test page moves when the test runs a script in it (runScript), once the view has reported it
// complete, never on a timer of its own, which a busy machine would put out of step with the
// client's event loop. A page load begun right after a refused move to an address the engine
// hands out (mailto:, a custom scheme) may be reported failed: the engine tells the end of such
// a move in two steps and can take the late one for the end of the new load. A test makes such
// moves from a page it does not leave.
#include "tests/support/wait_until.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <functional>

namespace testing_support {

class WebNavigations : public QObject {
public:
    // Watches the page of `view` (an engine's view, as a started StageWebView shows it), and the
    // page after it: the view shows each load of the client's own in a new page.
    explicit WebNavigations(QWidget* view) {
        m_view = qobject_cast<QWebEngineView*>(view);
        if (!m_view)
            return;
        watch(m_view->page());
        QObject::connect(m_view, &QWebEngineView::loadStarted, this, [this] {
            if (m_view->page() != m_page)
                watch(m_view->page());
        });
        m_watching = true;
    }

    // Runs `script` in the page now shown (as the page's own script would run it).
    void runScript(const QString& script) {
        if (m_view)
            m_view->page()->runJavaScript(script);
    }

    // Waits until a navigation to an address that `matches` has ended, however it ended. False
    // when none has within `timeoutMs`, or when there was no engine's view to watch.
    bool waitForEnd(const std::function<bool(const QUrl&)>& matches, int timeoutMs = 20000) {
        return m_watching &&
               waitUntil([&] { return std::any_of(ended.cbegin(), ended.cend(), matches); },
                         timeoutMs);
    }

    QList<QUrl> ended; // addresses of ended navigations, in order

private:
    void watch(QWebEnginePage* page) {
        if (m_page)
            QObject::disconnect(m_page, nullptr, this, nullptr);
        QObject::connect(page, &QWebEnginePage::loadingChanged, this,
                         [this](const QWebEngineLoadingInfo& info) {
                             if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                                 ended << info.url();
                         });
        m_page = page;
    }

    QPointer<QWebEngineView> m_view;
    QPointer<QWebEnginePage> m_page;
    bool m_watching = false;
};

} // namespace testing_support
