// The devservice program in both of its modes, started as the README starts it: the client's
// reachability probe finds it there, and the web services answer.
#include "runtime/net/net_connection.h"
#include "runtime/net/responder.h"
#include "runtime/system/status_event.h"
#include "runtime/system/url_monitor.h"

#include "tests/support/devservice_program.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using testing_support::DevserviceProgram;
using testing_support::freeLoopbackPort;

TEST(DevserviceProgram, BothModesAnswerTheClientsProbeAndItsCalls) {
    const quint16 port = freeLoopbackPort();
    const QString media = QString::number(freeLoopbackPort());
    const struct {
        const char* mode;
        QStringList arguments;
        QString ready;
    } modes[] = {
        {"plain",
         {u"--port"_s, QString::number(port), u"--media-ports"_s, media},
         u"media server at"_s},
        {"demo",
         {u"--demo"_s, u"--port"_s, QString::number(port), u"--photo-port"_s,
          QString::number(freeLoopbackPort()), u"--media-ports"_s, media},
         u"member account"_s},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.mode);
        DevserviceProgram devservice(QStringLiteral(ZOVANTE_DEVSERVICE_PROGRAM));
        ASSERT_TRUE(devservice.start(mode.arguments, mode.ready))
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

} // namespace
