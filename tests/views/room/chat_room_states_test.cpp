// The chat room screen alone, on a manual clock, as the bus drives it: the media connection's
// states and refusals, the host alerts, the host's stream, the chat server's status, the paid-show
// outcomes (raised directly, and as the room's status machine raises them from a room's FCS_STAT
// sequences) and the de-duplication of the repeated ones. What the viewer sees is read from the
// screen: the view state with its connecting message, the dialog on show, the banner, the
// message over the video, the photo, the busy overlay and the chat list's lines.
#include "views/room/FMS_CHAT_FRAM.h"

#include "chat/FMS_CLIENT.h"
#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/ALERT_FMS_MSG.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY_MSG.h"
#include "comps/MobileLoading.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "model/FmsModel.h"
#include "model/RoomModel.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_stream.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/media/video_display.h"
#include "ui/text/label.h"
#include "ui/text/rich_text.h"
#include "views/room/room_connection.h"

#include "tests/support/close_dialogs.h"
#include "tests/views/room/room_stage.h"

namespace screen_test {
namespace {

using views::FMS_CHAT_FRAM;

class RoomStates : public RoomStage {
protected:
    void TearDown() override {
        RoomStage::TearDown();
        Model::PAY_AUTO = u"0"_s;
    }

    // The room shown, open for host h42 with a six-digit connection id, waiting in DEFAULT.
    FMS_CHAT_FRAM* openRoom() {
        FMS_CHAT_FRAM* r = room();
        r->FRAM_STAT = true;
        Model::FMS->AID = u"h42"_s;
        Model::FMS->CONNECT_ID = u"123456"_s;
        Model::FMS->PAY5 = 3;
        r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
        return r;
    }

    // The view state, with the connecting message in "INIT".
    static QString state(FMS_CHAT_FRAM* r) {
        return r->currentState() == u"INIT" ? u"INIT "_s + r->INIT_MSG->label() : r->currentState();
    }

    // The dialog on show: "FMS:", "NOTICE:", "SIGN_IN:", "PAY:" or "CONFIRM:" and its text.
    static QString dialog() {
        using comps::Comp;
        QStringList open;
        if (Comp::ALERT_FMS()->isOpen())
            open << u"FMS:"_s + Comp::ALERT_FMS()->POP_MSG->text();
        if (Comp::ALERT1()->isOpen())
            open << u"NOTICE:"_s + Comp::ALERT1()->POP_MSG->text();
        if (Comp::ALERT2()->isOpen())
            open << u"SIGN_IN:"_s + Comp::ALERT2()->POP_MSG->text();
        if (Comp::ALERT_PAY()->isOpen())
            open << u"PAY:"_s + Comp::ALERT_PAY()->POP_MSG->text();
        if (Comp::ALERT_PAY2_CONFORM()->isOpen())
            open << u"CONFIRM:"_s + Comp::ALERT_PAY2_CONFORM()->POP_MSG->text();
        return open.join(u" + "_s);
    }

    // The chat list's lines as plain text; a spacer line reads "<spacer>".
    static QStringList lines(FMS_CHAT_FRAM* r) {
        QStringList out;
        for (int i = 0; i < r->WEBVIEW->OBJ->numElements(); ++i) {
            if (auto* text = qobject_cast<ui::RichText*>(r->WEBVIEW->OBJ->elementAt(i))) {
                const QString plain = text->plainText().trimmed();
                out << (plain.isEmpty() ? u"<spacer>"_s : plain);
            }
        }
        return out;
    }

    // Banner, video message, photo wanted, overlay: what covers the video area.
    static QString videoArea(FMS_CHAT_FRAM* r) {
        QStringList parts;
        if (!r->TOP_MSG->text().isEmpty())
            parts << u"banner="_s + r->TOP_MSG->text();
        if (r->VIDEO1_MSG->isVisible())
            parts << u"video="_s + r->VIDEO1_MSG->text();
        if (r->VIDEO_PHOTO_STAT == 1)
            parts << u"photo"_s;
        if (r->VIDEO1_LOADING->isVisible())
            parts << u"overlay="_s + r->LOADING_MSG->text();
        return parts.join(u" | "_s);
    }

    // Back to a quiet room between the cases of a table.
    void quiet(FMS_CHAT_FRAM* r) {
        closeEveryDialog();
        r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
        r->TOP_MSG_SHOW();
        r->VIDEO1_MSG_CLOSE();
        r->VIDEO_PHOTO_CLOSE();
        r->LOADING_CLOSE();
        r->LAST_EVET = u""_s;
    }

    // A refused connect's status event, with the room's reason object when it has one.
    static Value refusal(std::optional<Value> application) {
        Value info = Value::object();
        info.set(u"code"_s, u"NetConnection.Connect.Rejected"_s);
        info.set(u"level"_s, u"error"_s);
        if (application)
            info.set(u"application"_s, *application);
        return Value(std::make_shared<runtime::NetStatusEvent>(info));
    }
    static Value reason(const Value& stat, const Value& data = Value()) {
        Value application = Value::object();
        application.set(u"STAT"_s, stat);
        if (!data.isUndefined())
            application.set(u"DATA"_s, data);
        return application;
    }

private:
};

TEST_F(RoomStates, ConnectionStatesAndRefusalsShowTheirMessageAsStateAndDialog) {
    FMS_CHAT_FRAM* r = openRoom();
    struct Case {
        QString key;
        Value payload;
        QString state;
        QString dialog;
    };
    const QString defaultState = u"DEFAULT_3"_s;
    const QList<Case> cases = {
        {Model::NET_114, Value::null(), u"INIT 伺服器連線失敗!"_s,
         u"FMS:伺服器連線失敗!請確認您的網路是否正常!"_s},
        {Model::NET_201, Value::null(), u"INIT 伺服器連線失敗!請重登入.."_s,
         u"FMS:伺服器連線失敗!請重登入.."_s},
        {Model::NET_203, refusal(reason(u"2"_s)), u"INIT 會員登入失敗：帳號密碼錯誤請重新輸入。"_s,
         u"FMS:會員登入失敗：帳號密碼錯誤請重新輸入。"_s},
        {Model::NET_203, refusal(reason(2)), u"INIT 會員登入失敗：帳號密碼錯誤請重新輸入。"_s,
         u"FMS:會員登入失敗：帳號密碼錯誤請重新輸入。"_s},
        {Model::NET_203, refusal(reason(u"3"_s)), u"INIT 會員登入失敗：帳號重覆登入"_s,
         u"FMS:會員登入失敗：帳號重覆登入"_s},
        {Model::NET_203, refusal(reason(u"4"_s)),
         u"INIT 會員登入失敗：〔匿稱重覆〕請重新進入聊天室包廂。"_s,
         u"FMS:會員登入失敗：〔匿稱重覆〕請重新進入聊天室包廂。"_s},
        {Model::NET_203, refusal(reason(u"5"_s)),
         u"INIT 會員登入失敗：〔連線編號 123456重覆〕請重新進入聊天室包廂。"_s,
         u"FMS:會員登入失敗：〔連線編號 123456重覆〕請重新進入聊天室包廂。"_s},
        {Model::NET_203, refusal(reason(u"6"_s, 100)),
         u"INIT 登入失敗：〔線上人數已達100人限制〕請重新進入聊天室包廂。"_s,
         u"FMS:登入失敗：〔線上人數已達100人限制〕請重新進入聊天室包廂。"_s},
        // A limit the room left out is no "undefined".
        {Model::NET_203, refusal(reason(u"6"_s)),
         u"INIT 登入失敗：〔線上人數已達人限制〕請重新進入聊天室包廂。"_s,
         u"FMS:登入失敗：〔線上人數已達人限制〕請重新進入聊天室包廂。"_s},
        {Model::NET_203, refusal(reason(u"7"_s)),
         u"INIT 會員登入失敗：〔連線編號 123456 錯誤〕請重新進入聊天室。"_s,
         u"FMS:會員登入失敗：〔連線編號 123456 錯誤〕請重新進入聊天室。"_s},
        {Model::NET_203, refusal(reason(u"-99"_s)), u"INIT 您因為發言不當已經被請出聊天室"_s,
         u"FMS:您因為發言不當已經被請出聊天室"_s},
        {Model::NET_203, refusal(reason(u"-200"_s)), u"INIT 主持人  離線不在線上"_s,
         u"FMS:主持人  離線不在線上"_s},
        {Model::NET_203, refusal(reason(u"42"_s)), u"INIT "_s, u"FMS:"_s},
        {Model::NET_203, refusal(std::nullopt), u"INIT "_s, u"FMS:"_s},
        {Model::NET_203, Value::null(), u"INIT 系統異常203"_s, u"FMS:系統異常203"_s},
        {Model::NET_204, Value::null(), u"INIT 主持人離線"_s, u"FMS:主持人離線"_s},
        {Model::ERR_101, Value::null(), u"INIT 主持人離線"_s, u"FMS:主持人離線"_s},
        {Model::NET_200, Value::null(), defaultState, u""_s},
        {Model::NET_205, Value::null(), defaultState, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.key + u" "_s + c.payload.debugString()).toStdString());
        quiet(r);
        Model::FMS->NAME = u""_s;
        Model::setValue(c.key, c.payload);
        EXPECT_EQ(state(r), c.state);
        EXPECT_EQ(dialog(), c.dialog);
        EXPECT_EQ(r->LAST_EVET, c.key);
        EXPECT_TRUE(r->FRAM_STAT);
    }
}

TEST_F(RoomStates, WithNoRoomOpenARefusalOnlySetsTheStateAndACloseShowsNothing) {
    FMS_CHAT_FRAM* r = openRoom();
    r->FRAM_STAT = false;
    Model::setValue(Model::NET_203, refusal(reason(u"3"_s)));
    EXPECT_EQ(state(r), u"INIT 會員登入失敗：帳號重覆登入"_s);
    EXPECT_EQ(dialog(), u""_s);

    quiet(r);
    Model::setValue(Model::NET_204, Value::null());
    EXPECT_EQ(state(r), u"DEFAULT_3"_s);
    EXPECT_EQ(dialog(), u""_s);
    EXPECT_EQ(r->LAST_EVET, Model::NET_204);

    // An input/output error is shown whether a room is open or not.
    Model::setValue(Model::ERR_101, Value::null());
    EXPECT_EQ(dialog(), u"FMS:主持人離線"_s);
}

TEST_F(RoomStates, TheCloseThatEndsARefusedConnectLeavesTheRefusalOnShow) {
    FMS_CHAT_FRAM* r = openRoom();
    Model::setValue(Model::NET_203, refusal(reason(u"6"_s, 100)));
    Model::setValue(Model::NET_204, Value::null());
    const QString limit = u"登入失敗：〔線上人數已達100人限制〕請重新進入聊天室包廂。"_s;
    EXPECT_EQ(state(r), u"INIT "_s + limit);
    EXPECT_EQ(dialog(), u"FMS:"_s + limit);
    EXPECT_EQ(r->LAST_EVET, Model::NET_204);
    // A later close is the host's room going away.
    Model::setValue(Model::NET_204, Value::null());
    EXPECT_EQ(dialog(), u"FMS:主持人離線"_s);
}

TEST_F(RoomStates, AConnectionFailureClosesTheRoomsConfirmationsAndLowersTheKeyboard) {
    FMS_CHAT_FRAM* r = openRoom();
    comps::Comp::ALERT_PAY2_CONFORM_MSG_OPEN(r, u"和主持人[一對多]每分鐘30點"_s);
    r->KEYBOARD_B = true;
    Model::setValue(Model::NET_204, Value::null());
    EXPECT_FALSE(comps::Comp::ALERT_PAY2_CONFORM()->isOpen());
    EXPECT_FALSE(r->KEYBOARD_B);
    EXPECT_EQ(dialog(), u"FMS:主持人離線"_s);
}

TEST_F(RoomStates, ConnectedAddsTwoSpacersAndTheGreyLineEveryTime) {
    FMS_CHAT_FRAM* r = openRoom();
    r->WEBVIEW->RESET();
    Model::setValue(Model::NET_202, Value::null());
    EXPECT_EQ(state(r), u"INIT 伺服器連線成功!確認會員身份.."_s);
    const QStringList connected = {u"<spacer>"_s, u"<spacer>"_s,
                                   u"訊息 : 伺服器連線成功!確認會員身份.."_s};
    ASSERT_EQ(lines(r).size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lines(r)[i].startsWith(connected[i])) << lines(r)[i].toStdString();
    // A reconnection by the keep-alive says it again.
    Model::setValue(Model::NET_202, Value::null());
    EXPECT_EQ(lines(r).size(), 6);
}

TEST_F(RoomStates, JoinableRoomNamesAGuestOnceAndAsksTheConnectionToConnect) {
    FMS_CHAT_FRAM* r = openRoom();
    Model::USER->NAME = u""_s;
    // Without a connection id the connection declines and marks the sign-in failed: it was
    // asked, and nothing leaves the machine.
    Model::FMS->CONNECT_ID = u""_s;
    Model::FMS->LOGON_STAT = u"0"_s;
    clock.setRandomValues({0.0001234, 0.5});
    Model::setValue(Model::NET_112, Value::null());
    EXPECT_EQ(Model::USER->NAME, u"訪客1234"_s);
    EXPECT_EQ(state(r), u"INIT 準備連線請稍後.."_s);
    EXPECT_EQ(r->LAST_EVET, Model::NET_112);
    // The photo waits for its picture over the video.
    EXPECT_EQ(r->VIDEO_PHOTO_STAT, 1);
    EXPECT_EQ(r->VIDEO1_PHOTO->sourceUrl(), Model::APP->A_PH_URL + u"/A_PH/h42/1-200x200.jpg"_s);
    ASSERT_FALSE(views::roomConnectionIsEmpty());
    EXPECT_EQ(Model::FMS->LOGON_STAT, u"-1"_s);

    // Again (the pay prompt's paid entry): the name stays, the object is the same.
    const auto connection = views::roomConnection();
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    Model::setValue(Model::NET_112, Value::null());
    EXPECT_EQ(Model::USER->NAME, u"訪客1234"_s);
    EXPECT_EQ(views::roomConnection(), connection);
    EXPECT_EQ(state(r), u"INIT 準備連線請稍後.."_s);
}

TEST_F(RoomStates, HostAlertsShowOverTheVideoAndOneToManyOffersThePayPrompt) {
    FMS_CHAT_FRAM* r = openRoom();
    r->SET_CURRENTSTATE(u"INIT"_s, u"取得包廂資訊請稍後.."_s);
    struct Case {
        QString key;
        QString video;
        QString dialog;
    };
    for (const Case& c : {
             Case{Model::ALT_100, u"video=主持人不在線上"_s, u"FMS:主持人不在線上"_s},
             Case{Model::ALT_101, u"video=主持人[一對多]忙線中"_s, u"PAY:主持人[一對多]忙線中"_s},
             Case{Model::ALT_102, u"video=主持人[一對一]忙線中"_s, u"FMS:主持人[一對一]忙線中"_s},
             Case{Model::ALT_103, u""_s, u""_s},
         }) {
        SCOPED_TRACE(c.key.toStdString());
        closeEveryDialog();
        r->VIDEO1_MSG_CLOSE();
        // The home view's text is not what the room shows.
        Model::setValue(c.key, u"[主持人]不在線上"_s);
        EXPECT_EQ(videoArea(r), c.video);
        EXPECT_EQ(dialog(), c.dialog);
        EXPECT_EQ(state(r), u"INIT 取得包廂資訊請稍後.."_s);
        EXPECT_EQ(r->LAST_EVET, c.key);
    }
    // The prompt's paid entry leads back into connecting the room, with automatic payment
    // (no connection id: the connection goes nowhere).
    Model::FMS->CONNECT_ID = u""_s;
    Model::setValue(Model::ALT_101, Value::null());
    bus.clear();
    tapOn(ui::findById<ui::Component>(comps::Comp::ALERT_PAY(), u"_ALERT_PAY_MSG_Button1"_s));
    EXPECT_EQ(Model::PAY_AUTO, u"1"_s);
    EXPECT_TRUE(bus.keys().contains(Model::NET_112));
    EXPECT_EQ(state(r), u"INIT 準備連線請稍後.."_s);
}

TEST_F(RoomStates, TheHostsStreamComingAndGoingMovesPhotoOverlayAndHostLine) {
    FMS_CHAT_FRAM* r = openRoom();
    Model::FMS->NAME = u""_s;
    Model::FMS->ALERT_STAT = u"116"_s;
    Model::setValue(Model::ACT_221, Value::null());
    EXPECT_EQ(videoArea(r), u"video=尚未選擇主持人! | photo"_s);

    Model::FMS->NAME = u"小雪"_s;
    Model::setValue(Model::ACT_221, Value::null());
    EXPECT_EQ(videoArea(r), u"video=小雪一對多視訊 | photo"_s);
    EXPECT_FALSE(r->remoteVideo->isVisible());

    // The stream starts: the overlay replaces the photo until it plays.
    Model::setValue(Model::ACT_222, Value::null());
    EXPECT_EQ(videoArea(r), u"video=小雪一對多視訊 | overlay=主持人視訊準備中"_s);
    EXPECT_TRUE(r->remoteVideo->isVisible());
    EXPECT_EQ(r->remoteStream, nullptr);

    Model::setValue(Model::ACT_223, Value::null());
    EXPECT_EQ(videoArea(r), u"video=主持人: 小雪 一對多視訊連線中"_s);
    // A host account sees no status text.
    Model::USER->LTYPE = u"A"_s;
    Model::setValue(Model::ACT_223, Value::null());
    EXPECT_EQ(videoArea(r), u"video=主持人: 小雪 連線中"_s);
    // ACT_22x keys are not the room's last event.
    EXPECT_EQ(r->LAST_EVET, u""_s);
}

TEST_F(RoomStates, VideoStatusTextByRoomStatus) {
    FMS_CHAT_FRAM* r = openRoom();
    const QList<std::pair<QString, QString>> table = {
        {u"0"_s, u"連線完成"_s},
        {u"200"_s, u"主持人在線"_s},
        {u"110"_s, u"無人付費"_s},
        {u"112"_s, u"[一對多]"_s},
        {u"113"_s, u"一對一視訊"_s},
        {u"114"_s, u"免費一對多視訊"_s},
        {u"115"_s, u"免費視訊"_s},
        {u"-204"_s, u"主持人免費一對多視訊準備中請稍候"_s},
        {u"-205"_s, u"主持人免費視訊準備中請稍候"_s},
        {u"116"_s, u"一對多視訊"_s},
        {u"117"_s, u"一對一視訊"_s},
        {u"-222"_s, u"[一對多]忙線中"_s},
        {u"-233"_s, u"[一對一]忙線中"_s},
        {u"-1"_s, u""_s},
        {u"106"_s, u""_s},
    };
    Model::USER->LTYPE = u"U"_s;
    for (const auto& [status, text] : table) {
        Model::FMS->ALERT_STAT = status;
        EXPECT_EQ(r->RETURN_VIDEO_STAT(), text) << status.toStdString();
    }
    Model::USER->LTYPE = u"AA"_s;
    Model::FMS->ALERT_STAT = u"116"_s;
    EXPECT_EQ(r->RETURN_VIDEO_STAT(), u""_s);
}

TEST_F(RoomStates, ChatServerStatusShowsLinesNoticesAndDialogs) {
    FMS_CHAT_FRAM* r = openRoom();
    struct Case {
        QString code;
        QString line; // the grey line added, without its time stamp
        QString dialog;
    };
    const QList<Case> cases = {
        {u"-101"_s, u"您發言太頻繁~每一秒鐘只能送出一句發言"_s,
         u"NOTICE:您發言太頻繁~每一秒鐘只能送出一句發言"_s},
        {u"-406"_s, u"您必需付費啟動一對一才可以發言"_s,
         u"NOTICE:您必需付費啟動一對一才可以發言"_s},
        {u"-405"_s, u"您必需付費一對一才可以發言"_s, u"NOTICE:您必需付費一對一才可以發言"_s},
        {u"-4040"_s, u"您必需等主持人同意你邀請並開始計費才可以發言"_s,
         u"NOTICE:您必需等主持人同意你邀請並開始計費才可以發言"_s},
        {u"-404"_s, u"您必需付費一對多才可以發言"_s, u"NOTICE:您必需付費一對多才可以發言"_s},
        {u"-403"_s, u"您必需付費一對多才可以發言"_s, u"NOTICE:您必需付費一對多才可以發言"_s},
        {u"-402"_s, u"您必需[購買過點數會員]才可以發言"_s,
         u"NOTICE:您必需[購買過點數會員]才可以發言"_s},
        {u"-401"_s, u"您必需是[會員]才可以發言"_s, u"NOTICE:您必需是[會員]才可以發言"_s},
        {u"-660"_s, u"不可以對自己發言"_s, u"NOTICE:不可以對自己發言"_s},
        {u"-666"_s, u"您的對象不在線上"_s, u"FMS:您的對象不在線上"_s},
        {u"-111"_s, u""_s, u""_s},
        {u"12345"_s, u""_s, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        quiet(r);
        r->WEBVIEW->RESET();
        Model::setValue(Model::ACT_235, Value::array({Value(Model::FMS), Value(c.code)}));
        const QStringList added = lines(r);
        if (c.line.isEmpty()) {
            EXPECT_TRUE(added.isEmpty());
        } else {
            ASSERT_EQ(added.size(), 1);
            EXPECT_TRUE(added[0].startsWith(u"訊息 : "_s + c.line)) << added[0].toStdString();
        }
        EXPECT_EQ(dialog(), c.dialog);
        EXPECT_EQ(state(r), u"DEFAULT_3"_s);
    }
    // Without a code nothing happens, and "0" is given back.
    quiet(r);
    Model::setValue(Model::ACT_235, Value::array({Value(Model::FMS)}));
    EXPECT_EQ(dialog(), u""_s);
    EXPECT_EQ(r->CHAT_STAT(Model::FMS, u""_s), u"0"_s);
    EXPECT_EQ(r->CHAT_STAT(Model::FMS, u"-111"_s), u"-111"_s);
}

TEST_F(RoomStates, PutOutOrNamedTwiceEndsTheRoomsConnectionAndKeepsTheDialog) {
    for (const auto& [code, text] : {std::pair{u"-777"_s, u"發言不當被請出聊天室"_s},
                                     std::pair{u"-888"_s, u"名字重覆~請更改名字重新登入"_s}}) {
        SCOPED_TRACE(code.toStdString());
        FMS_CHAT_FRAM* r = openRoom();
        Model::FMS->NAME = u"小雪"_s;
        Model::setValue(Model::ACT_235, Value::array({Value(Model::FMS), Value(code)}));
        EXPECT_EQ(dialog(), u"FMS:"_s + text);
        ASSERT_FALSE(lines(r).isEmpty());
        EXPECT_TRUE(lines(r).last().startsWith(u"訊息 : "_s + text));
        // The shared record was reset: the room's host, name and id are gone.
        EXPECT_EQ(Model::FMS->AID, u""_s);
        EXPECT_EQ(Model::FMS->NAME, u""_s);
        EXPECT_EQ(Model::FMS->CONNECT_ID, u""_s);
        EXPECT_EQ(Model::FMS->ALERT_STAT, u"-1"_s);
        EXPECT_TRUE(r->FRAM_STAT);
        settle();
        EXPECT_EQ(dialog(), u"FMS:"_s + text);
        closeEveryDialog();
    }
}

TEST_F(RoomStates, ReadyRoomOpensTheOneToManyConfirmationOnlyForAutomaticPaymentInAFreeVideoRoom) {
    FMS_CHAT_FRAM* r = openRoom();
    struct Case {
        QString payAuto;
        double kind;
        QString state;
        QString dialog;
    };
    for (const Case& c : {
             Case{u"1"_s, 3, u"PAY2_CHECK"_s, u"CONFIRM:和主持人[一對多]每分鐘25點"_s},
             Case{u"0"_s, 3, u"DEFAULT_3"_s, u""_s},
             Case{u"1"_s, 2, u"DEFAULT_2"_s, u""_s},
             Case{u"1"_s, 4, u"DEFAULT_4"_s, u""_s},
             Case{u"1"_s, 5, u"DEFAULT"_s, u""_s},
         }) {
        SCOPED_TRACE((c.payAuto + u"/"_s + QString::number(c.kind)).toStdString());
        closeEveryDialog();
        r->SET_CURRENTSTATE(u"INIT"_s, u"準備連線請稍後.."_s);
        r->WEBVIEW->RESET();
        Model::PAY_AUTO = c.payAuto;
        Model::FMS->PAY5 = c.kind;
        Model::FMS->PAY6 = 25;
        comps::Comp::LOADING_OPEN(r);
        Model::setValue(Model::ACT_235, Value::array({Value(Model::FMS), Value(u"111"_s)}));
        EXPECT_EQ(r->currentState(), c.state);
        EXPECT_EQ(dialog(), c.dialog);
        EXPECT_FALSE(comps::Comp::ML() && comps::Comp::ML()->isOpen());
        ASSERT_EQ(lines(r).size(), 1);
        EXPECT_TRUE(lines(r)[0].startsWith(u"訊息 : 連線完成"_s));
    }
    // "999" is ready too, without the automatic payment.
    closeEveryDialog();
    Model::FMS->PAY5 = 3;
    Model::setValue(Model::ACT_235, Value::array({Value(Model::FMS), Value(u"999"_s)}));
    EXPECT_EQ(r->currentState(), u"DEFAULT_3"_s);
    EXPECT_EQ(dialog(), u""_s);
}

TEST_F(RoomStates, PaidShowOutcomesByKey) {
    FMS_CHAT_FRAM* r = openRoom();
    Model::FMS->NAME = u"小雪"_s;
    Model::FMS->ALERT_STAT_TIME = 30;
    struct Case {
        QString key;
        Value value;
        QString state;
        QString dialog;
        QString videoArea;
        QString line;
    };
    const QList<Case> cases = {
        {Model::MSG_PAY_100, Value::null(), u"DEFAULT_3"_s,
         u"NOTICE:主持人不可以啟動[一對一]及[一對多]必需由會員啟動"_s, u""_s, u""_s},
        {Model::MSG_PAY_101, Value::null(), u"DEFAULT_3"_s,
         u"PAY:您的點數不足無法[一對多]請購買點數"_s, u""_s, u""_s},
        {Model::MSG_PAY_102, Value::null(), u"DEFAULT_3"_s,
         u"PAY:您的點數不足無法使用[一對一]請購買點數"_s, u""_s, u""_s},
        {Model::MSG_PAY_103, Value::null(), u"PAY3"_s,
         u"NOTICE:目前正和主持人[一對一]~請先停止[一對一]才能啟動[一對多]"_s, u""_s, u""_s},
        {Model::MSG_PAY_104, Value::null(), u"INIT 主持人未連線不可以啟動[一對一]"_s,
         u"NOTICE:主持人未連線不可以啟動[一對一]"_s, u""_s, u""_s},
        {Model::MSG_PAY_106, Value::null(), u"INIT 系統尚未連線不可以啟動[一對多]"_s,
         u"NOTICE:系統尚未連線不可以啟動[一對多]"_s, u""_s, u""_s},
        {Model::MSG_PAY_107, Value::null(), u"DEFAULT_3"_s, u""_s, u""_s, u""_s},
        {Model::MSG_PAY_111, Value::null(), u"DEFAULT_3"_s, u"SIGN_IN:請先登入才能使用[一對一]"_s,
         u""_s, u""_s},
        {Model::MSG_PAY_113, Value::null(), u"DEFAULT_3"_s, u"NOTICE:您必需付費 一對一 才可以"_s,
         u""_s, u""_s},
        {Model::MSG_PAY_114, Value::null(), u"DEFAULT_3"_s,
         u"NOTICE:您必需付費 一對一 才可以上傳自己的視訊"_s, u""_s, u""_s},
        {Model::MSG_PAY_120, Value::null(), u"DEFAULT_3"_s, u""_s, u"banner=會員正在登入系統中.."_s,
         u"會員正在登入系統中.."_s},
        {Model::MSG_PAY_121, u"小雪"_s, u"INIT 等候主持人 小雪 回應"_s, u""_s,
         u"banner=等候主持人 小雪 回應"_s, u"等候主持人 小雪 回應"_s},
        {Model::MSG_PAY_121, u""_s, u"INIT 等候主持人  回應"_s, u""_s, u"banner=等候主持人  回應"_s,
         u"等候主持人  回應"_s},
        {Model::MSG_PAY_126, Value::null(), u"DEFAULT_3"_s, u""_s, u"banner=非會員 。"_s, u""_s},
        {Model::MSG_PAY_129, u"999999"_s, u"DEFAULT_3"_s,
         u"NOTICE:會員登入失敗：〔連線編號 123456 重覆〕請重新進入聊天室包廂。"_s, u""_s, u""_s},
        {Model::MSG_PAY_130, Value::null(), u"DEFAULT_3"_s,
         u"NOTICE:會員登入失敗：〔連線編號 123456 錯誤〕請重新進入聊天室包廂。"_s, u""_s, u""_s},
        {Model::MSG_PAY_131, u"100"_s, u"DEFAULT_3"_s,
         u"NOTICE:登入失敗：〔線上人數已達100人限制〕請重新進入聊天室包廂。"_s, u""_s, u""_s},
        {Model::MSG_PAY_138, Value::null(), u"DEFAULT_3"_s, u""_s,
         u"banner=免費文字聊天開始 | photo"_s, u""_s},
        {Model::MSG_PAY_146, 5, u"DEFAULT_3"_s, u""_s,
         u"banner=[小雪] 免費視訊準備中請稍候!視訊將在 5 秒後自動開啟!"_s, u""_s},
        {Model::MSG_PAY_147, Value::null(), u"PAY2_CHECK"_s, u""_s,
         u"banner=[一對多]啟動等待主持人回應 | overlay=[一對多]啟動等待主持人回應"_s, u""_s},
        {Model::MSG_PAY_148, Value::null(), u"PAY2"_s, u""_s,
         u"banner=主持人同意啟動[一對多]開始計費"_s, u""_s},
        {Model::MSG_PAY_151, Value::null(), u"DEFAULT_3"_s, u""_s,
         u"banner=[一對多]切換 主持人 小雪 切換 一對一區，停止[一對多]計費!!將在 30 秒後您會關閉[一對多]!)"_s,
         u""_s},
        {Model::MSG_PAY_152, Value::null(), u"DEFAULT_3"_s, u""_s,
         u"banner=[一對多]忙線中您必需啟動[一對多]付費才能和主持人視訊 | video=[一對多]忙線中 | photo"_s,
         u""_s},
        {Model::MSG_PAY_155, Value::null(), u"DEFAULT_3"_s, u""_s,
         u"overlay=[一對一]啟動等待主持人回應"_s, u""_s},
        {Model::MSG_PAY_159, Value::null(), u"DEFAULT_BUSY"_s, u""_s,
         u"banner=[一對一]忙線中 | video=[一對一]忙線中 | photo"_s, u""_s},
        {Model::MSG_PAY_163, Value::null(), u"DEFAULT_3"_s, u""_s,
         u"banner=主持人不同意和你[一對一]或[一對多]"_s, u""_s},
        {Model::MSG_PAY_164, Value::null(), u"DEFAULT_3"_s, u""_s, u"banner=主持人在線上"_s, u""_s},
        {Model::MSG_PAY_165, Value::null(), u"DEFAULT_3"_s,
         u"FMS:主持人 小雪 離線，系統將自動登出包廂，請重新邀請其他主持人!"_s, u""_s, u""_s},
        {Model::MSG_PAY_112, Value::null(), u"DEFAULT_3"_s, u""_s, u""_s, u""_s},
        {Model::MSG_PAY_170, Value::null(), u"DEFAULT_3"_s, u""_s, u""_s, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.key + u" "_s + c.value.debugString()).toStdString());
        quiet(r);
        r->WEBVIEW->RESET();
        Model::setValue(c.key, c.value);
        EXPECT_EQ(state(r), c.state);
        EXPECT_EQ(dialog(), c.dialog);
        EXPECT_EQ(videoArea(r), c.videoArea);
        const QStringList added = lines(r);
        if (c.line.isEmpty()) {
            EXPECT_TRUE(added.isEmpty()) << added.join(u'|').toStdString();
        } else {
            ASSERT_EQ(added.size(), 1);
            EXPECT_TRUE(added[0].startsWith(u"訊息 : "_s + c.line)) << added[0].toStdString();
        }
        EXPECT_EQ(r->LAST_EVET, c.key);
    }
}

TEST_F(RoomStates, AGuestAskedToSignInReturnsToThisHostsRoom) {
    FMS_CHAT_FRAM* r = openRoom();
    Model::PUT = Model::PUT_DATA = u""_s;
    Model::setValue(Model::MSG_PAY_110, Value::null());
    EXPECT_EQ(Model::PUT, u"FMS_CHAT_FRAM"_s);
    EXPECT_EQ(Model::PUT_DATA, u"h42"_s);
    EXPECT_EQ(dialog(), u"SIGN_IN:請先登入才能使用[一對多]"_s);
    EXPECT_EQ(r->LAST_EVET, Model::MSG_PAY_110);
}

TEST_F(RoomStates, RepeatedFreeVideoAndBusyKeysShowOnceUntilAnotherKeyComesBetween) {
    FMS_CHAT_FRAM* r = openRoom();
    for (const QString& repeated : {Model::MSG_PAY_143, Model::MSG_PAY_152}) {
        SCOPED_TRACE(repeated.toStdString());
        // Each key that the room's handlers take, in between, lets the banner show again.
        for (const QString& between : {QString(), Model::MSG_PAY_112, Model::MSG_PAY_164,
                                       Model::NET_205, Model::ALT_103, Model::MSG_SAY_100}) {
            SCOPED_TRACE(between.toStdString());
            quiet(r);
            Model::setValue(repeated, Value::null());
            const QString first = videoArea(r);
            EXPECT_FALSE(first.isEmpty());
            if (!between.isEmpty()) {
                Model::setValue(between, Value::null());
                closeEveryDialog();
            }
            r->TOP_MSG_SHOW();
            Model::setValue(repeated, Value::null());
            EXPECT_EQ(r->TOP_MSG->text().isEmpty(), between.isEmpty());
        }
    }
    // The chat server's status and the stream keys are no room event in between.
    quiet(r);
    Model::setValue(Model::MSG_PAY_143, Value::null());
    Model::setValue(Model::ACT_235, Value::array({Value(Model::FMS), Value(u"-111"_s)}));
    r->TOP_MSG_SHOW();
    Model::setValue(Model::MSG_PAY_143, Value::null());
    EXPECT_EQ(r->TOP_MSG->text(), u""_s);
}

// The room's server reports a running show again with every paid minute, with the new standing:
// the totals follow it, while the banner, the video area, the state and the dialogs stay as they
// are; a show that ended and starts again is announced again.
TEST_F(RoomStates, ARunningShowReportedAgainOnlyBringsItsTotalsUpToDate) {
    FMS_CHAT_FRAM* r = openRoom();
    chat::FMS_CLIENT client(nullptr, Model::ROOM, Model::USER);
    // [name, "", "", user id, points left, "0", "0", room kind, prices, points spent]
    auto standing = [](int left, int spent) {
        return Value::array({Value(u"示範會員"_s), Value(u""_s), Value(u""_s), Value(u"70100"_s),
                             Value(QString::number(left)), Value(u"0"_s), Value(u"0"_s),
                             Value(u"3"_s), Value(u"30"_s), Value(u"60"_s),
                             Value(QString::number(spent))});
    };
    const struct {
        QString code;
        QString state;
        QString banner;
    } shows[] = {
        {u"202"_s, u"PAY2"_s, u"[一對多]開始"_s},
        {u"203"_s, u"PAY3"_s, u"一對一]開始"_s},
    };
    for (const auto& show : shows) {
        SCOPED_TRACE(show.code.toStdString());
        quiet(r);
        client.FCS_STAT(show.code, {}, standing(470, 30));
        ASSERT_EQ(r->currentState(), show.state);
        EXPECT_EQ(r->TOP_MSG->text(), show.banner);
        EXPECT_EQ(r->TOTAL_PAY->text(), u"消費:30點"_s);
        EXPECT_EQ(r->UP2_AC->text(), u"剩餘:470點"_s);
        r->TOP_MSG_SHOW(); // read and gone

        int stateChanges = 0;
        const auto counting = r->addEventListener(ui::event::kCurrentStateChange, r,
                                                  [&](runtime::Event&) { ++stateChanges; });
        for (int minute = 1; minute <= 2; ++minute) {
            // What the room sends between the minutes is no room event: a chat line, the
            // traffic report, the chat server's quiet status.
            client.r1({u"12:00:01"_s, u"1"_s, u"阿明"_s, u"000000"_s, u"嗨"_s, u"小雪"_s, u"1"_s,
                       u""_s, u""_s, u""_s, u""_s, u""_s, u"h42"_s, u"h42"_s, u"0"_s});
            client.LIVE_BYTES(u"1200"_s, u"300"_s, u"60"_s, u""_s);
            client.CHAT_STAT(u"-111"_s, u""_s, u""_s);
            client.FCS_STAT(show.code, {}, standing(470 - 30 * minute, 30 + 30 * minute));
            EXPECT_EQ(r->TOTAL_PAY->text(), u"消費:%1點"_s.arg(30 + 30 * minute));
            EXPECT_EQ(r->UP2_AC->text(), u"剩餘:%1點"_s.arg(470 - 30 * minute));
        }
        r->removeEventListener(ui::event::kCurrentStateChange, counting);
        EXPECT_EQ(stateChanges, 0);
        EXPECT_EQ(videoArea(r), u""_s);
        EXPECT_EQ(dialog(), u""_s);

        client.FCS_STAT(u"201"_s, {}, standing(410, 90));
        EXPECT_EQ(r->currentState(), u"DEFAULT_3"_s);
        client.FCS_STAT(show.code, {}, standing(380, 120));
        EXPECT_EQ(r->currentState(), show.state);
        EXPECT_EQ(r->TOP_MSG->text(), show.banner);
        EXPECT_EQ(r->TOTAL_PAY->text(), u"消費:120點"_s);
    }
}

// A running show reported again after another room event that changed the screen (the host busy
// in the one-to-many area, the host switching area with its countdown) shows the show again as
// its first report did: the photo goes, the banner is the show's, and in one-to-many the video
// message goes too.
TEST_F(RoomStates, ARunningShowReportedAgainAfterAnotherRoomEventShowsTheShowAgain) {
    FMS_CHAT_FRAM* r = openRoom();
    chat::FMS_CLIENT client(nullptr, Model::ROOM, Model::USER);
    const struct {
        QString show;
        QString between;
        QString state;
        QString videoArea;
    } cases[] = {
        {u"202"_s, u"-222"_s, u"PAY2"_s, u"banner=[一對多]開始"_s},
        {u"202"_s, u"1160"_s, u"PAY2"_s, u"banner=[一對多]開始"_s},
        // One-to-one clears the video message only when both view modes are one-to-many.
        {u"203"_s, u"-222"_s, u"PAY3"_s, u"banner=一對一]開始 | video=[一對多]忙線中"_s},
        {u"203"_s, u"1160"_s, u"PAY3"_s, u"banner=一對一]開始"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.show + u" then "_s + c.between).toStdString());
        quiet(r);
        Model::FMS->NAME = u"小雪"_s;
        Model::FMS->ALERT_STAT = u"0"_s;
        Model::FMS->ALERT_STAT_TIME = 0;
        Model::USER->VIEW = 1;
        Model::FMS->VIEW = 1;
        client.FCS_STAT(c.show, {}, Value::array());
        ASSERT_EQ(r->currentState(), c.state);
        client.FCS_STAT(c.between, u"30"_s, Value::array());
        ASSERT_NE(videoArea(r), c.videoArea) << "the event between changes the screen";
        client.FCS_STAT(c.show, {}, Value::array());
        EXPECT_EQ(r->currentState(), c.state);
        EXPECT_EQ(videoArea(r), c.videoArea);
    }
}

// The room's status calls as the media server sends them, through the room's status machine:
// what each sequence leaves on the screen.
TEST_F(RoomStates, RoomStatusSequencesLeaveTheirBannerStateAndOverlay) {
    FMS_CHAT_FRAM* r = openRoom();
    chat::FMS_CLIENT client(nullptr, Model::ROOM, Model::USER);
    struct Step {
        QString code;
        QString text;
    };
    struct Case {
        QString name;
        QList<Step> steps;
        QString state;
        QString videoArea;
    };
    // The standing a started show reports: points, prices, the total paid.
    const QList<Case> cases = {
        {u"one-to-many requested, then started"_s,
         {{u"2020"_s, {}}, {u"202"_s, {}}},
         u"PAY2"_s,
         u"banner=[一對多]開始 | overlay=[一對多]啟動等待主持人回應"_s},
        {u"one-to-many requested, the host agrees"_s,
         {{u"2020"_s, {}}, {u"2000"_s, {}}},
         u"PAY2"_s,
         u"banner=主持人同意啟動[一對多]開始計費"_s},
        {u"one-to-one requested, the host agrees"_s,
         {{u"2030"_s, {}}, {u"2000"_s, {}}},
         u"PAY3"_s,
         u""_s},
        {u"one-to-one requested, the host declines"_s,
         {{u"2030"_s, {}}, {u"-2000"_s, {}}},
         u"DEFAULT_3"_s,
         u"banner=主持人不同意和你[一對一]或[一對多]"_s},
        {u"a show ends: free text chat"_s,
         {{u"202"_s, {}}, {u"201"_s, {}}},
         u"DEFAULT_3"_s,
         u"banner=免費文字聊天開始 | photo"_s},
        {u"the free video repeats"_s,
         {{u"205"_s, {}}, {u"205"_s, {}}},
         u"DEFAULT_3"_s,
         u"banner=免費視訊開啟"_s},
        {u"free video in 12 seconds"_s,
         {{u"-205"_s, u"12"_s}},
         u"DEFAULT_3"_s,
         u"banner=[小雪] 免費視訊準備中請稍候!視訊將在 12 秒後自動開啟!"_s},
        {u"the host is busy one-to-one"_s,
         {{u"-233"_s, {}}},
         u"DEFAULT_BUSY"_s,
         u"banner=[一對一]忙線中 | video=[一對一]忙線中 | photo"_s},
        {u"the host goes one-to-many twice"_s,
         {{u"-222"_s, {}}, {u"-222"_s, {}}},
         u"DEFAULT_3"_s,
         u"banner=[一對多]忙線中您必需啟動[一對多]付費才能和主持人視訊 | video=[一對多]忙線中 | photo"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        quiet(r);
        Model::FMS->NAME = u"小雪"_s;
        Model::FMS->ALERT_STAT = u"0"_s;
        Model::FMS->ALERT_STAT_TIME = 0;
        Model::USER->VIEW = 1;
        Model::FMS->VIEW = 1;
        for (const Step& step : c.steps)
            client.FCS_STAT(step.code, step.text, Value::array());
        EXPECT_EQ(r->currentState(), c.state);
        EXPECT_EQ(videoArea(r), c.videoArea);
    }
}

} // namespace
} // namespace screen_test
