// End to end on loopback, on the real clock: the client starts while the devservice is not
// running and shows the disconnection screen; the devservice program is started later on the
// client's port; within the probe's re-test period the reconnect dialog appears, and its button
// replays the road to the menu.
#include "tests/views_web/home_stage.h"

#include "comps/ALERT_RECONNECT_MSG.h"
#include "ui/text/label.h"

#include "tests/support/devservice_program.h"
#include "tests/support/tap.h"

namespace home_test {
namespace {

using comps::Comp;

class ServiceStartedLater : public HomeStage {
protected:
    void SetUp() override {
        HomeStage::SetUp();
        // The client's own clock: the probe re-tests on real time.
        runtime::Scheduler::install(nullptr);
        m_port = testing_support::freeLoopbackPort();
        ASSERT_NE(m_port, 0);
        const QString base = u"http://127.0.0.1:%1"_s.arg(m_port);
        app::ZOVANTEAPP_FID_5208396::setServiceAddresses(base, kPhotos);
        ZOVANTEAPP_HOME::setProbeAddress(QUrl(base + u"/"_s));
    }
    void TearDown() override {
        HomeStage::TearDown();
        runtime::Scheduler::install(&clock);
    }

    quint16 port() const { return m_port; }

private:
    quint16 m_port = 0;
};

TEST_F(ServiceStartedLater, TheReconnectDialogAppearsWithinTheRetestPeriodAndLeadsToTheMenu) {
    start();
    ASSERT_TRUE(waitUntil([this] { return home()->currentState() == u"APP_DISCONNECT"_s; }));
    EXPECT_EQ(screenShown(), u"views::APP_DISCONNECT"_s);

    testing_support::DevserviceProgram devservice(QStringLiteral(ZOVANTE_DEVSERVICE_PROGRAM));
    ASSERT_TRUE(devservice.start({u"--port"_s, QString::number(port())}, u"web services at"_s))
        << devservice.output().toStdString();
    QElapsedTimer sinceStart;
    sinceStart.start();

    const double period = ZOVANTEAPP_HOME::kRetestInterval;
    ASSERT_TRUE(waitUntil([] { return Comp::ALERT_RECONNECT()->isOpen(); }, int(period) + 10000));
    // The probe's next test after the devservice came up, and that test's round trip.
    EXPECT_LE(sinceStart.elapsed(), qint64(period) + 3000);
    EXPECT_EQ(Comp::ALERT_RECONNECT()->POP_MSG->text(), u"重新連線~返回上一頁!"_s);
    EXPECT_EQ(home()->currentState(), u"APP_DISCONNECT"_s);

    auto* button =
        ui::findById<ui::Component>(Comp::ALERT_RECONNECT(), u"_ALERT_RECONNECT_MSG_Button1"_s);
    ASSERT_TRUE(button);
    tap(button->window(), button->mapTo(button->window(), button->rect().center()));
    ASSERT_TRUE(waitUntil([this] { return screenShown() == u"views::FMS_MENU"_s; }));
    EXPECT_FALSE(Comp::ALERT_RECONNECT()->isOpen());
    EXPECT_TRUE(Model::MONITOR_NET);
}

} // namespace
} // namespace home_test
