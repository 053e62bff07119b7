// The home view as navigation controller: the screen commands and their states, the host-list
// commands, entering a room, undeclared states, and the back routing over the return fields.
#include "tests/views_web/home_stage.h"

#include "comps/ALERT2_MSG.h"
#include "ui/text/label.h"

namespace home_test {
namespace {

using comps::Comp;

class Routing : public HomeStage {
protected:
    void SetUp() override {
        HomeStage::SetUp();
        startQuietly();
    }
};

TEST_F(Routing, EachScreenCommandShowsItsScreen) {
    struct Case {
        QString command;
        QString state;
        QString screen;
    };
    const Case cases[] = {
        {Model::CON_131, u"UID_LOGON"_s, u"views::UID_LOGON_FORM"_s},
        {Model::CON_150, u"UID_SETUP"_s, u"views::UID_SETUP_FORM"_s},
        {Model::CON_135, u"UID_REG1"_s, u"views::UID_REG1_FORM"_s},
        {Model::CON_126, u"UID_REG1"_s, u"views::UID_REG1_FORM"_s},
        {Model::CON_138, u"UID_REG2"_s, u"views::UID_REG2_FORM"_s},
        {Model::CON_125, u"UID_REG_FORM_CONFORM"_s, u"views::UID_REG_FORM_CONFORM"_s},
        {Model::CON_145, u"UID_UPDATE"_s, u"views::UID_UPDATE_FORM"_s},
        {Model::CON_142, u"UID_UPDATE_NAME"_s, u"views::UID_UPDATE_NAME_FORM"_s},
        {Model::CON_117, u"UID_UPDATE_PASSWORD"_s, u"views::UID_UPDATE_PASSWORD_FORM"_s},
        {Model::CON_109, u"UID_PASSWORD"_s, u"views::UID_PASSWORD_FORM"_s},
        {Model::CON_245, u"A_GIFT"_s, u"views::A_GIFT_FORM"_s},
        {Model::CON_127, u"REPORT_ABUSE"_s, u"views::REPORT_ABUSE_FORM"_s},
        {Model::CON_271, u"APP_HTML"_s, u"views::APP_HTML"_s},
        {Model::CON_272, u"APP_HTML"_s, u"views::APP_HTML"_s},
        {Model::ACT_276, u"APP_DISCONNECT"_s, u"views::APP_DISCONNECT"_s},
        {Model::CON_130, u"FMS_MENU"_s, u"views::FMS_MENU"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        Model::setValue(c.command, Value::null());
        EXPECT_EQ(home()->currentState(), c.state);
        EXPECT_EQ(Model::currentState, c.state);
        EXPECT_EQ(screenShown(), c.screen);
    }
    // The same command again changes nothing on screen and records the same name again.
    ui::View* menu = home()->navigatorAt(3)->activeView();
    Model::currentState = u""_s;
    Model::setValue(Model::CON_130, Value::null());
    EXPECT_EQ(Model::currentState, u"FMS_MENU"_s);
    EXPECT_EQ(home()->navigatorAt(3)->activeView(), menu);
}

// No contact form, message board or "FMS_LIST" state exists: those requests leave the screen.
TEST_F(Routing, AnUndeclaredStateLeavesTheScreenAsItIs) {
    Model::setValue(Model::CON_150, Value::null());
    for (const QString& command : {Model::CON_140, Model::CON_147, Model::NET_105}) {
        SCOPED_TRACE(command.toStdString());
        Model::setValue(command, Value::null());
        EXPECT_EQ(home()->currentState(), u"UID_SETUP"_s);
        EXPECT_EQ(Model::currentState, u"UID_SETUP"_s);
        EXPECT_EQ(screenShown(), u"views::UID_SETUP_FORM"_s);
    }
}

TEST_F(Routing, HostListCommandsShowTheListAndAskForItsRows) {
    struct Case {
        QString command;
        QString ltype;
        QString list;    // Model::currentState afterwards, "" when refused
        QString reload;  // the reload key raised
        QString request; // the action sent, "" for none
        QString notice;  // the sign-in-required notice's text
    };
    const Case cases[] = {
        {Model::CON_104, u"U"_s, u"FMS_LIST"_s, Model::NET_106, u"FMS_LIST_ALL"_s, {}},
        {Model::CON_256, u"U"_s, u"FMS_BUSY"_s, Model::ACT_256, u"FMS_LIST_ALL"_s, {}},
        {Model::CON_250, u"U"_s, {}, {}, {}, u"請先登入會員才能使用[我的最愛]"_s},
        {Model::CON_254, u"U"_s, {}, {}, {}, u"請先登入會員才能使用[已消費主持人]"_s},
        {Model::CON_250, u"UU"_s, u"FMS_MY"_s, Model::ACT_265, u"A_MY_SHOW"_s, {}},
        {Model::CON_254, u"UU"_s, u"FMS_TRADE"_s, Model::ACT_269, u"A_TRADE_SHOW"_s, {}},
        // A member whose login kind is not "UU" sees the list as it is.
        {Model::CON_250, u"A"_s, u"FMS_MY"_s, Model::ACT_265, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.command + u" "_s + c.ltype).toStdString());
        closeEveryDialog();
        Model::setValue(Model::CON_130, Value::null());
        ASSERT_TRUE(settle());
        gateway.clearCalls();
        Model::USER->LTYPE = c.ltype;
        const QStringList raised = raise(c.command);
        ASSERT_TRUE(settle());
        if (c.list.isEmpty()) {
            EXPECT_EQ(raised, QStringList{c.command + u"=null"_s});
            EXPECT_EQ(home()->currentState(), u"FMS_MENU"_s);
            EXPECT_EQ(Model::currentState, u"FMS_MENU"_s);
            EXPECT_TRUE(Comp::ALERT2()->isOpen());
            EXPECT_EQ(Comp::ALERT2()->POP_MSG->text(), c.notice);
            continue;
        }
        EXPECT_EQ(raised.mid(0, 2), QStringList({c.command + u"=null"_s, c.reload + u"=null"_s}));
        EXPECT_EQ(home()->currentState(), u"FMS_FRAM"_s);
        EXPECT_EQ(Model::currentState, c.list);
        EXPECT_EQ(home()->FMS_FRAM()->activeView()->currentState(), c.list);
        EXPECT_EQ(actions(), c.request.isEmpty() ? QStringList() : QStringList{c.request});
    }
}

TEST_F(Routing, EnteringARoomRecordsTheHost) {
    struct Case {
        const char* name;
        Value row;
        QString putDataBefore;
        QString aid;
        QString putDataAfter;
    };
    const Case cases[] = {
        {"row, no host chosen", Value(host(u"123"_s)), u""_s, u"123"_s, u"123"_s},
        // The home view records the row's host, then the room enters the host in PUT_DATA.
        {"row, a host chosen", Value(host(u"123"_s)), u"77"_s, u"77"_s, u"77"_s},
        {"no row", Value::null(), u"77"_s, u"77"_s, u"77"_s},
    };
    ui::View* room = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model::setValue(Model::CON_130, Value::null());
        Model::PUT_DATA = c.putDataBefore;
        Model::setValue(Model::CON_105, c.row);
        EXPECT_EQ(Model::FMS->AID, c.aid);
        EXPECT_EQ(Model::PUT_DATA, c.putDataAfter);
        EXPECT_EQ(home()->currentState(), u"FMS_CHAT"_s);
        EXPECT_EQ(Model::currentState, u"FMS_CHAT"_s);
        // Always the same chat room screen.
        if (!room)
            room = home()->FRAME_FMS_MENU()->activeView();
        EXPECT_EQ(home()->FRAME_FMS_MENU()->activeView(), room);
    }
}

// The back command over the return fields: the first row whose test holds, never the screen
// shown; every route but a successful room route clears the fields after its command ran.
TEST_F(Routing, BackRouting) {
    struct Case {
        const char* name;
        QString put, putData, putLeft, shown;
        QString command;      // "" when nothing is raised
        QString commandValue; // as the bus records it
        bool fieldsKept;
    };
    const Case cases[] = {
        {"nothing set", u""_s, u""_s, u""_s, u"UID_SETUP"_s, Model::CON_130, u"null"_s, false},
        {"room via the main list", u"FMS_CHAT_FRAM"_s, u"10002"_s, u""_s, u"A_SHOW"_s,
         Model::CON_105, u"main"_s, true},
        {"room via favourites", u"FMS_CHAT_FRAM"_s, u"10004"_s, u""_s, u"A_SHOW"_s, Model::CON_105,
         u"favourite"_s, true},
        {"room via paid hosts", u"FMS_CHAT_FRAM"_s, u"10005"_s, u""_s, u"A_SHOW"_s, Model::CON_105,
         u"paid"_s, true},
        {"room not found", u"FMS_CHAT_FRAM"_s, u"99999"_s, u"FMS_LIST"_s, u"A_SHOW"_s, u""_s, u""_s,
         false},
        {"profile", u"A_SHOW"_s, u"10002"_s, u""_s, u"FMS_CHAT"_s, Model::CON_240, u"null"_s,
         false},
        {"profile shown already", u"A_SHOW"_s, u"10002"_s, u""_s, u"A_SHOW"_s, Model::CON_130,
         u"null"_s, false},
        {"main list", u""_s, u""_s, u"FMS_LIST"_s, u"FMS_CHAT"_s, Model::CON_104, u"null"_s, false},
        {"favourites", u""_s, u""_s, u"FMS_MY"_s, u"FMS_CHAT"_s, Model::CON_250, u"null"_s, false},
        {"paid hosts", u""_s, u""_s, u"FMS_TRADE"_s, u"FMS_CHAT"_s, Model::CON_254, u"null"_s,
         false},
        {"busy list has no row", u""_s, u""_s, u"FMS_BUSY"_s, u"FMS_CHAT"_s, Model::CON_130,
         u"null"_s, false},
        {"sign-in", u""_s, u""_s, u"UID_LOGON"_s, u"FMS_MENU"_s, Model::CON_131, u"null"_s, false},
        {"settings", u"FMS_SETUP"_s, u""_s, u""_s, u"UID_UPDATE"_s, Model::CON_150, u"null"_s,
         false},
        {"settings, left equals shown", u"FMS_SETUP"_s, u""_s, u"UID_UPDATE"_s, u"UID_UPDATE"_s,
         Model::CON_130, u"null"_s, false},
        {"stale list beats settings", u"FMS_SETUP"_s, u""_s, u"FMS_LIST"_s, u"UID_UPDATE"_s,
         Model::CON_104, u"null"_s, false},
        {"registration", u""_s, u""_s, u"UID_REG1"_s, u"APP_HTML"_s, Model::CON_135, u"null"_s,
         false},
    };
    Model::USER->LTYPE = u"UU"_s;
    const auto main = host(u"10002"_s, u"main"_s);
    const auto favourite = host(u"10004"_s, u"favourite"_s);
    const auto paid = host(u"10005"_s, u"paid"_s);
    Model::FMS_LIST_DATA->addItem(main);
    Model::FMS_MY_DATA->addItem(favourite);
    Model::FMS_TRADE_DATA->addItem(paid);
    Model::FMS_MY_DATA->addItem(host(u"10002"_s, u"favourite copy"_s));

    QObject watch;
    QString putDataWhileRouted;
    Model::getModel()->addEventListener(
        Model::CON_240, &watch, [&](runtime::Event&) { putDataWhileRouted = Model::PUT_DATA; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model::setValue(Model::CON_130, Value::null());
        ASSERT_TRUE(settle());
        Model::PUT = c.put;
        Model::PUT_DATA = c.putData;
        Model::PUT_LEFT = c.putLeft;
        Model::PUT_LEFT_DATA = c.putData;
        Model::currentState = c.shown;
        QStringList raised = raise(Model::CON_280);
        ASSERT_FALSE(raised.isEmpty());
        raised.removeFirst();
        if (c.command.isEmpty()) {
            EXPECT_EQ(raised, QStringList());
            EXPECT_EQ(home()->currentState(), u"FMS_MENU"_s); // the screen stays
        } else {
            ASSERT_FALSE(raised.isEmpty());
            EXPECT_TRUE(raised.front().startsWith(c.command + u'='))
                << raised.front().toStdString();
            if (c.command == Model::CON_105) {
                const auto row = Model::getValue(Model::CON_105).host<model::RoomModel>();
                ASSERT_TRUE(row);
                EXPECT_EQ(row->NAME, c.commandValue);
            }
        }
        const QStringList fields = {Model::PUT, Model::PUT_DATA, Model::PUT_LEFT,
                                    Model::PUT_LEFT_DATA};
        EXPECT_EQ(fields, c.fieldsKept ? QStringList({c.put, c.putData, c.putLeft, c.putData})
                                       : QStringList({u""_s, u""_s, u""_s, u""_s}));
        ASSERT_TRUE(settle());
    }
    // The profile route still saw its host while it ran.
    EXPECT_EQ(putDataWhileRouted, u"10002"_s);
}

// Back from the web page first puts the stage back upright.
TEST_F(Routing, BackFromTheWebPageRestoresPortrait) {
    Model::setValue(Model::CON_271, Value::null());
    app->resize(480, 320);
    Model::setValue(Model::CON_280, Value::null());
    EXPECT_GT(app->height(), app->width());
    EXPECT_EQ(home()->currentState(), u"FMS_MENU"_s);
}

// In the edition that asks guests to sign in first, every list and screen command of a guest
// leads to the sign-in form.
TEST_F(Routing, AnotherEditionSendsGuestsToSignIn) {
    Model::APP->VERSION = u"BRISOLA"_s;
    for (const QString& command : {Model::CON_104, Model::CON_130, Model::CON_150}) {
        SCOPED_TRACE(command.toStdString());
        Model::setValue(Model::CON_245, Value::null());
        Model::setValue(command, Value::null());
        EXPECT_EQ(home()->currentState(), u"UID_LOGON"_s);
    }
    Model::PUT_LEFT = u"UID_REG1"_s;
    EXPECT_EQ(raise(Model::CON_280).mid(1, 1), QStringList{u"CON_135=null"_s});
    EXPECT_EQ(Model::PUT_LEFT, u""_s);
}

} // namespace
} // namespace home_test
