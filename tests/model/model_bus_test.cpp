// The event bus: stored values, synchronous nested dispatch and the bindable statics.
#include "model/Model.h"
#include "tests/support/bus_recorder.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace {

// A listener that logs "<name>:<key>=<stored value>" and may act on its call.
class BusListener : public QObject {
public:
    explicit BusListener(QStringList& log, QString name)
        : m_log(log)
        , m_name(std::move(name)) {}
    void Handler(runtime::Event& e) {
        m_log << m_name + u':' + e.type() + u'=' + Model::_value.value(e.type()).debugString();
        if (action)
            action(e);
    }
    void listen(const QString& key) {
        Model::getModel()->addEventListener(key, this, &BusListener::Handler);
    }
    std::function<void(runtime::Event&)> action;

private:
    QStringList& m_log;
    QString m_name;
};

TEST(ModelBus, FirstRaiseCreatesTheModelAndStoresTheValue) {
    Model::setValue(u"TEST_FIRST"_s, Value(7));
    ASSERT_NE(Model::_model, nullptr);
    EXPECT_EQ(Model::getModel(), Model::_model);
    EXPECT_EQ(Model::getValue(u"TEST_FIRST"_s).number(), 7);
}

TEST(ModelBus, NeverRaisedIsUndefinedAndRaisedWithNullIsNull) {
    EXPECT_TRUE(Model::getValue(u"TEST_NEVER"_s).isUndefined());
    Model::setValue(u"TEST_NULL"_s, Value(nullptr));
    EXPECT_TRUE(Model::getValue(u"TEST_NULL"_s).isNull());
    EXPECT_TRUE(Model::_value.value(u"TEST_NULL"_s).isNull());
}

TEST(ModelBus, NestedRaiseFinishesBeforeTheOuterRaiseGoesOn) {
    QStringList log;
    BusListener a(log, u"A"_s), b(log, u"B"_s), c(log, u"C"_s), d(log, u"D"_s);
    a.listen(u"TEST_K"_s);
    b.listen(u"TEST_K"_s);
    c.listen(u"TEST_J"_s);
    d.listen(u"TEST_J"_s);
    a.action = [](runtime::Event&) { Model::setValue(u"TEST_J"_s, Value(u"j"_s)); };
    Model::setValue(u"TEST_K"_s, Value(u"k"_s));
    EXPECT_EQ(log, QStringList({u"A:TEST_K=\"k\""_s, u"C:TEST_J=\"j\""_s, u"D:TEST_J=\"j\""_s,
                                u"B:TEST_K=\"k\""_s}));
    // Every bus event names the model instance as its target.
    runtime::EventDispatcher* target = nullptr;
    a.action = [&](runtime::Event& e) { target = e.target(); };
    Model::setValue(u"TEST_K"_s, Value());
    EXPECT_EQ(target, Model::getModel());
}

TEST(ModelBus, SameKeyRaisedAgainFromItsOwnListener) {
    QStringList log;
    BusListener a(log, u"A"_s), b(log, u"B"_s);
    a.listen(u"TEST_SAME"_s);
    b.listen(u"TEST_SAME"_s);
    bool first = true;
    a.action = [&](runtime::Event&) {
        if (std::exchange(first, false))
            Model::setValue(u"TEST_SAME"_s, Value(u"new"_s));
    };
    Model::setValue(u"TEST_SAME"_s, Value(u"old"_s));
    EXPECT_EQ(log, QStringList({u"A:TEST_SAME=\"old\""_s, u"A:TEST_SAME=\"new\""_s,
                                u"B:TEST_SAME=\"new\""_s, u"B:TEST_SAME=\"new\""_s}));
}

TEST(ModelBus, ListenerAddedInAHandlerHearsOnlyTheNextRaise) {
    QStringList log;
    BusListener a(log, u"A"_s), late(log, u"Late"_s);
    a.listen(u"TEST_ADD"_s);
    a.action = [&](runtime::Event&) { late.listen(u"TEST_ADD"_s); };
    Model::setValue(u"TEST_ADD"_s, Value(1));
    EXPECT_EQ(log, QStringList({u"A:TEST_ADD=1"_s}));
    Model::setValue(u"TEST_ADD"_s, Value(2));
    EXPECT_EQ(log, QStringList({u"A:TEST_ADD=1"_s, u"A:TEST_ADD=2"_s, u"Late:TEST_ADD=2"_s}));
}

TEST(ModelBus, AKeyIsRaisingWhileItsListenersRunAndNotAfter) {
    QStringList log;
    BusListener outer(log, u"Outer"_s), inner(log, u"Inner"_s);
    outer.listen(u"TEST_OUTER"_s);
    inner.listen(u"TEST_INNER"_s);
    QList<bool> seen;
    outer.action = [&](runtime::Event&) {
        seen << Model::isRaising(u"TEST_OUTER"_s);
        Model::setValue(u"TEST_INNER"_s, Value());
        seen << Model::isRaising(u"TEST_INNER"_s);
    };
    inner.action = [&](runtime::Event&) {
        seen << Model::isRaising(u"TEST_OUTER"_s) << Model::isRaising(u"TEST_INNER"_s);
    };
    EXPECT_FALSE(Model::isRaising(u"TEST_OUTER"_s));
    Model::setValue(u"TEST_OUTER"_s, Value());
    EXPECT_EQ(seen, QList<bool>({true, true, true, false}));
    EXPECT_FALSE(Model::isRaising(u"TEST_OUTER"_s));
    EXPECT_FALSE(Model::isRaising(u"TEST_INNER"_s));
}

class PropertyLog : public QObject {
public:
    PropertyLog() {
        Model::staticEventDispatcher()->addEventListener(
            runtime::PropertyChangeEvent::PROPERTY_CHANGE, this, &PropertyLog::onChange);
    }
    void onChange(runtime::PropertyChangeEvent& e) { events.push_back(e.shared_from_this()); }
    std::vector<std::shared_ptr<runtime::Event>> events;
    const runtime::PropertyChangeEvent& at(size_t i) const {
        return static_cast<const runtime::PropertyChangeEvent&>(*events.at(i));
    }
};

TEST(ModelBus, BindableStaticAnnouncesOnlyRealChanges) {
    PropertyLog log;
    Model::FMS_LIST_DATA_POSITION = 0;
    EXPECT_TRUE(log.events.empty());
    Model::FMS_LIST_DATA_POSITION = 5;
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.at(0).kind(), u"update"_s);
    EXPECT_EQ(log.at(0).property(), u"FMS_LIST_DATA_POSITION"_s);
    EXPECT_EQ(log.at(0).source(), u"Model"_s);
    EXPECT_EQ(log.at(0).oldValue().number(), 0);
    EXPECT_EQ(log.at(0).newValue().number(), 5);
    EXPECT_EQ(int(Model::FMS_LIST_DATA_POSITION), 5);

    // The same list object again is no change; a new list is, and the event carries both.
    const auto oldList = Model::FMS_MY_DATA.get();
    Model::FMS_MY_DATA = oldList;
    EXPECT_EQ(log.events.size(), 1u);
    const auto newList = std::make_shared<model::RoomList>();
    Model::FMS_MY_DATA = newList;
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.at(1).oldValue().hostObject().get(), oldList.get());
    EXPECT_EQ(log.at(1).newValue().hostObject().get(), newList.get());

    Model::SYS_LANG = u"zh-TW"_s; // the default: no change
    EXPECT_EQ(log.events.size(), 2u);

    Model::FMS_LIST_DATA_POSITION = 0;
    Model::FMS_MY_DATA = oldList;
}

TEST(ModelBus, StaticsStartWithTheirDesignedValues) {
    EXPECT_EQ(Model::SYS_LANG.get(), u"zh-TW"_s);
    EXPECT_TRUE(Model::MONITOR_NET);
    EXPECT_EQ(Model::PAY_AUTO, u"0"_s);
    for (const QString* text :
         {&Model::PUT, &Model::PUT_DATA, &Model::PUT_LEFT, &Model::PUT_LEFT_DATA, &Model::PUT_RIGHT,
          &Model::PUT_RIGHT_DATA, &Model::currentState, &Model::currentEVENT}) {
        EXPECT_TRUE(text->isEmpty());
        EXPECT_FALSE(text->isNull()); // empty texts, not absent ones
    }
    EXPECT_EQ(Model::FMS_LIST_SORT_TYPE, u"R4"_s);
    EXPECT_EQ(Model::FMS_TRADE_SORT_R4_STAT, 1);
    EXPECT_EQ(Model::FMS_BUSY_SORT_PAY5_STAT, 0);
    EXPECT_TRUE(Model::FMS_DATA.isArray());
    EXPECT_EQ(Model::FMS_LIST_DATA->length(), 0);
    EXPECT_NE(Model::FMS_LIST_DATA.get(), Model::FMS_BUSY_DATA.get());
}

TEST(ModelBus, RecorderSeesRaisesInOrderWithSecretsMasked) {
    BusRecorder recorder({u"TEST_REC"_s});
    recorder.mask(u"pa55word"_s);
    QStringList log;
    BusListener a(log, u"A"_s);
    a.listen(u"TEST_REC"_s);
    a.action = [](runtime::Event&) {
        Model::setValue(Model::CON_132, Value::array({Value(u"ann"_s), Value(u"pa55word"_s)}));
    };
    Model::setValue(u"TEST_REC"_s, Value(1));
    EXPECT_EQ(recorder.keys(), QStringList({u"TEST_REC"_s, u"CON_132"_s}));
    EXPECT_EQ(recorder.entries().last(), u"CON_132=[\"ann\", \"***\"]"_s);
}

} // namespace
