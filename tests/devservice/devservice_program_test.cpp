// The devservice program in both of its modes, started as the README starts it: the client's
// reachability probe finds it there, and the web services answer; the demo says which media
// ports it cannot serve, and why.
#include "runtime/net/net_connection.h"
#include "runtime/net/responder.h"
#include "runtime/system/status_event.h"
#include "runtime/system/url_monitor.h"

#include "tests/support/devservice_program.h"
#include "tests/support/qt_printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using testing_support::DevserviceProgram;
using testing_support::freeLoopbackPort;

TEST(DevserviceProgram, BothModesAnswerTheClientsProbeAndItsCalls) {
    const struct {
        const char* mode;
        bool demo;
        QString ready;
    } modes[] = {
        {"plain", false, u"media server at"_s},
        {"demo", true, u"member account"_s},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.mode);
        DevserviceProgram devservice(QStringLiteral(ZOVANTE_DEVSERVICE_PROGRAM));
        quint16 port = 0;
        ASSERT_TRUE(devservice.startOnFreePorts(
            [&] {
                port = freeLoopbackPort();
                QStringList arguments{u"--port"_s, QString::number(port), u"--media-ports"_s,
                                      QString::number(freeLoopbackPort())};
                if (mode.demo)
                    arguments << u"--demo"_s << u"--photo-port"_s
                              << QString::number(freeLoopbackPort());
                return arguments;
            },
            mode.ready))
            << devservice.output().toStdString();
        const QString base = u"http://127.0.0.1:%1"_s.arg(port);

        runtime::URLMonitor probe(QUrl(base + u"/"_s));
        QStringList reports;
        probe.addEventListener(runtime::StatusEvent::STATUS, &probe, [&](runtime::Event& e) {
            reports << static_cast<runtime::StatusEvent&>(e).code();
        });
        probe.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, 15000));
        EXPECT_EQ(reports, QStringList{runtime::URLMonitor::kAvailable});

        // A web-service call still gets its answer, not a page.
        runtime::NetConnection connection;
        connection.connect(base + u"/V6APP/gateway.php"_s);
        bool answered = false;
        connection.call(
            u"fcs_ver.FCS_VER_REMOTING"_s,
            std::make_shared<runtime::Responder>([&](const runtime::Value&) { answered = true; }),
            {u"000053"_s, u"5208396"_s, u"zh_TW"_s, u"ios"_s, u"2.4"_s});
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 15000));
    }
}

// The demo serves the media ports it can and says at start which it cannot, and why: the
// client's connects that pick those ports fail.
TEST(DevserviceProgram, TheDemoNamesAMediaPortThatAnotherProgramHolds) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    QString free;
    const QString held = QString::number(holder.serverPort());
    DevserviceProgram devservice(QStringLiteral(ZOVANTE_DEVSERVICE_PROGRAM));
    ASSERT_TRUE(devservice.startOnFreePorts(
        [&] {
            free = QString::number(freeLoopbackPort());
            return QStringList{u"--demo"_s,
                               u"--port"_s,
                               QString::number(freeLoopbackPort()),
                               u"--photo-port"_s,
                               QString::number(freeLoopbackPort()),
                               u"--media-ports"_s,
                               free + u',' + held};
        },
        u"member account"_s))
        << devservice.output().toStdString();
    const QString output = devservice.output();
    EXPECT_TRUE(output.contains(u"demo room media server at rtmp://127.0.0.1:"_s + free + u'\n'))
        << output.toStdString();
    EXPECT_TRUE(output.contains(u"the room media server cannot listen on port "_s + held +
                                u" (taken by another program): a room entry that picks it fails "
                                u"with \"伺服器連線失敗!請重登入..\""_s))
        << output.toStdString();
}

// Below 1024 a user without the right to bind is told so (run as nobody, which needs root).
TEST(DevserviceProgram, TheDemoSaysWhichPrivilegedMediaPortsItMayNotBind) {
    QFile sysctl(u"/proc/sys/net/ipv4/ip_unprivileged_port_start"_s);
    if (sysctl.open(QIODevice::ReadOnly) && sysctl.readAll().trimmed().toInt() <= 80)
        GTEST_SKIP() << "every user may bind ports from 80 up here";
    testing_support::UnprivilegedDevservice nobody;
    if (!nobody.prepare(QStringLiteral(ZOVANTE_DEVSERVICE_PROGRAM))) {
        if (qEnvironmentVariableIsSet("ZOVANTE_REQUIRE_PEERS"))
            FAIL() << "cannot run the devservice as another user";
        GTEST_SKIP() << "needs root and setpriv to run the devservice as another user";
    }
    QString free;
    DevserviceProgram devservice(nobody.launcher());
    ASSERT_TRUE(devservice.startOnFreePorts(
        [&] {
            free = QString::number(freeLoopbackPort());
            return nobody.launch() + QStringList{u"--demo"_s,
                                                 u"--port"_s,
                                                 QString::number(freeLoopbackPort()),
                                                 u"--photo-port"_s,
                                                 QString::number(freeLoopbackPort()),
                                                 u"--media-ports"_s,
                                                 u"80,"_s + free + u",443"_s};
        },
        u"member account"_s))
        << devservice.output().toStdString();
    const QString output = devservice.output();
    EXPECT_TRUE(output.contains(u"demo room media server at rtmp://127.0.0.1:"_s + free + u'\n'))
        << output.toStdString();
    EXPECT_TRUE(output.contains(
        u"the room media server cannot listen on ports 80 and 443 (ports below 1024 need root or "
        u"the cap_net_bind_service capability, which scripts/run gives the program with sudo "
        u"setcap): a room entry that picks one of them fails with \"伺服器連線失敗!請重登入..\""_s))
        << output.toStdString();
}

} // namespace
