// The chat room inside the started client, against the devservice gateway with the demo's web
// services and the demo's room on a media server on loopback: entering a room from every host
// list and from the callout, leaving it by every road, and the objects the room makes and
// releases on the way, its media-connection object among them.
#include "views/room/FMS_CHAT_FRAM.h"

#include "app/splash_screen.h"
#include "chat/FMS.h"
#include "comps/ALERT4_MSG.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "devservice/demo/demo_room.h"
#include "devservice/media_server.h"
#include "model/SayModel.h"
#include "runtime/net/net_connection.h"
#include "runtime/system/native_application.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/media/video_display.h"
#include "ui/mobile/action_bar.h"
#include "ui/mobile/application_window.h"
#include "views/room/CALL_FMS_FRAM.h"
#include "views/room/room_connection.h"

#include "tests/views/room/room_server_stage.h"

namespace home_test {
namespace {

using views::FMS_CHAT_FRAM;

// The room's connection keys as the room finds them: "KEY open" or "KEY closed" for each raise,
// with whether a room was open at that moment.
class ConnectionKeys : public QObject {
public:
    explicit ConnectionKeys(const FMS_CHAT_FRAM* room)
        : m_room(room) {
        for (const QString& key : keys())
            Model::getModel()->addEventListener(key, this, &ConnectionKeys::onRaise);
    }
    ~ConnectionKeys() override {
        for (const QString& key : keys())
            Model::getModel()->removeEventListener(key, this, &ConnectionKeys::onRaise);
    }

    QStringList heard;

private:
    static QStringList keys() {
        QStringList k{Model::ERR_101, Model::NET_112, Model::NET_114};
        for (int n = 200; n <= 205; ++n)
            k << u"NET_"_s + QString::number(n);
        return k;
    }
    void onRaise(runtime::Event& e) {
        heard << e.type() + (m_room->FRAM_STAT ? u" open"_s : u" closed"_s);
    }

    const FMS_CHAT_FRAM* m_room;
};

class ChatRoomEndToEnd : public RoomServerStage {
protected:
    void SetUp() override {
        // The client's own objects, each one noted as the room makes it (the start makes one).
        views::setRoomConnectionMaker([this] {
            auto connection = std::make_shared<chat::FMS>(Model::USER, Model::ROOM, 1);
            made << connection;
            return connection;
        });
        RoomServerStage::SetUp();
        // Heard after the room's own listener: the room as the entry left it, before the
        // room-server answer moves it on.
        Model::getModel()->addEventListener(Model::CON_105, &entries, [this](runtime::Event&) {
            if (FMS_CHAT_FRAM* r = room())
                entered = r->currentState() + u" "_s + r->INIT_MSG->label();
        });
    }
    void TearDown() override {
        RoomServerStage::TearDown();
        views::setRoomConnectionMaker({});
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
        EXPECT_EQ(entered, u"INIT 取得包廂資訊請稍後.."_s);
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

    // Whether the `n`th object the room made is the one in its slot.
    bool inTheSlot(qsizetype n) const {
        return n < made.size() && !made[n].expired() && views::roomConnection() == made[n].lock();
    }
    // Whether the room has let go of the `n`th object and nothing else holds it.
    bool released(qsizetype n) {
        return n < made.size() && waitUntil([&] { return made[n].expired(); });
    }

    QList<std::weak_ptr<chat::FMS>> made;
    QObject entries;
    QString entered; // the room's state and connecting message as the last entry left them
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
    EXPECT_TRUE(released(0));
    EXPECT_TRUE(inTheSlot(1));
}

TEST_F(ChatRoomEndToEnd, LeavingTwiceLeavesOnceAndEnteringAgainMakesNewObjects) {
    FMS_CHAT_FRAM* r = room();
    ASSERT_TRUE(r);
    // Made at start-up, so the media connection hears the room's commands from then on.
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(inTheSlot(0));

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
    EXPECT_TRUE(views::roomConnectionIsEmpty());
    EXPECT_TRUE(released(0));
    EXPECT_EQ(r->MY_REMOTING, nullptr);
    EXPECT_TRUE(picture.isNull());
    EXPECT_EQ(Model::FMS->AID, u""_s);
    EXPECT_EQ(r->currentState(), u"DEFAULT_3"_s);
    EXPECT_EQ(r->WEBVIEW->NUMBER, 0);
    EXPECT_EQ(r->WEBVIEW->OBJ->numElements(), 0);

    enter(u"10002"_s);
    expectEnteredRoomOf(u"10002"_s);
    ASSERT_EQ(made.size(), 2);
    EXPECT_TRUE(inTheSlot(1));
    ASSERT_TRUE(r->MY_REMOTING);
    EXPECT_NE(r->MY_REMOTING, remoting);
    ASSERT_TRUE(r->remoteVideo);
    EXPECT_EQ(r->remoteVideo->parentWidget(), r->VIDEO1);
    EXPECT_EQ(r->WEBVIEW->NUMBER, 0);
}

// The host's picture may come within a few tens of milliseconds of the entry: it covers the video
// area from the entry on, the first entry after start too, not only after the room's delayed
// re-layout.
TEST_F(ChatRoomEndToEnd, TheHostsPictureCoversTheVideoAreaFromTheEntryOn) {
    for (const QString& aid : {u"10001"_s, u"10002"_s}) {
        enter(aid);
        FMS_CHAT_FRAM* r = room();
        ASSERT_TRUE(r && r->remoteVideo);
        EXPECT_EQ(r->VIDEO1->size(), QSize(320, 240)) << aid.toStdString();
        EXPECT_EQ(r->remoteVideo->geometry(), r->VIDEO1->rect()) << aid.toStdString();
        leave();
    }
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
    EXPECT_TRUE(inTheSlot(0));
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
        const qsizetype connection = made.size() - 1;
        ASSERT_TRUE(inTheSlot(connection));
        bus.clear();
        room()->INIT_MSG->dispatchEvent(std::make_shared<runtime::Event>(ui::event::kClick));
        ASSERT_TRUE(settle());
        ASSERT_FALSE(bus.keys().isEmpty());
        EXPECT_EQ(bus.keys().first(), c.command);
        EXPECT_FALSE(room()->FRAM_STAT);
        EXPECT_TRUE(released(connection));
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
    EXPECT_TRUE(views::roomConnectionIsEmpty());
    EXPECT_TRUE(released(0));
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

TEST_F(ChatRoomEndToEnd, TheRoomsObjectReachesTheHostsRoomOnTheMediaServerAndLeavingClosesIt) {
    ConnectionKeys keys(room());
    // From the main list, as its host menu's "視訊聊天" leads there.
    Model::PUT = Model::PUT_LEFT = u"FMS_LIST"_s;
    Model::PUT_DATA = Model::PUT_LEFT_DATA = u"10002"_s;
    comps::Comp::ALERT4_MSG_OPEN(home(), u"請選擇您要的操作!"_s);
    comps::Comp::ALERT4()->CHAT_BTN_CLICK();
    ASSERT_TRUE(settle());
    expectEnteredRoomOf(u"10002"_s);
    FMS_CHAT_FRAM* r = room();
    // The room-server answer: the demo's room on loopback, with a connection id for this visit.
    ASSERT_TRUE(bus.keys().contains(Model::NET_112)) << bus.keys().join(u' ').toStdString();
    EXPECT_EQ(Model::FMS->FCS_IP, u"127.0.0.1"_s);
    ASSERT_EQ(Model::FMS->CONNECT_ID.size(), 6);
    // The object made at start-up serves the visit: the answer makes it connect where it says.
    ASSERT_EQ(made.size(), 1);
    ASSERT_TRUE(inTheSlot(0));
    ASSERT_TRUE(waitUntil([&] { return bus.keys().contains(Model::NET_202); }));
    ASSERT_EQ(media.connects().size(), 1);
    const devservice::ConnectRequest& request = media.connects().first();
    EXPECT_TRUE(Model::FMS->FCS.startsWith(u"rtmp://127.0.0.1:"_s))
        << Model::FMS->FCS.toStdString();
    EXPECT_EQ(request.tcUrl, Model::FMS->FCS + u"FCS_CHAT3/10002"_s);
    EXPECT_EQ(request.arguments.value(4).asText(), Model::FMS->CONNECT_ID);
    EXPECT_EQ(keys.heard, QStringList({u"NET_112 open"_s, u"NET_202 open"_s}));
    EXPECT_EQ(demoRoom.viewers(u"10002"_s), 1);

    // Entering again without leaving: the same object, the same connection, no second connect.
    enter(u"10002"_s);
    expectEnteredRoomOf(u"10002"_s);
    EXPECT_EQ(made.size(), 1);
    EXPECT_TRUE(inTheSlot(0));
    EXPECT_EQ(media.connects().size(), 1);
    EXPECT_EQ(media.sessions().size(), 1);

    // Leaving twice: the connection closes once, and nothing it says on the way reaches an open
    // room or any room at all.
    const std::shared_ptr<runtime::NetConnection> connection = Model::FMS->CLIENT_NC;
    ASSERT_TRUE(connection && connection->connected());
    keys.heard.clear();
    leave();
    leave();
    EXPECT_FALSE(r->FRAM_STAT);
    EXPECT_FALSE(connection->connected());
    ASSERT_TRUE(waitUntil([&] { return closedAtTheServer > 0; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(closedAtTheServer, 1);
    EXPECT_TRUE(media.sessions().isEmpty());
    EXPECT_EQ(media.connects().size(), 1);
    EXPECT_EQ(demoRoom.viewers(u"10002"_s), 0);
    EXPECT_TRUE(views::roomConnectionIsEmpty());
    EXPECT_TRUE(released(0));
    EXPECT_EQ(keys.heard, QStringList());
}

} // namespace
} // namespace home_test
