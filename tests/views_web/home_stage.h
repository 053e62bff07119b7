#pragma once

// The client started as it starts for real: the application object on a 320 × 480 window, the
// home view inside it, against the devservice gateway with the demo's web services on loopback
// (which also answers the reachability probe), on a manual clock. The model's statics, the
// account store and the records are put back before every test.
#include "app/ZOVANTEAPP_FID_5208396.h"
#include "chat/remoting_call.h"
#include "comps/Comp.h"
#include "devservice/demo/demo_data.h"
#include "devservice/demo/demo_web_services.h"
#include "devservice/remoting_gateway.h"
#include "model/AModel.h"
#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "model/UserModelDAO.h"
#include "model/account_store.h"
#include "runtime/deferred_calls.h"
#include "runtime/manual_scheduler.h"
#include "runtime/system/native_application.h"
#include "runtime/system/navigate_to_url.h"
#include "runtime/system/url_monitor.h"
#include "ui/controls/item_renderer.h"
#include "ui/controls/list.h"
#include "ui/mobile/split_view_navigator.h"
#include "ui/mobile/view_navigator.h"
#include "ui/text/label.h"
#include "views/pages/FMS_MENU.h"
#include "views/room/room_connection.h"
#include "views_web/ZOVANTEAPP_HOME.h"

#include "tests/support/bus_recorder.h"
#include "tests/support/close_dialogs.h"
#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace home_test {

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;
using views_web::ZOVANTEAPP_HOME;

// The demo data's member.
inline const QString kDemoMemberId = u"70100"_s;

// Loopback with nothing listening: photo requests fail at once and never reach a name server.
inline const QString kPhotos = u"http://127.0.0.1:9/photos"_s;

// A host row as the lists hold it.
inline std::shared_ptr<model::RoomModel> host(const QString& aid, const QString& name = u"Host"_s) {
    auto room = std::make_shared<model::RoomModel>();
    room->AID = aid;
    room->NAME = name;
    return room;
}

// Whether the call carried `value` among its arguments.
inline bool sentWith(const devservice::RemotingCall& call, const Value& value) {
    return std::any_of(call.arguments.begin(), call.arguments.end(),
                       [&](const Value& v) { return v.strictEquals(value); });
}

inline void clearHostLists() {
    for (auto* list : {Model::FMS_LIST_DATA.get().get(), Model::FMS_BUSY_DATA.get().get(),
                       Model::FMS_MY_DATA.get().get(), Model::FMS_TRADE_DATA.get().get()})
        list->removeAll();
}

class HomeStage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gateway.listen());
        services.install(gateway);
        // The probe's page: the network is there.
        gateway.setPageHandler(
            [](const devservice::HttpRequest&, std::shared_ptr<devservice::HttpReply> reply) {
                reply->send({200, "text/plain", "ok"});
            });
        app::ZOVANTEAPP_FID_5208396::setServiceAddresses(gateway.baseAddress(), kPhotos);
        ZOVANTEAPP_HOME::setProbeAddress(QUrl(gateway.baseAddress() + u"/"_s));

        Model::getModel();
        m_user = *Model::USER;
        m_app = *Model::APP;
        m_fms = *Model::FMS;
        Model::SYS_LANG = u"zh-TW"_s;
        Model::PUT = Model::PUT_DATA = Model::PUT_LEFT = Model::PUT_LEFT_DATA = u""_s;
        Model::currentState = Model::currentEVENT = u""_s;
        Model::MONITOR_NET = true;
        Model::LAST_ACTION = 0;
        Model::_value.clear();
        clearHostLists();
        Model::DAO->reset();

        browsed.clear();
        runtime::setUrlOpener([this](const QUrl& url) {
            browsed << QString::fromUtf8(url.toEncoded());
            return true;
        });
        exits.clear();
        runtime::NativeApplication::nativeApplication()->setExitHandler(
            [this](int code) { exits << code; });
        clock.setRandomValues({0.5});
    }

    void TearDown() override {
        closeEveryDialog();
        app.reset();
        EXPECT_TRUE(settle()) << "web-service calls still on the way";
        // The room made its media-connection object into the model at start-up; the next
        // client makes its own.
        views::releaseRoomConnection();
        runtime::NativeApplication* application = runtime::NativeApplication::nativeApplication();
        application->simulateActivate();
        application->setExitHandler({});
        runtime::setUrlOpener({});
        Model::DAO->reset();
        EXPECT_TRUE(waitUntil([] { return !Model::DAO->busy(); })) << "the account store";
        *Model::USER = m_user;
        *Model::APP = m_app;
        *Model::FMS = m_fms;
        Model::_value.clear();
        clearHostLists();
    }

    // Starts the client and waits until its start event has led to the first screen (not the
    // one of a client started before in the same test): the account store has answered.
    void start() {
        Model::_value.remove(Model::ACT_280);
        app = std::make_unique<app::ZOVANTEAPP_FID_5208396>();
        app->show();
        ASSERT_TRUE(waitUntil([this] {
            return Model::_value.contains(Model::ACT_280) && home() && home()->firstScreenEntered();
        }));
        // The work the first screen deferred while it was made (its creation) is done.
        runtime::runPendingCalls();
    }

    // Starts the client, lets the start requests and the first reachability probe finish (its
    // answer sets Model::MONITOR_NET, which a test may have changed by then) and forgets what was
    // raised so far.
    void startQuietly() {
        start();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(probeAnswered());
        bus.clear();
        gateway.clearCalls();
    }

    bool probeAnswered() const {
        return waitUntil([this] { return !home()->MONITOR || !home()->MONITOR->probing(); });
    }

    ZOVANTEAPP_HOME* home() const {
        return app ? qobject_cast<ZOVANTEAPP_HOME*>(app->navigator()->activeView()) : nullptr;
    }

    // The navigators the split navigator holds, by number (1 to 17).
    QList<int> navigatorsShown() const {
        QList<int> shown;
        for (int n = 1; n <= 17; ++n) {
            ui::ViewNavigator* navigator = home()->navigatorAt(n);
            if (navigator && navigator->parentWidget() == home()->splitNavigator())
                shown << n;
        }
        return shown;
    }

    // The class of the screen shown, when one navigator is shown.
    QString screenShown() const {
        const QList<int> shown = navigatorsShown();
        if (shown.size() != 1)
            return u"(%1 navigators)"_s.arg(shown.size());
        ui::View* view = home()->navigatorAt(shown.front())->activeView();
        return view ? QString::fromLatin1(view->metaObject()->className()) : u"(none)"_s;
    }

    // The title of the menu's first row, the user's, as the row shows it ("" when the menu
    // has not been made).
    QString menuUserTitle() const {
        for (int n = 1; n <= 17; ++n) {
            ui::ViewNavigator* navigator = home()->navigatorAt(n);
            auto* menu =
                navigator ? qobject_cast<views::FMS_MENU*>(navigator->activeView()) : nullptr;
            if (!menu)
                continue;
            app->validateNow();
            const auto* title =
                ui::findById<ui::Label>(menu->MAIN_MENU->rendererForIndex(0), u"title"_s);
            return title ? title->text() : QString();
        }
        return QString();
    }

    // Runs the event loop until `done` holds (or a few seconds have passed).
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
        QElapsedTimer elapsed;
        elapsed.start();
        QTimer wake;
        wake.start(5);
        while (!done() && elapsed.elapsed() < timeoutMs) {
            runtime::runPendingCalls();
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return done();
    }

    // Waits until every web-service call has been answered and handled, and the account store
    // has done what it was asked.
    static bool settle() {
        runtime::runPendingCalls();
        return waitUntil(
            [] { return chat::RemotingCall::liveCount() == 0 && !Model::DAO->busy(); });
    }

    // The account the store holds, as the next start finds it, once the store has done what it
    // was asked.
    static Value storedAccount() {
        EXPECT_TRUE(waitUntil([] { return !Model::DAO->busy(); })) << "the account store";
        return model::UserModelDAO().getItem();
    }

    // The actions the gateway was asked for, in order.
    QStringList actions() const {
        QStringList names;
        for (const auto& call : gateway.calls())
            names << (call.action.isEmpty() ? call.target : call.action);
        return names;
    }

    // The demo member, signed in on the web services, with `points` in the client and on the
    // server alike; the password stays out of what the bus recorder prints.
    void signInAsTheDemoMember(double points) {
        auto& user = *Model::USER;
        user.U_ID = kDemoMemberId;
        user.NICKNAME = settings.memberAccount;
        user.UIDPASSWORD = settings.memberPassword;
        user.NAME = u"示範會員"_s;
        user.LTYPE = u"UU"_s;
        user.UP2_AC = points;
        data.memberById(kDemoMemberId)->points = points;
        bus.mask(settings.memberPassword);
    }

    // Raises `key` with `value` and returns what was raised because of it (itself included).
    QStringList raise(const QString& key, const Value& value = Value::null()) {
        bus.clear();
        Model::setValue(key, value);
        return bus.entries();
    }

    runtime::ManualScheduler clock;
    devservice::demo::DemoSettings settings;
    devservice::demo::DemoData data = devservice::demo::DemoData::standard(settings);
    devservice::RemotingGateway gateway;
    devservice::demo::DemoWebServices services{
        data, settings, {u"http://127.0.0.1:9"_s, kPhotos}, [](const QString&) { return 0; }};
    // Registered before the client: it hears every raise first.
    BusRecorder bus;
    std::unique_ptr<app::ZOVANTEAPP_FID_5208396> app;
    QStringList browsed;
    QList<int> exits;

private:
    model::UserModel m_user;
    model::AppModel m_app;
    model::FmsModel m_fms;
};

} // namespace home_test
