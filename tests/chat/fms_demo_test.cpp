// The room's whole road on the demo service: the web services say where the host's room is and
// issue the connection id, the connection object enters the demo's room, the member signs in,
// chats with the room and pays for a one-to-many show from the demo account's points.
#include "chat/REMOTING.h"
#include "chat/remoting_call.h"
#include "devservice/demo/demo_service.h"
#include "model/SayModel.h"

#include "tests/chat/room_fixture.h"

namespace room_test {
namespace {

const QString kDemoHost = u"10002"_s; // online, free chat, 20 and 50 points a minute
const QString kDemoMemberId = u"70100"_s;

class RoomOnTheDemo : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        m_app = *Model::APP;
        m_monitorNet = Model::MONITOR_NET;
        devservice::demo::DemoSettings settings; // every port 0: free ones
        demo = std::make_unique<devservice::demo::DemoService>(settings);
        QString error;
        ASSERT_TRUE(demo->start(&error)) << error.toStdString();

        Model::APP->PHP_URL = demo->serviceAddress();
        Model::MONITOR_NET = true;
        auto& user = *Model::USER;
        user.NICKNAME = settings.memberAccount;
        user.UIDPASSWORD = settings.memberPassword;
        user.U_ID = kDemoMemberId;
        user.NAME = u"示範會員"_s;
        user.FID = kSite;
        auto& record = *Model::FMS;
        record.FCS_IP = u""_s;
        record.CONNECT_ID = u""_s;
        record.AID = kDemoHost;
        record.PORT_LIST.clear();
        for (quint16 port : demo->mediaPorts())
            record.PORT_LIST << QString::number(port);
        record.PORT_NU = 1;
    }

    void TearDown() override {
        RoomTest::TearDown();
        EXPECT_TRUE(QTest::qWaitFor([&] { return chat::RemotingCall::liveCount() == 0; }, 10000));
        demo.reset();
        *Model::APP = m_app;
        Model::MONITOR_NET = m_monitorNet;
    }

    std::unique_ptr<devservice::demo::DemoService> demo;

private:
    model::AppModel m_app;
    bool m_monitorNet = true;
};

TEST_F(RoomOnTheDemo, AMemberFindsTheRoomSignsInChatsAndPaysForAShow) {
    // Where the room is: the answer fills the record and opens the door.
    chat::REMOTING web;
    web.FMS_LIST(kDemoHost);
    ASSERT_TRUE(journal.waitFor(Model::NET_112)) << journal.entries.join(u"\n"_s).toStdString();
    EXPECT_EQ(Model::FMS->FCS_IP, u"127.0.0.1"_s);
    EXPECT_EQ(Model::FMS->CONNECT_ID.size(), 6);

    // In, and signed in: the room answers with the member's standing and its own prices.
    makeConnection()->DOCONNECT();
    ASSERT_TRUE(journal.waitFor(Model::ACT_235)) << journal.entries.join(u"\n"_s).toStdString();
    ASSERT_TRUE(roundTrip());
    const auto& record = *Model::FMS;
    const auto& user = *Model::USER;
    EXPECT_EQ(record.LOGON_STAT, u"1"_s);
    EXPECT_EQ(user.U_ID, kDemoMemberId);
    EXPECT_EQ(user.UP2_AC, 500);
    EXPECT_EQ(record.PAY6, 20);
    EXPECT_EQ(record.PAY7, 50);
    EXPECT_EQ(record.NAME, u"美美"_s);
    EXPECT_EQ(fms->CHECK_FMS(), 1);

    // A line the free chat accepted goes to the room and comes back to everyone in it.
    auto line = std::make_shared<model::SayModel>();
    line->COLOR = u"000000"_s;
    line->SAY = u"大家好"_s;
    line->TONAME = u"美美"_s;
    journal.clear();
    Model::setValue(Model::ACT_115, Value(line));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto said = Model::getValue(Model::ACT_240).host<model::SayModel>();
            return said && said->SAY == u"大家好";
        },
        10000))
        << journal.entries.join(u"\n"_s).toStdString();
    const auto said = Model::getValue(Model::ACT_240).host<model::SayModel>();
    EXPECT_EQ(said->NAME, u"示範會員"_s);
    EXPECT_EQ(said->AID, kDemoHost);

    // One-to-many for the first minute's points, then back to free chat.
    journal.clear();
    Model::setValue(Model::CON_205, Value::null());
    ASSERT_TRUE(journal.waitFor(Model::MSG_PAY_149)) << journal.entries.join(u"\n"_s).toStdString();
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(record.ALERT_STAT, u"116"_s);
    EXPECT_EQ(user.VIEW, 2);
    EXPECT_EQ(user.UP2_AC, 480);
    EXPECT_EQ(demo->data().memberById(kDemoMemberId)->points, 480);

    // The end: free chat first, then the host's free video again.
    journal.clear();
    Model::setValue(Model::CON_206, Value::null());
    ASSERT_TRUE(journal.waitFor(Model::MSG_PAY_143)) << journal.entries.join(u"\n"_s).toStdString();
    EXPECT_TRUE(journal.contains(u"MSG_PAY_138=null @115/1/1"_s))
        << journal.entries.join(u"\n"_s).toStdString();
    EXPECT_LT(journal.keys().indexOf(Model::MSG_PAY_138),
              journal.keys().indexOf(Model::MSG_PAY_143));
    EXPECT_EQ(record.ALERT_STAT, u"115"_s);
    EXPECT_EQ(user.VIEW, 5);
    EXPECT_EQ(demo->data().memberById(kDemoMemberId)->points, 480) << "nothing more to pay";

    // Leaving the room ends the connection: the demo's room is empty again.
    leave();
    EXPECT_TRUE(QTest::qWaitFor([&] { return demo->media().sessions().isEmpty(); }, 10000));
    EXPECT_EQ(Model::USER->U_ID, kDemoMemberId);
}

} // namespace
} // namespace room_test
