#include "views/pages/APP_HTML.h"

#include "fxg/icons.h"
#include "model/AppModel.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "runtime/system/native_application.h"
#include "runtime/system/navigate_to_url.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/mobile/application_window.h"
#include "ui/text/label.h"
#include "ui/web/stage_web_view.h"
#include "views/pages/web_page_viewport.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

const model::LANGModel APP_HTML::AS_001{u""_s, u"資料載入中請稍後.."_s, u"数据加载中请稍后.."_s};
const model::LANGModel APP_HTML::AS_002{u""_s, u"資料載入中請稍後.."_s, u"数据加载中请稍后.."_s};
const model::LANGModel APP_HTML::AS_003{u""_s, u"資料載入中請稍後.."_s, u"数据加载中请稍后.."_s};
const model::LANGModel APP_HTML::AS_004{u""_s, u"服務條款"_s, u"服务条款"_s};

namespace {

// The page's way to hand an address to the system browser. The web engine reports addresses
// with their scheme in lower case, so the prefix is matched without regard to case.
const QString kLocationPrefix = u"Location:"_s;

} // namespace

APP_HTML::APP_HTML()
    : webView(new ui::StageWebView(this)) {
    setTitle(u"A_FAQ"_s);
    setActionBarVisible(true);

    BTN_MENU = new ui::Button;
    BTN_MENU->setId(u"BTN_MENU"_s);
    BTN_MENU->setIcon(ui::ImageSource::graphic<fxg::ICON_BTN_BACK>());
    BTN_MENU->addEventListener(ui::event::kClick, this,
                               [this](runtime::Event&) { RESET_URL(ui::StageWebView::kBlank); });
    navigationContent()->addElement(BTN_MENU);

    TITLE = new ui::Label;
    TITLE->setId(u"TITLE"_s);
    TITLE->setStyle(u"color"_s, 0xFFFFFF);
    titleContent()->addElement(TITLE);

    m_busy = new ui::BusyIndicator;
    m_busy->setId(u"busyIndicator"_s);
    m_busy->setWidth(64);
    m_busy->setHeight(64);
    m_busy->setHorizontalCenter(0);
    m_busy->setVerticalCenter(0);
    m_busy->setStyle(u"symbolColor"_s, 0x000000);
    addElement(m_busy);

    addEventListener(ui::event::kInitialize, this, [this](runtime::Event&) { init(); });
    // While a page is on screen the device does not dim; losing the focus lets it again.
    addEventListener(ui::event::kViewActivate, this, [](runtime::Event&) {
        runtime::NativeApplication::nativeApplication()->setSystemIdleMode(
            runtime::SystemIdleMode::KeepAwake);
    });
    addEventListener(ui::event::kDeactivate, this, [](runtime::Event&) {
        runtime::NativeApplication::nativeApplication()->setSystemIdleMode(
            runtime::SystemIdleMode::Normal);
    });
}

APP_HTML::~APP_HTML() = default;

void APP_HTML::setTitleMessage(const QString& text) {
    if (text == m_titleMessage && text.isNull() == m_titleMessage.isNull())
        return;
    m_titleMessage = text;
    TITLE->setText(m_titleMessage);
}

QWidget* APP_HTML::currentStage() const {
    // Being visible is not enough: the home view's first state makes this screen with others, all
    // visible under the splash screen until the start has entered the first screen, and a page
    // placed then would lie over every screen after.
    if (Model::currentState != u"APP_HTML")
        return nullptr;
    QWidget* stage = ui::stageOf(this);
    return stage && stage != this && isVisibleTo(stage) ? stage : nullptr;
}

void APP_HTML::readScreenSize() {
    const QSizeF screen = ui::screenSize(this);
    W = qint32(screen.width());
    H = qint32(screen.height());
}

void APP_HTML::init() {
    TITLE->setText(AS_001.GET());
    auto* bus = Model::getModel();
    bus->addEventListener(Model::CON_271, this, &APP_HTML::Handler_CON);
    bus->addEventListener(Model::CON_272, this, &APP_HTML::Handler_CON);
    bus->addEventListener(Model::ACT_275, this, &APP_HTML::Handler_ACT);
    readScreenSize();
    webView->addEventListener(ui::WebErrorEvent::ERROR, this, &APP_HTML::onError);
    webView->addEventListener(ui::LocationChangeEvent::LOCATION_CHANGING, this,
                              &APP_HTML::onLocationChanging);
    webView->addEventListener(ui::StageWebView::COMPLETE, this, &APP_HTML::handleLoad);
    webView->loadURL(ui::StageWebView::kBlank);
}

void APP_HTML::Handler_CON(runtime::Event& e) {
    const QString& type = e.type();
    if (type == Model::CON_271) {
        Model::currentEVENT = Model::CON_271;
        // [address, title]; without a value nothing changes.
        const Value page = Model::getValue(Model::CON_271);
        if (page.isNullOrUndefined())
            return;
        setTitleMessage(page.at(1).asText());
        LOAD_URL(page.at(0).asText());
    } else if (type == Model::CON_272) {
        Model::currentEVENT = Model::CON_272;
        setTitleMessage(AS_004.GET());
        LOAD_URL(Model::APP->RULE_URL);
    }
}

// The page loads out of sight while the busy indicator turns; handleLoad shows it.
void APP_HTML::LOAD_URL(const QString& url) {
    webView->setStage(currentStage());
    readScreenSize();
    invalidateDisplayList();
    if (url.isNull())
        return; // no address: nothing to load
    webView->loadURL(url);
    webView->setViewPort(QRect());
}

void APP_HTML::RESET_URL(const QString& url) {
    model::FMS_SOUND::CLICK_START();
    TITLE->setText(AS_003.GET());
    webView->loadURL(url);
    hideWebView();
    Model::setValue(Model::CON_280, Value::null());
}

// A page that completes while the screen is not shown stays off the display.
void APP_HTML::handleLoad(runtime::Event&) {
    TITLE->setText(m_titleMessage);
    webView->setStage(currentStage());
    validateNow();
    webView->setViewPort(webPageViewport(ui::runtimeDpi(this), W, H, layoutHeight()));
}

void APP_HTML::onLocationChanging(ui::LocationChangeEvent& e) {
    const QString& location = e.location();
    if (location.startsWith(kLocationPrefix, Qt::CaseInsensitive)) {
        // The pseudo-address is never a page of its own. Of what follows the prefix (up to a
        // next prefix) only an absolute http or https address is opened.
        e.preventDefault();
        // Only the leading prefix is matched without regard to case (the engine lower-cases
        // it as a scheme); a later one is the page's own text and must match exactly.
        const QString target = location.mid(kLocationPrefix.size());
        runtime::navigateToURL(target.section(kLocationPrefix, 0, 0));
        return;
    }
    TITLE->setText(AS_002.GET());
}

void APP_HTML::onError(runtime::Event&) {}

void APP_HTML::Handler_ACT(runtime::Event& e) {
    if (e.type() != Model::ACT_275 || Model::currentState != u"APP_HTML")
        return;
    webView->loadURL(ui::StageWebView::kBlank);
    hideWebView();
    Model::setValue(Model::ACT_276, Value::null());
}

void APP_HTML::hideWebView() {
    webView->setStage(nullptr);
    webView->setViewPort(QRect());
}

} // namespace views
