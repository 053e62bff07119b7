/*
 * Shows a web page beneath an action bar, with the page drawn by a web view laid over the stage.
 * The view gets its stage only at creation complete, so LOAD_URL has to come after a first
 * opening. LOAD_URL and RESET_URL both pass the address through mayLoad and both move the view,
 * whether or not the address is accepted.
 */
#include "comps/ALERT_HTML_MSG.h"

#include "fxg/icons.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/mobile/action_bar.h"
#include "ui/mobile/application_window.h"
#include "ui/text/label.h"
#include "ui/web/stage_web_view.h"

#include <QUrl>

#include <cmath>

using namespace Qt::StringLiterals;
using model::Model;
using namespace ui;

namespace comps {

ALERT_HTML_MSG::ALERT_HTML_MSG()
    : m_webView(new StageWebView(this)) {
    setId(u"ALERT_HTML_MSG"_s);
    setPercentWidth(100);
    setStyle(u"backgroundColor"_s, 0x000000);
    setStyle(u"backgroundAlpha"_s, 0.4);
    addEventListener(event::kCreationComplete, this, [this](runtime::Event&) { init(); });
}

void ALERT_HTML_MSG::createChildren() {
    auto* bar = new ActionBar;
    bar->setTop(0);
    bar->setPercentWidth(100);
    bar->setHeight(kActionBarHeight);
    BTN_MENU = new Button;
    BTN_MENU->setId(u"BTN_MENU"_s);
    BTN_MENU->setIcon(ImageSource::graphic<fxg::ICON_BAR_MENU_32>());
    BTN_MENU->addEventListener(event::kClick, this, [this](runtime::Event&) {
        model::FMS_SOUND::CLICK_START();
        Model::setValue(Model::CON_130, runtime::Value::null());
        // Closing alone concerns the pop-up; the web view lies outside its layout, so the page is
        // blanked and its area emptied first.
        RESET_URL(StageWebView::kBlank);
        close(false, {});
    });
    bar->navigationContent()->addElement(BTN_MENU);
    bar->titleContent()->addElement(new Label(u"AAAAAAAAAA"_s));
    addElement(bar);
}

void ALERT_HTML_MSG::init() {
    QWidget* stage = stageOf(this);
    m_webView->setStage(stage);
    const double ratio = stage ? stage->devicePixelRatioF() : 1.0;
    // Without a stage both sizes stay 0; a 360-wide stage at ratio 2.5 gives 900.
    W = stage ? int(std::lround(stage->width() * ratio)) : 0;
    H = stage ? int(std::lround(stage->height() * ratio)) : 0;
    // Unscaled until LOAD_URL sets the page's real place.
    m_webView->setViewPort(QRect(0, int(kPageTop), W, H - int(kActionBarHeight)));
}

QRect ALERT_HTML_MSG::pageViewPort(QSizeF size, double scale) {
    // A 400 by 800 container at scale 2 gives x 0, y 100, width 800 and height 1510, which is (800
    // - 45) * 2.
    return QRect(0, int(std::lround(kPageTop * scale)), int(std::lround(size.width() * scale)),
                 int(std::lround((size.height() - kActionBarHeight) * scale)));
}

void ALERT_HTML_MSG::LOAD_URL(QWidget* container, const QString& url) {
    const double scale = runtimeDpi(container) / kApplicationDpi;
    const QSizeF size = container ? QSizeF(container->size()) : QSizeF();
    m_webView->setViewPort(pageViewPort(size, scale));
    if (mayLoad(url))
        m_webView->loadURL(url);
}

void ALERT_HTML_MSG::RESET_URL(const QString& url) {
    if (mayLoad(url))
        m_webView->loadURL(url);
    // The empty rectangle is what hides the page, so it is set even when the address was refused.
    m_webView->setViewPort(QRect());
}

bool ALERT_HTML_MSG::mayLoad(const QString& url) {
    if (url == StageWebView::kBlank)
        return true;
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == u"http" || scheme == u"https") &&
           !address.host().isEmpty();
}

} // namespace comps
