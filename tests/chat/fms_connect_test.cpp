// Opening the room: the address and the connect arguments, the connection-id rule, the port
// rotation, what each connection status does to the record and the bus.
#include "runtime/manual_scheduler.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"

#include "tests/chat/room_fixture.h"
#include "tests/support/rtmp_watch.h"
#include "tests/support/settle_event_loop.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

namespace room_test {
namespace {

namespace status = runtime::status;

// A loopback address of the test's own with port 1935 on it, so that runs side by side (and a
// demo on 127.0.0.1) do not meet; empty when none could be had.
QString listenOn1935(devservice::MediaServer& media) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QHostAddress address(0x7F000000u |
                                   QRandomGenerator::global()->bounded(0x10000u, 0xFFFFFEu));
        if (media.listen({1935}, address))
            return address.toString();
    }
    return {};
}

// A port on which nothing listens.
QString closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QString::number(probe.serverPort());
}

TEST_F(RoomTest, FirstConnectGoesToPort1935WithTheEightArguments) {
    devservice::MediaServer media1935;
    devservice::RoomApplication room1935(tables, media1935);
    const QString address = listenOn1935(media1935);
    ASSERT_FALSE(address.isEmpty()) << "no loopback address with port 1935 free";
    auto& record = *Model::FMS;
    record = model::FmsModel(); // the record's own port list, PORT_NU 1
    record.FCS_IP = address;
    record.AID = kHost;
    record.CONNECT_ID = kConnectionId;

    makeConnection()->DOCONNECT();
    EXPECT_EQ(record.LOAD_CHK, -999);
    EXPECT_EQ(record.FCS, u"rtmp://"_s + address + u":1935/"_s);
    fms->DOCONNECT(); // a connect is under way: nothing more
    ASSERT_TRUE(journal.waitFor(Model::NET_202));

    ASSERT_EQ(media1935.connects().size(), 1);
    const devservice::ConnectRequest& connect = media1935.connects().first();
    EXPECT_EQ(connect.tcUrl, u"rtmp://"_s + address + u":1935/FCS_CHAT3/h42"_s);
    EXPECT_EQ(connect.app, u"FCS_CHAT3/h42"_s);
    EXPECT_EQ(connect.commandObject[u"objectEncoding"_s].asNumber(), 0);
    EXPECT_TRUE(runtime::deepEquals(Value::array(connect.arguments),
                                    Value::array({u"Amy"_s, u"UU_APP"_s, kHost, kUserId,
                                                  kConnectionId, u"1"_s, u"2"_s, u"30"_s})))
        << Value::array(connect.arguments).debugString().toStdString();
    EXPECT_EQ(record.PORT_NU, 0u);
    EXPECT_EQ(record.LOAD_CHK, 1);
    EXPECT_EQ(record.START_TIME.size(), 8);

    fms->DOCONNECT(); // connected: nothing more
    ASSERT_TRUE(testing_support::roundTrip(*record.CLIENT_NC));
    EXPECT_EQ(media1935.connects().size(), 1);
    leave();
}

TEST_F(RoomTest, AConnectionIdThatIsNotSixCharactersOpensNothing) {
    QTcpServer door;
    ASSERT_TRUE(door.listen(QHostAddress::LocalHost, 0));
    Model::FMS->PORT_LIST = {QString::number(door.serverPort())};
    Model::FMS->PORT_NU = 1; // past the end: index 0, the only port
    for (const QString& id : {u"12345"_s, u"1234567"_s, u""_s}) {
        SCOPED_TRACE(id.toStdString());
        roomServerAnswered();
        Model::FMS->CONNECT_ID = id;
        makeConnection()->DOCONNECT();
        ASSERT_TRUE(testing_support::settleEventLoop());
        EXPECT_FALSE(door.hasPendingConnections());
        EXPECT_EQ(Model::FMS->LOAD_CHK, 0);
        EXPECT_EQ(Model::FMS->LOGON_STAT, u"-1"_s);
        EXPECT_TRUE(journal.entries.isEmpty()) << journal.entries.join(u"; "_s).toStdString();
        leave();
    }
}

// The host id is the last step of the room's address, and the services give ids no format: any
// id that stays that one step connects to the room of that id. One that would leave it (a "/",
// "\\", "?", "#", "%", a space or a control character, or a dot step) would reach the server as
// another application or path: the room is not connected, and the connect fails as a refused
// connection does.
TEST_F(RoomTest, AHostIdThatWouldLeaveItsPathStepFailsTheConnectWithoutConnecting) {
    struct Case {
        QString aid;
        bool connects;
    };
    const Case cases[] = {
        {kHost, true},
        {u"Host_9-x"_s, true},
        {u"h42."_s, true},
        {u"a.b"_s, true},
        {u"host@site"_s, true},
        {u"h\u00e9"_s, true},
        {u"\u5c0f\u96ea"_s, true},
        {u"a:b;c,d+e~f"_s, true},
        {u"h[1]"_s, true},
        {u"h42?x=1"_s, false},
        {u"h42#frag"_s, false},
        {u"../OTHER_APP/h1"_s, false},
        {u"a%2Fb"_s, false},
        {u"%41"_s, false},
        {u"h42/"_s, false},
        {u"a\\b"_s, false},
        {u"h 42"_s, false},
        {u"h\t42"_s, false},
        {u"h42\n"_s, false},
        {u"h\0"_s, false},
        {u"h\u007f"_s, false},
        {u"h\u0085"_s, false},
        {u".."_s, false},
        {u"."_s, false},
        {u""_s, false},
    };
    QList<double> loadChecks;
    QObject watcher; // the listener goes with it
    Model::getModel()->addEventListener(
        Model::NET_201, &watcher, [&](runtime::Event&) { loadChecks << Model::FMS->LOAD_CHK; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aid.toStdString());
        journal.clear();
        loadChecks.clear();
        const qsizetype connectsBefore = server.connects().size();
        roomServerAnswered();
        Model::FMS->AID = c.aid;
        makeConnection()->DOCONNECT();
        if (c.connects) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return server.connects().size() > connectsBefore; }, 10000));
            EXPECT_EQ(server.connects().last().app, u"FCS_CHAT3/"_s + c.aid);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return loadChecks.size() == 2; }, 10000));
            EXPECT_EQ(loadChecks, (QList<double>{-999, 0}));
            const auto event = Model::getValue(Model::NET_201).host<runtime::NetStatusEvent>();
            ASSERT_TRUE(event);
            EXPECT_EQ(event->code(), status::kConnectFailed);
            ASSERT_TRUE(testing_support::settleEventLoop());
            EXPECT_EQ(server.connects().size(), connectsBefore);
            EXPECT_EQ(journal.keys(), (QStringList{Model::NET_201, Model::NET_201}));
            EXPECT_EQ(Model::FMS->LOGON_STAT, u"0"_s);
        }
        leave();
    }
}

TEST_F(RoomTest, ARefusedConnectionRaisesNet201TwiceAroundTheReset) {
    Model::FMS->PORT_LIST = {closedPort()};
    QList<double> loadChecks;
    QList<Value> payloads;
    Model::getModel()->addEventListener(Model::NET_201, &journal, [&](runtime::Event&) {
        loadChecks << Model::FMS->LOAD_CHK;
        payloads << Model::getValue(Model::NET_201);
    });
    Model::FMS->NAME = kHostName;
    makeConnection()->DOCONNECT();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadChecks.size() == 2; }, 10000));
    EXPECT_EQ(loadChecks, (QList<double>{-999, 0}));
    EXPECT_TRUE(payloads[0].isNull());
    const auto event = payloads[1].host<runtime::NetStatusEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->code(), status::kConnectFailed);
    EXPECT_EQ(journal.keys(), (QStringList{Model::NET_201, Model::NET_201}));
    EXPECT_EQ(Model::FMS->NAME, u""_s) << "a viewer's room name goes with the failure";
    EXPECT_EQ(Model::FMS->LOGON_STAT, u"0"_s);
    // Nothing is tried again by itself; the next connect takes the next port.
    fms->DOCONNECT();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadChecks.size() == 4; }, 10000));
}

// One successful connect, then refusals: each attempt takes the next port down the list; after
// a success, and after the first entry, a random one.
TEST_F(RoomTest, PortsRotateDownTheListOfTen) {
    runtime::ManualScheduler clock;
    clock.setRandomValues({0.35, 0.95});
    const QStringList ports = Model::FMS->PORT_LIST;
    QStringList tried;
    QObject::connect(&server, &devservice::MediaServer::connectReceived, &journal,
                     [&](const devservice::ConnectRequest& r) {
                         tried << r.tcUrl.section(u':', 2).section(u'/', 0, 0);
                     });

    makeConnection()->DOCONNECT();
    ASSERT_TRUE(journal.waitFor(Model::NET_202));
    EXPECT_EQ(Model::FMS->PORT_NU, 0u);
    Model::FMS->RESET();
    fms->RESET();
    room->refuseConnects(Value::undefined());
    for (int attempt = 1; attempt <= 5; ++attempt) {
        journal.clear();
        roomServerAnswered();
        fms->DOCONNECT();
        ASSERT_TRUE(journal.waitFor(Model::NET_204))
            << attempt << journal.entries.join(u"\n"_s).toStdString(); // refused, then closed
        EXPECT_EQ(Model::FMS->LOAD_CHK, 0);
    }
    EXPECT_EQ(tried, (QStringList{ports[0], ports[3], ports[2], ports[1], ports[0], ports[9]}));
}

TEST_F(RoomTest, ARefusalKeepsItsReasonAndResetsTheSignIn) {
    struct Case {
        const char* name;
        Value application;
        QString status; // ALERT_STAT afterwards
    };
    auto reason = [](const Value& stat) {
        Value application = Value::object();
        application.set(u"STAT"_s, stat);
        return application;
    };
    const Case cases[] = {
        {"a number among the sign-in reasons", reason(5), u"5"_s},
        {"a text among them", reason(u"7"_s), u"7"_s},
        {"the host offline", reason(u"-200"_s), u"-200"_s},
        {"another reason", reason(u"9"_s), u"before"_s},
        {"no reason", Value::object(), u"before"_s},
        {"no application object", Value::undefined(), u"before"_s},
        {"an application that is no object", Value(u"nope"_s), u"before"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        room->refuseConnects(c.application);
        roomServerAnswered();
        Model::FMS->ALERT_STAT = u"before"_s;
        Model::FMS->NAME = kHostName;
        QString nameSeen = u"unset"_s;
        const auto id = Model::getModel()->addEventListener(
            Model::NET_203, &journal, [&](runtime::Event&) { nameSeen = Model::FMS->NAME; });
        makeConnection()->DOCONNECT();
        ASSERT_TRUE(journal.waitFor(Model::NET_204)) << journal.entries.join(u"\n"_s).toStdString();
        Model::getModel()->removeEventListener(Model::NET_203, id);
        EXPECT_EQ(journal.keys(), (QStringList{Model::NET_203, Model::NET_204}));
        EXPECT_EQ(Model::FMS->ALERT_STAT, c.status);
        EXPECT_EQ(nameSeen, u""_s);
        EXPECT_EQ(Model::FMS->LOAD_CHK, 0);
        EXPECT_EQ(Model::FMS->LOGON_STAT, u"0"_s);
        EXPECT_EQ(Model::USER->U_ID, kUserId);
        leave();
        journal.clear();
    }
}

// Only the record's connection counts: an object whose connection a later room replaced hears
// its old connection's errors and says nothing of them.
TEST_F(RoomTest, AnInputOutputErrorCountsOnlyOnTheRecordsConnection) {
    const auto earlier = makeConnection();
    const auto earlierConnection = earlier->connection();
    makeConnection();
    ASSERT_NE(earlierConnection, Model::FMS->CLIENT_NC);
    earlierConnection->postEvent(std::make_shared<runtime::IOErrorEvent>(u"elsewhere"_s));
    Model::FMS->CLIENT_NC->postEvent(std::make_shared<runtime::IOErrorEvent>(u"here"_s));
    ASSERT_TRUE(testing_support::settleEventLoop());
    EXPECT_EQ(journal.entries, QStringList{u"ERR_101=null @/1/1"_s});
    earlier->RESET();
}

} // namespace
} // namespace room_test
