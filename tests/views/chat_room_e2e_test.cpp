// The chat room inside the started client, against the devservice gateway with the demo's web
// services: entering a room from every host list and from the callout, leaving it by every road,
// and the objects the room makes and releases on the way. The room's media-connection object is a
// counting stand-in installed through the room's connection road.
#include "views/FMS_CHAT_FRAM.h"

#include "app/splash_screen.h"
#include "comps/ALERT4_MSG.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "model/SayModel.h"
#include "runtime/system/native_application.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/media/video_display.h"
#include "ui/mobile/action_bar.h"
#include "ui/mobile/application_window.h"
#include "views/CALL_FMS_FRAM.h"
#include "views/room_connection.h"

#include "tests/views_web/home_stage.h"

namespace home_test {
namespace {

using views::FMS_CHAT_FRAM;

// The room's media-connection object as far as the room drives it: made, then reset once.
struct CountingConnection : runtime::HostObject {
    int resets = 0;
};

class ChatRoomEndToEnd : public HomeStage {
protected:
    void SetUp() override {
        HomeStage::SetUp();
        views::setRoomConnection(Value());
        views::setRoomConnectionRoad(
            {[this] {
                 made << std::make_shared<CountingConnection>();
                 return Value(made.last());
             },
             [](const Value& connection) { ++connection.host<CountingConnection>()->resets; }});
        startQuietly();
        clock.advance(app::SplashScreen::kMinimumDisplayMs);
    }
    void TearDown() override {
        HomeStage::TearDown();
        views::setRoomConnectionRoad({});
        views::setRoomConnection(Value());
        runtime::NativeApplication::nativeApplication()->setSystemIdleMode(
            runtime::SystemIdleMode::Normal);
    }

    FMS_CHAT_FRAM* room() const {
        ui::ViewNavigator* navigator = home()->FRAME_FMS_MENU();
        return navigator ? qobject_cast<FMS_CHAT_FRAM*>(navigator->activeView()) : nullptr;
    }

    // Enters the room of `aid` as a screen does: the host in PUT_DATA, then CON_105.
    void enter(const QString& aid, const Value& payload = Value::null()) {
        Model::PUT_DATA = aid;
        Model::setValue(Model::CON_105, payload);
        ASSERT_TRUE(settle());
    }

    static QStringList described(const QList<Value>& arguments) {
        QStringList out;
        for (const Value& v : arguments)
            out << v.debugString();
        return out;
    }

    // The arguments of every room-server request the gateway received, in order.
    QList<QStringList> roomRequests() const {
        QList<QStringList> requests;
        for (const auto& call : gateway.calls()) {
            if (call.arguments.size() > 3 && call.arguments[3].asText() == u"FMS_LIST"_s)
                requests << described(call.arguments);
        }
        return requests;
    }

    static QStringList roomRequestFor(const QString& aid) {
        const auto& user = *Model::USER;
        return described(
            {user.NICKNAME, user.UIDPASSWORD, u""_s, u"FMS_LIST"_s, u""_s, u""_s, user.FID, aid});
    }

    void expectEnteredRoomOf(const QString& aid) {
        FMS_CHAT_FRAM* r = room();
        ASSERT_TRUE(r);
        EXPECT_EQ(screenShown(), u"views::FMS_CHAT_FRAM"_s);
        EXPECT_EQ(Model::currentState, u"FMS_CHAT"_s);
        EXPECT_TRUE(r->FRAM_STAT);
        EXPECT_EQ(r->currentState(), u"INIT"_s);
        EXPECT_EQ(r->INIT_MSG->label(), u"取得包廂資訊請稍後.."_s);
        EXPECT_EQ(Model::PUT, u"FMS_CHAT_FRAM"_s);
        EXPECT_EQ(Model::PAY_AUTO, u"0"_s);
        EXPECT_EQ(Model::currentEVENT, Model::CON_105);
        EXPECT_EQ(Model::FMS->AID, aid);
        ASSERT_FALSE(roomRequests().isEmpty());
        EXPECT_EQ(roomRequests().last(), roomRequestFor(aid));
        EXPECT_EQ(runtime::NativeApplication::nativeApplication()->systemIdleMode(),
                  runtime::SystemIdleMode::KeepAwake);
    }

    void leave() {
        Model::setValue(Model::FMS_CHAT_REMOVING_EVENT, Value::null());
        ASSERT_TRUE(settle());
    }

    QList<std::shared_ptr<CountingConnection>> made;
};

TEST_F(ChatRoomEndToEnd, EveryHostListEntersTheChosenHostsRoom) {
    for (const QString& list : {u"FMS_LIST"_s, u"FMS_MY"_s, u"FMS_TRADE"_s, u"FMS_BUSY"_s}) {
        SCOPED_TRACE(list.toStdString());
        gateway.clearCalls();
        // What a tap on a host of the list leaves behind, then the menu's "視訊聊天".
        Model::PUT = Model::PUT_LEFT = list;
        Model::PUT_DATA = Model::PUT_LEFT_DATA = u"10003"_s;
        comps::Comp::ALERT4_MSG_OPEN(home(), u"請選擇您要的操作!"_s);
        comps::Comp::ALERT4()->CHAT_BTN_CLICK();
        ASSERT_TRUE(settle());
        expectEnteredRoomOf(u"10003"_s);
        EXPECT_EQ(roomRequests().size(), 1);
        leave();
    }
}

TEST_F(ChatRoomEndToEnd, TheCalloutsHostListLeavesTheRoomAndEntersTheChosenOne) {
    enter(u"10001"_s);
    const std::shared_ptr<chat::REMOTING> first = room()->MY_REMOTING;
    Model::FMS_MY_DATA.get()->addItem(host(u"10004"_s, u"小真"_s));
    ui::ApplicationWindow calloutStage;
    calloutStage.setFirstView([] { return new views::CALL_FMS_FRAM; });
    calloutStage.show();
    ASSERT_TRUE(settle());
    auto* callout = qobject_cast<views::CALL_FMS_FRAM*>(calloutStage.navigator()->activeView());
    ASSERT_TRUE(callout);
    callout->setCurrentState(u"CALL_MY"_s);
    calloutStage.validateNow();
    gateway.clearCalls();
    bus.clear();

    callout->FMS_CALL->dispatchEvent(
        std::make_shared<ui::IndexChangeEvent>(ui::IndexChangeEvent::CHANGING, -1, 0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(bus.keys().mid(0, 2), QStringList({u"FMS_CHAT_REMOVING_EVENT"_s, u"CON_105"_s}));
    expectEnteredRoomOf(u"10004"_s);
    // The room was left in between: its objects are new.
    EXPECT_NE(room()->MY_REMOTING, first);
    EXPECT_EQ(made.size(), 2);
    EXPECT_EQ(made.first()->resets, 1);
}

TEST_F(ChatRoomEndToEnd, LeavingTwiceLeavesOnceAndEnteringAgainMakesNewObjects) {
    FMS_CHAT_FRAM* r = room();
    ASSERT_TRUE(r);
    // Made at start-up, so the media connection hears the room's commands from then on.
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(views::roomConnection().host<CountingConnection>(), made[0]);

    enter(u"10001"_s);
    expectEnteredRoomOf(u"10001"_s);
    EXPECT_EQ(made.size(), 1);
    const std::shared_ptr<chat::REMOTING> remoting = r->MY_REMOTING;
    const QPointer<ui::VideoDisplay> picture = r->remoteVideo;
    ASSERT_TRUE(remoting && picture);
    auto say = std::make_shared<model::SayModel>();
    say->LTIME = u"12:00:00"_s;
    say->NAME = u"Amy"_s;
    say->SAY = u"hi"_s;
    Model::setValue(Model::ACT_240, Value(say));
    EXPECT_EQ(r->WEBVIEW->NUMBER, 1);

    leave();
    leave();
    EXPECT_FALSE(r->FRAM_STAT);
    EXPECT_EQ(made[0]->resets, 1);
    EXPECT_TRUE(views::roomConnectionIsEmpty());
    EXPECT_EQ(r->MY_REMOTING, nullptr);
    EXPECT_TRUE(picture.isNull());
    EXPECT_EQ(Model::FMS->AID, u""_s);
    EXPECT_EQ(r->currentState(), u"DEFAULT_3"_s);
    EXPECT_EQ(r->WEBVIEW->NUMBER, 0);
    EXPECT_EQ(r->WEBVIEW->OBJ->numElements(), 0);

    enter(u"10002"_s);
    expectEnteredRoomOf(u"10002"_s);
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(views::roomConnection().host<CountingConnection>(), made[1]);
    EXPECT_EQ(made[1]->resets, 0);
    ASSERT_TRUE(r->MY_REMOTING);
    EXPECT_NE(r->MY_REMOTING, remoting);
    ASSERT_TRUE(r->remoteVideo);
    EXPECT_EQ(r->remoteVideo->parentWidget(), r->VIDEO1);
    EXPECT_EQ(r->WEBVIEW->NUMBER, 0);
}

TEST_F(ChatRoomEndToEnd, EnteringAgainWithoutLeavingKeepsTheObjectsAndAsksForTheNewRoom) {
    enter(u"10001"_s);
    FMS_CHAT_FRAM* r = room();
    const std::shared_ptr<chat::REMOTING> remoting = r->MY_REMOTING;
    const QPointer<ui::VideoDisplay> picture = r->remoteVideo;
    // A host row as payload: the room is still the host in PUT_DATA.
    enter(u"10002"_s, Value(host(u"10005"_s)));
    expectEnteredRoomOf(u"10002"_s);
    EXPECT_EQ(r->MY_REMOTING, remoting);
    EXPECT_EQ(r->remoteVideo, picture);
    EXPECT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->resets, 0);
    EXPECT_EQ(roomRequests().size(), 2);
}

TEST_F(ChatRoomEndToEnd, TheHostListButtonLeavesForTheListTheViewerCameFrom) {
    struct Case {
        QString cameFrom;
        QString command;
    };
    for (const Case& c :
         {Case{u"FMS_MY"_s, Model::CON_250}, Case{u"FMS_TRADE"_s, Model::CON_254},
          Case{u"FMS_BUSY"_s, Model::CON_104}, Case{u"FMS_LIST"_s, Model::CON_104}}) {
        SCOPED_TRACE(c.cameFrom.toStdString());
        Model::PUT_LEFT = c.cameFrom;
        enter(u"10001"_s);
        const auto connection = made.last();
        bus.clear();
        room()->INIT_MSG->dispatchEvent(std::make_shared<runtime::Event>(ui::event::kClick));
        ASSERT_TRUE(settle());
        ASSERT_FALSE(bus.keys().isEmpty());
        EXPECT_EQ(bus.keys().first(), c.command);
        EXPECT_FALSE(room()->FRAM_STAT);
        EXPECT_EQ(connection->resets, 1);
        // A guest is asked to sign in before the favourites and the paid hosts.
        closeEveryDialog();
    }
}

TEST_F(ChatRoomEndToEnd, ANetworkLossLeavesTheRoomAndACancelledConfirmationShowsTheButtons) {
    enter(u"10001"_s);
    Model::FMS->PAY5 = 4;
    Model::setValue(Model::CON_218, Value::null());
    EXPECT_EQ(room()->currentState(), u"DEFAULT_4"_s);
    Model::FMS->PAY5 = 2;
    Model::setValue(Model::CON_219, Value::null());
    EXPECT_EQ(room()->currentState(), u"DEFAULT_2"_s);
    EXPECT_TRUE(room()->FRAM_STAT);

    Model::setValue(Model::ACT_275, u"FMS_CHAT"_s);
    EXPECT_FALSE(room()->FRAM_STAT);
    EXPECT_EQ(made[0]->resets, 1);
    EXPECT_TRUE(views::roomConnectionIsEmpty());
}

TEST_F(ChatRoomEndToEnd, ShowingAnotherScreenIsNoRemovalOfTheRoom) {
    enter(u"10001"_s);
    FMS_CHAT_FRAM* r = room();
    EXPECT_TRUE(r->actionBarVisible());
    Model::setValue(Model::CON_130, Value::null());
    ASSERT_TRUE(settle());
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    enter(u"10002"_s);
    EXPECT_EQ(room(), r);
    EXPECT_TRUE(r->actionBarVisible());
    EXPECT_TRUE(home()->FRAME_FMS_MENU()->actionBar()->isVisible());
}

} // namespace
} // namespace home_test
