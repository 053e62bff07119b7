// The model's host, gift and menu lists and their rules.
#include "model/A_GIFTModel.h"
#include "model/MENUModel.h"
#include "model/MY_CLASS.h"
#include "model/Model.h"
#include "model/RoomModel.h"

#include "runtime/manual_scheduler.h"

#include "tests/support/qt_printers.h"

#include <QDateTime>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace model {
// Has to be in namespace model: GoogleTest finds it by argument-dependent lookup through
// RoomModel, the pointer's template argument. Failed comparisons then show id and name instead of
// an address; a null row is handled because some look-ups expect one.
inline void PrintTo(const std::shared_ptr<RoomModel>& room, std::ostream* os) {
    if (!room)
        *os << "(no row)";
    else
        *os << "row " << room->AID.toStdString() << " \"" << room->NAME.toStdString() << "\"";
}
} // namespace model

using model::Model;
using model::RoomList;
using model::RoomModel;

namespace {

using Room = std::shared_ptr<RoomModel>;

// A mid-month local time on a whole second, so that a row stamped now is exactly as old as the
// time the test moves on.
double wholeSecondMidMonth() {
    // In milliseconds, the unit clock.advance() takes too; the tests write 60 seconds as 60000.
    return double(QDateTime(QDate(2025, 6, 10), QTime(12, 0, 0)).toMSecsSinceEpoch());
}

// The lists are static members of Model and outlive a test, so the fixture empties them before
// each one. Rows get their age from the manual clock: make the row first, then advance the clock.
class HostLists : public ::testing::Test {
protected:
    void SetUp() override {
        Model::getModel();
        // The sort goes before the rows do. The sorted-collection test leaves its sort on the main
        // list, and with that still set, the tests that expect insertion order would depend on
        // which test ran before.
        for (const auto* list : {&Model::FMS_LIST_DATA, &Model::FMS_MY_DATA, &Model::FMS_TRADE_DATA,
                                 &Model::FMS_BUSY_DATA}) {
            (*list)->setSort(std::nullopt);
            (*list)->refresh();
            (*list)->removeAll();
        }
        Model::A_GIFT_DATA->removeAll();
        Model::MAIN_MENU_USER_DATA->removeAll();
        Model::MAIN_MENU_MEMBER_DATA->removeAll();
        Model::PUT_DATA = u""_s;
    }
    void TearDown() override { Model::PUT_DATA = u""_s; }

    // A row as the list requests build it: stamped with the client clock.
    static Room row(const QString& aid, const QString& r4, const QString& name = u"Host"_s,
                    quint32 pay5 = 0) {
        auto room = std::make_shared<RoomModel>();
        room->AID = aid;
        room->MID = aid;
        room->R4 = r4;
        room->NAME = name;
        room->PAY5 = pay5;
        // Fixed when the row is made. Advancing the clock by 61000 afterwards makes this row 61
        // seconds old, while a row built after the advance has age 0.
        room->LDATE = qint32(model::MY_CLASS::RETURN_SEC());
        return room;
    }

    static QStringList ids(const RoomList& list) {
        QStringList out;
        // Returns the ids in list order. A null id is written as <null> so that it cannot pass for
        // an empty one in a comparison.
        for (const Room& room : list.items())
            out << (room->AID.isNull() ? u"<null>"_s : room->AID);
        return out;
    }

    // A new clock per test, starting at the same moment; time moves only through advance(), so
    // ages are exact to the second.
    runtime::ManualScheduler clock{wholeSecondMidMonth()};
};

// For a new host the state is matched as exact text: " 1" and "01" are refused although both would
// read as the number 1. The busy rule further down is looser and accepts "2.5".
TEST_F(HostLists, MainListTakesANewHostOnlyWhenOnlineOrInAShow) {
    struct Case {
        QString r4;
        bool added;
    };
    const Case cases[] = {{u"1"_s, true},     {u"2"_s, true},   {u"3"_s, true},
                          {u"0"_s, false},    {u"4"_s, false},  {u""_s, false},
                          {QString(), false}, {u" 1"_s, false}, {u"01"_s, false}};
    for (const Case& c : cases) {
        // Without this, host 7 from an earlier case would still be listed, and the next row would
        // replace it whatever its state instead of being tested as a new host.
        Model::FMS_LIST_DATA->removeAll();
        Model::SET_FMS_LIST_DATA(row(u"7"_s, c.r4));
        EXPECT_EQ(Model::FMS_LIST_DATA->length(), c.added ? 1 : 0) << "R4 " << c.r4.toStdString();
    }
}

// The state filter applies to new hosts, not to listed ones: state "0" would be refused as a new
// row, yet here it takes over index 1, between hosts 1 and 3.
TEST_F(HostLists, ListedHostIsReplacedInPlaceWhateverItsState) {
    Model::SET_FMS_LIST_DATA(row(u"1"_s, u"1"_s));
    Model::SET_FMS_LIST_DATA(row(u"2"_s, u"1"_s));
    Model::SET_FMS_LIST_DATA(row(u"3"_s, u"1"_s));
    const Room offline = row(u"2"_s, u"0"_s);
    // Created after the three additions, so it counts just the replacement, which has to be
    // announced as a single itemReplaced.
    QSignalSpy replaced(Model::FMS_LIST_DATA.get().get(), &runtime::CollectionBase::itemReplaced);
    Model::SET_FMS_LIST_DATA(offline);
    EXPECT_EQ(ids(*Model::FMS_LIST_DATA.get()), QStringList({u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(Model::FMS_LIST_DATA->getItemAt(1), offline);
    EXPECT_EQ(replaced.count(), 1);

    // The other lists replace the same way and append whatever the state.
    Model::SET_FMS_MY_DATA(row(u"8"_s, u"0"_s));
    const Room again = row(u"8"_s, u"1"_s, u"New"_s);
    Model::SET_FMS_MY_DATA(again);
    // A null state is accepted here, where the main list would refuse it.
    Model::SET_FMS_TRADE_DATA(row(u"9"_s, QString()));
    EXPECT_EQ(Model::FMS_MY_DATA->length(), 1);
    EXPECT_EQ(Model::FMS_MY_DATA->getItemAt(0), again);
    EXPECT_EQ(Model::FMS_TRADE_DATA->length(), 1);
}

TEST_F(HostLists, BusyRuleMovesRecentHostsInAShow) {
    struct Case {
        QString r4;
        int ageSeconds;
        bool moved;
    };
    // Two conditions decide. The age may be at most 60 seconds: 60 moves, 61 stays. The state
    // behaves like a number: 2, 2.5, 3 and 4 move, while 1, 0, -3 and the non-numeric x stay.
    const Case cases[] = {
        {u"3"_s, 60, true},  {u"3"_s, 61, false}, {u"2"_s, 0, true},   {u"2"_s, 60, true},
        {u"2"_s, 61, false}, {u"1"_s, 0, false},  {u"4"_s, 0, true},   {u"2.5"_s, 0, true},
        {u"0"_s, 0, false},  {u"x"_s, 0, false},  {u"-3"_s, 0, false},
    };
    for (const Case& c : cases) {
        Model::FMS_LIST_DATA->removeAll();
        Model::FMS_BUSY_DATA->removeAll();
        // Listed as online, then the state comes in with a later row of the same host.
        Model::SET_FMS_LIST_DATA(row(u"5"_s, u"1"_s));
        // A second row for host 5 is needed because states such as "4", "0" or "x" are refused for
        // new hosts; as a replacement of the online row they get in.
        Room loaded = row(u"5"_s, c.r4);
        Model::SET_FMS_LIST_DATA(loaded);
        // Comes after the row is stamped and before the check, so the row has exactly the age of
        // the case.
        clock.advance(c.ageSeconds * 1000.0);
        Model::CHECK_FMS_LIST_DATA();
        const auto where = QString::fromStdString("R4 " + c.r4.toStdString() + " aged " +
                                                  std::to_string(c.ageSeconds));
        EXPECT_EQ(Model::FMS_BUSY_DATA->length(), c.moved ? 1 : 0) << where.toStdString();
        EXPECT_EQ(Model::FMS_LIST_DATA->length(), c.moved ? 0 : 1) << where.toStdString();
    }
}

// The main list is A, B, C, D. From the end, D and then C are appended to busy A, Z, giving A, Z,
// D, C; B is online and stays; A then replaces the old A at index 0. Going backwards also means
// that removing a row does not shift the ones still to be visited.
TEST_F(HostLists, BusyRuleWalksFromTheEndAndReplacesHostsAlreadyBusy) {
    const Room oldBusyA = row(u"A"_s, u"2"_s);
    Model::SET_FMS_BUSY_DATA(oldBusyA);
    Model::SET_FMS_BUSY_DATA(row(u"Z"_s, u"3"_s));
    const Room a = row(u"A"_s, u"2"_s);
    Model::SET_FMS_LIST_DATA(a);
    Model::SET_FMS_LIST_DATA(row(u"B"_s, u"1"_s));
    Model::SET_FMS_LIST_DATA(row(u"C"_s, u"3"_s));
    Model::SET_FMS_LIST_DATA(row(u"D"_s, u"2"_s));

    Model::CHECK_FMS_LIST_DATA();

    EXPECT_EQ(ids(*Model::FMS_LIST_DATA.get()), QStringList({u"B"_s}));
    // D and C were appended last first; A took the place of its old busy row.
    EXPECT_EQ(ids(*Model::FMS_BUSY_DATA.get()), QStringList({u"A"_s, u"Z"_s, u"D"_s, u"C"_s}));
    // Compares the objects, since the id alone would also match the old busy row.
    EXPECT_EQ(Model::FMS_BUSY_DATA->getItemAt(0), a);
}

// Hosts 1 and 3 are 61 seconds old at the first count, which leaves hosts 2 and 4 with age 0.
// After 60 more seconds those two still count; one second later, at 61, they do not. The limit is
// the same as in the busy rule.
TEST_F(HostLists, CountsRecentHostsOnlineOrInAOneToManyShow) {
    Model::SET_FMS_LIST_DATA(row(u"1"_s, u"1"_s));
    Model::SET_FMS_LIST_DATA(row(u"3"_s, u"3"_s));
    clock.advance(61000);
    Model::SET_FMS_LIST_DATA(row(u"2"_s, u"2"_s));
    Model::SET_FMS_LIST_DATA(row(u"4"_s, u"1"_s));
    EXPECT_EQ(Model::GET_FMS_LIST_NUMBER(), 2) << "host 1 is too old, host 3 in a one-to-one";
    clock.advance(60000);
    EXPECT_EQ(Model::GET_FMS_LIST_NUMBER(), 2);
    clock.advance(1000);
    EXPECT_EQ(Model::GET_FMS_LIST_NUMBER(), 0);
}

// A busy row is taken in preference to a main row before names are looked at. If the row taken has
// an empty name, or there is none, the favourites are tried and then the paid list, again passing
// over an empty name.
TEST_F(HostLists, LookUpTheHostOfPutData) {
    struct Case {
        const char* what;
        std::optional<QString> main, busy, favourite, paid; // the row's NAME in each list
        const char* expected;                               // the list the row comes from
    };
    // Here {} means no row in that list, an empty string a row without a name, and QString() a row
    // whose name is null. The last two give different results, so the name test must tell null
    // from empty.
    const Case cases[] = {
        {"main list only", u"M"_s, {}, {}, {}, "main"},
        {"busy beats main", u"M"_s, u"B"_s, {}, {}, "busy"},
        {"main without a name", u""_s, {}, {}, {}, nullptr},
        {"favourite when main has no name", u""_s, {}, u"F"_s, u"P"_s, "favourite"},
        {"paid when only listed there", {}, {}, {}, u"P"_s, "paid"},
        {"paid when the favourite has no name", {}, {}, u""_s, u"P"_s, "paid"},
        {"a nameless busy row hides the main row", u"M"_s, u""_s, {}, {}, nullptr},
        {"a null name counts as a name", QString(), {}, {}, {}, "main"},
        {"listed nowhere", {}, {}, {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        // Run again by hand, since GoogleTest calls it once per test and not once per case; rows
        // of the previous case would otherwise be found.
        SetUp();
        std::map<std::string, Room> made;
        auto put = [&](const std::optional<QString>& name, const char* list,
                       void (*set)(const Room&)) {
            if (!name)
                return;
            // Another host first, so the match is not simply the first row.
            set(row(u"other"_s, u"1"_s));
            // State "1" matters for the main list, which would refuse an offline host. The rows
            // share id 42 but are separate objects, so comparing pointers shows which list the
            // result came from.
            made[list] = row(u"42"_s, u"1"_s, *name);
            set(made[list]);
        };
        put(c.main, "main", &Model::SET_FMS_LIST_DATA);
        put(c.busy, "busy", &Model::SET_FMS_BUSY_DATA);
        put(c.favourite, "favourite", &Model::SET_FMS_MY_DATA);
        put(c.paid, "paid", &Model::SET_FMS_TRADE_DATA);
        Model::PUT_DATA = u"42"_s;
        // The argument differs from PUT_DATA on purpose: the look-up goes by PUT_DATA, and a
        // search by the argument would find no row.
        const Room found = Model::GETRoomModel(u"ignored"_s);
        if (c.expected)
            EXPECT_EQ(found, made[c.expected]) << c.what;
        else
            EXPECT_EQ(found, nullptr) << c.what;
    }
}

// Ids are compared more strictly than QString's == does, which takes null and empty as equal. A
// row without an id is neither found nor removed by "", but a null id finds it, and another row
// with a null id replaces it.
TEST_F(HostLists, NullIdMatchesOnlyANullId) {
    const Room unkeyed = std::make_shared<RoomModel>();
    unkeyed->NAME = u"No id"_s;
    Model::SET_FMS_MY_DATA(unkeyed);
    Model::PUT_DATA = u""_s;
    EXPECT_EQ(Model::GETRoomModel(Model::PUT_DATA), nullptr);
    Model::REMOVE_FMS_MY_DATA(u""_s);
    EXPECT_EQ(Model::FMS_MY_DATA->length(), 1);
    Model::PUT_DATA = QString();
    EXPECT_EQ(Model::GETRoomModel(Model::PUT_DATA), unkeyed);
    Model::SET_FMS_MY_DATA(row(QString(), u"1"_s));
    EXPECT_EQ(Model::FMS_MY_DATA->length(), 1) << "replaced: both ids are null";
}

TEST_F(HostLists, FavouriteTestAndRemoval) {
    Model::PUT_DATA = u"42"_s;
    EXPECT_EQ(Model::CHECK_A_MY(Model::PUT_DATA), 0);
    // Added directly, because SET_FMS_MY_DATA would replace the first row and the list could not
    // hold host 42 twice.
    Model::FMS_MY_DATA->addItem(row(u"42"_s, u"1"_s, u""_s));
    Model::FMS_MY_DATA->addItem(row(u"42"_s, u"1"_s, u"Named"_s));
    EXPECT_EQ(Model::CHECK_A_MY(Model::PUT_DATA), 0) << "the first match has no name";

    Model::REMOVE_FMS_MY_DATA(u"7"_s);
    EXPECT_EQ(Model::FMS_MY_DATA->length(), 2) << "not a favourite: nothing changes";
    // Removes the first match and stops. The named row becomes the first match, so CHECK_A_MY goes
    // from 0 to 1.
    Model::REMOVE_FMS_MY_DATA(u"42"_s);
    ASSERT_EQ(Model::FMS_MY_DATA->length(), 1);
    EXPECT_EQ(Model::FMS_MY_DATA->getItemAt(0)->NAME, u"Named"_s);
    EXPECT_EQ(Model::CHECK_A_MY(Model::PUT_DATA), 1);
}

TEST_F(HostLists, EmptyingAndRemovingByIndex) {
    Model::SET_FMS_MY_DATA(row(u"1"_s, u"1"_s));
    Model::SET_FMS_TRADE_DATA(row(u"2"_s, u"1"_s));
    Model::SET_FMS_BUSY_DATA(row(u"3"_s, u"2"_s));
    Model::SET_FMS_BUSY_DATA(row(u"4"_s, u"2"_s));
    Model::SET_A_GIFT_DATA(std::make_shared<model::A_GIFTModel>());
    Model::SET_A_GIFT_DATA(std::make_shared<model::A_GIFTModel>());
    EXPECT_EQ(Model::A_GIFT_DATA->length(), 2) << "gifts are appended without matching";

    Model::REMOVE_FMS_BUSY_DATA(0);
    EXPECT_EQ(ids(*Model::FMS_BUSY_DATA.get()), QStringList({u"4"_s}));
    Model::REMOVE_FMS_BUSY_DATA(5); // outside the list: ignored
    // Gifts and busy hosts are removed by index, whereas favourites are removed by host id.
    Model::REMOVE_A_GIFT_DATA(1);
    EXPECT_EQ(Model::A_GIFT_DATA->length(), 1);

    Model::REMOVEALL_FMS_MY_DATA();
    Model::REMOVEALL_FMS_TRDE_DATA();
    Model::REMOVEALL_FMS_BUSY_DATA();
    Model::REMOVEALL_A_GIFT_DATA();
    // One sum covers the four lists: lengths cannot be negative, so 0 means that each is empty.
    EXPECT_EQ(Model::FMS_MY_DATA->length() + Model::FMS_TRADE_DATA->length() +
                  Model::FMS_BUSY_DATA->length() + Model::A_GIFT_DATA->length(),
              0);
    Model::SET_FMS_MY_DATA(nullptr); // a host found in no list: nothing is added
    EXPECT_EQ(Model::FMS_MY_DATA->length(), 0);
}

// The two menus treat a known ID differently. The guest menu copies the new values into the row
// object it already has; the member menu puts the new object in its place.
TEST_F(HostLists, GuestMenuKeepsItsRowObjectsMemberMenuReplacesThem) {
    auto menuRow = [](const QString& id, const QString& title) {
        auto r = std::make_shared<model::MENUModel>();
        r->ID = id;
        r->TITLE = title;
        r->EVENT = u"CON_"_s + id;
        r->DATA = u"d"_s + id;
        return r;
    };
    const auto guestRow = menuRow(u"1"_s, u"Old"_s);
    Model::SET_MAIN_MENU_USER_DATA(guestRow);
    Model::SET_MAIN_MENU_USER_DATA(menuRow(u"2"_s, u"Two"_s));
    // Set up after both rows are in, so it counts the update alone. The row object stays the same,
    // so without this signal a view would have no notice from the list that its text changed.
    QSignalSpy changed(Model::MAIN_MENU_USER_DATA.get().get(),
                       &runtime::CollectionBase::itemReplaced);
    Model::SET_MAIN_MENU_USER_DATA(menuRow(u"1"_s, u"New"_s));
    ASSERT_EQ(Model::MAIN_MENU_USER_DATA->length(), 2);
    EXPECT_EQ(Model::MAIN_MENU_USER_DATA->getItemAt(0), guestRow) << "same object";
    EXPECT_EQ(guestRow->TITLE, u"New"_s);
    EXPECT_EQ(guestRow->EVENT, u"CON_1"_s);
    EXPECT_EQ(changed.count(), 1) << "views bound to the row hear of the change";

    const auto memberRow = menuRow(u"1"_s, u"Old"_s);
    Model::SET_MAIN_MENU_MEMBER_DATA(memberRow);
    Model::SET_MAIN_MENU_MEMBER_DATA(menuRow(u"2"_s, u"Two"_s));
    const auto replacement = menuRow(u"1"_s, u"New"_s);
    Model::SET_MAIN_MENU_MEMBER_DATA(replacement);
    ASSERT_EQ(Model::MAIN_MENU_MEMBER_DATA->length(), 2);
    EXPECT_EQ(Model::MAIN_MENU_MEMBER_DATA->getItemAt(0), replacement);
    // The replaced row keeps its old title, so code still holding it does not see the update; a
    // holder of the guest row does.
    EXPECT_EQ(memberRow->TITLE, u"Old"_s);

    Model::REMOVE_MAIN_MENU_USER_DATA(1);
    Model::REMOVE_MAIN_MENU_MEMBER_DATA(0);
    EXPECT_EQ(Model::MAIN_MENU_USER_DATA->length(), 1);
    EXPECT_EQ(Model::MAIN_MENU_MEMBER_DATA->getItemAt(0)->ID, u"2"_s);
}

TEST_F(HostLists, OperationsOnASortedCollectionKeepItsOrder) {
    RoomList& list = *Model::FMS_LIST_DATA.get();
    // As the list screens sort: the show mode as a number, descending, then the id as text.
    list.setSort(runtime::Sort{{{u"PAY5"_s, true, true}, {u"AID"_s, false, false}}});
    // Puts the new sort into effect before rows arrive; SetUp follows its setSort with a refresh
    // too.
    list.refresh();
    Model::SET_FMS_LIST_DATA(row(u"100"_s, u"1"_s, u"a"_s, 2));
    Model::SET_FMS_LIST_DATA(row(u"99"_s, u"1"_s, u"b"_s, 6));
    Model::SET_FMS_LIST_DATA(row(u"101"_s, u"2"_s, u"c"_s, 4));
    Model::SET_FMS_LIST_DATA(row(u"102"_s, u"1"_s, u"d"_s, 4));
    // PAY5 runs 6, 4, 4, 2. Hosts 101 and 102 tie at 4, and the id decides between them.
    EXPECT_EQ(ids(list), QStringList({u"99"_s, u"101"_s, u"102"_s, u"100"_s}));

    // A replacement lands in its sorted place.
    Model::SET_FMS_LIST_DATA(row(u"100"_s, u"1"_s, u"a"_s, 5));
    // With PAY5 raised from 2 to 5, host 100 moves from the end to between 99 with 6 and 101 with
    // 4, so a replacement does not keep its index when a sort is set.
    EXPECT_EQ(ids(list), QStringList({u"99"_s, u"100"_s, u"101"_s, u"102"_s}));

    // The busy walk on the sorted list moves exactly the host in a show.
    Model::CHECK_FMS_LIST_DATA();
    // Host 101 is the one row with state "2" and sits in the middle, so its removal must leave the
    // sorted order of the other three untouched.
    EXPECT_EQ(ids(list), QStringList({u"99"_s, u"100"_s, u"102"_s}));
    EXPECT_EQ(ids(*Model::FMS_BUSY_DATA.get()), QStringList({u"101"_s}));
}

} // namespace
