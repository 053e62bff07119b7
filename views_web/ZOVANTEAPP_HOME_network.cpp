// The home view and the world around it: the network probe and the disconnection road, the
// reconnect, the application's background and foreground with the exit timer, the hardware
// back key and the payment page.
#include "views_web/ZOVANTEAPP_HOME.h"

#include "comps/Comp.h"
#include "model/AppModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "runtime/system/keyboard_event.h"
#include "runtime/system/native_application.h"
#include "runtime/system/navigate_to_url.h"
#include "runtime/system/status_event.h"
#include "runtime/system/url_monitor.h"
#include "runtime/timer.h"
#include "ui/mobile/application_window.h"
#include "ui/text/text_input.h"
#include "views/room/CALLOUT_CONTENT.h"
#include "views/room/FMS_CHAT_FRAM.h"

#include <QUrl>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views_web {

void ZOVANTEAPP_HOME::NET_STATUS(runtime::StatusEvent& e) {
    // An outage of the service, or a probe that failed at start-up, is no change of network
    // that the platform reports: while the service is unreachable the probe tests again on its
    // own, so the client finds the service back and takes the reconnect road by itself.
    MONITOR->setPollInterval(e.code() == runtime::URLMonitor::kAvailable ? 0 : kRetestInterval);
    if (e.code() == runtime::URLMonitor::kAvailable) {
        Model::MONITOR_NET = true;
        if (Model::currentState == u"APP_DISCONNECT")
            comps::Comp::ALERT_RECONNECT_MSG_OPEN(this, u"重新連線~返回上一頁!"_s, Model::ACT_278);
        return;
    }
    Model::MONITOR_NET = false;
    ui::clearStageFocus(this);
    if (Model::currentState == u"APP_DISCONNECT")
        return;
    if (Model::currentState == u"APP_HTML") {
        // The web page screen blanks its page and raises ACT_276 itself.
        Model::setValue(Model::ACT_275, Model::currentState);
        return;
    }
    Model::setValue(Model::ACT_275, Model::currentState);
    Model::setValue(Model::ACT_276, Model::currentState);
}

void ZOVANTEAPP_HOME::Handler_CONNECT(runtime::Event& e) {
    const QString& type = e.type();
    if (type == Model::ACT_276) {
        showScreen(u"APP_DISCONNECT"_s);
        return;
    }
    if (type == Model::ACT_278) {
        // The command that showed the last screen, with the value it was last raised with.
        const QString last = Model::currentEVENT;
        if (!last.isEmpty()) {
            Model::setValue(last, Model::getValue(last));
            return;
        }
        Model::setValue(Model::APP->VERSION == u"ZOVANTE" ? Model::CON_130 : Model::CON_131,
                        Value::null());
    }
}

// The back key never leaves or closes the client.
void ZOVANTEAPP_HOME::handleHardwareKeysDown(runtime::KeyboardEvent& e) {
    if (e.keyCode() == runtime::NativeApplication::kBackKey)
        e.preventDefault();
}

void ZOVANTEAPP_HOME::handleHardwareKeysUp(runtime::KeyboardEvent& e) {
    if (e.keyCode() == runtime::NativeApplication::kBackKey)
        e.preventDefault();
}

void ZOVANTEAPP_HOME::DEACTIVATE_EVENT() {
    // The home view's own state: while a host list is shown Model::currentState names the list.
    if (currentState() == u"FMS_CHAT") {
        views::CALLOUT_CONTENT* callout = views::FMS_CHAT_FRAM::CALLOUT();
        if (callout->isOpen())
            callout->close(false);
        Model::setValue(Model::FMS_CHAT_REMOVING_EVENT, Value::null());
        Model::setValue(Model::CON_130, Value::null());
    }
    myTimer->addEventListener(runtime::TimerEvent::TIMER, this, &ZOVANTEAPP_HOME::timerHandler);
    myTimer->addEventListener(runtime::TimerEvent::TIMER_COMPLETE, this,
                              &ZOVANTEAPP_HOME::completeHandler);
    myTimer->start();
}

void ZOVANTEAPP_HOME::ACTIVATE_EVENT() {
    myTimer->stop();
    myTimer->removeEventListener(runtime::TimerEvent::TIMER, this, &ZOVANTEAPP_HOME::timerHandler);
    myTimer->removeEventListener(runtime::TimerEvent::TIMER_COMPLETE, this,
                                 &ZOVANTEAPP_HOME::completeHandler);
}

// Two minutes in the background end the client.
void ZOVANTEAPP_HOME::timerHandler(runtime::Event&) {
    ACTIVATE_EVENT();
    runtime::NativeApplication::nativeApplication()->exit(0);
}

void ZOVANTEAPP_HOME::completeHandler(runtime::Event&) {}

void ZOVANTEAPP_HOME::SET_EVENT_PAY() {
    auto* bus = Model::getModel();
    bus->addEventListener(Model::CON_230, this, &ZOVANTEAPP_HOME::Handler_PAY);
    bus->addEventListener(Model::CON_229, this, &ZOVANTEAPP_HOME::Handler_PAY);
}

// The payment page for the signed-in account; the account name travels as a query value.
QString ZOVANTEAPP_HOME::paymentAddress() const {
    return Model::APP->PAY_URL + u"&VER="_s + Model::APP->DEFAULT_VER + u"&NICKNAME="_s +
           QString::fromLatin1(QUrl::toPercentEncoding(Model::USER->NICKNAME));
}

void ZOVANTEAPP_HOME::Handler_PAY(runtime::Event& e) {
    DEV(u"Handler_PAY "_s + e.type());
    if (e.type() == Model::CON_229) {
        runtime::navigateToURL(paymentAddress());
        return;
    }
    if (e.type() == Model::CON_230)
        openPaymentPageLater();
}

// One timer per request: two requests within the second open the page twice.
void ZOVANTEAPP_HOME::openPaymentPageLater() {
    auto timer = std::make_unique<runtime::Timer>(1000, 1);
    runtime::Timer* raw = timer.get();
    raw->addEventListener(runtime::TimerEvent::TIMER, this, [this, raw](runtime::Event&) {
        Model::setValue(Model::CON_271, Value::array({paymentAddress(), u"購買點數"_s}));
        std::erase_if(m_paymentTimers, [raw](const auto& t) { return t.get() == raw; });
    });
    m_paymentTimers.push_back(std::move(timer));
    raw->start();
}

// The stage is portrait unless something turned it; the web page may have.
void ZOVANTEAPP_HOME::restorePortrait() {
    QWidget* stage = ui::stageOf(this);
    if (stage && stage->width() > stage->height())
        stage->resize(stage->height(), stage->width());
}

} // namespace views_web
