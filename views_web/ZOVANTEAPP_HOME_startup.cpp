// The home view at start-up: the creation-complete handler, the start event (automatic sign-in
// or guest entry, version check, camera object) and the version results.
#include "views_web/ZOVANTEAPP_HOME.h"

#include "chat/FMS_CAMERA.h"
#include "comps/Comp.h"
#include "model/AppModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "model/account_store.h"
#include "model/guest_name.h"
#include "runtime/scheduler.h"
#include "runtime/system/keyboard_event.h"
#include "runtime/system/native_application.h"
#include "runtime/system/status_event.h"
#include "runtime/system/url_monitor.h"

#include <cmath>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views_web {

void ZOVANTEAPP_HOME::init1() {
    auto* bus = Model::getModel();
    for (const QString& key : {Model::ACT_270, Model::ACT_271, Model::ACT_272, Model::ACT_280})
        bus->addEventListener(key, this, &ZOVANTEAPP_HOME::Handler_ACT);

    auto* application = runtime::NativeApplication::nativeApplication();
    application->addEventListener(runtime::KeyboardEvent::KEY_DOWN, this,
                                  &ZOVANTEAPP_HOME::handleHardwareKeysDown);
    application->addEventListener(runtime::KeyboardEvent::KEY_UP, this,
                                  &ZOVANTEAPP_HOME::handleHardwareKeysUp);

    // While the service answers, the probe tests at its start and whenever the platform reports
    // a change of network; while it does not, NET_STATUS has it test every kRetestInterval too.
    // It starts with the first screen (enterFirstScreen), so that what it finds lands on it.
    MONITOR = new runtime::URLMonitor(probeAddress(), {}, this);
    MONITOR->addEventListener(runtime::StatusEvent::STATUS, this, &ZOVANTEAPP_HOME::NET_STATUS);
}

void ZOVANTEAPP_HOME::Handler_ACT(runtime::Event& e) {
    const QString& type = e.type();
    if (type == Model::ACT_280) {
        // The store answers from its own thread; until then the splash screen stays.
        Model::DAO->getItem(this, [this](const Value& account) { enterFirstScreen(account); });
        return;
    }
    // A version result is judged by the value stored under CON_261 when it arrives: 0 at
    // start-up, 1 on return to the foreground, 2 when the user asked from the menu.
    const Value asked = Model::getValue(Model::CON_261);
    if (type == Model::ACT_270) {
        if (asked.looseEquals(Value(2))) {
            comps::Comp::ALERT1_MSG_OPEN(
                this, AS_003A.GET() + Model::APP->DEFAULT_VER_TITLE + AS_003B.GET(), QString());
        }
        return;
    }
    if (type == Model::ACT_271) {
        const double nowMs = runtime::Scheduler::current().now();
        if (asked.looseEquals(Value(1))) {
            // Back in the foreground: no more than one offer per three minutes of the last.
            if (nowMs / 1000 > double(Model::LAST_ACTION) + 180)
                offerUpdate();
            return;
        }
        Model::LAST_ACTION = qint64(std::floor(nowMs / 1000));
        offerUpdate();
        return;
    }
    // ACT_272: the web services cannot be reached; nothing to show.
}

void ZOVANTEAPP_HOME::enterFirstScreen(const Value& account) {
    // Without its password (no secret service keeps it, or it cannot be read now) the
    // remembered account could only be refused: the client starts as it does with none
    // remembered. The first screen state is not recorded in Model::currentState.
    if (!account.isNullOrUndefined() && !account[u"PASSWORD"_s].asText().isEmpty()) {
        switchState(u"UID_LOGON"_s);
        Model::setValue(Model::CON_132,
                        Value::array({account[u"NICKNAME"_s], account[u"PASSWORD"_s]}));
    } else {
        model::nameTheGuest(*Model::USER, AS_001);
        switchState(u"FMS_MENU"_s);
    }
    Model::setValue(Model::CON_261, 0);
    if (!Model::APP->SERVER_CAMERA) {
        auto camera = std::make_shared<chat::FMS_CAMERA>();
        Model::APP->SERVER_CAMERA = camera;
        camera->AV_CONNECT();
    }
    if (MONITOR)
        MONITOR->start();
    m_firstScreenEntered = true;
    emit enteredFirstScreen();
}

void ZOVANTEAPP_HOME::offerUpdate() {
    comps::Comp::ALERT_UPDATE_MSG_OPEN(this, Model::getValue(Model::ACT_271));
}

} // namespace views_web
