#pragma once

#include "ui/mobile/popup_container.h"

#include <QRect>

namespace ui {
class Button;
class StageWebView;
} // namespace ui

namespace comps {

// A web page in a pop-up under an action bar whose menu button leads back to the menu screen.
// The page is the runtime's web view laid over the stage, not part of the layout. The pop-up
// manager builds and sizes it; nothing in the client opens it.
//
// Only http and https addresses and "about:blank" are loaded; any other address is ignored.
class ALERT_HTML_MSG : public ui::SkinnablePopUpContainer {
    Q_OBJECT
public:
    static constexpr double kActionBarHeight = 45;
    // The page starts this far down, 5 below the action bar.
    static constexpr double kPageTop = 50;

    ALERT_HTML_MSG();

    ui::StageWebView* webView() const { return m_webView; }
    // The stage's size in device pixels, taken when the pop-up is first shown.
    int W = 0;
    int H = 0;
    ui::Button* BTN_MENU = nullptr;

    // Shows `url` in the area of `container` below the action bar (the stage must have been
    // attached by a first opening).
    void LOAD_URL(QWidget* container, const QString& url);
    // Loads `url` and hides the page.
    void RESET_URL(const QString& url);

    // The page area for a container of `size` application pixels at `scale` device pixels per
    // application pixel: 50 down, 45 shorter than the container.
    static QRect pageViewPort(QSizeF size, double scale);

protected:
    void createChildren() override;

private:
    void init();
    static bool mayLoad(const QString& url);

    ui::StageWebView* m_webView;
};

} // namespace comps
