// Start-up: the order across the application object and the home view, guest entry and the
// automatic sign-in with a stored account, the version results, the splash screen, the web
// engine staying asleep (not even mapped) until a page is opened, and the media libraries until
// a camera or a room needs them.
#include "tests/support/mapped_libraries.h"
#include "tests/support/stopped_secret_service.h"
#include "tests/views_web/home_stage.h"

#include "chat/FMS_CAMERA.h"
#include "comps/ALERT1_MSG.h"
#include "comps/ALERT_UPDATE_MSG.h"
#include "comps/MobileLoading.h"
#include "runtime/media/audio_sink.h"
#include "runtime/media/camera.h"
#include "runtime/media/media_backend.h"
#include "runtime/media/microphone.h"
#include "runtime/storage/credential_store.h"
#include "runtime/system/capabilities.h"
#include "ui/text/label.h"
#include "ui/web/stage_web_view.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

namespace home_test {
namespace {

using comps::Comp;
using testing_support::mediaLibrariesMapped;
using testing_support::webEngineLibrariesMapped;

// What the home view had in place when the start event was raised.
struct AtStart {
    QList<int> navigators;
    QString version, site, state;
};

class Startup : public HomeStage {
protected:
    // Records, at the start event, which navigators exist and what the configuration holds.
    void watchStartEvent() {
        Model::getModel()->addEventListener(Model::ACT_280, &m_watch, [this](runtime::Event&) {
            for (int n = 1; n <= 17; ++n)
                if (home() && home()->navigatorAt(n))
                    atStart.navigators << n;
            atStart.version = Model::APP->DEFAULT_VER;
            atStart.site = Model::USER->FID;
            atStart.state = home() ? home()->currentState() : QString();
        });
    }

    static std::shared_ptr<model::UserModel> member(const QString& account,
                                                    const QString& password) {
        auto user = std::make_shared<model::UserModel>();
        user->U_ID = u"70100"_s;
        user->NICKNAME = account;
        user->UIDPASSWORD = password;
        return user;
    }

    QObject m_watch;
    AtStart atStart;
};

TEST_F(Startup, GuestEntryWithAnEmptyAccountStore) {
    watchStartEvent();
    start();

    // The model, the eight screens of the first state and the configuration are in place when
    // the start event is raised; the screens of the other states are not made yet.
    EXPECT_EQ(atStart.navigators, QList<int>({1, 2, 4, 5, 7, 8, 15, 16}));
    EXPECT_EQ(atStart.state, u"DEFAULT1"_s);
    EXPECT_EQ(atStart.version, u"000053"_s);
    EXPECT_EQ(atStart.site, u"5208396"_s);
    EXPECT_EQ(Model::SYS_LANG.get(), runtime::Capabilities::language());

    // The host list screen, complete before the application, asks for the free list first (the
    // request goes nowhere: the service address is not configured yet). Then the start event
    // once, with nothing; the version check at once with 0.
    EXPECT_EQ(bus.entries().mid(0, 3),
              QStringList({u"NET_106=null"_s, u"ACT_280=null"_s, u"CON_261=0"_s}));
    EXPECT_EQ(bus.keys().count(Model::ACT_280), 1);
    EXPECT_TRUE(Model::getValue(Model::ACT_280).isNull());

    // The guest: "訪客" and the random number drawn (0.5 of 10000000), the menu shown but not
    // recorded as the current state.
    EXPECT_EQ(Model::USER->NAME, u"訪客5000000"_s);
    EXPECT_EQ(Model::USER->LTYPE, u"U"_s);
    EXPECT_EQ(home()->currentState(), u"FMS_MENU"_s);
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    EXPECT_EQ(menuUserTitle(), u"訪客5000000"_s) << "the menu shows the name with its number";
    EXPECT_EQ(Model::currentState, u""_s);
    EXPECT_EQ(Model::LAST_ACTION, qint64(clock.now() / 1000));

    // The camera object, made, and the test devices prepared by its set-up.
    const auto camera = std::dynamic_pointer_cast<chat::FMS_CAMERA>(Model::APP->SERVER_CAMERA);
    ASSERT_TRUE(camera);
    EXPECT_EQ(Model::USER->AV_CONNECT_STAT, 1u);
    ASSERT_TRUE(Model::APP->SERVER_CAM && Model::APP->SERVER_MIC);
    EXPECT_EQ(Model::APP->SERVER_CAM->width(), 320);
    EXPECT_EQ(Model::USER->CAM, u"1"_s);
    EXPECT_EQ(Model::USER->MIC, u"1"_s);

    // The version check reaches the service with the configuration's values; the answer (the
    // newest version, for a start-up check) shows nothing.
    ASSERT_TRUE(settle());
    EXPECT_EQ(actions(), QStringList{u"fcs_ver.FCS_VER_REMOTING"_s});
    const QList<Value> sent = gateway.calls().front().arguments;
    QStringList texts;
    for (const Value& v : sent)
        texts << v.toScriptString();
    EXPECT_TRUE(texts.contains(u"000053"_s) && texts.contains(u"ios"_s) &&
                texts.contains(u"2.4"_s) && texts.contains(u"5208396"_s))
        << texts.join(u", "_s).toStdString();
    EXPECT_TRUE(bus.keys().contains(Model::ACT_270));
    EXPECT_FALSE(Comp::ALERT1()->isOpen());
}

TEST_F(Startup, AStoredAccountSignsInBeforeTheVersionCheck) {
    Model::DAO->create(member(u"demo1234"_s, u"demo1234"_s));
    bus.mask(u"demo1234"_s);
    int callsAtVersionCheck = -1;
    Model::getModel()->addEventListener(Model::CON_261, &m_watch, [&](runtime::Event&) {
        callsAtVersionCheck = chat::RemotingCall::liveCount();
    });
    start();

    EXPECT_EQ(bus.entries().mid(0, 4),
              QStringList({u"NET_106=null"_s, u"ACT_280=null"_s, u"CON_132=[\"***\", \"***\"]"_s,
                           u"CON_261=0"_s}));
    EXPECT_EQ(home()->currentState(), u"UID_LOGON"_s);
    EXPECT_EQ(screenShown(), u"views::UID_LOGON_FORM"_s);
    EXPECT_EQ(Model::currentState, u""_s);
    EXPECT_TRUE(Comp::ML()->isOpen()); // the sign-in form closes it on the result
    EXPECT_TRUE(Model::APP->SERVER_CAMERA);

    // The sign-in request is on its way before the version check is asked for.
    EXPECT_EQ(callsAtVersionCheck, 1);

    ASSERT_TRUE(settle());
    // The sign-in form leads the signed-in member to the menu, which reloads the member's data
    // once it is made.
    ASSERT_TRUE(waitUntil([this] { return actions().contains(u"UID_LOAD"_s); }));
    ASSERT_TRUE(settle());
    QStringList sent = actions();
    sent.sort();
    EXPECT_EQ(sent, QStringList({u"UID_LOAD"_s, u"UID_LOGON"_s, u"fcs_ver.FCS_VER_REMOTING"_s}));
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    for (const auto& call : gateway.calls())
        EXPECT_TRUE(sentWith(call, Value(u"5208396"_s))) << call.action.toStdString();
    EXPECT_TRUE(bus.keys().contains(Model::ACT_101));
}

// A stored account without its password (what a machine without a secret service keeps) could
// only be refused: the client starts as a guest, named with its number, and sends nothing but
// the version check.
TEST_F(Startup, AStoredAccountWithoutItsPasswordStartsAsAGuest) {
    Model::DAO->create(member(u"demo1234"_s, u""_s));
    start();
    ASSERT_TRUE(settle());
    EXPECT_EQ(home()->currentState(), u"FMS_MENU"_s);
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    EXPECT_FALSE(bus.keys().contains(Model::CON_132));
    EXPECT_FALSE(Comp::ML()->isOpen());
    EXPECT_EQ(actions(), QStringList{u"fcs_ver.FCS_VER_REMOTING"_s});
    EXPECT_EQ(Model::USER->NAME, u"訪客5000000"_s);
    EXPECT_EQ(Model::USER->LTYPE, u"U"_s);
    EXPECT_EQ(menuUserTitle(), u"訪客5000000"_s);
}

// The secret service is stopped (hung, or suspended) when the client starts with a remembered
// account: the start waits for it off the UI thread, and the window goes on meanwhile (its timers
// fire, its splash screen stays). Once the service answers, the start goes on as always; when it
// does not answer in time, the client starts as a guest, and the account stays remembered, its
// password with it, for the next start.
TEST_F(Startup, AStoppedSecretServiceNeitherFreezesTheStartNorForgetsTheAccount) {
    using namespace std::chrono_literals;
    const auto savedTimeout = runtime::secretServiceTimeout();
    Model::DAO->create(member(u"demo1234"_s, u"demo1234"_s));
    bus.mask(u"demo1234"_s);
    ASSERT_TRUE(settle());
    struct Case {
        const char* name;
        std::chrono::milliseconds timeout;
        bool answersInTime;
        QString firstScreen;
    };
    const Case cases[] = {
        {"the service goes on", 60s, true, u"UID_LOGON"_s},
        {"the service does not answer in time", 200ms, false, u"FMS_MENU"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::setSecretServiceTimeout(c.timeout);
        testing_support::StoppedSecretService service;
        ASSERT_TRUE(waitUntil([&] { return service.stopped(); }))
            << "no secret service to stop: run through tests/support/with-secret-service";

        app = std::make_unique<app::ZOVANTEAPP_FID_5208396>();
        app->show();
        ASSERT_TRUE(waitUntil([] { return Model::_value.contains(Model::ACT_280); }));
        bool timerFired = false;
        QTimer::singleShot(0, app.get(), [&] { timerFired = true; });
        ASSERT_TRUE(waitUntil([&] { return timerFired; })) << "the UI thread goes on";
        if (c.answersInTime) {
            EXPECT_TRUE(Model::DAO->busy()) << "the store waits for the service";
            EXPECT_FALSE(home()->firstScreenEntered());
            EXPECT_TRUE(app->splashScreen());
            service.goOn();
        }
        ASSERT_TRUE(waitUntil([this] { return home()->firstScreenEntered(); }));
        EXPECT_EQ(home()->currentState(), c.firstScreen);
        EXPECT_EQ(bus.keys().contains(Model::CON_132), c.answersInTime) << "signed in";

        service.goOn();
        runtime::setSecretServiceTimeout(savedTimeout);
        ASSERT_TRUE(settle());
        const Value stored = storedAccount();
        EXPECT_EQ(stored[u"NICKNAME"_s].asText(), u"demo1234"_s);
        EXPECT_EQ(stored[u"PASSWORD"_s].asText(), u"demo1234"_s);
        closeEveryDialog();
        app.reset();
        Model::_value.clear();
        bus.clear();
    }
}

TEST_F(Startup, ADisplayNameAlreadySetStays) {
    Model::USER->NAME = u"Mei"_s;
    start();
    EXPECT_EQ(Model::USER->NAME, u"Mei"_s);
}

// A version result is judged by the value stored under CON_261 when it arrives.
TEST_F(Startup, VersionResultsByTheCheckThatAsked) {
    startQuietly();
    Value record = Value::object();
    record.set(u"APK_VER"_s, u"000054"_s);
    record.set(u"APK_MEMO"_s, u"新版本"_s);
    record.set(u"APK_URL"_s, u"http://127.0.0.1:9/update"_s);
    const auto nowSeconds = [this] { return qint64(clock.now() / 1000); };

    struct Case {
        const char* name;
        int asked;           // the value stored under CON_261
        qint64 secondsSince; // since Model::LAST_ACTION
        bool update;         // ACT_271, else ACT_270
        bool updateDialog;
        bool noticeDialog;
        bool movesLastAction;
    };
    const Case cases[] = {
        {"start-up check, update", 0, 10, true, true, false, true},
        {"menu check, update", 2, 10, true, true, false, true},
        {"foreground check, 180 s", 1, 180, true, false, false, false},
        {"foreground check, 181 s", 1, 181, true, true, false, false},
        {"start-up check, newest", 0, 10, false, false, false, false},
        {"foreground check, newest", 1, 500, false, false, false, false},
        {"menu check, newest", 2, 10, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeEveryDialog();
        Model::LAST_ACTION = nowSeconds() - c.secondsSince;
        const qint64 before = Model::LAST_ACTION;
        Model::_value.insert(Model::CON_261, c.asked);
        if (c.update)
            Model::setValue(Model::ACT_271, record);
        else
            Model::setValue(Model::ACT_270, Value::null());
        EXPECT_EQ(Comp::ALERT_UPDATE()->isOpen(), c.updateDialog);
        EXPECT_EQ(Comp::ALERT1()->isOpen(), c.noticeDialog);
        EXPECT_EQ(Model::LAST_ACTION, c.movesLastAction ? nowSeconds() : before);
    }
    // The notice runs its three parts together.
    Model::_value.insert(Model::CON_261, 2);
    Model::setValue(Model::ACT_270, Value::null());
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"您目前使用的是最新版本v0.0.53不用更新!"_s);
    // A failed check shows nothing.
    closeEveryDialog();
    EXPECT_EQ(raise(Model::ACT_272), QStringList{u"ACT_272=null"_s});
    EXPECT_FALSE(Comp::ALERT1()->isOpen());
}

TEST_F(Startup, TheSplashStaysASecondAndUntilTheApplicationIsComplete) {
    // Time alone does not end it: the application has not even been shown.
    app = std::make_unique<app::ZOVANTEAPP_FID_5208396>();
    clock.advance(1000);
    ASSERT_TRUE(app->splashScreen());

    app->show();
    ASSERT_TRUE(waitUntil([] { return Model::_value.contains(Model::ACT_280); }));
    // The start reads the stored account on the account store's thread: the first screen
    // comes with its answer, and the splash goes with it.
    ASSERT_TRUE(waitUntil([this] { return home() && home()->firstScreenEntered(); }));
    EXPECT_FALSE(app->splashScreen()); // complete, its first screen shown, the second over

    // Started and complete, it stays out its second; the picture is the one for a 480-pixel
    // stage.
    closeEveryDialog();
    app.reset();
    Model::_value.clear();
    start();
    app::SplashScreen* splash = app->splashScreen();
    ASSERT_TRUE(splash);
    splash->grab();
    EXPECT_EQ(splash->picture(), u":/assets/splash/splash_480x800.png"_s);
    clock.advance(999);
    EXPECT_TRUE(app->splashScreen());
    clock.advance(1);
    EXPECT_FALSE(app->splashScreen());
}

// The children of this process whose program is the web engine's helper.
QStringList webEngineChildren() {
    QStringList found;
    const QString self = QString::number(getpid());
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : entries) {
        QFile stat(u"/proc/%1/stat"_s.arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLatin1(stat.readAll());
        // pid (comm) state ppid ...
        const qsizetype close = line.lastIndexOf(u')');
        const QStringList rest = line.mid(close + 2).split(u' ');
        const QString comm = line.mid(line.indexOf(u'(') + 1, close - line.indexOf(u'(') - 1);
        if (rest.size() > 1 && rest[1] == self && comm.startsWith(u"QtWebEngine"))
            found << pid;
    }
    return found;
}

TEST_F(Startup, TheWebEngineSleepsUntilAPageIsOpened) {
    // Another test of this process may have opened a page already; the suite's own run of this
    // test alone (home_view_tests_engine_asleep) never skips.
    if (ui::StageWebView::engineModuleLoaded())
        GTEST_SKIP() << "a page was opened earlier in this process";
    startQuietly();
    clock.advance(1000);
    waitUntil([] { return false; }, 500); // idle a while
    EXPECT_EQ(webEngineChildren(), QStringList());
    EXPECT_EQ(webEngineLibrariesMapped(), QStringList());

    // A page's load brings the engine in (this one fails: nothing listens there).
    ui::StageWebView view;
    view.loadURL(u"http://127.0.0.1:1/"_s);
    EXPECT_TRUE(ui::StageWebView::engineModuleLoaded());
    const QStringList mapped = webEngineLibrariesMapped();
    EXPECT_TRUE(mapped.contains(u"zovante_web_engine.so"_s)) << mapped.join(u' ').toStdString();
    EXPECT_FALSE(mapped.filter(QRegularExpression(u"^libQt6WebEngineCore"_s)).isEmpty())
        << mapped.join(u' ').toStdString();
}

TEST_F(Startup, TheMediaLibrariesWaitForACameraOrARoom) {
    // Another test of this process may have used a camera or a player already; the suite's own
    // run of this test alone (home_view_tests_media_asleep) never skips.
    if (runtime::mediaBackendLoaded())
        GTEST_SKIP() << "the media module was loaded earlier in this process";
    startQuietly();
    clock.advance(1000);
    ASSERT_TRUE(settle());
    EXPECT_EQ(mediaLibrariesMapped(), QStringList());
    EXPECT_FALSE(runtime::mediaBackendLoaded());

    // The camera's first capture brings FFmpeg's encoders in; the test camera needs nothing of
    // Qt Multimedia.
    const auto camera = runtime::Camera::getCamera();
    ASSERT_TRUE(camera);
    camera->acquire();
    EXPECT_TRUE(camera->capturing());
    EXPECT_TRUE(runtime::mediaBackendLoaded());
    QStringList mapped = mediaLibrariesMapped();
    for (const QString& name : {u"^zovante_media\\.so$"_s, u"^libavcodec"_s, u"^libswscale"_s})
        EXPECT_FALSE(mapped.filter(QRegularExpression(name)).isEmpty())
            << name.toStdString() << " in " << mapped.join(u' ').toStdString();
    EXPECT_TRUE(mapped.filter(QRegularExpression(u"^libQt6Multimedia"_s)).isEmpty())
        << mapped.join(u' ').toStdString();
    camera->release();

    // A room's sound output brings Qt Multimedia in.
    const std::unique_ptr<runtime::AudioSink> sink = runtime::AudioSink::make();
    ASSERT_TRUE(sink);
    mapped = mediaLibrariesMapped();
    for (const QString& name : {u"^zovante_media_devices\\.so$"_s, u"^libQt6Multimedia"_s})
        EXPECT_FALSE(mapped.filter(QRegularExpression(name)).isEmpty())
            << name.toStdString() << " in " << mapped.join(u' ').toStdString();
}

} // namespace
} // namespace home_test
