// The home view and the world around it: losing and regaining the network, the reconnect, the
// background with its exit timer on the manual clock, the back key and the payment page.
#include "tests/views_web/home_stage.h"

#include "comps/ALERT_RECONNECT_MSG.h"
#include "runtime/system/keyboard_event.h"
#include "runtime/system/url_monitor.h"
#include "ui/text/label.h"
#include "views/room/CALLOUT_CONTENT.h"
#include "views/room/FMS_CHAT_FRAM.h"

#include "tests/support/network_replies.h"
#include "tests/support/tap.h"

namespace home_test {
namespace {

using comps::Comp;

class Network : public HomeStage {
protected:
    void SetUp() override {
        HomeStage::SetUp();
        startQuietly();
        ASSERT_TRUE(home()->MONITOR);
        ASSERT_TRUE(waitUntil([this] { return home()->MONITOR->available(); }));
    }

    // What the probe would report.
    QStringList networkLost() {
        bus.clear();
        home()->MONITOR->setAvailable(false);
        return bus.entries();
    }
    QStringList networkBack() {
        bus.clear();
        home()->MONITOR->setAvailable(true);
        return bus.entries();
    }

    runtime::NativeApplication* application() const {
        return runtime::NativeApplication::nativeApplication();
    }
};

TEST_F(Network, LossInAListStateShowsTheDisconnectionScreen) {
    Model::setValue(Model::CON_104, Value::null());
    ASSERT_TRUE(settle());
    EXPECT_EQ(networkLost(), QStringList({u"ACT_275=\"FMS_LIST\""_s, u"ACT_276=\"FMS_LIST\""_s}));
    EXPECT_FALSE(Model::MONITOR_NET);
    EXPECT_EQ(home()->currentState(), u"APP_DISCONNECT"_s);
    EXPECT_EQ(Model::currentState, u"APP_DISCONNECT"_s);
    EXPECT_EQ(screenShown(), u"views::APP_DISCONNECT"_s);
    // A second loss report only clears the flag again.
    EXPECT_EQ(networkLost(), QStringList());
    home()->MONITOR->setAvailable(true);
    EXPECT_EQ(networkLost(), QStringList());
}

TEST_F(Network, LossRightAfterStartCarriesTheEmptyName) {
    EXPECT_EQ(networkLost(), QStringList({u"ACT_275=\"\""_s, u"ACT_276=\"\""_s}));
}

// The web page screen blanks its page and raises ACT_276 itself.
TEST_F(Network, LossOnTheWebPageRaisesOnlyTheLoss) {
    Model::setValue(Model::CON_271, Value::null());
    EXPECT_EQ(networkLost(), QStringList({u"ACT_275=\"APP_HTML\""_s, u"ACT_276=null"_s}));
    EXPECT_EQ(home()->currentState(), u"APP_DISCONNECT"_s);
}

// Requests made without network answer ACT_272 at once.
TEST_F(Network, RequestsWithoutNetworkFailAtOnce) {
    Model::setValue(Model::ACT_276, Value::null());
    networkLost();
    EXPECT_EQ(raise(Model::CON_261, 2), QStringList({u"CON_261=2"_s, u"ACT_272=null"_s}));
    EXPECT_TRUE(gateway.calls().isEmpty());
}

TEST_F(Network, ReturnOffersTheReconnectOnlyOnTheDisconnectionScreen) {
    networkLost();
    EXPECT_EQ(networkBack(), QStringList());
    EXPECT_TRUE(Model::MONITOR_NET);
    ASSERT_TRUE(Comp::ALERT_RECONNECT()->isOpen());
    EXPECT_EQ(Comp::ALERT_RECONNECT()->POP_MSG->text(), u"重新連線~返回上一頁!"_s);
    closeEveryDialog();

    Model::setValue(Model::CON_130, Value::null());
    networkLost();
    Model::setValue(Model::CON_130, Value::null()); // back on the menu while still offline
    networkBack();
    EXPECT_TRUE(Model::MONITOR_NET);
    EXPECT_FALSE(Comp::ALERT_RECONNECT()->isOpen());
}

// The reconnect repeats the command that showed the last screen, with its stored value.
TEST_F(Network, ReconnectRepeatsTheLastCommand) {
    Model::PUT_DATA = u"10002"_s;
    Model::setValue(Model::CON_105, Value(host(u"10002"_s)));
    Model::currentEVENT = Model::CON_105; // as the chat room records it
    networkLost();
    networkBack();
    const QStringList raised = raise(Model::ACT_278);
    ASSERT_EQ(raised.size(), 2);
    EXPECT_TRUE(raised[1].startsWith(u"CON_105="_s)) << raised[1].toStdString();
    EXPECT_EQ(Model::getValue(Model::CON_105).host<model::RoomModel>()->AID, u"10002"_s);
    EXPECT_EQ(home()->currentState(), u"FMS_CHAT"_s);

    // Nothing recorded: the menu in this edition, the sign-in form in another.
    Model::currentEVENT = u""_s;
    EXPECT_EQ(raise(Model::ACT_278), QStringList({u"ACT_278=null"_s, u"CON_130=null"_s}));
    Model::APP->VERSION = u"TIRANEX"_s;
    Model::currentEVENT = u""_s; // the menu recorded its own command
    EXPECT_EQ(raise(Model::ACT_278), QStringList({u"ACT_278=null"_s, u"CON_131=null"_s}));
}

// The service itself goes away and comes back on the same port, with no change of network for
// the platform to report. While the probe finds it unreachable it tests again every ten seconds
// of the client's clock; once it answers, the client takes the reconnect road by itself.
class ServiceOutage : public HomeStage {
protected:
    void SetUp() override {
        HomeStage::SetUp();
        m_port = gateway.port();
        gateway.setPageHandler([this](const devservice::HttpRequest& request,
                                      std::shared_ptr<devservice::HttpReply> reply) {
            probesSeen << QString::fromLatin1(request.method + ' ' + request.path);
            reply->send({200, "text/plain", "ok"});
        });
    }

    void stopService() { gateway.close(); }
    void restartService() { ASSERT_TRUE(gateway.listen(m_port)); }

    // Moves the client's clock and lets every probe it started end and be handled.
    void advance(double ms) {
        clock.advance(ms);
        ASSERT_TRUE(replies.waitUntilAllEnded());
    }

    // The reconnect dialog's button, pressed as a finger would.
    void pressReconnect() {
        auto* button =
            ui::findById<ui::Component>(Comp::ALERT_RECONNECT(), u"_ALERT_RECONNECT_MSG_Button1"_s);
        ASSERT_TRUE(button);
        button->window()->activateWindow();
        tap(button->window(), button->mapTo(button->window(), button->rect().center()));
    }

    QStringList probesSeen;
    testing_support::NetworkReplies replies;

private:
    quint16 m_port = 0;
};

TEST_F(ServiceOutage, StartedWhileTheServiceIsDownTheClientRecoversWhenItReturns) {
    stopService();
    start();
    ASSERT_TRUE(waitUntil([this] { return home()->currentState() == u"APP_DISCONNECT"_s; }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(replies.waitUntilAllEnded());
    EXPECT_FALSE(Model::MONITOR_NET);

    // Down for a while: one probe per ten seconds, each refused.
    advance(10000);
    advance(10000);
    EXPECT_EQ(home()->currentState(), u"APP_DISCONNECT"_s);

    restartService();
    advance(9999);
    EXPECT_TRUE(probesSeen.isEmpty());
    EXPECT_FALSE(Comp::ALERT_RECONNECT()->isOpen());
    advance(1);
    EXPECT_EQ(probesSeen, QStringList{u"HEAD /"_s});
    EXPECT_TRUE(Model::MONITOR_NET);
    ASSERT_TRUE(Comp::ALERT_RECONNECT()->isOpen());
    EXPECT_EQ(Comp::ALERT_RECONNECT()->POP_MSG->text(), u"重新連線~返回上一頁!"_s);

    // The replay: no screen was recorded before the outage, so the menu.
    bus.clear();
    pressReconnect();
    EXPECT_EQ(bus.keys().mid(0, 2), QStringList({Model::ACT_278, Model::CON_130}));
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    EXPECT_FALSE(Comp::ALERT_RECONNECT()->isOpen());

    // Reachable again: the probe waits for a change of network, as before the outage.
    advance(60000);
    EXPECT_EQ(probesSeen.size(), 1);
}

TEST_F(ServiceOutage, StoppedWhileTheClientRunsAndBackOnTheSamePort) {
    startQuietly();
    ASSERT_TRUE(replies.waitUntilAllEnded());
    Model::setValue(Model::CON_104, Value::null());
    ASSERT_TRUE(settle());
    probesSeen.clear();

    stopService();
    runtime::NativeApplication::nativeApplication()->simulateNetworkChange();
    ASSERT_TRUE(waitUntil([this] { return home()->currentState() == u"APP_DISCONNECT"_s; }));
    ASSERT_TRUE(replies.waitUntilAllEnded());

    restartService();
    advance(10000);
    EXPECT_EQ(probesSeen, QStringList{u"HEAD /"_s});
    ASSERT_TRUE(Comp::ALERT_RECONNECT()->isOpen());
    bus.clear();
    pressReconnect();
    // The host list that was shown comes back.
    EXPECT_EQ(bus.keys().mid(0, 2), QStringList({Model::ACT_278, Model::CON_104}));
    EXPECT_EQ(Model::currentState, u"FMS_LIST"_s);
    ASSERT_TRUE(settle());
}

TEST_F(Network, BackgroundInTheRoomLeavesItAndExitsTwoMinutesLater) {
    Model::PUT_DATA = u"10002"_s;
    Model::setValue(Model::CON_105, Value::null());
    views::CALLOUT_CONTENT* callout = views::FMS_CHAT_FRAM::CALLOUT();
    callout->open(home(), true);
    ASSERT_TRUE(callout->isOpen());

    bus.clear();
    application()->simulateDeactivate();
    EXPECT_FALSE(callout->isOpen());
    EXPECT_EQ(bus.keys().mid(0, 2), QStringList({Model::FMS_CHAT_REMOVING_EVENT, Model::CON_130}));
    EXPECT_EQ(home()->currentState(), u"FMS_MENU"_s);

    clock.advance(119999);
    EXPECT_EQ(exits, QList<int>());
    clock.advance(1);
    EXPECT_EQ(exits, QList<int>{0});
}

TEST_F(Network, ComingBackStopsTheCountdownAndChecksTheVersion) {
    Model::setValue(Model::CON_150, Value::null());
    bus.clear();
    application()->simulateDeactivate();
    EXPECT_EQ(bus.keys(), QStringList()); // another screen stays as it is
    EXPECT_EQ(home()->currentState(), u"UID_SETUP"_s);
    clock.advance(60000);

    application()->simulateActivate();
    EXPECT_EQ(bus.entries().mid(0, 1), QStringList{u"CON_261=1"_s});
    clock.advance(120000);
    EXPECT_EQ(exits, QList<int>());

    // The next stay in the background counts a full two minutes again.
    application()->simulateDeactivate();
    clock.advance(119999);
    EXPECT_EQ(exits, QList<int>());
    clock.advance(1);
    EXPECT_EQ(exits, QList<int>{0});
}

TEST_F(Network, TheBackKeyNeverLeavesTheClient) {
    EXPECT_TRUE(application()->simulateKey(runtime::KeyboardEvent::KEY_DOWN,
                                           runtime::NativeApplication::kBackKey));
    EXPECT_TRUE(application()->simulateKey(runtime::KeyboardEvent::KEY_UP,
                                           runtime::NativeApplication::kBackKey));
    EXPECT_FALSE(application()->simulateKey(runtime::KeyboardEvent::KEY_DOWN, Qt::Key_A));
    EXPECT_EQ(home()->currentState(), u"FMS_MENU"_s);
}

TEST_F(Network, PaymentPage) {
    const QString page = gateway.baseAddress() + u"/APK/APP/pay.phtml?FID=5208396&VER=000053"_s;
    Model::USER->NICKNAME = u"a&b c"_s;
    raise(Model::CON_229);
    Model::USER->NICKNAME = u""_s;
    raise(Model::CON_229);
    EXPECT_EQ(browsed, QStringList({page + u"&NICKNAME=a%26b%20c"_s, page + u"&NICKNAME="_s}));

    // Inside the client, a second later; two requests open it twice.
    Model::USER->NICKNAME = u"demo1234"_s;
    bus.clear();
    Model::setValue(Model::CON_230, Value::null());
    Model::setValue(Model::CON_230, Value::null());
    clock.advance(999);
    EXPECT_FALSE(bus.keys().contains(Model::CON_271));
    clock.advance(1);
    EXPECT_EQ(bus.entries().filter(u"CON_271"_s),
              QStringList(2, u"CON_271=[\""_s + page + u"&NICKNAME=demo1234\", \"購買點數\"]"_s));
    EXPECT_EQ(home()->currentState(), u"APP_HTML"_s);
}

} // namespace
} // namespace home_test
