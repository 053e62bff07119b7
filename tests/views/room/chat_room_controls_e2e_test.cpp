// The chat room's controls inside the started client, against the devservice gateway with the
// demo's web services and the demo's room on a media server on loopback: a line spoken reaches
// the free-chat gateway and then the room, the paid-show buttons send the room what the viewer
// may ask for, and a host chosen in the host-list pop-up replaces the room on the server.
#include "views/room/FMS_CHAT_FRAM.h"

#include "app/splash_screen.h"
#include "chat/FMS.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY2_MSG.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "devservice/demo/demo_room.h"
#include "devservice/media_server.h"
#include "model/FmsModel.h"
#include "runtime/system/native_application.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/mobile/view_navigator.h"
#include "ui/text/text_input.h"
#include "views/room/CALLOUT_CONTENT.h"
#include "views/room/CALL_FMS_FRAM.h"
#include "views/room/room_connection.h"

#include "tests/views/room/room_server_stage.h"

namespace home_test {
namespace {

using views::FMS_CHAT_FRAM;

class ChatRoomControlsEndToEnd : public RoomServerStage {
protected:
    void TearDown() override {
        FMS_CHAT_FRAM::CALLOUT()->close();
        for (const comps::Comp::Entry& entry : comps::Comp::everyDialog())
            entry.dialog->close();
        RoomServerStage::TearDown();
    }

    // Enters the room of `aid` and connects it as the room-server answer leads to; true once the
    // room is ready for lines and shows (and a member is signed in to it).
    bool enterReadyRoom(const QString& aid) {
        bus.clear();
        Model::PUT_DATA = aid;
        Model::setValue(Model::CON_105, Value::null());
        if (!settle() || !bus.keys().contains(Model::NET_112))
            return false;
        views::roomConnection()->DOCONNECT();
        const bool member = !Model::USER->isGuest();
        return waitUntil([&] {
            return views::roomConnection() && views::roomConnection()->CHECK_FMS() == 1 &&
                   (!member || Model::FMS->LOGON_STAT == u"1");
        });
    }

    // The room's calls of `name` the media server received, by their arguments.
    QList<QStringList> callsOf(const QString& name) const {
        QList<QStringList> found;
        for (const devservice::ClientCall& call : media.calls()) {
            if (call.name == name) {
                QStringList arguments;
                for (const Value& v : call.arguments)
                    arguments << v.asText();
                found << arguments;
            }
        }
        return found;
    }

    QList<devservice::RemotingCall> freeChatCalls() const {
        QList<devservice::RemotingCall> found;
        for (const auto& call : gateway.calls()) {
            if (call.arguments.size() > 3 && call.arguments[3].asText() == u"V6UP_SENT"_s)
                found << call;
        }
        return found;
    }
};

TEST_F(ChatRoomControlsEndToEnd, ALineOf80UnitsIsEchoedThenSentAndOneOf81IsNot) {
    // 美美's room is a free chat room.
    ASSERT_TRUE(enterReadyRoom(u"10002"_s));
    FMS_CHAT_FRAM* r = room();
    const QString line = QString(u"😀"_s).repeated(39) + u"ok"_s;
    ASSERT_EQ(line.size(), 80);
    const int before = r->WEBVIEW->NUMBER;
    gateway.clearCalls();
    r->SAY->setText(line);
    r->SAY_BTN->dispatchEvent(std::make_shared<runtime::Event>(ui::event::kClick));
    // At once: the echo, and the input empty.
    EXPECT_EQ(r->WEBVIEW->NUMBER, before + 1);
    EXPECT_EQ(r->SAY->text(), u""_s);

    // The free-chat gateway accepts it, and the media connection says it in the room.
    ASSERT_TRUE(waitUntil([&] { return !callsOf(u"SENT"_s).isEmpty(); }));
    ASSERT_EQ(freeChatCalls().size(), 1);
    const devservice::RemotingCall call = freeChatCalls().first();
    EXPECT_EQ(call.path, u"/V6UP/gateway.php"_s);
    EXPECT_EQ(call.arguments.value(4).asText(), Model::USER->NAME);
    EXPECT_EQ(call.arguments.value(5).asText(), u"美美"_s);
    EXPECT_EQ(call.arguments.value(6).asText(), line);
    EXPECT_EQ(call.arguments.value(7).asText(), u"10002"_s);
    const QStringList sent = callsOf(u"SENT"_s).first();
    EXPECT_EQ(sent.value(1), line);
    EXPECT_EQ(sent.value(2), u"美美"_s);

    // The room hands the line to everyone in it, the sender too.
    ASSERT_TRUE(waitUntil([&] { return r->WEBVIEW->NUMBER == before + 2; }));

    // One unit more: nothing leaves the client, nothing is shown.
    r->SAY->setText(line + u"!"_s);
    r->DOSEND();
    ASSERT_TRUE(settle());
    EXPECT_EQ(freeChatCalls().size(), 1);
    EXPECT_EQ(callsOf(u"SENT"_s).size(), 1);
    EXPECT_EQ(r->WEBVIEW->NUMBER, before + 2);
    EXPECT_EQ(r->SAY->text(), line + u"!"_s);
}

TEST_F(ChatRoomControlsEndToEnd, AnUnpaidViewerInAVideoRoomIsAskedToPayAndSendsNothing) {
    // 小雪's room is a free video room: speaking needs a paid show.
    ASSERT_TRUE(enterReadyRoom(u"10001"_s));
    ASSERT_EQ(Model::FMS->PAY5, 3);
    FMS_CHAT_FRAM* r = room();
    gateway.clearCalls();
    r->SAY->setText(u"hi"_s);
    r->DOSEND();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(comps::Comp::ALERT_PAY2()->isOpen());
    EXPECT_TRUE(freeChatCalls().isEmpty());
    EXPECT_TRUE(callsOf(u"SENT"_s).isEmpty());
    EXPECT_EQ(r->SAY->text(), u"hi"_s);
}

struct ShowCase {
    const char* who;       // "guest" or "member"
    double points;         // the member's points as the client knows them
    bool confirm;          // the confirmation's start, else its cancel
    QStringList payAction; // what the room received
};

TEST_F(ChatRoomControlsEndToEnd, StartConfirmAndCancelByGuestAndMemberWithAndWithoutPoints) {
    // Lily's room: one-to-many at 40 points a minute.
    const ShowCase cases[] = {
        {"guest", 0, true, {}},
        {"member", 10, true, {}},
        {"member", 500, false, {}},
        {"member", 500, true, {u"2"_s}},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.who << " " << c.points << " confirm " << c.confirm);
        if (QString::fromLatin1(c.who) == u"member"_s)
            signInAsTheDemoMember(c.points);
        ASSERT_TRUE(enterReadyRoom(u"10003"_s));
        FMS_CHAT_FRAM* r = room();
        ASSERT_EQ(Model::FMS->PAY6, 40);
        const qsizetype before = callsOf(u"PAY_ACTION"_s).size();
        r->PAY2_START();
        EXPECT_EQ(r->currentState(), u"PAY2_CHECK"_s);
        comps::ALERT_PAY2_CONFORM_MSG* confirmation = comps::Comp::ALERT_PAY2_CONFORM();
        ASSERT_TRUE(confirmation->isOpen());
        bus.clear();
        // The confirmation's buttons raise the start or the cancel.
        Model::setValue(c.confirm ? Model::CON_205 : Model::CON_218, Value::null());
        confirmation->close();
        if (!c.payAction.isEmpty()) {
            ASSERT_TRUE(waitUntil([&] { return callsOf(u"PAY_ACTION"_s).size() > before; }));
        }
        ASSERT_TRUE(settle());
        QStringList received;
        for (const QStringList& call : callsOf(u"PAY_ACTION"_s).mid(before))
            received << call.value(1);
        EXPECT_EQ(received, c.payAction);
        if (!c.confirm) {
            EXPECT_EQ(r->currentState(), u"DEFAULT_4"_s);
        }

        if (!c.payAction.isEmpty()) {
            // Stopping it: the room hears "-2".
            const qsizetype started = callsOf(u"PAY_ACTION"_s).size();
            r->PAY2_CLOSE();
            ASSERT_TRUE(waitUntil([&] { return callsOf(u"PAY_ACTION"_s).size() > started; }));
            EXPECT_EQ(callsOf(u"PAY_ACTION"_s).last().value(1), u"-2"_s);
        }
        Model::setValue(Model::FMS_CHAT_REMOVING_EVENT, Value::null());
        ASSERT_TRUE(settle());
        for (const comps::Comp::Entry& entry : comps::Comp::everyDialog())
            entry.dialog->close();
    }
}

TEST_F(ChatRoomControlsEndToEnd, AHostChosenInTheCalloutReplacesTheRoomOnTheServer) {
    signInAsTheDemoMember(500);
    ASSERT_TRUE(enterReadyRoom(u"10002"_s));
    FMS_CHAT_FRAM* r = room();
    EXPECT_EQ(demoRoom.viewers(u"10002"_s), 1);
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    app->validateNow();
    r->CALLOUT_OPEN();
    views::CALLOUT_CONTENT* callout = FMS_CHAT_FRAM::CALLOUT();
    ASSERT_TRUE(callout->isOpen());
    ASSERT_TRUE(settle());
    auto* list = qobject_cast<views::CALL_FMS_FRAM*>(callout->viewNav->activeView());
    ASSERT_TRUE(list);
    // The favourites tab (the pop-up may have been opened before in this program, and a later
    // opening asks for nothing): the favourites arrive from the demo's web services.
    ui::IndexChangeEvent favourites(ui::IndexChangeEvent::CHANGE, 1, 1);
    callout->BTNBAR_CHANGE(favourites);
    ASSERT_TRUE(waitUntil([&] { return list->FMS_CALL->length() > 0; }))
        << bus.keys().join(u' ').toStdString() << " | " << actions().join(u' ').toStdString();
    int row = -1;
    for (int i = 0; i < list->FMS_CALL->length(); ++i) {
        if (list->FMS_CALL->itemAt(i).host<model::RoomModel>()->AID == u"10001"_s)
            row = i;
    }
    ASSERT_GE(row, 0);
    bus.clear();
    gateway.clearCalls();

    list->FMS_CALL->dispatchEvent(
        std::make_shared<ui::IndexChangeEvent>(ui::IndexChangeEvent::CHANGING, -1, row));
    EXPECT_EQ(bus.keys().mid(0, 2), QStringList({u"FMS_CHAT_REMOVING_EVENT"_s, u"CON_105"_s}));
    EXPECT_FALSE(callout->isOpen());
    // The old room is closed on the server, and the new room asked for and entered.
    ASSERT_TRUE(waitUntil([&] { return closedAtTheServer == 1; }));
    EXPECT_EQ(demoRoom.viewers(u"10002"_s), 0);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(r->FRAM_STAT);
    EXPECT_EQ(Model::FMS->AID, u"10001"_s);
    EXPECT_TRUE(bus.keys().contains(Model::NET_112));
    views::roomConnection()->DOCONNECT();
    ASSERT_TRUE(waitUntil([&] { return demoRoom.viewers(u"10001"_s) == 1; }));
}

} // namespace
} // namespace home_test
