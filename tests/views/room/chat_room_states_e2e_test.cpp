// The chat room inside the started client against the devservice gateway with the demo's web
// services and the demo's room on a media server on loopback: the roads of connecting (refused
// by the room with its limit, a refused TCP connection, success up to the ready room), the
// automatic payment after a pay prompt, a paid show started and stopped, a running show's bar
// following the room's paid minutes, the bar after the window is resized, and the screenshots of
// the room in DEFAULT, PAY2 and with a refusal dialog.
#include "views/room/FMS_CHAT_FRAM.h"

#include "app/splash_screen.h"
#include "comps/ALERT_FMS_MSG.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY_MSG.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "devservice/demo/demo_room.h"
#include "devservice/media_server.h"
#include "model/FmsModel.h"
#include "runtime/net/net_stream.h"
#include "runtime/system/native_application.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/mobile/action_bar.h"
#include "ui/mobile/application_window.h"
#include "ui/text/label.h"
#include "ui/text/rich_text.h"
#include "views/room/room_connection.h"

#include "tests/support/text_fit.h"
#include "tests/views/room/room_server_stage.h"

#include <QDir>
#include <QRegularExpression>
#include <QTcpServer>

namespace home_test {
namespace {

using views::FMS_CHAT_FRAM;

const QString kFreeVideoHost = u"10001"_s; // 小雪: online, free video room, 30 points a minute

class RoomStatesEndToEnd : public RoomServerStage {
protected:
    void enter(const QString& aid) {
        Model::PUT_DATA = aid;
        Model::setValue(Model::CON_105, Value::null());
        ASSERT_TRUE(settle());
    }

    static QString initMessage(FMS_CHAT_FRAM* r) {
        return r->currentState() == u"INIT" ? r->INIT_MSG->label() : QString();
    }

    // The chat list's lines as plain text, without time stamps; a spacer reads "<spacer>".
    static QStringList lines(FMS_CHAT_FRAM* r) {
        QStringList out;
        for (int i = 0; i < r->WEBVIEW->OBJ->numElements(); ++i) {
            if (auto* text = qobject_cast<ui::RichText*>(r->WEBVIEW->OBJ->elementAt(i))) {
                QString plain = text->plainText().trimmed();
                plain.remove(QRegularExpression(u"\\s*\\d\\d:\\d\\d:\\d\\d$"_s));
                out << (plain.isEmpty() ? u"<spacer>"_s : plain);
            }
        }
        return out;
    }

    void screenshot(const QString& name) {
        // The room's re-layout and the chat list's scroll to its newest line.
        clock.advance(1000);
        ASSERT_TRUE(settle());
        app->validateNow();
        QCoreApplication::processEvents();
        EXPECT_TRUE(app->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(name)));
    }
};

TEST_F(RoomStatesEndToEnd, AJoinableRoomConnectsAndIsReadyAfterTheChatServerReports) {
    enter(kFreeVideoHost);
    FMS_CHAT_FRAM* r = room();
    ASSERT_TRUE(r);
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"DEFAULT_3"; }))
        << r->currentState().toStdString() << " " << initMessage(r).toStdString();
    ASSERT_TRUE(waitUntil([&] { return lines(r).size() >= 6; }));
    EXPECT_EQ(lines(r).mid(0, 6),
              QStringList({u"<spacer>"_s, u"<spacer>"_s, u"訊息 : 伺服器連線成功!確認會員身份.."_s,
                           u"訊息 : 等候主持人 小雪 回應"_s, u"訊息 : 連線完成"_s,
                           u"小雪 > "_s + Model::USER->NAME + u" : 歡迎來到我的房間!"_s}))
        << lines(r).join(u'\n').toStdString();
    EXPECT_TRUE(r->FRAM_STAT);
    EXPECT_FALSE(comps::Comp::ALERT_FMS()->isOpen());
    EXPECT_EQ(demoRoom.viewers(kFreeVideoHost), 1);
    screenshot(u"room_states_default.png"_s);
}

TEST_F(RoomStatesEndToEnd, BusyAndOfflineHostsAreRefusedWithTheirReason) {
    struct Case {
        QString host;
        QString videoMessage;
        QString dialog; // "PAY:" the pay prompt, "FMS:" the connection-message dialog
    };
    for (const Case& c : {
             Case{u"10004"_s, u"主持人[一對多]忙線中"_s, u"PAY:主持人[一對多]忙線中"_s},
             Case{u"10005"_s, u"主持人[一對一]忙線中"_s, u"FMS:主持人[一對一]忙線中"_s},
             Case{u"10006"_s, u"主持人不在線上"_s, u"FMS:主持人不在線上"_s},
         }) {
        SCOPED_TRACE(c.host.toStdString());
        closeEveryDialog();
        enter(c.host);
        FMS_CHAT_FRAM* r = room();
        EXPECT_EQ(r->VIDEO1_MSG->text(), c.videoMessage);
        EXPECT_TRUE(r->VIDEO1_MSG->isVisible());
        const bool payPrompt = c.dialog.startsWith(u"PAY:"_s);
        EXPECT_EQ(comps::Comp::ALERT_PAY()->isOpen(), payPrompt);
        EXPECT_EQ(comps::Comp::ALERT_FMS()->isOpen(), !payPrompt);
        EXPECT_EQ(payPrompt ? u"PAY:"_s + comps::Comp::ALERT_PAY()->POP_MSG->text()
                            : u"FMS:"_s + comps::Comp::ALERT_FMS()->POP_MSG->text(),
                  c.dialog);
        // The room stays where the entry left it, and nothing connects.
        EXPECT_EQ(initMessage(r), u"取得包廂資訊請稍後.."_s);
        EXPECT_TRUE(media.connects().isEmpty());
    }
}

TEST_F(RoomStatesEndToEnd, ARoomAtItsLimitRefusesWithTheLimitInStateAndDialog) {
    Value application = Value::object();
    application.set(u"STAT"_s, u"6"_s);
    application.set(u"DATA"_s, 100);
    demoRoom.room().refuseConnects(application);
    enter(kFreeVideoHost);
    FMS_CHAT_FRAM* r = room();
    const QString message = u"登入失敗：〔線上人數已達100人限制〕請重新進入聊天室包廂。"_s;
    // The server closes the refused connection: the close is part of the refusal.
    ASSERT_TRUE(waitUntil([&] { return bus.keys().contains(Model::NET_204); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(comps::Comp::ALERT_FMS()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT_FMS()->POP_MSG->text(), message);
    EXPECT_EQ(initMessage(r), message);
    EXPECT_TRUE(r->FRAM_STAT);
    screenshot(u"room_states_refused.png"_s);
}

TEST_F(RoomStatesEndToEnd, ARefusedTcpConnectionShowsOneDialog) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    useMediaPorts({port});
    enter(kFreeVideoHost);
    FMS_CHAT_FRAM* r = room();
    int failures = 0;
    QObject watcher;
    const auto listener = Model::getModel()->addEventListener(Model::NET_201, &watcher,
                                                              [&](runtime::Event&) { ++failures; });
    ASSERT_TRUE(waitUntil([&] { return failures == 2; }));
    ASSERT_TRUE(settle());
    // Raised twice for the one failure: one dialog, its text set twice.
    int open = 0;
    for (const auto& entry : comps::Comp::everyDialog())
        open += entry.dialog->isOpen() ? 1 : 0;
    EXPECT_EQ(open, 1);
    EXPECT_TRUE(comps::Comp::ALERT_FMS()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT_FMS()->POP_MSG->text(), u"伺服器連線失敗!請重登入.."_s);
    EXPECT_EQ(initMessage(r), u"伺服器連線失敗!請重登入.."_s);
    Model::getModel()->removeEventListener(Model::NET_201, listener);
}

// A host id the services gave that would name another place on the media server than the host's
// room: nothing connects, and the viewer sees the room's failed-connection message.
TEST_F(RoomStatesEndToEnd, AHostIdThatWouldLeaveItsPathStepShowsTheConnectionFailure) {
    const QString hostile = kFreeVideoHost + u"?x=1"_s;
    devservice::demo::DemoHost copy = *data.host(kFreeVideoHost);
    copy.id = hostile;
    data.hosts.append(copy);
    enter(hostile);
    FMS_CHAT_FRAM* r = room();
    ASSERT_TRUE(r);
    ASSERT_TRUE(waitUntil([&] { return bus.keys().contains(Model::NET_201); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(comps::Comp::ALERT_FMS()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT_FMS()->POP_MSG->text(), u"伺服器連線失敗!請重登入.."_s);
    EXPECT_EQ(initMessage(r), u"伺服器連線失敗!請重登入.."_s);
    EXPECT_TRUE(media.connects().isEmpty());
}

TEST_F(RoomStatesEndToEnd, PayingFromThePayPromptOpensTheConfirmationAndTheShowRuns) {
    signInAsTheDemoMember(10);
    enter(kFreeVideoHost);
    FMS_CHAT_FRAM* r = room();
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"DEFAULT_3"; }));
    // The confirmation's start with too few points: the pay prompt.
    Model::setValue(Model::CON_205, Value::null());
    ASSERT_TRUE(comps::Comp::ALERT_PAY()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT_PAY()->POP_MSG->text(), u"您的點數不足無法[一對多]請購買點數"_s);

    // "付費進入包廂": automatic payment, and the one-to-many confirmation by itself.
    bus.clear();
    auto* pay = ui::findById<ui::Button>(comps::Comp::ALERT_PAY(), u"_ALERT_PAY_MSG_Button1"_s);
    ASSERT_TRUE(pay);
    pay->dispatchEvent(std::make_shared<runtime::Event>(ui::event::kClick));
    EXPECT_EQ(Model::PAY_AUTO, u"1"_s);
    EXPECT_TRUE(bus.keys().contains(Model::NET_112));
    ASSERT_TRUE(waitUntil([&] { return comps::Comp::ALERT_PAY2_CONFORM()->isOpen(); }));
    EXPECT_EQ(comps::Comp::ALERT_PAY2_CONFORM()->POP_MSG->text(), u"和主持人[一對多]每分鐘30點"_s);
    EXPECT_EQ(r->currentState(), u"PAY2_CHECK"_s);

    // With points bought meanwhile, "確定開始" starts the show on the room's server.
    signInAsTheDemoMember(500);
    auto* start = ui::findById<ui::Button>(comps::Comp::ALERT_PAY2_CONFORM(),
                                           u"_ALERT_PAY2_CONFORM_MSG_Button1"_s);
    ASSERT_TRUE(start);
    start->dispatchEvent(std::make_shared<runtime::Event>(ui::event::kClick));
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"PAY2"; }));
    EXPECT_EQ(r->TOP_MSG->text(), u"[一對多]開始"_s);
    EXPECT_EQ(data.memberById(kDemoMemberId)->points, 470);
    EXPECT_EQ(Model::USER->UP2_AC, 470);
    screenshot(u"room_states_pay2.png"_s);

    // Stopping it (the room's stop button raises CON_206): free chat, then the free video.
    bus.clear();
    Model::setValue(Model::CON_206, Value::null());
    ASSERT_TRUE(waitUntil([&] { return bus.keys().contains(Model::MSG_PAY_138); }));
    EXPECT_EQ(r->currentState(), u"DEFAULT_3"_s);
}

// A one-to-many show at 30 points a minute on a short demo minute: the room charges each minute
// and reports it, and the bar follows the server's figures minute by minute, the points spent
// counted from this visit's start. The host's picture keeps playing (its stream is asked for
// once), the banner the viewer has read stays away and the state never changes.
TEST_F(RoomStatesEndToEnd, TheBarOfARunningShowFollowsEveryPaidMinute) {
    constexpr int kMinuteMs = 1000; // the demo minute, on the test's clock
    demoRoom.room().setShowMinute(kMinuteMs);
    signInAsTheDemoMember(500);
    const devservice::demo::DemoMember* member = data.memberById(kDemoMemberId);
    const double paidBefore = member->totalPay; // the member's earlier shows, not this visit's
    enter(kFreeVideoHost);
    FMS_CHAT_FRAM* r = room();
    ASSERT_TRUE(r);
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"DEFAULT_3"; }));
    ASSERT_TRUE(waitUntil([&] { return Model::FMS->CLIENT_STAT == 1; })) << "the free video";
    const auto plays = [&] {
        const QList<devservice::StreamCommand>& commands = media.streamCommands();
        return std::count_if(commands.cbegin(), commands.cend(), [](const auto& c) {
            return c.name == u"play" && c.arguments.value(0).isString();
        });
    };
    const auto playsBefore = plays();

    r->BTN_PAY2->dispatchEvent(std::make_shared<runtime::Event>(ui::event::kClick));
    ASSERT_TRUE(comps::Comp::ALERT_PAY2_CONFORM()->isOpen());
    ui::findById<ui::Button>(comps::Comp::ALERT_PAY2_CONFORM(),
                             u"_ALERT_PAY2_CONFORM_MSG_Button1"_s)
        ->dispatchEvent(std::make_shared<runtime::Event>(ui::event::kClick));
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"PAY2"; }));
    const auto bar = [&] { return r->TOTAL_PAY->text() + u' ' + r->UP2_AC->text(); };
    const auto serverFigures = [&] {
        return u"消費:%1點 剩餘:%2點"_s.arg(member->totalPay - paidBefore).arg(member->points);
    };
    ASSERT_TRUE(waitUntil([&] { return bar() == serverFigures(); })) << bar().toStdString();
    EXPECT_EQ(bar(), u"消費:30點 剩餘:470點"_s);
    EXPECT_EQ(r->TOP_MSG->text(), u"[一對多]開始"_s);
    r->TOP_MSG_SHOW(); // read and gone
    const std::shared_ptr<runtime::NetStream> picture = r->remoteStream;
    ASSERT_TRUE(picture);
    int stateChanges = 0;
    r->addEventListener(ui::event::kCurrentStateChange, r,
                        [&](runtime::Event&) { ++stateChanges; });

    for (int minute = 1; minute <= 3; ++minute) {
        SCOPED_TRACE(minute);
        clock.advance(kMinuteMs);
        ASSERT_EQ(member->points, 470 - 30 * minute) << "the server charges the minute";
        ASSERT_TRUE(waitUntil([&] { return bar() == serverFigures(); }))
            << bar().toStdString() << " / the server's " << serverFigures().toStdString();
        EXPECT_EQ(bar(), u"消費:%1點 剩餘:%2點"_s.arg(30 + 30 * minute).arg(470 - 30 * minute));
        EXPECT_EQ(Model::USER->UP2_AC, member->points);
    }
    EXPECT_EQ(plays(), playsBefore) << "the host's stream was played again";
    EXPECT_EQ(r->remoteStream, picture);
    EXPECT_EQ(Model::FMS->CLIENT_STAT, 1);
    EXPECT_EQ(r->TOP_MSG->text(), u""_s) << "the show's start was shown again";
    EXPECT_EQ(stateChanges, 0);
    EXPECT_EQ(r->currentState(), u"PAY2"_s);
    for (const auto& entry : comps::Comp::everyDialog())
        EXPECT_FALSE(entry.dialog->isOpen()) << entry.dialog->metaObject()->className();
}

// A show whose next minute the member's points no longer cover: the room ends it and says why in
// the chat list, and the viewer is back in the free video with the points left.
TEST_F(RoomStatesEndToEnd, AShowRunOutOfPointsEndsWithTheRoomsWord) {
    constexpr int kMinuteMs = 1000; // the demo minute, on the test's clock
    demoRoom.room().setShowMinute(kMinuteMs);
    signInAsTheDemoMember(40); // the first minute at 30 points, not the second
    enter(kFreeVideoHost);
    FMS_CHAT_FRAM* r = room();
    ASSERT_TRUE(r);
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"DEFAULT_3"; }));
    Model::setValue(Model::CON_205, Value::null()); // the confirmation's "確定開始"
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"PAY2"; }));
    ASSERT_TRUE(waitUntil([&] { return r->UP2_AC->text() == u"剩餘:10點"_s; }))
        << r->UP2_AC->text().toStdString();
    const QString word = u"訊息 : 您的點數不足，[一對多]已結束"_s;
    EXPECT_FALSE(lines(r).contains(word));

    clock.advance(kMinuteMs);
    ASSERT_TRUE(waitUntil([&] { return lines(r).contains(word); }))
        << lines(r).join(u'\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"DEFAULT_3"; }))
        << r->currentState().toStdString();
    EXPECT_EQ(demoRoom.room().paidViewers(kFreeVideoHost), 0);
    EXPECT_EQ(data.memberById(kDemoMemberId)->points, 10);
    EXPECT_EQ(Model::USER->UP2_AC, 10);
    screenshot(u"room_states_out_of_points.png"_s);
}

// Entered at 400 wide, then the window resized to 300 × 500: in every family of the room's bar
// each button lies inside the window with its whole label, and the watching states' buttons share
// the new width by their own rule once the room's re-layout has run.
TEST_F(RoomStatesEndToEnd, AfterAResizeEveryButtonOfTheBarIsInsideTheWindowAndWhole) {
    signInAsTheDemoMember(500);
    const auto resizeTo = [&](QSize size) {
        app->resize(size);
        ASSERT_TRUE(settle());
        clock.advance(500); // the room's re-layout
        ASSERT_TRUE(settle());
        app->validateNow();
        ASSERT_EQ(app->size(), size);
    };
    resizeTo(QSize(400, 640));
    enter(kFreeVideoHost);
    FMS_CHAT_FRAM* r = room();
    ASSERT_TRUE(r);
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"DEFAULT_3"; }));
    ui::ActionBar* actionBar = home()->FRAME_FMS_MENU()->actionBar();

    const struct {
        const char* family;
        double kind;
        QString state;
        QString shown;
        int share; // the width the buttons of BTNG share at 300, when the state sizes them
    } families[] = {
        {"connecting", 3, u"INIT"_s, u"INIT"_s, 0},
        {"free video", 3, u"DEFAULT"_s, u"DEFAULT_3"_s, 60},
        {"free one-to-many area", 2, u"DEFAULT"_s, u"DEFAULT_2"_s, 75},
        {"one-to-many area", 4, u"DEFAULT"_s, u"DEFAULT_4"_s, 75},
        {"chat area", 1, u"DEFAULT"_s, u"DEFAULT"_s, 60},
        {"host busy", 3, u"DEFAULT_BUSY"_s, u"DEFAULT_BUSY"_s, 0},
        {"one-to-many waiting", 3, u"PAY2_CHECK"_s, u"PAY2_CHECK"_s, 0},
        {"one-to-one waiting", 3, u"PAY3_CHECK"_s, u"PAY3_CHECK"_s, 0},
        {"one-to-many running", 3, u"PAY2"_s, u"PAY2"_s, 0},
        {"one-to-one running", 3, u"PAY3"_s, u"PAY3"_s, 0},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(f.family);
        resizeTo(QSize(400, 640));
        // The room's kind as its server gave it, then the state entered at 400 wide.
        Model::FMS->PAY5 = f.kind;
        r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
        r->SET_CURRENTSTATE(f.state, u"等候主持人 小雪 回應"_s);
        app->validateNow();
        resizeTo(QSize(300, 500));
        ASSERT_EQ(r->currentState(), f.shown);

        int shown = 0;
        for (ui::Button* button : actionBar->findChildren<ui::Button*>()) {
            if (!button->isVisibleTo(app.get()))
                continue;
            ++shown;
            const QRect place(button->mapTo(app.get(), QPoint()), button->size());
            EXPECT_TRUE(app->rect().contains(place))
                << button->id().toStdString() << " at x " << place.x() << ".." << place.right();
            EXPECT_EQ(testing_support::buttonLabelCutOff(button, app.get()), QString());
            if (f.share > 0 && button->parentWidget() == r->BTNG)
                EXPECT_EQ(button->width(), f.share) << button->id().toStdString();
        }
        EXPECT_GT(shown, 0);
        EXPECT_EQ(testing_support::cutTexts(actionBar), QStringList());
    }
}

} // namespace
} // namespace home_test
