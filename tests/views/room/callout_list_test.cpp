// The room's callout host list alone in a plain navigator (the callout that holds it comes with
// the chat room): creation, the callout's list commands, re-sorting on every result, the busy
// list's notice, the tabs and a tap on a host.
#include "views/room/CALL_FMS_FRAM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_FMS_MSG.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

#include "tests/views/lists/host_list_stage.h"

namespace host_list_test {
namespace {

using views::CALL_FMS_FRAM;

class CalloutList : public ScreenStage<CALL_FMS_FRAM> {
protected:
    // What the callout's bar does: the state first, then the command.
    QStringList choose(const QString& state, const QString& key) {
        screen()->setCurrentState(state);
        return raise(key);
    }

    static QStringList shownIds(ui::List* list) {
        QStringList ids;
        for (int i = 0; i < list->length(); ++i)
            ids << list->itemAt(i).host<RoomModel>()->AID;
        return ids;
    }

    void fill(model::RoomList& rows, const QString& prefix) {
        rows.addItem(host(prefix + u"1"_s, u"Bob"_s, u"1"_s, 1));
        rows.addItem(host(prefix + u"2"_s, u"Ann"_s, u"1"_s, 2));
        rows.addItem(host(prefix + u"3"_s, u"Cat"_s, u"1"_s, 0));
    }
};

TEST_F(CalloutList, CreationAsksForTheFavouritesAndSortsNothing) {
    fill(*Model::FMS_MY_DATA.get(), u"m"_s);
    Model::FMS_MY_SORT_TYPE = u"NAME"_s;
    CALL_FMS_FRAM* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(bus.keys(), QStringList{u"ACT_265"_s});
    EXPECT_FALSE(s->actionBarVisible());
    EXPECT_EQ(s->STAT, u"FMS_MY"_s);
    EXPECT_EQ(idsOf(*Model::FMS_MY_DATA.get()), QStringList({u"m1"_s, u"m2"_s, u"m3"_s}));
    // The free list under the tab row, in the free look; the list fills what the row leaves.
    EXPECT_EQ(s->currentState(), u"CALL_LIST"_s);
    ASSERT_EQ(s->numElements(), 3);
    EXPECT_EQ(s->elementAt(0), s->TOP_BTN);
    EXPECT_EQ(s->elementAt(2), s->FMS_CALL);
    EXPECT_EQ(s->FMS_CALL->geometry().bottom() + 1, s->height());
    EXPECT_EQ(s->FMS_FREE->styleColor(u"backgroundColor"_s), 0x294A6Du);

    // The callout's first choice: the favourites, asked for once more.
    EXPECT_EQ(choose(u"CALL_MY"_s, Model::CON_264), QStringList({u"CON_264"_s, u"ACT_265"_s}));
    EXPECT_EQ(s->numElements(), 1);
    EXPECT_EQ(shownIds(s->FMS_CALL), QStringList({u"m1"_s, u"m2"_s, u"m3"_s}));
    EXPECT_EQ(s->STAT, u"CALL_MY"_s);
}

TEST_F(CalloutList, CommandsRecordTheListAndAskForIt) {
    CALL_FMS_FRAM* s = open();
    struct Case {
        QString state;
        QString key;
        QStringList raised;
        QString stat;
    };
    const Case cases[] = {
        {u"CALL_TRADE"_s, Model::CON_265, {u"CON_265"_s, u"ACT_269"_s}, u"CALL_TRADE"_s},
        {u"CALL_LIST"_s, Model::CON_263, {u"CON_263"_s, u"NET_106"_s}, u"CALL_LIST"_s},
        {u"CALL_MY"_s, Model::CON_264, {u"CON_264"_s, u"ACT_265"_s}, u"CALL_MY"_s},
        // No part of the client raises it; the screen answers it all the same.
        {u"CALL_BUSY"_s, Model::CON_266, {u"CON_266"_s}, u"CALL_BUSY"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(choose(c.state, c.key), c.raised);
        EXPECT_EQ(s->STAT, c.stat);
        EXPECT_EQ(s->currentState(), c.state);
    }
    // The free list's command puts the tab row back in the free look.
    s->setCurrentState(u"CALL_LIST"_s);
    tap(window.get(), s->FMS_BUSY->mapTo(window.get(), s->FMS_BUSY->rect().center()));
    choose(u"CALL_LIST"_s, Model::CON_263);
    EXPECT_EQ(s->FMS_FREE->styleColor(u"backgroundColor"_s), 0x294A6Du);
    EXPECT_EQ(s->FMS_BUSY->styleColor(u"backgroundColor"_s), 0x1D2434u);
}

TEST_F(CalloutList, EverySuccessSortsTheListLastCommandedAndFailuresShowTheNetworkNotice) {
    CALL_FMS_FRAM* s = open();
    fill(*Model::FMS_MY_DATA.get(), u"m"_s);
    fill(*Model::FMS_LIST_DATA.get(), u"f"_s);
    // Favourites by name, descending.
    Model::FMS_MY_SORT_TYPE = u"NAME"_s;
    choose(u"CALL_MY"_s, Model::CON_264);

    // The full list loaded (the main screen's reload, say) re-sorts the favourites.
    raise(Model::NET_107);
    EXPECT_EQ(idsOf(*Model::FMS_MY_DATA.get()), QStringList({u"m3"_s, u"m1"_s, u"m2"_s}));
    EXPECT_EQ(idsOf(*Model::FMS_LIST_DATA.get()), QStringList({u"f1"_s, u"f2"_s, u"f3"_s}));

    // Channel ascending, then status ascending, then id descending.
    Model::FMS_LIST_SORT_TYPE = u"PAY5"_s;
    Model::FMS_LIST_SORT_PAY5_STAT = 1;
    Model::FMS_LIST_DATA->addItem(host(u"f0"_s, u"Dan"_s, u"1"_s, 1));
    choose(u"CALL_LIST"_s, Model::CON_263);
    raise(Model::ACT_263);
    EXPECT_EQ(idsOf(*Model::FMS_LIST_DATA.get()),
              QStringList({u"f3"_s, u"f1"_s, u"f0"_s, u"f2"_s}));
    // A key other than the four sorts as the channel.
    Model::FMS_LIST_SORT_TYPE = u"nonsense"_s;
    Model::FMS_LIST_SORT_PAY5_STAT = 0;
    raise(Model::ACT_267);
    EXPECT_EQ(idsOf(*Model::FMS_LIST_DATA.get()),
              QStringList({u"f2"_s, u"f1"_s, u"f0"_s, u"f3"_s}));
    EXPECT_FALSE(comps::Comp::ALERT1()->isOpen());

    for (const QString& failure :
         {Model::NET_108, Model::ACT_264, Model::ACT_268, Model::ACT_257}) {
        SCOPED_TRACE(failure.toStdString());
        comps::Comp::ALERT1_MSG_CLOSE();
        EXPECT_EQ(raise(failure), QStringList{failure});
        EXPECT_TRUE(comps::Comp::ALERT1()->isOpen());
        EXPECT_EQ(comps::Comp::ALERT1()->POP_MSG->text(), u"網路連線異常!"_s);
        EXPECT_EQ(comps::Comp::ALERT1()->EVENT, QString());
        EXPECT_EQ(s->STAT, u"CALL_LIST"_s);
    }
}

TEST_F(CalloutList, BusyRequestWithAnEmptyBusyListShowsTheEmptyListNotice) {
    open();
    raise(Model::ACT_256);
    EXPECT_TRUE(comps::Comp::ALERT_FMS()->isOpen());
    EXPECT_EQ(comps::Comp::ALERT_FMS()->POP_MSG->text(), u"您目前沒有相關資料"_s);

    // With rows: the list last commanded is sorted, no notice.
    comps::Comp::ALERT_FMS_MSG_CLOSE();
    fill(*Model::FMS_BUSY_DATA.get(), u"b"_s);
    Model::FMS_BUSY_SORT_TYPE = u"AID"_s;
    choose(u"CALL_BUSY"_s, Model::CON_266);
    raise(Model::ACT_256);
    EXPECT_FALSE(comps::Comp::ALERT_FMS()->isOpen());
    EXPECT_EQ(idsOf(*Model::FMS_BUSY_DATA.get()), QStringList({u"b3"_s, u"b2"_s, u"b1"_s}));
}

TEST_F(CalloutList, TabsSwitchListsWithoutARequestAndResultsStillSortTheFreeList) {
    CALL_FMS_FRAM* s = open();
    fill(*Model::FMS_BUSY_DATA.get(), u"b"_s);
    fill(*Model::FMS_LIST_DATA.get(), u"f"_s);
    choose(u"CALL_LIST"_s, Model::CON_263);
    const int clicks = model::FMS_SOUND::clickStartCount();

    bus.clear();
    tap(window.get(), s->FMS_BUSY->mapTo(window.get(), s->FMS_BUSY->rect().center()));
    settle();
    EXPECT_TRUE(bus.keys().isEmpty());
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks + 1);
    EXPECT_EQ(s->currentState(), u"CALL_BUSY"_s);
    EXPECT_EQ(shownIds(s->FMS_CALL), QStringList({u"b1"_s, u"b2"_s, u"b3"_s}));
    EXPECT_EQ(s->FMS_FREE->styleColor(u"backgroundColor"_s), 0x1D2434u);
    EXPECT_EQ(s->FMS_BUSY->styleColor(u"backgroundColor"_s), 0x294A6Du);
    const auto line = [](ui::Rect* r) { return std::get<ui::SolidColor>(r->shape().fill).color; };
    EXPECT_EQ(line(s->TOP_LINE1), 0x464C59u);
    EXPECT_EQ(line(s->TOP_LINE2), 0x0A0F1Au);
    EXPECT_EQ(s->STAT, u"CALL_LIST"_s);

    // A full list loaded now sorts the free list, not the busy one on screen.
    Model::FMS_LIST_SORT_TYPE = Model::FMS_BUSY_SORT_TYPE = u"NAME"_s;
    raise(Model::NET_107);
    EXPECT_EQ(idsOf(*Model::FMS_LIST_DATA.get()), QStringList({u"f3"_s, u"f1"_s, u"f2"_s}));
    EXPECT_EQ(idsOf(*Model::FMS_BUSY_DATA.get()), QStringList({u"b1"_s, u"b2"_s, u"b3"_s}));

    // The busy collection replaced by the model shows at once.
    const auto busy = Model::FMS_BUSY_DATA.get();
    auto fresh = std::make_shared<model::RoomList>();
    fresh->addItem(host(u"n1"_s, u"New"_s, u"3"_s, 1));
    Model::FMS_BUSY_DATA = fresh;
    EXPECT_EQ(shownIds(s->FMS_CALL), QStringList{u"n1"_s});
    Model::FMS_BUSY_DATA = busy;

    tap(window.get(), s->FMS_FREE->mapTo(window.get(), s->FMS_FREE->rect().center()));
    settle();
    EXPECT_EQ(s->currentState(), u"CALL_LIST"_s);
    EXPECT_EQ(s->FMS_FREE->styleColor(u"backgroundColor"_s), 0x294A6Du);
}

TEST_F(CalloutList, TapOnAHostLeavesTheRoomAndEntersTheHostsRoom) {
    CALL_FMS_FRAM* s = open();
    fill(*Model::FMS_MY_DATA.get(), u"m"_s);
    choose(u"CALL_MY"_s, Model::CON_264);
    Model::PUT = u"A_SHOW"_s;
    QStringList atRoomCommand;
    Model::getModel()->addEventListener(Model::CON_105, s, [&](runtime::Event&) {
        atRoomCommand = {Model::PUT, Model::PUT_DATA};
    });

    bus.clear();
    tapRow(s->FMS_CALL, 2);
    EXPECT_EQ(bus.keys(), QStringList({u"FMS_CHAT_REMOVING_EVENT"_s, u"CON_105"_s}));
    EXPECT_EQ(bus.entries().last(), u"CON_105=null"_s);
    EXPECT_EQ(atRoomCommand, QStringList({u""_s, u"m3"_s}));
    EXPECT_FALSE(comps::Comp::ALERT4()->isOpen());

    // The selection is cleared right after the room command and once more 1500 ms later.
    clock.advance(1500);
    EXPECT_EQ(s->FMS_CALL->selectedIndex(), -1);

    // ALT_103 clears it too.
    s->FMS_CALL->setSelectedIndex(1);
    raise(Model::ALT_103);
    EXPECT_EQ(s->FMS_CALL->selectedIndex(), -1);
}

TEST_F(CalloutList, RemovingDropsTheFavouritesAndAlertListeners) {
    CALL_FMS_FRAM* s = open();
    fill(*Model::FMS_MY_DATA.get(), u"m"_s);
    Model::FMS_MY_SORT_TYPE = u"AID"_s;
    choose(u"CALL_MY"_s, Model::CON_264);
    s->removing();
    raise(Model::ACT_263);
    EXPECT_EQ(idsOf(*Model::FMS_MY_DATA.get()), QStringList({u"m1"_s, u"m2"_s, u"m3"_s}));
    s->FMS_CALL->setSelectedIndex(1);
    raise(Model::ALT_103);
    EXPECT_EQ(s->FMS_CALL->selectedIndex(), 1);
    // The others stay.
    raise(Model::NET_107);
    EXPECT_EQ(idsOf(*Model::FMS_MY_DATA.get()), QStringList({u"m3"_s, u"m2"_s, u"m1"_s}));
}

} // namespace
} // namespace host_list_test
