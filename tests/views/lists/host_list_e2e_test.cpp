// The host list screen inside the started client, against the devservice gateway with scripted
// host-list answers (column-wise rows) and a photo server on loopback: the free and busy lists
// with their rows, title and tabs, empty favourites and a failed reload, and a tap on a host.
#include "views/lists/FMS_FRAM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_FMS_MSG.h"
#include "comps/HListItemRenderer.h"
#include "comps/MobileLoading.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/text/label.h"

#include "app/splash_screen.h"
#include "tests/support/tap.h"
#include "tests/views/photo_server.h"
#include "tests/views_web/home_stage.h"

#include <QDir>

namespace home_test {
namespace {

using comps::Comp;
using devservice::Answer;
using host_list_test::PhotoServer;
using views::FMS_FRAM;

// Wraps one column of the answer. The columns run in parallel, so element i of each one belongs to
// host i, and a new host needs an element in every column.
Value column(QList<Value> values) {
    return Value::array(std::move(values));
}

// The online-host answer: three free hosts (a good photo, a missing one, a slow one) and one
// in a one-to-many show, which the model moves to the busy list.
Value threeFreeAndOneBusy() {
    Value answer = Value::object();
    answer.set(u"FMS_TITLE"_s, u"hosts"_s);
    // Index 3, good2, is the only host with FMS_R4 2 below, and the tests expect it alone on the
    // busy tab while the other three stay on the free one.
    answer.set(u"FMS_AID"_s, column({u"good1"_s, u"missing1"_s, u"slow1"_s, u"good2"_s}));
    // The first name travels in %uXXXX form, and the first row is expected to show it decoded, as
    // 小美.
    answer.set(u"FMS_NAME"_s, column({u"%u5C0F%u7F8E"_s, u"Nina"_s, u"Sora"_s, u"Mei"_s}));
    answer.set(u"FMS_R4"_s, column({u"1"_s, u"1"_s, u"1"_s, u"2"_s}));
    answer.set(u"FMS_PAY5"_s, column({0, 2, 4, 1}));
    answer.set(u"FMS_PAY6"_s, column({20, 25, 30, 40}));
    answer.set(u"FMS_PAY7"_s, column({30, 35, 40, 50}));
    answer.set(u"FMS_NUMBER"_s, column({1, 2, 3, 4}));
    answer.set(u"FMS_AR4"_s, column({u"0"_s, u"1"_s, u"2"_s, u"0"_s}));
    answer.set(u"FMS_R3"_s, column({u"1"_s, u"0"_s, u"0"_s, u"1"_s}));
    return answer;
}

// Reads the ids from the list control instead of the model's collections, so the result is what
// the screen shows, in row order.
QStringList idsShown(ui::List* list) {
    QStringList ids;
    for (int i = 0; i < list->length(); ++i)
        ids << list->itemAt(i).host<model::RoomModel>()->AID;
    return ids;
}

// Runs the whole client against two loopback servers: the gateway answers the list requests from a
// queue, and the photo server delivers the pictures. A test therefore queues an answer before it
// triggers the request that will use it.
class HostListEndToEnd : public HomeStage {
protected:
    void SetUp() override {
        // The server has to listen before its base address is handed to the client below. A
        // failure here ends SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(photos.listen());
        HomeStage::SetUp();
        // Set before the client starts, so that its first requests already go to the loopback
        // servers.
        app::ZOVANTEAPP_FID_5208396::setServiceAddresses(gateway.baseAddress(), photos.base());
        startQuietly();
        // The splash screen goes after its minimum time.
        clock.advance(app::SplashScreen::kMinimumDisplayMs);
        // The model's lists are static and outlive a test. The busy-list test in particular relies
        // on starting with no busy hosts.
        clearHostLists();
    }
    void TearDown() override {
        photos.release();
        HomeStage::TearDown();
    }

    // Looks the screen up afresh on each call. Gives null when the home view has no navigator or
    // another view is active, so tests assert the result before using it.
    FMS_FRAM* screen() const {
        ui::ViewNavigator* navigator = home()->FMS_FRAM();
        return navigator ? qobject_cast<FMS_FRAM*>(navigator->activeView()) : nullptr;
    }

    // A failed ASSERT in here leaves only this helper and the calling test runs on, so the caller
    // still has to check the screen and its rows.
    void showFreeList() {
        gateway.enqueue(Answer::result(threeFreeAndOneBusy()));
        Model::setValue(Model::CON_104, Value::null());
        ASSERT_TRUE(settle());
        app->validateNow();
    }

    // Needs the host list screen to be up, since screen() is used unchecked. Gives null when the
    // list has no renderer of this type at the index.
    comps::HListItemRenderer* row(int index) const {
        return qobject_cast<comps::HListItemRenderer*>(screen()->FMS_LIST->rendererForIndex(index));
    }

    // Not simply the opposite of reloading(): both check the flag, the button and the indicator,
    // so a look that is only half switched satisfies neither.
    static bool resting(FMS_FRAM* s) {
        return !s->UPDATE_B && s->BTN_UPDATE->isEnabled() && !s->UPDATE_BUSY->visibleFlag() &&
               s->BTN_UPDATE->visibleFlag();
    }
    static bool reloading(FMS_FRAM* s) {
        return s->UPDATE_B && !s->BTN_UPDATE->isEnabled() && s->UPDATE_BUSY->visibleFlag() &&
               !s->BTN_UPDATE->visibleFlag();
    }
    // Free tab first, busy tab second. Both must have a background colour set, because the values
    // are dereferenced unchecked.
    static QList<quint32> tabBackgrounds(FMS_FRAM* s) {
        return {*s->FMS_FREE->styleColor(u"backgroundColor"_s),
                *s->FMS_BUSY->styleColor(u"backgroundColor"_s)};
    }

    void screenshot(const QString& name) {
        app->validateNow();
        QDir().mkpath(QStringLiteral(ZOVANTE_SCREENSHOT_DIR));
        const QString file = QStringLiteral(ZOVANTE_SCREENSHOT_DIR) + u'/' + name;
        // A picture that can't be saved fails the test but lets its remaining checks run.
        EXPECT_TRUE(app->grab().save(file)) << file.toStdString();
    }

    PhotoServer photos;
};

TEST_F(HostListEndToEnd, FreeAndBusyListsWithTheirRowsTitleAndTabs) {
    gateway.enqueue(Answer::result(threeFreeAndOneBusy()));
    Model::setValue(Model::CON_104, Value::null());
    FMS_FRAM* s = screen();
    ASSERT_TRUE(s);
    // While the request is on its way.
    EXPECT_EQ(screenShown(), u"views::FMS_FRAM"_s);
    // Checked before settle(), which lets the answer in and ends the reloading look.
    EXPECT_TRUE(reloading(s));
    ASSERT_TRUE(settle());
    app->validateNow();

    EXPECT_EQ(Model::currentState, u"FMS_LIST"_s);
    EXPECT_EQ(s->currentState(), u"FMS_LIST"_s);
    EXPECT_EQ(s->TITLE->text(), u"在線主持人列表"_s);
    EXPECT_TRUE(resting(s));
    // 0x294A6D marks the tab in force; the two colours change places on the busy tab.
    EXPECT_EQ(tabBackgrounds(s), QList<quint32>({0x294A6D, 0x1D2434}));
    EXPECT_EQ(idsShown(s->FMS_LIST), QStringList({u"good1"_s, u"missing1"_s, u"slow1"_s}));
    ASSERT_TRUE(row(0) && row(1) && row(2));
    EXPECT_EQ(row(0)->L1->text(), u"小美"_s);
    // good1 has FMS_PAY5 0 and reads 免費聊天; missing1, with 2, reads 一對一.
    EXPECT_EQ(row(0)->LSTAT->text(), u"免費聊天"_s);
    EXPECT_EQ(row(0)->AR4->text(), u"普"_s);
    EXPECT_EQ(row(0)->R3->text(), u"麥"_s);
    EXPECT_EQ(row(1)->LSTAT->text(), u"一對一"_s);
    EXPECT_EQ(row(1)->AC1->text(), u""_s);
    EXPECT_EQ(row(2)->AC2->text(), u""_s);
    // Photos: the good one arrives, the missing one leaves the placeholder, the slow one still
    // shows the placeholder.
    ASSERT_TRUE(waitUntil([&] {
        // Waits for the missing photo's load to end as well, because its row only reaches its
        // final look after that.
        return row(0)->IMG->showing() == ui::Image::Showing::Picture && !row(1)->IMG->isLoading();
    }));
    EXPECT_EQ(row(1)->IMG->showing(), ui::Image::Showing::LocalPicture);
    EXPECT_EQ(row(2)->IMG->showing(), ui::Image::Showing::Placeholder);
    screenshot(u"host_list_free.png"_s);

    // The busy tab: the busy host, the busy look.
    gateway.enqueue(Answer::result(threeFreeAndOneBusy()));
    tap(app.get(), s->FMS_BUSY->mapTo(app.get(), s->FMS_BUSY->rect().center()));
    // The first answer already put good2 on the busy list, so the tap finds a host there and no
    // empty notice opens.
    EXPECT_FALSE(Comp::ALERT_FMS()->isOpen());
    ASSERT_TRUE(settle());
    app->validateNow();
    EXPECT_EQ(Model::currentState, u"FMS_BUSY"_s);
    EXPECT_EQ(s->TITLE->text(), u"忙線主持人列表"_s);
    EXPECT_TRUE(resting(s));
    EXPECT_EQ(tabBackgrounds(s), QList<quint32>({0x1D2434, 0x294A6D}));
    // The same answer has now been merged twice, and good2 still appears once.
    EXPECT_EQ(idsShown(s->FMS_LIST), QStringList{u"good2"_s});
    ASSERT_TRUE(row(0));
    EXPECT_EQ(row(0)->LSTAT->text(), u"一對多聊天中"_s);
    EXPECT_EQ(std::get<ui::SolidColor>(row(0)->LSTAT_COLOR->shape().fill).color, 0xD934B4u);
    ASSERT_TRUE(waitUntil([&] { return row(0)->IMG->showing() == ui::Image::Showing::Picture; }));
    screenshot(u"host_list_busy.png"_s);
}

TEST_F(HostListEndToEnd, BusyListWithNoBusyHostsYetShowsTheEmptyNoticeAtOnce) {
    // The delay holds the answer back while the state before it is checked.
    gateway.enqueue(Answer::result(threeFreeAndOneBusy()).after(std::chrono::milliseconds(200)));
    Model::setValue(Model::CON_256, Value::null());
    FMS_FRAM* s = screen();
    ASSERT_TRUE(s);
    // The busy list held before the answer is empty.
    EXPECT_TRUE(Comp::ALERT_FMS()->isOpen());
    EXPECT_TRUE(reloading(s));

    // The busy host the free list's answer brings shows with no other notice.
    Comp::ALERT_FMS_MSG_CLOSE();
    ASSERT_TRUE(settle());
    app->validateNow();
    EXPECT_EQ(idsShown(s->FMS_LIST), QStringList{u"good2"_s});
    // The first notice was closed before the answer came, so an open one here would be a second
    // notice.
    EXPECT_FALSE(Comp::ALERT_FMS()->isOpen());
    EXPECT_FALSE(Comp::ALERT1()->isOpen());
    EXPECT_TRUE(resting(s));
}

TEST_F(HostListEndToEnd, EmptyFavouritesShowOnlyTheEmptyNoticeAndAFailureTheNetworkNotice) {
    Model::USER->LTYPE = u"UU"_s;
    // An object without any host columns counts as an empty result, not as a failure.
    gateway.enqueue(Answer::result(Value::object()).after(std::chrono::milliseconds(200)));
    Model::setValue(Model::CON_250, Value::null());
    FMS_FRAM* s = screen();
    ASSERT_TRUE(s);
    EXPECT_TRUE(Comp::ML()->isOpen());
    EXPECT_TRUE(reloading(s));
    EXPECT_EQ(s->TITLE->text(), u"我的最愛主持人列表"_s);

    ASSERT_TRUE(settle());
    EXPECT_EQ(actions(), QStringList{u"A_MY_SHOW"_s});
    EXPECT_TRUE(Model::_value.contains(Model::ACT_263));
    EXPECT_TRUE(Comp::ALERT_FMS()->isOpen());
    EXPECT_EQ(Comp::ALERT_FMS()->POP_MSG->text(), u"您目前沒有相關資料"_s);
    EXPECT_FALSE(Comp::ALERT1()->isOpen());
    // An empty result ends neither the loading pop-up nor the reloading look; the failure further
    // down ends both.
    EXPECT_TRUE(Comp::ML()->isOpen());
    EXPECT_TRUE(reloading(s));

    // A reload that fails.
    Comp::ALERT_FMS_MSG_CLOSE();
    gateway.enqueue(Answer::fault(u"Server.Down"_s, u"down"_s));
    // Called directly because the reload button is still disabled and hidden at this point.
    s->LIST_UPDATE();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(Model::_value.contains(Model::ACT_264));
    EXPECT_TRUE(Comp::ALERT1()->isOpen());
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"網路連線異常!"_s);
    EXPECT_FALSE(Comp::ML()->isOpen());
    EXPECT_TRUE(resting(s));
}

TEST_F(HostListEndToEnd, TapOnAHostOpensItsMenuAndTheSelectionClearsLater) {
    showFreeList();
    FMS_FRAM* s = screen();
    ASSERT_TRUE(s && row(2));
    // rowRect() is in the list's coordinates, so the point is mapped to the window before the tap.
    const QPoint centre = s->FMS_LIST->rowRect(2).center().toPoint();
    tap(app.get(), s->FMS_LIST->mapTo(app.get(), centre));
    runtime::runPendingCalls();

    EXPECT_EQ(Model::PUT, u"FMS_LIST"_s);
    EXPECT_EQ(Model::PUT_DATA, u"slow1"_s);
    EXPECT_EQ(Model::PUT_LEFT, u"FMS_LIST"_s);
    EXPECT_EQ(Model::PUT_LEFT_DATA, u"slow1"_s);
    ASSERT_TRUE(Comp::ALERT4()->isOpen());
    EXPECT_EQ(Comp::ALERT4()->POP_MSG->text(), u"請選擇您要的操作!"_s);
    EXPECT_EQ(Comp::ALERT4()->TITLE->text(), u"Sora"_s);
    EXPECT_EQ(s->FMS_LIST->selectedIndex(), 2);
    // The selection is cleared by a timer on the test's clock, so 1500 ms pass without real
    // waiting.
    clock.advance(1500);
    EXPECT_EQ(s->FMS_LIST->selectedIndex(), -1);
}

} // namespace
} // namespace home_test
