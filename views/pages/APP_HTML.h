#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/view.h"

namespace runtime {
class Event;
}

namespace ui {
class BusyIndicator;
class Button;
class Label;
class LocationChangeEvent;
class StageWebView;
} // namespace ui

namespace views {

// The in-client web page: the payment page, the help page and the service's rules. One web
// view serves every page for the life of the client; it lies over the application's display,
// below the action bar, and is shown only once its page has loaded (a busy indicator turns
// behind it meanwhile). The back button blanks the page, hides the web view and asks the home
// view to go back; a network loss while the page is shown does the same and then brings up the
// disconnection screen.
//
// A page asks for an address to be opened in the system browser by going to "Location:"
// followed by that address; only http and https addresses are opened, and the page stays
// where it is. Pages get no script bridge to the client.
class APP_HTML : public ui::View {
    Q_OBJECT
public:
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;

    APP_HTML();
    ~APP_HTML() override;

    // Made with the screen and kept; the web engine itself starts with the first real page.
    ui::StageWebView* webView = nullptr;
    // The screen rectangle in application pixels, truncated.
    qint32 W = 0;
    qint32 H = 0;
    ui::Label* TITLE = nullptr;
    ui::Button* BTN_MENU = nullptr;

    // The title of the page being shown.
    QString TITLE_MSG() const { return m_titleMessage; }

    void init();
    void Handler_CON(runtime::Event& e);
    void Handler_ACT(runtime::Event& e);
    void LOAD_URL(const QString& url);
    void RESET_URL(const QString& url);
    void handleLoad(runtime::Event& e);
    void onLocationChanging(ui::LocationChangeEvent& e);
    void onError(runtime::Event& e);

private:
    // The title follows the page's title whenever that changes.
    void setTitleMessage(const QString& text);
    // The stage while the screen is on it (the home view's state is this screen's), else null.
    QWidget* currentStage() const;
    void readScreenSize();
    void hideWebView();

    QString m_titleMessage = QStringLiteral("");
    ui::BusyIndicator* m_busy = nullptr;
};

} // namespace views
