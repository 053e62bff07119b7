// The demo as scripts/run starts it, met by the client's own media-server ports: the devservice
// program in demo mode with its default media ports, and the started client entering a host's
// room and leaving it again, twenty times in a row. The client's record keeps its own port list
// and its own rotation: the first entry takes 1935, every later one a port of the list drawn at
// random (the test's random numbers lead the draws through every port of the list). Every entry
// must connect.
//
// The media server listens on a loopback address of the test's own (127.x.y.z) on the real
// ports, so that neither a demo the user runs nor another run of this test is met; ports below
// 1024 need root or cap_net_bind_service. Once as the user the test runs as, and once with the
// devservice run as an unprivileged user whose copy of the program has cap_net_bind_service, as
// scripts/run gives it (that needs root to arrange). Where the ports cannot be had, the test is
// skipped with the devservice's reason; with ZOVANTE_REQUIRE_PEERS set it fails instead.
#include "views/room/FMS_CHAT_FRAM.h"

#include "app/splash_screen.h"
#include "runtime/net/net_connection.h"
#include "ui/controls/button.h"
#include "ui/text/label.h"

#include "tests/support/devservice_program.h"
#include "tests/support/media_peers.h"
#include "tests/support/tap.h"
#include "tests/views_web/home_stage.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace home_test {
namespace {

using testing_support::DevserviceProgram;
using testing_support::freeLoopbackPort;
using views::FMS_CHAT_FRAM;

const QString kMei = u"10002"_s; // online, free chat: a guest may enter and speak
constexpr int kEntries = 20;

// A loopback address other than 127.0.0.1, drawn for this run.
QString ownLoopbackAddress() {
    const QHostAddress address(0x7F000000u |
                               QRandomGenerator::global()->bounded(0x10000u, 0xFFFFFEu));
    return address.toString();
}

// How the devservice program is started: as it is, or through setpriv as another user.
struct Launch {
    QString program;
    QStringList prefix;
};

class DemoPorts : public HomeStage {
protected:
    void TearDown() override {
        HomeStage::TearDown();
        runtime::NativeApplication::nativeApplication()->setSystemIdleMode(
            runtime::SystemIdleMode::Normal);
    }

    // Cannot be had here: skipped, or a failure where the peers are required.
    void unavailable(const std::string& why) {
        if (testing_support::peersRequired())
            FAIL() << why;
        GTEST_SKIP() << why;
    }

    // Starts the demo as scripts/run does (default media ports), on ports of the test's own for
    // the web services and photos and on the test's own loopback address for the media server.
    void startDemo(const Launch& launch) {
        mediaHost = ownLoopbackAddress();
        QString web;
        devservice = std::make_unique<DevserviceProgram>(launch.program);
        ASSERT_TRUE(devservice->startOnFreePorts(
            [&] {
                web = QString::number(freeLoopbackPort());
                return launch.prefix + QStringList{u"--demo"_s,
                                                   u"--port"_s,
                                                   web,
                                                   u"--photo-port"_s,
                                                   QString::number(freeLoopbackPort()),
                                                   u"--media-host"_s,
                                                   mediaHost};
            },
            u"member account"_s))
            << devservice->output().toStdString();
        serviceBase = u"http://127.0.0.1:"_s + web;
    }

    // The media ports the devservice says it serves.
    QStringList servedPorts() {
        QStringList ports;
        const QRegularExpression served(u"media server at rtmp://([0-9.]+):(\\d+)"_s);
        for (auto m = served.globalMatch(devservice->output()); m.hasNext();) {
            const auto match = m.next();
            EXPECT_EQ(match.captured(1), mediaHost);
            ports << match.captured(2);
        }
        return ports;
    }

    // Every port of the client's list is served. A port the devservice says it cannot listen on
    // (not permitted, or taken) makes the test unavailable here.
    void expectEveryPortOfTheClientServed() {
        const QStringList wanted = model::FmsModel().PORT_LIST;
        QStringList served = servedPorts();
        QStringList missing;
        for (const QString& port : wanted)
            if (!served.contains(port))
                missing << port;
        const QString output = devservice->output();
        if (!missing.isEmpty() && output.contains(u"cannot listen on port"_s)) {
            QStringList reasons;
            for (const QString& line : output.split(u'\n'))
                if (line.contains(u"cannot listen on port"_s))
                    reasons << line;
            unavailable(reasons.join(u'\n').toStdString());
            return;
        }
        EXPECT_EQ(missing, QStringList()) << "ports of the client's list the demo does not serve\n"
                                          << output.toStdString();
    }

    // The client, started against the devservice program's web services; its record keeps its
    // own port list.
    void startClient() {
        app::ZOVANTEAPP_FID_5208396::setServiceAddresses(serviceBase, kPhotos);
        ZOVANTEAPP_HOME::setProbeAddress(QUrl(serviceBase + u"/"_s));
        views::releaseRoomConnection();
        startQuietly();
        clock.advance(app::SplashScreen::kMinimumDisplayMs);
        ASSERT_EQ(Model::FMS->PORT_LIST, model::FmsModel().PORT_LIST);
    }

    views::FMS_CHAT_FRAM* room() const {
        ui::ViewNavigator* navigator = home()->FRAME_FMS_MENU();
        return navigator ? qobject_cast<views::FMS_CHAT_FRAM*>(navigator->activeView()) : nullptr;
    }

    // Enters the host's room as the host menu's "視訊聊天" does, and waits for the connection's
    // outcome; the port it took, and "connected" or what the room showed instead.
    std::pair<QString, QString> enterOnce(const QString& aid) {
        QStringList heard;
        QObject listener; // the listeners go with it
        for (const QString& key :
             {Model::NET_201, Model::NET_202, Model::NET_203, Model::NET_204, Model::NET_205})
            Model::getModel()->addEventListener(key, &listener,
                                                [&heard](runtime::Event& e) { heard << e.type(); });
        Model::PUT_DATA = aid;
        Model::setValue(Model::CON_105, Value::null());
        const bool outcome = waitUntil([&] { return !heard.isEmpty(); }, 30000);
        const QString port = Model::FMS->FCS.section(u':', 2).section(u'/', 0, 0);
        if (!outcome)
            return {port, u"no outcome in 30 s"_s};
        FMS_CHAT_FRAM* r = room();
        if (heard.first() != Model::NET_202 || !r)
            return {port, heard.join(u' ') + (r ? u": "_s + r->INIT_MSG->label() : u""_s)};
        return {port, u"connected"_s};
    }

    // The room's host-list button, tapped on the window (after the notice of a failed entry is
    // closed): the room closes its connection and the host list shows again.
    void leave() {
        FMS_CHAT_FRAM* r = room();
        ASSERT_TRUE(r);
        closeEveryDialog();
        app->validateNow();
        ASSERT_TRUE(r->BTN_FMS_LIST->isVisible());
        tap(app.get(), r->BTN_FMS_LIST->mapTo(app.get(), r->BTN_FMS_LIST->rect().center()));
        runtime::runPendingCalls();
        ASSERT_TRUE(waitUntil([&] {
            const auto& connection = Model::FMS->CLIENT_NC;
            return !r->FRAM_STAT && !(connection && connection->connected());
        }));
        ASSERT_TRUE(settle());
        ASSERT_EQ(screenShown(), u"views::FMS_FRAM"_s);
    }

    // Twenty entries into the room and out again; every one must connect.
    void enterAndLeaveTwentyTimes() {
        // After the first entry each one draws its port: through the list in a scrambled order,
        // then again, so every port is taken at least once.
        const int ports = int(Model::FMS->PORT_LIST.size());
        QList<double> draws;
        for (int round = 0; draws.size() < kEntries; ++round)
            for (int i = 0; i < ports; ++i)
                draws << (double((i * 7 + round * 3) % ports) + 0.5) / ports;
        clock.setRandomValues(draws);

        QStringList failures;
        QSet<QString> portsTaken;
        for (int entry = 1; entry <= kEntries; ++entry) {
            const auto [port, outcome] = enterOnce(kMei);
            portsTaken << port;
            if (outcome != u"connected")
                failures << u"entry %1 on port %2: %3"_s.arg(entry).arg(port, outcome);
            leave();
            if (HasFatalFailure())
                return;
        }
        EXPECT_EQ(failures, QStringList()) << devservice->output().toStdString();
        const QStringList list = Model::FMS->PORT_LIST;
        EXPECT_EQ(portsTaken, QSet<QString>(list.cbegin(), list.cend()))
            << "the entries did not go through every port of the list";
    }

    std::unique_ptr<DevserviceProgram> devservice;
    QString mediaHost;
    QString serviceBase;
};

TEST_F(DemoPorts, EveryEntryConnectsWhicheverPortItTakes) {
    startDemo({QStringLiteral(ZOVANTE_DEVSERVICE_PROGRAM), {}});
    if (HasFatalFailure())
        return;
    expectEveryPortOfTheClientServed();
    if (IsSkipped())
        return;
    startClient();
    if (HasFatalFailure())
        return;
    enterAndLeaveTwentyTimes();
}

// scripts/run's way for a user who is not root: the program with cap_net_bind_service.
TEST_F(DemoPorts, AnUnprivilegedUserWithTheCapabilityServesEveryPort) {
    testing_support::UnprivilegedDevservice nobody;
    const QString setcap = testing_support::findTool(u"setcap"_s);
    if (setcap.isEmpty() || !nobody.prepare(QStringLiteral(ZOVANTE_DEVSERVICE_PROGRAM)))
        return unavailable("needs root, setcap and setpriv to run the devservice as another user "
                           "with cap_net_bind_service");
    QProcess grant;
    grant.setProcessChannelMode(QProcess::MergedChannels);
    grant.start(setcap, {u"cap_net_bind_service=+ep"_s, nobody.copy()});
    ASSERT_TRUE(grant.waitForFinished(10000));
    if (grant.exitStatus() != QProcess::NormalExit || grant.exitCode() != 0)
        return unavailable("setcap failed: " + grant.readAll().toStdString());

    startDemo({nobody.launcher(), nobody.launch()});
    if (HasFatalFailure())
        return;
    expectEveryPortOfTheClientServed();
    if (IsSkipped())
        return;
    startClient();
    if (HasFatalFailure())
        return;
    enterAndLeaveTwentyTimes();
}

} // namespace
} // namespace home_test
