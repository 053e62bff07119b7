// The host list screen alone in a navigator: creation and layout, the list commands and
// results, sorting by the sort bar, reloads by the button and the timer, a tap on a host, a drag
// that scrolls the list, the list chooser, the menu button and the tabs.
#include "views/lists/FMS_FRAM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_FMS_LIST_MSG.h"
#include "comps/ALERT_FMS_MSG.h"
#include "comps/MobileLoading.h"
#include "fxg/icons.h"
#include "runtime/timer.h"
#include "ui/controls/busy_indicator.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/mobile/action_bar.h"
#include "ui/text/label.h"

#include "tests/support/window_input.h"
#include "tests/views/lists/host_list_stage.h"

#include <optional>

namespace host_list_test {
namespace {

using views::FMS_FRAM;

class HostListScreen : public ScreenStage<FMS_FRAM> {
protected:
    // What the home view does on a list command before the screen's own handler runs.
    QStringList command(const QString& key, const QString& list) {
        Model::currentState = list;
        screen()->setCurrentState(list);
        return raise(key);
    }

    static bool reloading(FMS_FRAM* s) {
        return s->UPDATE_B && !s->BTN_UPDATE->isEnabled() && s->UPDATE_BUSY->visibleFlag() &&
               !s->BTN_UPDATE->visibleFlag();
    }
    static bool resting(FMS_FRAM* s) {
        return !s->UPDATE_B && s->BTN_UPDATE->isEnabled() && !s->UPDATE_BUSY->visibleFlag() &&
               s->BTN_UPDATE->visibleFlag();
    }
    static std::optional<quint32> fillOf(const ui::Rect* rect) {
        if (const auto* solid = std::get_if<ui::SolidColor>(&rect->shape().fill))
            return solid->color;
        return std::nullopt;
    }
    // The tab colours: free background, busy background, left line, right line.
    static QList<quint32> tabLook(FMS_FRAM* s) {
        return {*s->FMS_FREE->styleColor(u"backgroundColor"_s),
                *s->FMS_BUSY->styleColor(u"backgroundColor"_s), *fillOf(s->TOP_LINE1),
                *fillOf(s->TOP_LINE2)};
    }
    static const QList<quint32>& freeLook() {
        static const QList<quint32> look = {0x294A6D, 0x1D2434, 0x0A0F1A, 0x464C59};
        return look;
    }
    static const QList<quint32>& busyLook() {
        static const QList<quint32> look = {0x1D2434, 0x294A6D, 0x464C59, 0x0A0F1A};
        return look;
    }
    // The reload button itself, inside BTN_UPDATE.
    static ui::Button* reloadButton(FMS_FRAM* s) {
        return qobject_cast<ui::Button*>(s->BTN_UPDATE->elementAt(0));
    }
};

TEST_F(HostListScreen, CreationAsksForTheFreeListAndShowsTheFreeListUnderItsTabs) {
    FMS_FRAM* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(bus.keys(), QStringList{u"NET_106"_s});
    EXPECT_EQ(s->currentState(), u"FMS_LIST"_s);
    EXPECT_EQ(s->TITLE->text(), u"主持人列表"_s);
    EXPECT_TRUE(resting(s));
    EXPECT_EQ(tabLook(s), freeLook());
    EXPECT_EQ(s->FMS_FREE->text(), u"空閒中"_s);
    EXPECT_EQ(s->FMS_BUSY->text(), u"忙線中"_s);
    EXPECT_TRUE(s->BTN_AID->icon().is<fxg::sort::ICON_SORT_FAV2_21>());
    EXPECT_EQ(s->BTN_FAV->label(), u"選擇列表"_s);
    EXPECT_EQ(s->BTN_PAY5->label(), u"頻道排序"_s);
    ASSERT_TRUE(s->CID_RECONNECT);
    EXPECT_TRUE(s->CID_RECONNECT->running());
    EXPECT_EQ(s->CID_RECONNECT->delay(), 120000);
    EXPECT_EQ(s->FMS_LIST->dataProvider(), Model::FMS_LIST_DATA.get().get());

    // From the top: tab row, underline, list, sort bar; together they fill the view.
    ASSERT_EQ(s->numElements(), 4);
    EXPECT_EQ(s->elementAt(0), s->TOP_BTN);
    EXPECT_EQ(s->elementAt(2), s->FMS_LIST);
    EXPECT_EQ(s->elementAt(3), s->A_BAR);
    for (ui::Button* b : {s->BTN_FAV, s->BTN_AID, s->BTN_R4, s->BTN_NAME, s->BTN_PAY5})
        EXPECT_EQ(b->width(), 64);
    const QRect list = s->FMS_LIST->geometry();
    EXPECT_EQ(list.top(), s->TOP_BTN->height() + 1);
    EXPECT_EQ(list.bottom() + 1, s->A_BAR->geometry().top());
    EXPECT_EQ(s->A_BAR->geometry().bottom() + 1, s->height());

    // The favourites have no tab row: the list grows by the row and its underline.
    const int tabs = s->TOP_BTN->height() + 1;
    command(Model::CON_250, u"FMS_MY"_s);
    ASSERT_EQ(s->numElements(), 2);
    EXPECT_EQ(s->FMS_LIST->height(), list.height() + tabs);
    EXPECT_EQ(s->FMS_LIST->dataProvider(), Model::FMS_MY_DATA.get().get());
    // Back on the busy list the tab row is on top again, above its underline.
    command(Model::CON_256, u"FMS_BUSY"_s);
    ASSERT_EQ(s->numElements(), 4);
    EXPECT_EQ(s->elementAt(0), s->TOP_BTN);
    EXPECT_EQ(s->FMS_LIST->height(), list.height());
}

TEST_F(HostListScreen, ListCommandsSetTitleReloadLookAndTabs) {
    struct Case {
        QString key;
        QString list;
        QString title;
        bool loading; // the list is empty: a loading pop-up for the member lists only
        std::optional<QList<quint32>> tabs;
    };
    const Case cases[] = {
        {Model::CON_104, u"FMS_LIST"_s, u"在線主持人列表"_s, false, freeLook()},
        {Model::CON_250, u"FMS_MY"_s, u"我的最愛主持人列表"_s, true, std::nullopt},
        {Model::CON_254, u"FMS_TRADE"_s, u"已消費主持人列表"_s, true, std::nullopt},
        {Model::CON_256, u"FMS_BUSY"_s, u"忙線主持人列表"_s, false, busyLook()},
    };
    FMS_FRAM* s = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        comps::Comp::LOADING_CLOSE();
        command(c.key, c.list);
        EXPECT_EQ(Model::currentEVENT, c.key);
        EXPECT_EQ(s->STAT, c.list);
        EXPECT_EQ(Model::PUT, c.list);
        EXPECT_EQ(s->TITLE->text(), c.title);
        EXPECT_TRUE(reloading(s));
        EXPECT_EQ(comps::Comp::ML()->isOpen(), c.loading);
        if (c.tabs) {
            EXPECT_EQ(tabLook(s), *c.tabs);
        }
        // The result brings the resting look back.
        raise(Model::NET_107);
        EXPECT_TRUE(resting(s));
    }
}

TEST_F(HostListScreen, EmptyFavouritesKeepTheBusyLookUntilAFailureShowsTheNetworkNotice) {
    Model::USER->LTYPE = u"UU"_s;
    FMS_FRAM* s = open();
    command(Model::CON_250, u"FMS_MY"_s);
    EXPECT_TRUE(comps::Comp::ML()->isOpen());
    EXPECT_TRUE(reloading(s));

    // An empty result: only the empty-list notice; the busy look and the pop-up stay.
    EXPECT_EQ(raise(Model::ACT_263), QStringList{u"ACT_263"_s});
    EXPECT_TRUE(comps::Comp::ALERT_FMS()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT_FMS()->POP_MSG->text(), u"您目前沒有相關資料"_s);
    EXPECT_FALSE(comps::Comp::ALERT1()->isOpen());
    EXPECT_TRUE(comps::Comp::ML()->isOpen());
    EXPECT_TRUE(reloading(s));

    // A failure: the network notice, the resting look, no pop-up.
    comps::Comp::ALERT_FMS_MSG_CLOSE();
    raise(Model::ACT_264);
    EXPECT_TRUE(comps::Comp::ALERT1()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT1()->POP_MSG->text(), u"網路連線異常!"_s);
    EXPECT_EQ(comps::Comp::ALERT1()->EVENT, QString());
    EXPECT_FALSE(comps::Comp::ML()->isOpen());
    EXPECT_TRUE(resting(s));
}

TEST_F(HostListScreen, ResultsSortTheMemberAndBusyListsButNotTheFreeList) {
    FMS_FRAM* s = open();
    for (model::RoomList* list : hostLists()) {
        list->addItem(host(u"1"_s, u"A"_s, u"1"_s, 1));
        list->addItem(host(u"2"_s, u"B"_s, u"3"_s, 1));
    }
    // Status descending for every list, so that a sort shows.
    for (int* flag : {&Model::FMS_LIST_SORT_R4_STAT, &Model::FMS_BUSY_SORT_R4_STAT,
                      &Model::FMS_MY_SORT_R4_STAT, &Model::FMS_TRADE_SORT_R4_STAT})
        *flag = 0;
    struct Case {
        QString list;
        QString result;
        model::RoomList* rows;
        bool sorted;
    };
    const Case cases[] = {
        {u"FMS_LIST"_s, Model::NET_107, Model::FMS_LIST_DATA.get().get(), false},
        {u"FMS_MY"_s, Model::ACT_263, Model::FMS_MY_DATA.get().get(), true},
        {u"FMS_TRADE"_s, Model::ACT_267, Model::FMS_TRADE_DATA.get().get(), true},
        {u"FMS_BUSY"_s, Model::ACT_256, Model::FMS_BUSY_DATA.get().get(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        Model::currentState = c.list;
        s->setCurrentState(c.list);
        raise(c.result);
        EXPECT_EQ(idsOf(*c.rows),
                  c.sorted ? QStringList({u"2"_s, u"1"_s}) : QStringList({u"1"_s, u"2"_s}));
        EXPECT_TRUE(resting(s));
    }

    // A failed free or busy list: the notice and the resting look, the rows as they were.
    s->LIST_UPDATE();
    raise(Model::NET_108);
    EXPECT_TRUE(resting(s));
    EXPECT_EQ(comps::Comp::ALERT1()->POP_MSG->text(), u"網路連線異常!"_s);
    EXPECT_EQ(Model::FMS_BUSY_DATA->length(), 2);
}

// Presses on the sort bar of the free list, in order; each gives the order of the host ids and
// marks its own button.
TEST_F(HostListScreen, SortButtonsOrderTheListAndMarkTheSortInForce) {
    FMS_FRAM* s = open();
    Model::currentState = u"FMS_LIST"_s;
    for (const Room& room : {host(u"9"_s, u"Cat"_s, u"1"_s, 3), host(u"100"_s, u"Ann"_s, u"2"_s, 1),
                             host(u"20"_s, u"Bob"_s, u"1"_s, 1), host(u"31"_s, u"Dan"_s, u"3"_s, 3),
                             host(u"5"_s, u"Eve"_s, u"1"_s, 1)})
        Model::FMS_LIST_DATA->addItem(room);

    struct Press {
        ui::Button* FMS_FRAM::*button;
        QStringList ids;
        QString key;
        int flag;
    };
    const Press presses[] = {
        // Status descending, then channel ascending.
        {&FMS_FRAM::BTN_R4, {u"31"_s, u"100"_s, u"20"_s, u"5"_s, u"9"_s}, u"R4"_s, 0},
        // Status ascending, then channel ascending.
        {&FMS_FRAM::BTN_R4, {u"20"_s, u"5"_s, u"9"_s, u"100"_s, u"31"_s}, u"R4"_s, 1},
        {&FMS_FRAM::BTN_NAME, {u"100"_s, u"20"_s, u"9"_s, u"31"_s, u"5"_s}, u"NAME"_s, 1},
        {&FMS_FRAM::BTN_R4, {u"31"_s, u"100"_s, u"20"_s, u"5"_s, u"9"_s}, u"R4"_s, 0},
        // The name flag flips again although another key was in force meanwhile.
        {&FMS_FRAM::BTN_NAME, {u"5"_s, u"31"_s, u"9"_s, u"20"_s, u"100"_s}, u"NAME"_s, 0},
        // Ids sort by their characters.
        {&FMS_FRAM::BTN_AID, {u"100"_s, u"20"_s, u"31"_s, u"5"_s, u"9"_s}, u"AID"_s, 1},
        {&FMS_FRAM::BTN_AID, {u"9"_s, u"5"_s, u"31"_s, u"20"_s, u"100"_s}, u"AID"_s, 0},
        // Channel and status ascending, id descending.
        {&FMS_FRAM::BTN_PAY5, {u"5"_s, u"20"_s, u"100"_s, u"9"_s, u"31"_s}, u"PAY5"_s, 1},
        // Channel and status descending, id descending.
        {&FMS_FRAM::BTN_PAY5, {u"31"_s, u"9"_s, u"100"_s, u"5"_s, u"20"_s}, u"PAY5"_s, 0},
    };
    const int clicks = model::FMS_SOUND::clickStartCount();
    int step = 0;
    for (const Press& press : presses) {
        SCOPED_TRACE(step++);
        ui::Button* pressed = s->*press.button;
        click(pressed);
        settle();
        EXPECT_EQ(idsOf(*Model::FMS_LIST_DATA.get()), press.ids);
        EXPECT_EQ(Model::FMS_LIST_SORT_TYPE, press.key);
        const std::pair<ui::Button*, std::pair<ui::ImageSource, ui::ImageSource>> looks[] = {
            {s->BTN_AID,
             {ui::ImageSource::graphic<fxg::sort::ICON_SORT_AID_21>(),
              ui::ImageSource::graphic<fxg::sort::ICON_SORT_AID2_21>()}},
            {s->BTN_R4,
             {ui::ImageSource::graphic<fxg::sort::ICON_SORT_R4_21>(),
              ui::ImageSource::graphic<fxg::sort::ICON_SORT_R42_21>()}},
            {s->BTN_NAME,
             {ui::ImageSource::graphic<fxg::sort::ICON_SORT_NAME_21>(),
              ui::ImageSource::graphic<fxg::sort::ICON_SORT_NAME2_21>()}},
            {s->BTN_PAY5,
             {ui::ImageSource::graphic<fxg::sort::ICON_SORT_PAY5_21>(),
              ui::ImageSource::graphic<fxg::sort::ICON_SORT_PAY52_21>()}},
        };
        for (const auto& [button, icons] : looks) {
            const bool chosen = button == pressed;
            EXPECT_TRUE(button->icon() == (chosen ? icons.second : icons.first))
                << button->id().toStdString();
            EXPECT_EQ(button->styleColor(u"color"_s), chosen ? 0xFFFFFFu : 0x999999u);
        }
        EXPECT_TRUE(s->BTN_FAV->icon().is<fxg::sort::ICON_SORT_SEARCH_21>());
        EXPECT_EQ(s->BTN_FAV->styleColor(u"color"_s), 0x999999u);
    }
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks + int(std::size(presses)));
    EXPECT_EQ(Model::FMS_LIST_SORT_PAY5_STAT, 0);
    EXPECT_EQ(Model::FMS_LIST_SORT_AID_STAT, 0);
    EXPECT_EQ(Model::FMS_LIST_SORT_NAME_STAT, 0);
    EXPECT_EQ(Model::FMS_LIST_SORT_R4_STAT, 0);

    // The sort stays on the shared list: a host the model adds later takes its sorted place.
    Model::SET_FMS_LIST_DATA(host(u"7"_s, u"Fay"_s, u"2"_s, 2));
    EXPECT_EQ(idsOf(*Model::FMS_LIST_DATA.get()),
              QStringList({u"31"_s, u"9"_s, u"7"_s, u"100"_s, u"5"_s, u"20"_s}));
    // The rows on screen follow.
    settle();
    EXPECT_EQ(s->FMS_LIST->itemAt(2).host<RoomModel>()->AID, u"7"_s);
}

TEST_F(HostListScreen, SortWithoutAListStoresNothingButStillMarksTheButton) {
    FMS_FRAM* s = open();
    Model::currentState = u"FMS_MENU"_s;
    Model::FMS_LIST_DATA->addItem(host(u"2"_s, u"B"_s, u"1"_s, 1));
    Model::FMS_LIST_DATA->addItem(host(u"1"_s, u"A"_s, u"1"_s, 1));
    click(s->BTN_NAME);
    EXPECT_EQ(Model::FMS_LIST_SORT_TYPE, u"R4"_s);
    EXPECT_EQ(Model::FMS_LIST_SORT_NAME_STAT, 0);
    EXPECT_EQ(idsOf(*Model::FMS_LIST_DATA.get()), QStringList({u"2"_s, u"1"_s}));
    EXPECT_EQ(s->BTN_NAME->styleColor(u"color"_s), 0xFFFFFFu);
    EXPECT_TRUE(s->BTN_NAME->icon().is<fxg::sort::ICON_SORT_NAME2_21>());
    EXPECT_TRUE(s->BTN_AID->icon().is<fxg::sort::ICON_SORT_AID_21>());

    // A key the model holds that is none of the four sorts as the channel.
    Model::currentState = u"FMS_LIST"_s;
    Model::FMS_LIST_SORT_TYPE = u"XYZ"_s;
    Model::FMS_LIST_SORT_PAY5_STAT = 1;
    Model::FMS_LIST_DATA->addItem(host(u"3"_s, u"C"_s, u"1"_s, 0));
    s->SORT();
    EXPECT_EQ(idsOf(*Model::FMS_LIST_DATA.get()), QStringList({u"3"_s, u"2"_s, u"1"_s}));
    EXPECT_TRUE(s->BTN_PAY5->icon().is<fxg::sort::ICON_SORT_PAY52_21>());
}

TEST_F(HostListScreen, ReloadButtonStoresThePositionAndRaisesTheListsRequest) {
    FMS_FRAM* s = open();
    for (int i = 0; i < 40; ++i)
        Model::FMS_LIST_DATA->addItem(host(QString::number(i), u"H"_s, u"1"_s, 1));
    for (int i = 0; i < 40; ++i)
        Model::FMS_TRADE_DATA->addItem(host(QString::number(i), u"H"_s, u"1"_s, 1));
    struct Case {
        QString list;
        QString request;
        const runtime::Bindable<int>* position;
    };
    const Case cases[] = {
        {u"FMS_TRADE"_s, Model::ACT_269, &Model::FMS_TRADE_DATA_POSITION},
        {u"FMS_MY"_s, Model::ACT_265, &Model::FMS_MY_DATA_POSITION},
        {u"FMS_LIST"_s, Model::NET_106, &Model::FMS_LIST_DATA_POSITION},
        // The busy list is reloaded by the free list's request and keeps its place there.
        {u"FMS_BUSY"_s, Model::NET_106, &Model::FMS_LIST_DATA_POSITION},
    };
    int position = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        Model::currentState = c.list;
        s->setCurrentState(c.list);
        settle();
        s->FMS_LIST->setVerticalScrollPosition(position + 0.7);
        bus.clear();
        click(reloadButton(s));
        EXPECT_EQ(bus.keys(), QStringList{c.request});
        EXPECT_EQ(c.position->get(), position);
        EXPECT_TRUE(reloading(s));
        raise(Model::NET_107);
        ++position;
    }
    EXPECT_EQ(Model::FMS_BUSY_DATA_POSITION, 0);

    // Elsewhere: the busy look, no request.
    Model::currentState = u"FMS_MENU"_s;
    bus.clear();
    s->LIST_UPDATE();
    EXPECT_TRUE(bus.keys().isEmpty());
    EXPECT_TRUE(reloading(s));

    // A press that ends outside the button reloads as a tap does.
    Model::currentState = u"FMS_LIST"_s;
    raise(Model::NET_107);
    bus.clear();
    ui::Button* button = reloadButton(s);
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QTest::mouseMove(button, QPoint(-20, -20));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(bus.keys(), QStringList{u"NET_106"_s});

    // The busy indicator does nothing, not even the click sound.
    const int clicks = model::FMS_SOUND::clickStartCount();
    bus.clear();
    click(s->UPDATE_BUSY);
    EXPECT_TRUE(bus.keys().isEmpty());
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks);
}

TEST_F(HostListScreen, ReloadTimerReloadsTheListShownAndEndsForGoodElsewhere) {
    FMS_FRAM* s = open();
    struct Tick {
        QString state;
        QStringList raised;
    };
    const Tick ticks[] = {
        {u"FMS_LIST"_s, {u"NET_106"_s}},
        {u"FMS_MY"_s, {u"ACT_265"_s}},
        {u"FMS_TRADE"_s, {u"ACT_269"_s}},
        // The busy list ends it like any other screen does.
        {u"FMS_BUSY"_s, {}},
        {u"FMS_LIST"_s, {}},
    };
    for (const Tick& tick : ticks) {
        SCOPED_TRACE(tick.state.toStdString());
        Model::currentState = tick.state;
        bus.clear();
        clock.advance(119999);
        EXPECT_TRUE(bus.keys().isEmpty());
        clock.advance(1);
        EXPECT_EQ(bus.keys(), tick.raised);
    }
    EXPECT_FALSE(s->CID_RECONNECT->running());
    // The button still reloads.
    raise(Model::NET_107);
    bus.clear();
    click(reloadButton(s));
    EXPECT_EQ(bus.keys(), QStringList{u"NET_106"_s});
}

TEST_F(HostListScreen, TapOnAHostOpensTheHostMenuAndClearsTheSelectionLater) {
    FMS_FRAM* s = open();
    for (int i = 0; i < 3; ++i)
        Model::FMS_BUSY_DATA->addItem(host(u"h%1"_s.arg(i), u"Host %1"_s.arg(i), u"2"_s, 1));
    command(Model::CON_256, u"FMS_BUSY"_s);
    Model::FMS_LIST_DATA_POSITION = 9;
    const int clicks = model::FMS_SOUND::clickStartCount();

    tapRow(s->FMS_LIST, 1);
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks + 1);
    EXPECT_EQ(Model::PUT, u"FMS_BUSY"_s);
    EXPECT_EQ(Model::PUT_DATA, u"h1"_s);
    EXPECT_EQ(Model::PUT_LEFT, u"FMS_BUSY"_s);
    EXPECT_EQ(Model::PUT_LEFT_DATA, u"h1"_s);
    // The list's own position is stored in the free list's field, whatever list is shown.
    EXPECT_EQ(Model::FMS_LIST_DATA_POSITION, 0);
    ASSERT_TRUE(comps::Comp::ALERT4()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT4()->POP_MSG->text(), u"請選擇您要的操作!"_s);
    EXPECT_EQ(comps::Comp::ALERT4()->TITLE->text(), u"Host 1"_s);

    // The row stays selected for 1500 ms, also while the menu is open.
    EXPECT_EQ(s->FMS_LIST->selectedIndex(), 1);
    clock.advance(1499);
    EXPECT_EQ(s->FMS_LIST->selectedIndex(), 1);
    clock.advance(1);
    EXPECT_EQ(s->FMS_LIST->selectedIndex(), -1);
    EXPECT_TRUE(comps::Comp::ALERT4()->isOpen());
}

// A drag along the list, from a mouse or a finger on the window as the platform delivers it,
// scrolls the list and opens no host; a tap afterwards still opens the host under it.
TEST_F(HostListScreen, ADragScrollsTheListWithoutOpeningAHost) {
    FMS_FRAM* s = open();
    for (int i = 0; i < 30; ++i)
        Model::FMS_BUSY_DATA->addItem(host(u"h%1"_s.arg(i), u"Host %1"_s.arg(i), u"2"_s, 1));
    command(Model::CON_256, u"FMS_BUSY"_s);
    ASSERT_GT(s->FMS_LIST->maxScrollPosition().y(), 150);
    using Drag = void (*)(QWidget*, QPoint, QPoint, int);
    const struct {
        const char* what;
        Drag drag;
    } pointers[] = {{"mouse", window_input::mouseDrag}, {"touch", window_input::touchDrag}};
    for (const auto& p : pointers) {
        SCOPED_TRACE(p.what);
        s->FMS_LIST->setVerticalScrollPosition(0);
        settle();
        const QRect list(s->FMS_LIST->mapTo(window.get(), QPoint()), s->FMS_LIST->size());
        const int clicks = model::FMS_SOUND::clickStartCount();
        p.drag(window.get(), QPoint(list.center().x(), list.bottom() - 20), QPoint(0, -150), 10);
        settle();
        EXPECT_EQ(s->FMS_LIST->verticalScrollPosition(), 150);
        EXPECT_EQ(s->FMS_LIST->selectedIndex(), -1);
        EXPECT_FALSE(comps::Comp::ALERT4()->isOpen());
        EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks);
        EXPECT_EQ(Model::PUT_DATA, u""_s);
    }
    const QPoint row = s->FMS_LIST->mapTo(window.get(), s->FMS_LIST->rowRect(5).center().toPoint());
    window_input::mouseTap(window.get(), row);
    settle();
    EXPECT_EQ(Model::PUT_DATA, u"h5"_s);
    ASSERT_TRUE(comps::Comp::ALERT4()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT4()->TITLE->text(), u"Host 5"_s);
}

TEST_F(HostListScreen, ListChooserAsksAGuestToSignIn) {
    FMS_FRAM* s = open();
    command(Model::CON_104, u"FMS_LIST"_s);
    Model::PUT_DATA = Model::PUT_LEFT_DATA = u"h1"_s;
    click(s->BTN_FAV);
    settle();
    EXPECT_EQ(Model::PUT, u"FMS_LIST"_s);
    EXPECT_EQ(Model::PUT_DATA, u""_s);
    EXPECT_EQ(Model::PUT_LEFT, u"FMS_LIST"_s);
    EXPECT_EQ(Model::PUT_LEFT_DATA, u""_s);
    EXPECT_TRUE(comps::Comp::ALERT2()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT2()->POP_MSG->text(), u"請先登入會員才能使用[選擇列表]"_s);
    EXPECT_FALSE(comps::Comp::ALERT_FMS_LIST()->isOpen());

    // A member gets the chooser, marking the list shown.
    comps::Comp::ALERT2_MSG_CLOSE();
    Model::USER->LTYPE = u"UU"_s;
    command(Model::CON_254, u"FMS_TRADE"_s);
    click(s->BTN_FAV);
    settle();
    EXPECT_TRUE(comps::Comp::ALERT_FMS_LIST()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT_FMS_LIST()->currentState(), u"FMS_TRADE"_s);
    EXPECT_FALSE(comps::Comp::ALERT2()->isOpen());
}

TEST_F(HostListScreen, MenuButtonEmptiesTheReturnValuesAfterTheMenuCommand) {
    FMS_FRAM* s = open();
    Model::PUT = Model::PUT_LEFT = u"FMS_LIST"_s;
    Model::PUT_DATA = Model::PUT_LEFT_DATA = u"h1"_s;
    QStringList seen;
    Model::getModel()->addEventListener(Model::CON_130, s, [&](runtime::Event&) {
        seen = {Model::PUT, Model::PUT_DATA, Model::PUT_LEFT, Model::PUT_LEFT_DATA};
    });
    bus.clear();
    click(s->BTN_MENU);
    EXPECT_EQ(bus.keys(), QStringList{u"CON_130"_s});
    EXPECT_EQ(seen, QStringList({u"FMS_LIST"_s, u"h1"_s, u"FMS_LIST"_s, u"h1"_s}));
    EXPECT_EQ(QStringList({Model::PUT, Model::PUT_DATA, Model::PUT_LEFT, Model::PUT_LEFT_DATA}),
              QStringList({u""_s, u""_s, u""_s, u""_s}));
}

TEST_F(HostListScreen, TabsRecolourAndRaiseTheirListCommands) {
    FMS_FRAM* s = open();
    bus.clear();
    tap(window.get(), s->FMS_BUSY->mapTo(window.get(), s->FMS_BUSY->rect().center()));
    settle();
    EXPECT_EQ(bus.keys(), QStringList{u"CON_256"_s});
    EXPECT_EQ(tabLook(s), busyLook());
    EXPECT_EQ(s->TITLE->text(), u"忙線主持人列表"_s);

    bus.clear();
    tap(window.get(), s->FMS_FREE->mapTo(window.get(), s->FMS_FREE->rect().center()));
    settle();
    EXPECT_EQ(bus.keys(), QStringList{u"CON_104"_s});
    EXPECT_EQ(tabLook(s), freeLook());
    // The tab already shown raises its command again (a reload).
    bus.clear();
    tap(window.get(), s->FMS_FREE->mapTo(window.get(), s->FMS_FREE->rect().center()));
    EXPECT_EQ(bus.keys(), QStringList{u"CON_104"_s});
}

TEST_F(HostListScreen, ListFollowsTheModelWhenItReplacesACollection) {
    FMS_FRAM* s = open();
    const auto busy = Model::FMS_BUSY_DATA.get();
    const auto favourites = Model::FMS_MY_DATA.get();
    command(Model::CON_256, u"FMS_BUSY"_s);

    auto freshBusy = std::make_shared<model::RoomList>();
    freshBusy->addItem(host(u"n1"_s, u"New"_s, u"2"_s, 1));
    Model::FMS_BUSY_DATA = freshBusy;
    EXPECT_EQ(s->FMS_LIST->dataProvider(), freshBusy.get());
    EXPECT_EQ(s->FMS_LIST->length(), 1);

    // A collection not shown changes nothing until its list is entered.
    auto freshFavourites = std::make_shared<model::RoomList>();
    Model::FMS_MY_DATA = freshFavourites;
    EXPECT_EQ(s->FMS_LIST->dataProvider(), freshBusy.get());
    command(Model::CON_250, u"FMS_MY"_s);
    EXPECT_EQ(s->FMS_LIST->dataProvider(), freshFavourites.get());

    Model::FMS_BUSY_DATA = busy;
    Model::FMS_MY_DATA = favourites;
}

TEST_F(HostListScreen, RemovingStopsTheTimerAndTheFreeListResult) {
    FMS_FRAM* s = open();
    s->LIST_UPDATE();
    s->removing();
    EXPECT_FALSE(s->CID_RECONNECT);
    raise(Model::NET_107);
    EXPECT_TRUE(reloading(s));
    // The other results are still heard.
    Model::currentState = u"FMS_MY"_s;
    Model::FMS_MY_DATA->addItem(host(u"1"_s, u"A"_s, u"1"_s, 1));
    raise(Model::ACT_263);
    EXPECT_TRUE(resting(s));
}

} // namespace
} // namespace host_list_test
