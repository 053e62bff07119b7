#include "app/ZOVANTEAPP_FID_5208396.h"

#include "app/configuration.h"
#include "app/splash_screen.h"
#include "app/style_sheet.h"
#include "model/AppModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "runtime/system/capabilities.h"
#include "ui/core/ui_events.h"
#include "ui/style/style_manager.h"
#include "views_web/ZOVANTEAPP_HOME.h"

#include <QPainter>

using namespace Qt::StringLiterals;
using model::Model;

namespace app {

namespace {

struct ServiceAddresses {
    QString service = QStringLiteral(ZOVANTE_SERVICE_BASE_URL);
    QString photos = QStringLiteral(ZOVANTE_PHOTO_BASE_URL);
};

ServiceAddresses& serviceAddresses() {
    static ServiceAddresses addresses;
    return addresses;
}

} // namespace

void ZOVANTEAPP_FID_5208396::setServiceAddresses(const QString& serviceBase,
                                                 const QString& photoBase) {
    serviceAddresses() = {serviceBase, photoBase};
}

ZOVANTEAPP_FID_5208396::ZOVANTEAPP_FID_5208396() {
    // The style sheet goes on top of the theme once per run.
    static const bool styled = [] {
        installStyleSheet(ui::StyleManager::instance());
        return true;
    }();
    Q_UNUSED(styled);

    setWindowTitle(u"Zovante"_s);
    // The phone's screen: the window opens at the size the layout is designed for.
    resize(int(kDefaultWidth), int(kDefaultHeight));

    m_splash = new SplashScreen;
    m_splash->setPercentWidth(100);
    m_splash->setPercentHeight(100);
    m_splash->setDepth(1000);
    addElement(m_splash);
    connect(m_splash, &SplashScreen::finished, this, &ZOVANTEAPP_FID_5208396::removeSplash);
    // Queued: the painted frame reaches the screen before the home view is built.
    connect(m_splash, &SplashScreen::painted, this, &ZOVANTEAPP_FID_5208396::makeHomeView,
            Qt::QueuedConnection);

    addEventListener(ui::event::kCreationComplete, this,
                     &ZOVANTEAPP_FID_5208396::onCreationComplete);
}

ZOVANTEAPP_FID_5208396::~ZOVANTEAPP_FID_5208396() = default;

// The splash is laid out as the window shows, so that the first frame is its picture.
void ZOVANTEAPP_FID_5208396::showEvent(QShowEvent* event) {
    ApplicationWindow::showEvent(event);
    validateNow();
}

// The language comes first, before the navigator makes the home view: the screens take their
// texts in the language current when they are made.
void ZOVANTEAPP_FID_5208396::makeHomeView() {
    if (m_homeMade)
        return;
    m_homeMade = true;
    init1();
    setFirstView([] { return new views_web::ZOVANTEAPP_HOME; });
    if (auto* home = qobject_cast<views_web::ZOVANTEAPP_HOME*>(navigator()->activeView())) {
        home->addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) {
            m_homeComplete = true;
            initWhenComplete();
        });
        // The splash stays until the start event has led to the first screen: its road waits
        // for the account store, which may take a moment when the secret service is slow.
        connect(home, &views_web::ZOVANTEAPP_HOME::enteredFirstScreen, this, [this] {
            if (m_splash)
                m_splash->applicationReady();
        });
    }
}

void ZOVANTEAPP_FID_5208396::init1() {
    Model::SYS_LANG = runtime::Capabilities::language();
}

void ZOVANTEAPP_FID_5208396::onCreationComplete(runtime::Event&) {
    m_applicationComplete = true;
    initWhenComplete();
}

// Once the home view has completed, its start listener is in place.
void ZOVANTEAPP_FID_5208396::initWhenComplete() {
    if (m_started || !m_homeComplete || !m_applicationComplete)
        return;
    m_started = true;
    init();
}

void ZOVANTEAPP_FID_5208396::init() {
    writeConfiguration(*Model::APP, *Model::USER, serviceAddresses().service,
                       serviceAddresses().photos);
    Model::setValue(Model::ACT_280, runtime::Value::null());
}

void ZOVANTEAPP_FID_5208396::removeSplash() {
    if (!m_splash)
        return;
    removeElement(m_splash);
    m_splash->deleteLater();
    m_splash = nullptr;
}

void ZOVANTEAPP_FID_5208396::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor::fromRgb(backgroundColor));
}

} // namespace app
