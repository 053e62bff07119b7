// account_store_stall_probe: the longest stall of the client's UI thread while the secret service
// is stopped (SIGSTOP, as a hung or suspended service is), on the two roads that use the account
// store: a sign-in (from a guest's start, on the sign-in form), and a start with a remembered
// account; each with the service running, for comparison, and stopped until the road's next
// screen has come. A timer that should fire every 5 ms runs on the UI thread throughout; the
// figure is the longest time between two of its firings, from the sign-in (or the window's
// showing) until a second after the next screen is on show. The client is the started
// application against the demo's web services on loopback, as the suites start it. Run it under
// tests/support/with-secret-service; built, not run by CTest.
//   account_store_stall_probe
#include "app/ZOVANTEAPP_FID_5208396.h"
#include "chat/remoting_call.h"
#include "devservice/demo/demo_data.h"
#include "devservice/demo/demo_web_services.h"
#include "devservice/remoting_gateway.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "model/UserModelDAO.h"
#include "runtime/deferred_calls.h"
#include "ui/mobile/view_navigator.h"
#include "views/room/room_connection.h"
#include "views_web/ZOVANTEAPP_HOME.h"

#include "tests/support/stopped_secret_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace {

// The longest time between two firings of a 5 ms timer on this thread since reset().
class Heartbeat {
public:
    Heartbeat() {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceLast.nsecsElapsed() / 1000000.0);
            m_sinceLast.start();
        });
        m_sinceLast.start();
        m_timer.start(5);
    }
    void reset() {
        m_longest = 0;
        m_sinceLast.start();
    }
    double longestMs() const { return std::max(m_longest, m_sinceLast.nsecsElapsed() / 1000000.0); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    double m_longest = 0;
};

// Runs the event loop until `done` holds or `timeoutMs` has passed.
bool runUntil(const std::function<bool()>& done, int timeoutMs = 180000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < timeoutMs) {
        runtime::runPendingCalls();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return done();
}

void runFor(int ms) {
    runUntil([] { return false; }, ms);
}

views_web::ZOVANTEAPP_HOME* homeOf(app::ZOVANTEAPP_FID_5208396& client) {
    return qobject_cast<views_web::ZOVANTEAPP_HOME*>(client.navigator()->activeView());
}

// The home view's state once its start event has chosen the first screen ("" before).
QString firstScreen(app::ZOVANTEAPP_FID_5208396& client) {
    auto* home = homeOf(client);
    const QString state = home ? home->currentState() : QString();
    return state == u"DEFAULT1" ? QString() : state;
}

void rememberTheDemoMember(const devservice::demo::DemoSettings& settings) {
    auto member = std::make_shared<model::UserModel>();
    member->U_ID = u"70100"_s;
    member->NICKNAME = settings.memberAccount;
    member->UIDPASSWORD = settings.memberPassword;
    model::UserModelDAO().create(member);
}

struct Figures {
    double stallMs = -1;
    double screenMs = -1;
    QString screen = u"none"_s;
};

void report(const char* road, bool stopped, const Figures& figures) {
    std::printf("%-8s secret service %-8s longest UI stall %8.1f ms; next screen (%s) after "
                "%8.1f ms\n",
                road, stopped ? "stopped:" : "running:", figures.stallMs,
                qPrintable(figures.screen), figures.screenMs);
    std::fflush(stdout);
}

// Lets what the road left running finish (the service answers again), then forgets the client
// and the account, so that the next road starts as this one did.
void settleAndForget(testing_support::StoppedSecretService& service) {
    service.goOn();
    runUntil([] { return chat::RemotingCall::liveCount() == 0; });
    runFor(3000);
}

void forgetTheClient() {
    views::releaseRoomConnection();
    *Model::USER = model::UserModel();
    Model::_value.clear();
    Model::PUT = u""_s;
    runFor(500);
    model::UserModelDAO().reset();
}

// A guest's start, then a sign-in typed into the form.
Figures signIn(Heartbeat& heartbeat, const devservice::demo::DemoSettings& settings,
               bool stopService) {
    Figures figures;
    app::ZOVANTEAPP_FID_5208396 client;
    client.show();
    if (!runUntil([&] { return !firstScreen(client).isEmpty(); }) ||
        !runUntil([] { return chat::RemotingCall::liveCount() == 0; }))
        return figures;
    runFor(1000);
    Model::PUT = u"FMS_MENU"_s;
    Model::setValue(Model::CON_131, Value::null());
    runUntil([&] { return homeOf(client)->currentState() == u"UID_LOGON"; });
    runFor(500);
    bool signedIn = false;
    QObject watch;
    Model::getModel()->addEventListener(Model::ACT_101, &watch,
                                        [&](runtime::Event&) { signedIn = true; });

    std::optional<testing_support::StoppedSecretService> service;
    service.emplace();
    if (!stopService)
        service->goOn();
    else if (!runUntil([&] { return service->stopped(); }, 5000))
        return figures;
    QElapsedTimer took;
    heartbeat.reset();
    took.start();
    Model::setValue(Model::CON_132,
                    Value::array({settings.memberAccount, settings.memberPassword}));
    if (runUntil([&] { return signedIn && homeOf(client)->currentState() == u"FMS_MENU"; })) {
        figures.screenMs = took.nsecsElapsed() / 1e6;
        figures.screen = homeOf(client)->currentState();
    }
    runFor(1000);
    figures.stallMs = heartbeat.longestMs();
    settleAndForget(*service);
    return figures;
}

// A start with the demo member remembered.
Figures start(Heartbeat& heartbeat, const devservice::demo::DemoSettings& settings,
              bool stopService) {
    Figures figures;
    rememberTheDemoMember(settings);
    std::optional<testing_support::StoppedSecretService> service;
    service.emplace();
    if (!stopService)
        service->goOn();
    else if (!runUntil([&] { return service->stopped(); }, 5000))
        return figures;
    QElapsedTimer took;
    heartbeat.reset();
    took.start();
    app::ZOVANTEAPP_FID_5208396 client;
    client.show();
    if (runUntil([&] { return !firstScreen(client).isEmpty(); })) {
        figures.screenMs = took.nsecsElapsed() / 1e6;
        figures.screen = firstScreen(client);
    }
    runFor(1000);
    figures.stallMs = heartbeat.longestMs();
    settleAndForget(*service);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("ZOVANTE_TEST_DEVICES"))
        qputenv("ZOVANTE_TEST_DEVICES", "cameras:1,microphones:1");
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"account_store_stall_probe"_s);
    if (qEnvironmentVariableIntValue("ZOVANTE_SECRET_SERVICE_PID") <= 0) {
        std::fprintf(stderr, "no secret service to stop: run under with-secret-service\n");
        return 1;
    }

    devservice::demo::DemoSettings settings;
    devservice::demo::DemoData data = devservice::demo::DemoData::standard(settings);
    devservice::RemotingGateway gateway;
    devservice::demo::DemoWebServices services{
        data,
        settings,
        {u"http://127.0.0.1:9"_s, u"http://127.0.0.1:9/photos"_s},
        [](const QString&) { return 0; }};
    if (!gateway.listen()) {
        std::fprintf(stderr, "the gateway cannot listen\n");
        return 1;
    }
    services.install(gateway);
    gateway.setPageHandler(
        [](const devservice::HttpRequest&, std::shared_ptr<devservice::HttpReply> reply) {
            reply->send({200, "text/plain", "ok"});
        });
    app::ZOVANTEAPP_FID_5208396::setServiceAddresses(gateway.baseAddress(),
                                                     u"http://127.0.0.1:9/photos"_s);
    views_web::ZOVANTEAPP_HOME::setProbeAddress(QUrl(gateway.baseAddress() + u"/"_s));
    model::UserModelDAO().reset();

    Heartbeat heartbeat;
    int failures = 0;
    for (const bool stopped : {false, true}) {
        const Figures figures = signIn(heartbeat, settings, stopped);
        report("sign-in,", stopped, figures);
        failures += figures.screenMs < 0 ? 1 : 0;
        forgetTheClient();
    }
    for (const bool stopped : {false, true}) {
        const Figures figures = start(heartbeat, settings, stopped);
        report("start,", stopped, figures);
        failures += figures.screenMs < 0 ? 1 : 0;
        forgetTheClient();
    }
    return failures;
}
