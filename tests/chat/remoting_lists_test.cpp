// The host lists: rows merged into the model's lists, the busy-host move, the single-flight mark
// and its order against the events, malformed answers, the favourites and paid hosts, and the
// largest answer merged as one batch.
#include "model/MY_CLASS.h"

#include "tests/chat/remoting_fixture.h"

#include <cmath>

namespace remoting_test {
namespace {

using chat::REMOTING;
using model::RoomModel;
using Room = std::shared_ptr<RoomModel>;

Room row(const QString& aid, const QString& r4, const QString& name) {
    auto room = std::make_shared<RoomModel>();
    room->AID = aid;
    room->R4 = r4;
    room->NAME = name;
    room->LDATE = Value(model::MY_CLASS::RETURN_SEC()).toInt32();
    return room;
}

QStringList aids(const model::RoomList& list) {
    QStringList out;
    for (const Room& room : list.items())
        out << room->AID + u':' + room->NAME;
    return out;
}

// Columns for three hosts: h1 is listed already, the third is in a show and has a host id that
// is not a plain path segment.
Value threeHosts() {
    return object({{u"FMS_TITLE"_s, u"hosts"_s},
                   {u"FMS_AID"_s, array({u"h0"_s, u"h1"_s, u"h/2?x"_s})},
                   {u"FMS_NAME"_s, array({u"%41%42"_s, u"New"_s, u"%u8A2A"_s})},
                   {u"FMS_R3"_s, array({u"r3a"_s, u"r3b"_s, u"r3c"_s})},
                   {u"FMS_AR8"_s, array({u"a8"_s, u"b8"_s, u"c8"_s})},
                   {u"FMS_R4"_s, array({u"1"_s, u"1"_s, u"2"_s})},
                   {u"FMS_PAY5"_s, array({10, u"20"_s, 30.7})},
                   {u"FMS_PAY6"_s, array({u"30"_s, u"abc"_s, u""_s})},
                   {u"FMS_PAY7"_s, array({1, 2, 3})},
                   {u"FMS_NUMBER"_s, array({5, 6, 7})}});
}

TEST_F(RemotingTest, HostListMergesRowsMovesBusyHostsAndClearsTheMarkBeforeNet107) {
    Model::FMS_LIST_DATA->addItem(row(u"h1"_s, u"1"_s, u"Old"_s));
    gateway.enqueue(Answer::result(threeHosts()));
    gateway.enqueue(Answer::result(object({{u"FMS_TITLE"_s, u""_s}})));

    // A listener of NET_107 sees the whole list and may ask for the next one at once.
    int seen = 0;
    QStringList listSeen;
    Model::getModel()->addEventListener(Model::NET_107, client.get(), [&](runtime::Event&) {
        if (seen++ > 0)
            return;
        listSeen = aids(*Model::FMS_LIST_DATA.get());
        EXPECT_EQ(client->FMS_LIST_ALL_RUN, 0);
        client->FMS_LIST_ALL_UPDATE();
        EXPECT_EQ(client->FMS_LIST_ALL_RUN, 1);
    });
    EXPECT_EQ(run([](REMOTING& r) { r.FMS_LIST_ALL_UPDATE(); }),
              QStringList({u"NET_107=null"_s, u"NET_107=null"_s}));
    EXPECT_EQ(gateway.calls().size(), 2);

    // h1 replaced in place, h0 added, the host in a show moved to the busy list.
    EXPECT_EQ(listSeen, QStringList({u"h1:New"_s, u"h0:AB"_s}));
    ASSERT_EQ(Model::FMS_LIST_DATA->length(), 2);
    ASSERT_EQ(Model::FMS_BUSY_DATA->length(), 1);
    const Room h0 = Model::FMS_LIST_DATA->getItemAt(1);
    EXPECT_EQ(h0->MID, u"h0"_s);
    EXPECT_EQ(h0->TITLE, u"AB"_s);
    EXPECT_EQ(h0->AR4, u"r3a"_s); // falls back to FMS_R3
    EXPECT_EQ(h0->AR8, u"a8"_s);
    EXPECT_EQ(h0->R3, u"r3a"_s);
    EXPECT_EQ(h0->PAY5, 10u);
    EXPECT_EQ(h0->PAY6, 30u);
    EXPECT_EQ(h0->NUMBER, 5u);
    EXPECT_EQ(h0->LTYPE, u"AA"_s);
    EXPECT_EQ(h0->PHOTO, u"http://photos.test/A_PH/h0/1-135x135.jpg"_s);
    EXPECT_LE(std::abs(h0->LDATE - model::MY_CLASS::RETURN_SEC()), 5);
    EXPECT_EQ(Model::FMS_LIST_DATA->getItemAt(0)->PAY6, 0u); // "abc"

    // A host id goes into the photo address as one encoded path segment.
    const Room busy = Model::FMS_BUSY_DATA->getItemAt(0);
    EXPECT_EQ(busy->NAME, u"訪"_s);
    EXPECT_EQ(busy->PAY5, 30u);
    EXPECT_EQ(busy->PHOTO, u"http://photos.test/A_PH/h%2F2%3Fx/1-135x135.jpg"_s);
}

TEST_F(RemotingTest, HostListIsSingleFlightPerClient) {
    gateway.enqueue(
        Answer::result(object({{u"FMS_TITLE"_s, u""_s}})).after(std::chrono::milliseconds(200)));
    bus.clear();
    client->FMS_LIST_ALL_UPDATE();
    client->FMS_LIST_ALL_UPDATE();
    EXPECT_EQ(client->FMS_LIST_ALL_RUN, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(bus.entries(), QStringList{u"NET_107=null"_s});
    EXPECT_EQ(gateway.calls().size(), 1);

    // Another client object has its own mark.
    chat::REMOTING other;
    gateway.enqueue(Answer::result(object({})));
    client->FMS_LIST_ALL_UPDATE();
    other.FMS_LIST_ALL_UPDATE();
    ASSERT_TRUE(settle());
    EXPECT_EQ(gateway.calls().size(), 3);
}

TEST_F(RemotingTest, HostListWithoutTitleStillMovesBusyHosts) {
    Model::FMS_LIST_DATA->addItem(row(u"h3"_s, u"3"_s, u"Busy"_s));
    gateway.enqueue(Answer::result(object({{u"FMS_AID"_s, array({u"h9"_s})}})));
    EXPECT_EQ(run([](REMOTING& r) { r.FMS_LIST_ALL_UPDATE(); }), QStringList{u"NET_107=null"_s});
    EXPECT_EQ(Model::FMS_LIST_DATA->length(), 0);
    EXPECT_EQ(aids(*Model::FMS_BUSY_DATA.get()), QStringList{u"h3:Busy"_s});
}

TEST_F(RemotingTest, AHostsOwnClientNeverAsksForTheList) {
    Model::USER->LTYPE = u"AA"_s;
    EXPECT_EQ(run([](REMOTING& r) { r.FMS_LIST_ALL_UPDATE(); }), QStringList{});
    EXPECT_EQ(client->FMS_LIST_ALL_RUN, 1);
    Model::USER->LTYPE = u"UU"_s;
    EXPECT_EQ(run([](REMOTING& r) { r.FMS_LIST_ALL_UPDATE(); }), QStringList{});
    EXPECT_TRUE(gateway.calls().isEmpty());
}

// The mark against NET_108: cleared after the event for a fault and an empty answer, before it
// for a network failure.
TEST_F(RemotingTest, HostListFailureClearsTheMarkInItsOrder) {
    struct Case {
        Answer answer;
        int markSeen;
    };
    int seen = -1;
    Model::getModel()->addEventListener(Model::NET_108, client.get(),
                                        [&](runtime::Event&) { seen = client->FMS_LIST_ALL_RUN; });
    for (const Case& c :
         {Case{Answer::fault(u"E"_s, u"e"_s), 1}, Case{Answer::result(Value::null()), 1},
          Case{Answer::httpStatus(503), 0}}) {
        gateway.enqueue(c.answer);
        EXPECT_EQ(run([](REMOTING& r) { r.FMS_LIST_ALL_UPDATE(); }),
                  QStringList{u"NET_108=null"_s});
        EXPECT_EQ(seen, c.markSeen);
        EXPECT_EQ(client->FMS_LIST_ALL_RUN, 0);
    }
}

// A list answer without a column its rows need, or with a column that is not an array, is a
// failure: nothing is merged, the failure event is raised, the mark is cleared.
struct MalformedCase {
    const char* name;
    std::function<void(REMOTING&)> send;
    QString remove;  // column taken out of a good answer
    QString replace; // or column replaced by a text
    QString raised;
};

class MalformedList : public RemotingTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedList, IsTheRequestsFailure) {
    const MalformedCase& c = GetParam();
    const Value answer = threeHosts();
    if (!c.remove.isEmpty())
        answer.objectData()->members.removeIf([&](const auto& m) { return m.first == c.remove; });
    if (!c.replace.isEmpty())
        answer.set(c.replace, u"h1,h2"_s);
    for (const auto* list : {&Model::FMS_LIST_DATA, &Model::FMS_MY_DATA, &Model::FMS_TRADE_DATA})
        (*list)->addItem(row(u"h1"_s, u"2"_s, u"Old"_s));
    gateway.enqueue(Answer::result(answer));
    EXPECT_EQ(run(c.send), QStringList{c.raised + u"=null"_s});
    for (const auto* list : {&Model::FMS_LIST_DATA, &Model::FMS_MY_DATA, &Model::FMS_TRADE_DATA})
        EXPECT_EQ(aids(*list->get()), QStringList{u"h1:Old"_s});
    EXPECT_EQ(Model::FMS_BUSY_DATA->length(), 0);
    EXPECT_EQ(client->FMS_LIST_ALL_RUN, 0);
}

const auto hostList = [](REMOTING& r) { r.FMS_LIST_ALL_UPDATE(); };
const auto favourites = [](REMOTING& r) { r.A_MY_SHOW(); };
const auto paidHosts = [](REMOTING& r) { r.A_TRADE_SHOW(); };
const auto giftShow = [](REMOTING& r) { r.A_GIFT_SHOW(); };

INSTANTIATE_TEST_SUITE_P(
    Columns, MalformedList,
    testing::Values(
        MalformedCase{"host_list_without_ids", hostList, u"FMS_AID"_s, {}, Model::NET_108},
        MalformedCase{"host_list_ids_as_text", hostList, {}, u"FMS_AID"_s, Model::NET_108},
        MalformedCase{"host_list_without_names", hostList, u"FMS_NAME"_s, {}, Model::NET_108},
        MalformedCase{"host_list_states_as_text", hostList, {}, u"FMS_R4"_s, Model::NET_108},
        MalformedCase{"host_list_without_numbers", hostList, u"FMS_NUMBER"_s, {}, Model::NET_108},
        MalformedCase{"gift_show_without_prices", giftShow, u"FMS_PAY6"_s, {}, Model::NET_108},
        MalformedCase{"favourites_without_prices", favourites, u"FMS_PAY5"_s, {}, Model::ACT_264},
        MalformedCase{"paid_hosts_ids_as_text", paidHosts, {}, u"FMS_AID"_s, Model::ACT_268},
        MalformedCase{"paid_hosts_states_as_text", paidHosts, {}, u"FMS_R4"_s, Model::ACT_268}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// Every cell of a host list one nest of arrays, each level two references to the one below: a
// few hundred bytes that stand for millions of characters in every column. Within what the
// decoder returns, the row is merged at once with the empty text in every such cell; past it the
// answer is unreadable and nothing is merged. Either way the request ends and its mark is
// cleared.
TEST_F(RemotingTest, AHostListOfSharedArraysIsNotExpanded) {
    struct Case {
        int levels;
        QStringList raised;
        QStringList rows;
    };
    for (const Case& c : {Case{20, {u"NET_107=null"_s}, {u":"_s}}, Case{40, {}, {}}}) {
        SCOPED_TRACE(c.levels);
        Value nest = array({u"1"_s});
        for (int i = 0; i < c.levels; ++i)
            nest = array({nest, nest});
        // The host is online, so that its row is listed.
        const Value answer = object({{u"FMS_TITLE"_s, u"hosts"_s}, {u"FMS_R4"_s, array({u"1"_s})}});
        for (const QString& column : {u"FMS_AID"_s, u"FMS_NAME"_s, u"FMS_R3"_s, u"FMS_AR8"_s,
                                      u"FMS_PAY5"_s, u"FMS_PAY6"_s, u"FMS_PAY7"_s, u"FMS_NUMBER"_s})
            answer.set(column, array({nest}));
        gateway.enqueue(Answer::result(answer));
        EXPECT_EQ(run(hostList), c.raised);
        EXPECT_EQ(aids(*Model::FMS_LIST_DATA.get()), c.rows);
        for (const Room& room : Model::FMS_LIST_DATA->items()) {
            EXPECT_EQ(room->R3, u""_s);
            EXPECT_EQ(room->AR8, u""_s);
            EXPECT_EQ(room->PAY5, 0u);
        }
        EXPECT_EQ(client->FMS_LIST_ALL_RUN, 0);
        Model::FMS_LIST_DATA->removeAll();
    }
}

TEST_F(RemotingTest, FavouritesMergeInPlaceWithoutNumbersOrTheR3Fallback) {
    Model::FMS_MY_DATA->addItem(row(u"h1"_s, u"1"_s, u"Old"_s));
    gateway.enqueue(Answer::result(threeHosts()));
    EXPECT_EQ(run([](REMOTING& r) { r.A_MY_SHOW(); }), QStringList{u"ACT_263=null"_s});
    EXPECT_EQ(aids(*Model::FMS_MY_DATA.get()),
              QStringList({u"h1:New"_s, u"h0:AB"_s, u"h/2?x:訪"_s}));
    const Room h0 = Model::FMS_MY_DATA->getItemAt(1);
    EXPECT_EQ(h0->NUMBER, 0u);
    EXPECT_EQ(h0->AR4, u""_s);
    EXPECT_EQ(h0->R3, u"r3a"_s);
    EXPECT_EQ(h0->PHOTO, u"http://photos.test/A_PH/h0/1-135x135.jpg"_s);
    EXPECT_EQ(Model::FMS_BUSY_DATA->length(), 0); // no busy-host move here

    // A shorter column gives missing elements: no text, price 0.
    gateway.enqueue(Answer::result(object({{u"FMS_AID"_s, array({u"p1"_s, u"p2"_s})},
                                           {u"FMS_NAME"_s, array({u"One"_s})},
                                           {u"FMS_R4"_s, array({u"1"_s})},
                                           {u"FMS_PAY5"_s, array({5})},
                                           {u"FMS_PAY6"_s, array({6, 7})},
                                           {u"FMS_PAY7"_s, array({})}})));
    EXPECT_EQ(run([](REMOTING& r) { r.A_TRADE_SHOW(); }), QStringList{u"ACT_267=null"_s});
    ASSERT_EQ(Model::FMS_TRADE_DATA->length(), 2);
    const Room p2 = Model::FMS_TRADE_DATA->getItemAt(1);
    EXPECT_TRUE(p2->NAME.isNull());
    EXPECT_TRUE(p2->R4.isNull());
    EXPECT_EQ(p2->PAY5, 0u);
    EXPECT_EQ(p2->PAY6, 7u);

    // No ids, or none at all: success with the list unchanged.
    for (const Value& answer : {object({{u"FMS_AID"_s, array({})}}), object({{u"X"_s, 1}})}) {
        gateway.enqueue(Answer::result(answer));
        EXPECT_EQ(run([](REMOTING& r) { r.A_MY_SHOW(); }), QStringList{u"ACT_263=null"_s});
        EXPECT_EQ(Model::FMS_MY_DATA->length(), 3);
    }
}

TEST_F(RemotingTest, GiftShowMergesWithoutFallbackOrBusyMove) {
    gateway.enqueue(Answer::result(threeHosts()));
    EXPECT_EQ(run([](REMOTING& r) { r.A_GIFT_SHOW(); }), QStringList{u"NET_107=null"_s});
    EXPECT_EQ(aids(*Model::FMS_LIST_DATA.get()),
              QStringList({u"h0:AB"_s, u"h1:New"_s, u"h/2?x:訪"_s}));
    EXPECT_EQ(Model::FMS_LIST_DATA->getItemAt(0)->AR4, u""_s);
    EXPECT_EQ(Model::FMS_LIST_DATA->getItemAt(0)->NUMBER, 5u);
}

// The results name the host their request was sent for.
TEST_F(RemotingTest, FavouriteChangesSucceedOnAnyAnswer) {
    for (const Value& answer : {Value(u"ok"_s), object({{u"ERR"_s, u"NO"_s}})}) {
        gateway.enqueue(Answer::result(answer));
        EXPECT_EQ(run([](REMOTING& r) { r.A_MY_ADD(kHost); }), QStringList{u"ACT_259=\"h42\""_s});
        gateway.enqueue(Answer::result(answer));
        EXPECT_EQ(run([](REMOTING& r) { r.A_MY_MOVE(kHost); }), QStringList{u"ACT_261=\"h42\""_s});
    }
    EXPECT_EQ(Model::FMS_MY_DATA->length(), 0); // the requests change no list
}

// The largest host answer the reader lets through: its budget of values allows some 150 000
// rows of the seven columns, and names of 80 characters bring the packet near 16 MiB. Every
// host is distinct and a quarter are busy. Row by row, each row was compared with every row
// before it and the test would not end in its time; each list now takes the answer as one
// batch and tells its views once.
TEST_F(RemotingTest, HostileAnswerOfDistinctHostsIsMergedAsOneBatch) {
    constexpr int kHosts = 140000;
    QList<Value> aids, names, states, empties;
    for (int i = 0; i < kHosts; ++i) {
        aids << Value(QString::number(i, 36));
        names << Value(QString(80, u'n'));
        states << Value(i % 4 == 0 ? u"2"_s : u"1"_s);
        empties << Value(u""_s);
    }
    gateway.enqueue(Answer::result(object({{u"FMS_TITLE"_s, u"hosts"_s},
                                           {u"FMS_AID"_s, array(aids)},
                                           {u"FMS_NAME"_s, array(names)},
                                           {u"FMS_R4"_s, array(states)},
                                           {u"FMS_PAY5"_s, array(empties)},
                                           {u"FMS_PAY6"_s, array(empties)},
                                           {u"FMS_PAY7"_s, array(empties)},
                                           {u"FMS_NUMBER"_s, array(empties)}})));

    int rowByRow = 0;
    int batches = 0;
    for (model::RoomList* list :
         {Model::FMS_LIST_DATA.get().get(), Model::FMS_BUSY_DATA.get().get()}) {
        QObject::connect(list, &runtime::CollectionBase::itemsInserted, client.get(),
                         [&rowByRow] { ++rowByRow; });
        QObject::connect(list, &runtime::CollectionBase::itemsRemoved, client.get(),
                         [&rowByRow] { ++rowByRow; });
        QObject::connect(list, &runtime::CollectionBase::itemsRearranged, client.get(),
                         [&batches] { ++batches; });
    }
    // Waits on the call's end; the deadline only keeps a regression from hanging the suite.
    bus.clear();
    client->FMS_LIST_ALL_UPDATE();
    ASSERT_TRUE(settle(240000));
    EXPECT_EQ(bus.entries(), QStringList({u"NET_107=null"_s}));

    EXPECT_EQ(Model::FMS_LIST_DATA->length(), kHosts / 4 * 3);
    EXPECT_EQ(Model::FMS_BUSY_DATA->length(), kHosts / 4);
    EXPECT_EQ(Model::FMS_LIST_DATA->getItemAt(0)->AID, u"1"_s);
    EXPECT_EQ(Model::FMS_BUSY_DATA->getItemAt(0)->AID, QString::number(kHosts - 4, 36));
    // The merge and the busy move on the main list, the busy move on the busy list.
    EXPECT_EQ(batches, 3);
    EXPECT_EQ(rowByRow, 0);
}

} // namespace
} // namespace remoting_test
