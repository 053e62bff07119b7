// Life cycle: a component made while a bus event is dispatched completes after that dispatch
// has returned and before any network result reaches it, even one already waiting in the
// event queue.
#include "ui/layout/group.h"

#include "devservice/remoting_gateway.h"
#include "runtime/net/net_connection.h"

#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::Event;
using runtime::EventDispatcher;

namespace {

const QString kShow = u"SHOW"_s;
const QString kResult = u"RESULT"_s;

// A screen as the client writes them: it registers its bus listeners in creationComplete.
class Screen : public ui::Group {
public:
    Screen(EventDispatcher& bus, QStringList& log) {
        addEventListener(ui::event::kCreationComplete, this, [this, &bus, &log](Event&) {
            log << u"screen complete"_s;
            for (const QString& key : {kShow, kResult})
                bus.addEventListener(key, this,
                                     [&log, key](Event&) { log << u"screen heard "_s + key; });
        });
    }
};

// The bus and a home view that makes the screen when it hears SHOW.
struct Shell : QObject {
    EventDispatcher bus;
    QStringList log;
    ui::Group root;
    Screen* screen = nullptr;

    Shell() {
        root.setWidth(100);
        root.setHeight(100);
        root.show();
        bus.addEventListener(kShow, this, [this](Event&) {
            screen = new Screen(bus, log);
            root.addElement(screen);
            log << u"screen made"_s;
        });
    }
    void raise(const QString& key) {
        bus.dispatchEvent(std::make_shared<Event>(key));
        log << key + u" returned"_s;
    }
};

TEST(LifeCycle, ScreenMadeInADispatchCompletesAfterItAndDoesNotHearIt) {
    Shell shell;
    shell.raise(kShow);
    EXPECT_EQ(shell.log, QStringList({u"screen made"_s, u"SHOW returned"_s}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.log.contains(u"screen complete"_s); }));
    shell.raise(kShow); // heard from now on
    EXPECT_EQ(shell.log.mid(2), QStringList({u"screen complete"_s, u"screen made"_s,
                                             u"screen heard SHOW"_s, u"SHOW returned"_s}));
}

// Makes the screen just before the connection's first queued delivery runs: the answer is then
// already waiting in the event queue when the screen is made.
struct ShowBeforeDelivery : QObject {
    Shell& shell;
    QObject* connection;
    bool done = false;
    ShowBeforeDelivery(Shell& s, QObject* c)
        : shell(s)
        , connection(c) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done && watched == connection && event->type() == QEvent::MetaCall) {
            done = true;
            shell.raise(kShow);
        }
        return false;
    }
};

TEST(LifeCycle, ScreenCompletesBeforeAnAnswerAlreadyWaitingReachesIt) {
    devservice::RemotingGateway gateway;
    ASSERT_TRUE(gateway.listen());
    gateway.enqueue(devservice::Answer::result(u"rows"_s));

    Shell shell;
    runtime::NetConnection connection;
    ShowBeforeDelivery filter(shell, &connection);
    qApp->installEventFilter(&filter);
    connection.connect(gateway.baseAddress() + u"/V6APP/gateway.php"_s);
    connection.call(u"Service.list"_s, std::make_shared<runtime::Responder>(
                                           [&](const runtime::Value&) { shell.raise(kResult); }));
    const bool answered =
        QTest::qWaitFor([&] { return shell.log.contains(u"RESULT returned"_s); }, 10000);
    qApp->removeEventFilter(&filter);
    ASSERT_TRUE(answered);
    EXPECT_EQ(shell.log, QStringList({u"screen made"_s, u"SHOW returned"_s, u"screen complete"_s,
                                      u"screen heard RESULT"_s, u"RESULT returned"_s}));
}

} // namespace
