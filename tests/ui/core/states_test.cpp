// View states: children added and removed at their positions, overridden properties and
// styles, bound values, and names that are not declared.
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

#include <QtGlobal>

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

// Ids come in element order, so comparing the list checks positions as well as membership.
QStringList idsOf(const Group& g) {
    QStringList ids;
    for (Component* c : g.elements())
        ids << c->id();
    return ids;
}

// Returns the component it was given, so a child can be created, named and passed on in one
// expression.
Component* named(Component* c, const QString& id) {
    c->setId(id);
    return c;
}

// The host list screen's pattern: two states insert a tab row and its underline at the first
// position, in that order, the others leave them out.
struct TabScreen {
    // The factories and bound values below capture this, so a TabScreen must be neither copied nor
    // moved once built.
    VGroup content;
    Component* list = named(new Rect, u"FMS_LIST"_s);
    Component* bar = named(new Rect, u"A_BAR"_s);
    int tabRowsMade = 0;
    int underlinesMade = 0;
    // The factory runs when a state first needs the child. Both tab states share this one object
    // and so get the same component; the counter would show a second creation.
    std::shared_ptr<DeferredChild> tabRow = std::make_shared<DeferredChild>([this] {
        ++tabRowsMade;
        return named(new Rect, u"TOP_BTN"_s);
    });
    std::shared_ptr<DeferredChild> underline = std::make_shared<DeferredChild>([this] {
        ++underlinesMade;
        return named(new Rect, u"underline"_s);
    });
    // A plain number that announces no change. The bound heights read it when a state is entered
    // or refreshed: 400 gives 349 in the tab states and 350 in the others.
    double screenHeight = 400;

    TabScreen() {
        content.addElement(list);
        content.addElement(bar);
        for (const QString& name : {u"FMS_LIST"_s, u"FMS_BUSY"_s}) {
            // Each child is inserted at the front, so the one added last ends up first. The
            // underline goes in, then the tab row pushes it to second place; swapping these two
            // lines would swap them on screen.
            content.addState(
                State(name)
                    .add(std::make_unique<AddChild>(underline, &content, Position::first()))
                    .add(std::make_unique<AddChild>(tabRow, &content, Position::first()))
                    .add(setBoundProperty<double>(
                        list, &Component::explicitHeight, &Component::setHeight,
                        std::function<double()>([this] { return screenHeight - 51; }))));
        }
        // These states add no children, so entering one from a tab state takes the tab row and
        // underline out. The subtracted 50, against 51 above, lets a test tell which state set the
        // height.
        for (const QString& name : {u"FMS_MY"_s, u"FMS_TRADE"_s}) {
            content.addState(State(name).add(setBoundProperty<double>(
                list, &Component::explicitHeight, &Component::setHeight,
                std::function<double()>([this] { return screenHeight - 50; }))));
        }
    }
};

TEST(ViewStates, ChildrenInsertedAtTheFirstPositionEndInDeclaredOrder) {
    TabScreen s;
    // The state is chosen before initialize(), which must then keep it and apply its overrides.
    s.content.setCurrentState(u"FMS_LIST"_s);
    s.content.initialize();
    EXPECT_EQ(idsOf(s.content),
              QStringList({u"TOP_BTN"_s, u"underline"_s, u"FMS_LIST"_s, u"A_BAR"_s}));
    EXPECT_EQ(s.list->explicitHeight(), 349);
    Component* tabRow = s.tabRow->existing();
    Component* underline = s.underline->existing();

    s.content.setCurrentState(u"FMS_MY"_s);
    EXPECT_EQ(idsOf(s.content), QStringList({u"FMS_LIST"_s, u"A_BAR"_s}));
    EXPECT_EQ(s.list->explicitHeight(), 350);
    ASSERT_TRUE(tabRow); // kept alive while out of the content
    EXPECT_FALSE(tabRow->parentGroup());

    s.content.setCurrentState(u"FMS_BUSY"_s);
    EXPECT_EQ(idsOf(s.content),
              QStringList({u"TOP_BTN"_s, u"underline"_s, u"FMS_LIST"_s, u"A_BAR"_s}));
    // Comparing pointers shows that the second tab state brings back the same two components, not
    // new ones with equal ids.
    EXPECT_EQ(s.content.elementAt(0), tabRow);
    EXPECT_EQ(s.content.elementAt(1), underline);
    EXPECT_EQ(s.tabRowsMade, 1);
    EXPECT_EQ(s.underlinesMade, 1);
}

TEST(ViewStates, LeavingAStateRestoresPropertiesAndBoundValuesFollow) {
    TabScreen s;
    // This is the value to be restored at the end, set before any state has overridden the height.
    s.list->setHeight(10);
    s.content.initialize(); // the first declared state
    EXPECT_EQ(s.content.currentState(), u"FMS_LIST"_s);
    EXPECT_EQ(s.list->explicitHeight(), 349);
    s.screenHeight = 500;
    // Changing the number alone does not move the list. The refresh evaluates the bound value
    // again, giving 500 - 51 = 449.
    s.content.states().refresh();
    EXPECT_EQ(s.list->explicitHeight(), 449);

    // A state without overrides on the list: the value from before the state comes back.
    s.content.addState(State(u"EMPTY"_s));
    s.content.setCurrentState(u"EMPTY"_s);
    EXPECT_EQ(s.list->explicitHeight(), 10);
}

// One label has a colour of its own and the other has none. Leaving the state must give the first
// its old value and remove the second's entry altogether, because a leftover own colour would hide
// an inherited one.
TEST(ViewStates, StylesSetByAStateAreTakenBackExactly) {
    Group g;
    auto* own = new Label;
    own->setStyle(u"color"_s, 0x111111);
    auto* inherited = new Label;
    g.addElement(own);
    g.addElement(inherited);
    // Declared first, so initialize() starts here and the styles are untouched before the busy
    // state is entered.
    g.addState(State(u"plain"_s));
    g.addState(State(u"busy"_s)
                   .add(std::make_unique<SetStyle>(own, u"color"_s, 0xFF0000))
                   .add(std::make_unique<SetStyle>(inherited, u"color"_s, 0x00FF00)));
    g.initialize();
    g.setCurrentState(u"busy"_s);
    EXPECT_EQ(own->styleColor(u"color"_s), 0xFF0000u);
    EXPECT_EQ(inherited->styleColor(u"color"_s), 0x00FF00u);
    g.setCurrentState(u"plain"_s);
    EXPECT_EQ(own->styleColor(u"color"_s), 0x111111u);
    EXPECT_FALSE(inherited->hasOwnStyle(u"color"_s));
}

TEST(ViewStates, RemoveChildTakesItOutAndPutsItBackInPlace) {
    Group g;
    g.addElement(named(new Rect, u"a"_s));
    Component* b = named(new Rect, u"b"_s);
    g.addElement(b);
    g.addElement(named(new Rect, u"c"_s));
    g.addState(State(u"all"_s));
    // Going back has to return b to index 1, between its old neighbours, and not append it at the
    // end.
    g.addState(State(u"noB"_s).add(std::make_unique<RemoveChild>(b)));
    g.initialize();
    g.setCurrentState(u"noB"_s);
    EXPECT_EQ(idsOf(g), QStringList({u"a"_s, u"c"_s}));
    g.setCurrentState(u"all"_s);
    EXPECT_EQ(idsOf(g), QStringList({u"a"_s, u"b"_s, u"c"_s}));
}

struct CapturedLog {
    // Qt takes a plain function pointer as message handler, so the list must be static. It
    // outlives each test and has to be cleared before use.
    inline static QStringList warnings;
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtWarningMsg)
            warnings << msg;
    }
};

TEST(ViewStates, UnknownStateIsLoggedAndChangesNothing) {
    TabScreen s;
    s.content.setId(u"content"_s);
    s.content.initialize();
    QStringList events;
    // Added after initialize(), so entering the first state is not recorded and the list must stay
    // empty.
    s.content.addEventListener(event::kCurrentStateChange, &s.content,
                               [&](runtime::Event& e) { events << e.type(); });
    CapturedLog::warnings.clear();
    // The handler applies to the whole process, so it is put back right after the one call under
    // test and before any check that could leave the function early.
    const QtMessageHandler previous = qInstallMessageHandler(&CapturedLog::handler);
    s.content.setCurrentState(u"NO_SUCH_STATE"_s);
    qInstallMessageHandler(previous);

    EXPECT_EQ(s.content.currentState(), u"FMS_LIST"_s);
    EXPECT_EQ(idsOf(s.content),
              QStringList({u"TOP_BTN"_s, u"underline"_s, u"FMS_LIST"_s, u"A_BAR"_s}));
    EXPECT_TRUE(events.isEmpty());
    ASSERT_EQ(CapturedLog::warnings.size(), 1);
    EXPECT_TRUE(CapturedLog::warnings.front().contains(u"NO_SUCH_STATE"_s));
    EXPECT_TRUE(CapturedLog::warnings.front().contains(u"content"_s));
}

TEST(ViewStates, StateChangeEventsNameBothStates) {
    TabScreen s;
    s.content.initialize();
    QStringList seen;
    auto record = [&](runtime::Event& e) {
        auto& change = static_cast<StateChangeEvent&>(e);
        // The element count shows when each event is sent: changing still sees the 4 elements of
        // the old state, change sees the 2 left once the tab row and underline are out.
        seen << e.type() + u":"_s + change.oldState() + u">"_s + change.newState() + u":"_s +
                    QString::number(s.content.numElements());
    };
    s.content.addEventListener(event::kCurrentStateChanging, &s.content, record);
    s.content.addEventListener(event::kCurrentStateChange, &s.content, record);
    s.content.setCurrentState(u"FMS_TRADE"_s);
    EXPECT_EQ(seen, QStringList({u"currentStateChanging:FMS_LIST>FMS_TRADE:4"_s,
                                 u"currentStateChange:FMS_LIST>FMS_TRADE:2"_s}));
}

} // namespace
