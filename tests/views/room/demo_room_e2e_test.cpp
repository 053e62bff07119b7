// The demo's room as a person meets it in the started client: a host tapped in the host list,
// the menu's "視訊聊天", the host's live test pattern in the room's own video display, a chat line
// that comes back through the room, a paid one-to-many show started, paid for and stopped, and
// the room left; a busy host's refusal. Everything runs against the devservice gateway with the
// demo's web services and the demo's room and live streams on a media server on loopback, and
// each step waits on what the client or the server shows. Screenshots of the window go to the
// build's screenshot folder, for a look by eye.
#include "views/room/FMS_CHAT_FRAM.h"

#include "app/splash_screen.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_FMS_MSG.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY_MSG.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "devservice/demo/demo_room.h"
#include "devservice/demo/demo_streams.h"
#include "devservice/media_server.h"
#include "runtime/system/native_application.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/layout/group.h"
#include "ui/media/video_display.h"
#include "ui/text/label.h"
#include "ui/text/rich_text.h"
#include "ui/text/text_input.h"
#include "views/lists/FMS_FRAM.h"

#include "tests/support/collecting_sink.h"
#include "tests/support/media_peers.h"
#include "tests/support/tap.h"
#include "tests/views/room/room_server_stage.h"

#include <QDir>

namespace home_test {
namespace {

using views::FMS_CHAT_FRAM;

const QString kLily = u"10003"_s; // online, smptebars, one-to-many at 40 points a minute
const QString kZhen = u"10004"_s; // busy in a one-to-many show, 35 points a minute
const QString kAnna = u"10005"_s; // busy in a one-to-one show

class DemoRoomEndToEnd : public RoomServerStage {
protected:
    void SetUp() override {
        if (testing_support::findTool(u"ffmpeg"_s).isEmpty()) {
            if (testing_support::peersRequired())
                FAIL() << "ffmpeg is missing";
            GTEST_SKIP() << "needs ffmpeg for the demo's live streams";
        }
        RoomServerStage::SetUp();
        if (HasFatalFailure())
            return;
        streams.start();
        ASSERT_TRUE(waitUntil([&] { return streams.isReady(); }, 60000));
        ASSERT_TRUE(streams.failures().isEmpty()) << streams.failures().join(u"; "_s).toStdString();
    }

    views::FMS_FRAM* hostList() const {
        ui::ViewNavigator* navigator = home()->FMS_FRAM();
        return navigator ? qobject_cast<views::FMS_FRAM*>(navigator->activeView()) : nullptr;
    }

    void tapOn(QWidget* target, std::optional<QPoint> at = {}) {
        ASSERT_TRUE(target);
        app->validateNow();
        ASSERT_TRUE(target->isVisible()) << target->objectName().toStdString();
        tap(app.get(), target->mapTo(app.get(), at.value_or(target->rect().center())));
        runtime::runPendingCalls();
    }

    // The host list of `tab` (the free or the busy hosts' label) as the demo answers it, the
    // row of `aid` tapped, then the host menu's "視訊聊天".
    void enterFromTheList(ui::Label*(views::FMS_FRAM::*tab), const QString& aid) {
        Model::setValue(Model::CON_104, Value::null());
        ASSERT_TRUE(settle());
        views::FMS_FRAM* list = hostList();
        ASSERT_TRUE(list);
        ASSERT_EQ(screenShown(), u"views::FMS_FRAM"_s);
        tapOn(list->*tab);
        ASSERT_TRUE(settle());
        app->validateNow();
        int row = -1;
        for (int i = 0; i < list->FMS_LIST->length(); ++i) {
            if (list->FMS_LIST->itemAt(i).host<model::RoomModel>()->AID == aid)
                row = i;
        }
        ASSERT_GE(row, 0) << "the host is not on the list";
        tapOn(list->FMS_LIST, list->FMS_LIST->rowRect(row).center().toPoint());
        ASSERT_TRUE(comps::Comp::ALERT4()->isOpen());
        ASSERT_EQ(Model::PUT_DATA, aid);
        tapOn(ui::findById<ui::Button>(comps::Comp::ALERT4(), u"_ALERT4_MSG_Button1"_s));
        ASSERT_TRUE(settle());
        ASSERT_EQ(screenShown(), u"views::FMS_CHAT_FRAM"_s);
    }

    // The chat list's lines as plain text, without time stamps.
    static QStringList lines(FMS_CHAT_FRAM* r) {
        QStringList out;
        for (int i = 0; i < r->WEBVIEW->OBJ->numElements(); ++i) {
            if (auto* text = qobject_cast<ui::RichText*>(r->WEBVIEW->OBJ->elementAt(i))) {
                QString plain = text->plainText().trimmed();
                plain.remove(QRegularExpression(u"\\s*\\d\\d:\\d\\d:\\d\\d$"_s));
                if (!plain.isEmpty())
                    out << plain;
            }
        }
        return out;
    }

    // Waits until the room's own display shows a picture of the stream, then reads the bars.
    static QString patternInTheRoom(FMS_CHAT_FRAM* r) {
        if (!waitUntil([&] { return r->remoteVideo && !r->remoteVideo->frame().isNull(); }, 30000))
            return u"no picture in the room's display"_s;
        if (!r->remoteVideo->isVisible())
            return u"the room's display is hidden"_s;
        const QImage picture = r->remoteVideo->grab().toImage();
        return testing_support::smpteBarsMismatch(picture, r->remoteVideo->frameRect());
    }

    int serverCallsOf(const QString& name) const {
        return int(std::count_if(media.calls().cbegin(), media.calls().cend(),
                                 [&](const devservice::ClientCall& c) { return c.name == name; }));
    }

    void screenshot(const QString& name) {
        // The room's re-layout and the chat list's scroll to its newest line.
        clock.advance(1000);
        ASSERT_TRUE(settle());
        app->validateNow();
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(ZOVANTE_SCREENSHOT_DIR));
        const QString file = QStringLiteral(ZOVANTE_SCREENSHOT_DIR) + u'/' + name;
        EXPECT_TRUE(app->grab().save(file)) << file.toStdString();
    }

    testing_support::CollectingSinks sinks;
    devservice::demo::DemoStreams streams{data, media, {}};
};

TEST_F(DemoRoomEndToEnd, AMemberWatchesChatsPaysForAShowStopsItAndLeaves) {
    signInAsTheDemoMember(500);
    enterFromTheList(&views::FMS_FRAM::FMS_FREE, kLily);
    FMS_CHAT_FRAM* r = room();
    ASSERT_TRUE(r);

    // The room connects by itself and plays the host's free video in its own display.
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"DEFAULT_4"; }))
        << r->currentState().toStdString();
    EXPECT_EQ(demoRoom.viewers(kLily), 1);
    EXPECT_EQ(patternInTheRoom(r), QString());
    EXPECT_TRUE(waitUntil([&] { return sinks.sound->peak() > 1500; })) << "the host's tone";
    screenshot(u"demo_room_default.png"_s);

    // "[一對多]": the confirmation with the host's price, then its start.
    tapOn(r->BTN_PAY2);
    EXPECT_EQ(r->currentState(), u"PAY2_CHECK"_s);
    ASSERT_TRUE(comps::Comp::ALERT_PAY2_CONFORM()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT_PAY2_CONFORM()->POP_MSG->text(), u"和主持人[一對多]每分鐘40點"_s);
    tapOn(ui::findById<ui::Button>(comps::Comp::ALERT_PAY2_CONFORM(),
                                   u"_ALERT_PAY2_CONFORM_MSG_Button1"_s));
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"PAY2"; }))
        << r->currentState().toStdString();
    EXPECT_EQ(r->TOP_MSG->text(), u"[一對多]開始"_s);
    EXPECT_TRUE(r->TOP_MSG->isVisible());
    // The host has answered: no "waiting for the host" cover over the running show.
    EXPECT_FALSE(r->VIDEO1_LOADING->isVisible());
    // The first minute is drawn at once, on the server and in what the client shows.
    EXPECT_EQ(data.memberById(kDemoMemberId)->points, 460);
    EXPECT_EQ(Model::USER->UP2_AC, 460);
    EXPECT_EQ(r->UP2_AC->text(), u"剩餘:460點"_s);
    EXPECT_EQ(demoRoom.room().paidViewers(kLily), 1);
    EXPECT_EQ(patternInTheRoom(r), QString());

    // A paying viewer speaks: the line shows at once and comes back through the room.
    const QString said = u"Lily 妳好"_s;
    r->SAY->setText(said);
    tapOn(r->SAY_BTN);
    const auto saidCount = [&] { return int(lines(r).filter(said).size()); };
    EXPECT_EQ(saidCount(), 1);
    ASSERT_TRUE(waitUntil([&] { return saidCount() == 2; })) << lines(r).join(u'\n').toStdString();
    EXPECT_EQ(serverCallsOf(u"SENT"_s), 1);
    screenshot(u"demo_room_pay2.png"_s);

    // "結束": the room is back in free video, and the server's show has ended.
    tapOn(r->BTN_PAY2_CLOSE);
    ASSERT_TRUE(waitUntil([&] { return demoRoom.room().paidViewers(kLily) == 0; }));
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"DEFAULT_4"; }))
        << r->currentState().toStdString();
    EXPECT_EQ(data.memberById(kDemoMemberId)->points, 460);
    EXPECT_EQ(patternInTheRoom(r), QString());

    // The host-list button: the room closes on the server and the list shows again.
    tapOn(r->BTN_FMS_LIST);
    ASSERT_TRUE(waitUntil([&] { return closedAtTheServer == 1; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(demoRoom.viewers(kLily), 0);
    EXPECT_FALSE(r->FRAM_STAT);
    EXPECT_TRUE(media.sessions().isEmpty());
    EXPECT_EQ(screenShown(), u"views::FMS_FRAM"_s);
}

// A host busy in a one-to-many show, from the busy hosts' list: the pay prompt's "付費進入包廂"
// connects to the room, which says the host is busy in the one-to-many area, and the show's
// confirmation opens by itself; confirmed, the viewer is in the show and sees the host.
TEST_F(DemoRoomEndToEnd, AMemberPaysToEnterTheRoomOfAHostBusyInAOneToManyShow) {
    signInAsTheDemoMember(500);
    enterFromTheList(&views::FMS_FRAM::FMS_BUSY, kZhen);
    FMS_CHAT_FRAM* r = room();
    ASSERT_TRUE(r);
    ASSERT_TRUE(comps::Comp::ALERT_PAY()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT_PAY()->POP_MSG->text(), u"主持人[一對多]忙線中"_s);

    tapOn(ui::findById<ui::Button>(comps::Comp::ALERT_PAY(), u"_ALERT_PAY_MSG_Button1"_s));
    ASSERT_TRUE(waitUntil([&] { return comps::Comp::ALERT_PAY2_CONFORM()->isOpen(); }))
        << r->currentState().toStdString() << " " << r->INIT_MSG->label().toStdString();
    EXPECT_EQ(comps::Comp::ALERT_PAY2_CONFORM()->POP_MSG->text(), u"和主持人[一對多]每分鐘35點"_s);
    EXPECT_EQ(r->currentState(), u"PAY2_CHECK"_s);
    EXPECT_EQ(demoRoom.viewers(kZhen), 1);
    EXPECT_EQ(r->VIDEO1_MSG->text(), u"[一對多]忙線中"_s);
    EXPECT_TRUE(lines(r).contains(u"訊息 : 連線完成"_s)) << lines(r).join(u'\n').toStdString();
    screenshot(u"demo_room_busy_paid_entry.png"_s);

    tapOn(ui::findById<ui::Button>(comps::Comp::ALERT_PAY2_CONFORM(),
                                   u"_ALERT_PAY2_CONFORM_MSG_Button1"_s));
    ASSERT_TRUE(waitUntil([&] { return r->currentState() == u"PAY2"; }))
        << r->currentState().toStdString();
    EXPECT_EQ(r->TOP_MSG->text(), u"[一對多]開始"_s);
    EXPECT_FALSE(r->VIDEO1_MSG->isVisible());
    EXPECT_EQ(demoRoom.room().paidViewers(kZhen), 1);
    EXPECT_EQ(data.memberById(kDemoMemberId)->points, 465);
    EXPECT_EQ(r->UP2_AC->text(), u"剩餘:465點"_s);
    ASSERT_TRUE(
        waitUntil([&] { return r->remoteVideo && !r->remoteVideo->frame().isNull(); }, 30000))
        << "the host's show in the room's display";
    EXPECT_TRUE(r->remoteVideo->isVisible());
    screenshot(u"demo_room_busy_paid_show.png"_s);
}

TEST_F(DemoRoomEndToEnd, ABusyHostTappedInTheBusyListIsRefusedWithItsReason) {
    enterFromTheList(&views::FMS_FRAM::FMS_BUSY, kAnna);
    FMS_CHAT_FRAM* r = room();
    ASSERT_TRUE(r);
    EXPECT_TRUE(comps::Comp::ALERT_FMS()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT_FMS()->POP_MSG->text(), u"主持人[一對一]忙線中"_s);
    EXPECT_EQ(r->VIDEO1_MSG->text(), u"主持人[一對一]忙線中"_s);
    EXPECT_TRUE(r->VIDEO1_MSG->isVisible());
    EXPECT_TRUE(media.connects().isEmpty());
    screenshot(u"demo_room_refused.png"_s);
}

} // namespace
} // namespace home_test
