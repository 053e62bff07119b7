// Listener identity, dispatch order and the snapshot rules of the runtime's dispatcher.
#include "runtime/event_dispatcher.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <functional>

using runtime::Event;
using runtime::EventDispatcher;

using namespace Qt::StringLiterals;

namespace {

// Handlers append here without needing the fixture, and SetUp empties it, so each test starts from
// an empty log.
QStringList g_calls;

// Logs one entry per call to onEvent, then runs action, the hook through which a test adds,
// removes or deletes things in the middle of a dispatch.
class Listener : public QObject {
public:
    explicit Listener(QString name)
        : m_name(std::move(name)) {}
    void onEvent(Event& e) {
        // Written before action runs, so the entry stands whatever action deletes; name A and type
        // k give "A:k".
        g_calls << m_name + u':' + e.type();
        if (action)
            action();
    }
    void other(Event& e) { g_calls << m_name + u"-other:"_s + e.type(); }
    std::function<void()> action;

private:
    QString m_name;
};

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    void raise(const QString& type) { dispatcher.dispatchEvent(std::make_shared<Event>(type)); }
    EventDispatcher dispatcher;
};

TEST_F(EventDispatcherTest, SamePairRegisteredTwiceRunsOnce) {
    Listener a(u"A"_s);
    dispatcher.addEventListener(u"k"_s, &a, &Listener::onEvent);
    dispatcher.addEventListener(u"k"_s, &a, &Listener::onEvent);
    dispatcher.addEventListener(u"k"_s, &a, &Listener::other); // another member is another listener
    raise(u"k"_s);
    EXPECT_EQ(g_calls, QStringList({u"A:k"_s, u"A-other:k"_s}));

    // One removal ends the pair although it was added twice, since the second add stored nothing.
    // The other member of the same object stays.
    dispatcher.removeEventListener(u"k"_s, &a, &Listener::onEvent);
    g_calls.clear();
    raise(u"k"_s);
    EXPECT_EQ(g_calls, QStringList({u"A-other:k"_s}));
}

TEST_F(EventDispatcherTest, RunsInRegistrationOrderWithTheDispatcherAsTarget) {
    Listener a(u"A"_s), b(u"B"_s);
    dispatcher.addEventListener(u"k"_s, &b, &Listener::onEvent);
    dispatcher.addEventListener(u"k"_s, &a, &Listener::onEvent);
    EventDispatcher* seenTarget = nullptr;
    // This listener has no owner and writes nothing to g_calls, so the expected list holds just B
    // and A, in order of registration.
    dispatcher.addEventListener(u"k"_s, nullptr, [&](Event& e) { seenTarget = e.target(); });
    raise(u"k"_s);
    raise(u"other"_s);
    EXPECT_EQ(g_calls, QStringList({u"B:k"_s, u"A:k"_s}));
    EXPECT_EQ(seenTarget, &dispatcher);
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDispatchWaitsForTheNextOne) {
    Listener a(u"A"_s), late(u"Late"_s);
    // The action runs again in the second dispatch and adds the same pair once more, which changes
    // nothing: that dispatch logs A:k and Late:k once each.
    a.action = [&] { dispatcher.addEventListener(u"k"_s, &late, &Listener::onEvent); };
    dispatcher.addEventListener(u"k"_s, &a, &Listener::onEvent);
    raise(u"k"_s);
    EXPECT_EQ(g_calls, QStringList({u"A:k"_s}));
    raise(u"k"_s);
    EXPECT_EQ(g_calls, QStringList({u"A:k"_s, u"A:k"_s, u"Late:k"_s}));
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringDispatchStillRunsForIt) {
    Listener a(u"A"_s), b(u"B"_s);
    // The first dispatch keeps the listeners it began with and logs A:k, B:k; the second starts
    // without B and logs A:k alone.
    a.action = [&] { dispatcher.removeEventListener(u"k"_s, &b, &Listener::onEvent); };
    dispatcher.addEventListener(u"k"_s, &a, &Listener::onEvent);
    dispatcher.addEventListener(u"k"_s, &b, &Listener::onEvent);
    raise(u"k"_s);
    raise(u"k"_s);
    EXPECT_EQ(g_calls, QStringList({u"A:k"_s, u"B:k"_s, u"A:k"_s}));
}

TEST_F(EventDispatcherTest, DestroyedOwnerIsSkipped) {
    auto* doomed = new Listener(u"Doomed"_s);
    Listener killer(u"Killer"_s), after(u"After"_s);
    killer.action = [&] {
        delete doomed;
        doomed = nullptr;
    };
    dispatcher.addEventListener(u"k"_s, &killer, &Listener::onEvent);
    dispatcher.addEventListener(u"k"_s, doomed, &Listener::onEvent);
    dispatcher.addEventListener(u"k"_s, &after, &Listener::onEvent);
    raise(u"k"_s); // the doomed owner dies inside this very dispatch, before its turn
    EXPECT_EQ(g_calls, QStringList({u"Killer:k"_s, u"After:k"_s}));
    killer.action = nullptr;
    dispatcher.removeEventListener(u"k"_s, &killer, &Listener::onEvent);
    dispatcher.removeEventListener(u"k"_s, &after, &Listener::onEvent);
    // The doomed listener was never removed explicitly, so this also shows that an entry whose
    // owner is dead no longer counts.
    EXPECT_FALSE(dispatcher.hasEventListener(u"k"_s));
}

TEST_F(EventDispatcherTest, FunctionListenersAreRemovedByIdAndBoundedByContext) {
    int calls = 0;
    auto* context = new QObject;
    const auto id = dispatcher.addEventListener(u"k"_s, nullptr, [&](Event&) { ++calls; });
    dispatcher.addEventListener(u"k"_s, context, [&](Event&) { calls += 10; });
    raise(u"k"_s);
    EXPECT_EQ(calls, 11);
    delete context;
    // One listener ends by its id and the other with its context, so the total stays at 1 + 10 =
    // 11.
    dispatcher.removeEventListener(u"k"_s, id);
    raise(u"k"_s);
    EXPECT_EQ(calls, 11);
}

TEST_F(EventDispatcherTest, TypedHandlersSeeOnlyTheirEventClass) {
    struct Owner : QObject {
        QStringList seen;
        void onChange(runtime::PropertyChangeEvent& e) { seen << e.property(); }
    } owner;
    dispatcher.addEventListener(runtime::PropertyChangeEvent::PROPERTY_CHANGE, &owner,
                                &Owner::onChange);
    dispatcher.dispatchEvent(std::make_shared<runtime::PropertyChangeEvent>(
        u"X"_s, u"src"_s, runtime::Value(1), runtime::Value(2)));
    // The type string matches but the class does not, so onChange is passed over and seen keeps
    // its single entry.
    raise(runtime::PropertyChangeEvent::PROPERTY_CHANGE); // a plain event of that type
    EXPECT_EQ(owner.seen, QStringList({u"X"_s}));
}

TEST_F(EventDispatcherTest, DispatcherDestroyedByItsOwnListenerFinishesTheDispatch) {
    auto* doomed = new EventDispatcher;
    Listener a(u"A"_s), b(u"B"_s);
    // Deletes the dispatcher while its dispatchEvent is still on the stack. B must run all the
    // same, so the rest of the dispatch cannot rely on the dispatcher's members.
    a.action = [&] { delete doomed; };
    doomed->addEventListener(u"k"_s, &a, &Listener::onEvent);
    doomed->addEventListener(u"k"_s, &b, &Listener::onEvent);
    doomed->dispatchEvent(std::make_shared<Event>(u"k"_s));
    EXPECT_EQ(g_calls, QStringList({u"A:k"_s, u"B:k"_s}));
}

} // namespace
