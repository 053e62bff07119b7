// The account and host requests as the home view sends them to the devservice gateway: the
// bounds of the sign-in and of the other checked submits, sign-out and exit, the gift and report
// codes, the favourites and their results, the room refusals and the profile.
#include "tests/views_web/home_stage.h"

#include "comps/ALERT1_MSG.h"
#include "comps/MobileLoading.h"
#include "ui/text/label.h"

namespace home_test {
namespace {

using comps::Comp;

QString chars(int n, char16_t c = u'a') {
    return QString(n, QChar(c));
}

Value accountArray(const QList<Value>& elements) {
    return Value::array(elements);
}

class Requests : public HomeStage {
protected:
    void SetUp() override {
        HomeStage::SetUp();
        startQuietly();
    }

    // Raises `command` with `value`, lets the requests finish and gives the actions sent.
    QStringList send(const QString& command, const Value& value) {
        gateway.clearCalls();
        Model::setValue(command, value);
        EXPECT_TRUE(settle());
        return actions();
    }
};

TEST_F(Requests, SignInBounds) {
    struct Case {
        const char* name;
        Value payload;
        bool sent;
    };
    const Case cases[] = {
        {"account of 1", Value::array({chars(1), chars(4)}), false},
        {"account of 2", Value::array({chars(2), chars(4)}), true},
        {"password of 1", Value::array({chars(4), chars(1)}), false},
        {"24 and 34", Value::array({chars(24), chars(34)}), true},
        {"account of 25", Value::array({chars(25), chars(4)}), false},
        {"password of 35", Value::array({chars(4), chars(35)}), false},
        {"no password", Value::array({chars(4)}), false},
        {"not texts", Value::array({1234, 5678}), false},
        {"no payload", Value::null(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeEveryDialog();
        Model::setValue(Model::CON_130, Value::null());
        // The home view opens the busy indicator as it sends; the sign-in form closes it on
        // the result.
        gateway.clearCalls();
        Model::setValue(Model::CON_132, c.payload);
        const bool busyAtOnce = Comp::ML()->isOpen();
        ASSERT_TRUE(settle());
        const QStringList sent = actions();
        EXPECT_EQ(busyAtOnce, c.sent);
        if (c.sent) {
            EXPECT_EQ(sent, QStringList{u"UID_LOGON"_s});
            EXPECT_FALSE(Comp::ML()->isOpen());
            EXPECT_EQ(home()->currentState(), u"FMS_MENU"_s);
            EXPECT_TRUE(sentWith(gateway.calls().front(), c.payload.at(0)) &&
                        sentWith(gateway.calls().front(), c.payload.at(1)));
        } else {
            EXPECT_EQ(sent, QStringList());
            EXPECT_FALSE(Comp::ML()->isOpen());
            EXPECT_EQ(home()->currentState(), u"UID_LOGON"_s);
            EXPECT_EQ(Model::currentState, u"UID_LOGON"_s);
        }
    }
}

TEST_F(Requests, CheckedAccountSubmits) {
    const Value e = u""_s;
    struct Case {
        const char* name;
        QString command;
        Value array;
        QString action; // "" for nothing sent
    };
    const Case cases[] = {
        {"name and sex", Model::CON_143, accountArray({e, e, e, u"Mei"_s, u"1"_s, e, e}),
         u"UID_UPDATE_NAME"_s},
        {"sex 0 as a number", Model::CON_143, accountArray({e, e, e, u"Mei"_s, 0, e, e}),
         u"UID_UPDATE_NAME"_s},
        {"sex 2", Model::CON_143, accountArray({e, e, e, u"Mei"_s, u"2"_s, e, e}), u""_s},
        {"empty name", Model::CON_143, accountArray({e, e, e, e, u"1"_s, e, e}), u""_s},
        {"name of 25", Model::CON_143, accountArray({e, e, e, chars(25), u"1"_s, e, e}), u""_s},
        {"e-mail of 6, no phone", Model::CON_146, accountArray({e, e, e, e, e, u"a@b.tw"_s, e}),
         u"UID_UPDATE"_s},
        {"e-mail of 5", Model::CON_146, accountArray({e, e, e, e, e, u"a@b.t"_s, e}), u""_s},
        {"e-mail of 100", Model::CON_146, accountArray({e, e, e, e, e, chars(100), u"09"_s}),
         u"UID_UPDATE"_s},
        {"e-mail of 101", Model::CON_146, accountArray({e, e, e, e, e, chars(101), u"09"_s}),
         u""_s},
        {"recovery by e-mail", Model::CON_109,
         accountArray({e, e, e, e, e, u"demo@example.test"_s, e}), u"UID_PASSWORD"_s},
        {"recovery by account", Model::CON_109, accountArray({u"demo1234"_s}), u"UID_PASSWORD"_s},
        {"password change", Model::CON_118,
         accountArray({u"demo1234"_s, u"demo1234"_s, u"new-word"_s, e, e, e, e}),
         u"UID_UPDATE_PASSWORD"_s},
        {"password change, old of 25", Model::CON_118,
         accountArray({u"demo1234"_s, chars(25), u"new-word"_s, e, e, e, e}), u""_s},
        {"registration", Model::CON_139,
         accountArray({u"newcomer"_s, u"pass1234"_s, u"pass1234"_s, e, e, e, e}), u"UID_REG"_s},
        {"registration without password", Model::CON_139,
         accountArray({u"newcomer"_s, e, e, e, e, e, e}), u""_s},
        {"registration, no payload", Model::CON_139, Value::null(), u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeEveryDialog();
        Model::setValue(Model::CON_150, Value::null());
        Comp::LOADING_OPEN(home()); // as the form opens it before its submit
        const QStringList sent = send(c.command, c.array);
        EXPECT_EQ(sent, c.action.isEmpty() ? QStringList() : QStringList{c.action});
        if (!c.action.isEmpty()) {
            // The whole array goes out as the screen built it.
            EXPECT_TRUE(sentWith(gateway.calls().front(), c.array.at(0)));
        } else {
            // Dropped silently; no answer will close the busy indicator, so it goes now.
            EXPECT_EQ(home()->currentState(), u"UID_SETUP"_s);
            EXPECT_FALSE(Comp::ML()->isOpen());
        }
    }
    closeEveryDialog();
    // The recovery command without an array is the recovery form's show command.
    EXPECT_EQ(send(Model::CON_109, Value::null()), QStringList());
    EXPECT_EQ(home()->currentState(), u"UID_PASSWORD"_s);
}

TEST_F(Requests, SignOutForgetsTheMember) {
    auto& user = *Model::USER;
    user.NICKNAME = u"demo1234"_s;
    user.UIDPASSWORD = u"demo1234"_s;
    user.U_ID = u"70100"_s;
    user.LTYPE = u"UU"_s;
    user.AC = u"3"_s;
    user.NAME = u"Mei"_s;
    Model::DAO->create(Model::USER);
    Model::FMS_MY_DATA->addItem(host(u"10001"_s));
    Model::FMS_TRADE_DATA->addItem(host(u"10002"_s));
    Model::setValue(Model::CON_150, Value::null());
    clock.setRandomValues({0.25});

    EXPECT_EQ(raise(Model::CON_101), QStringList{u"CON_101=null"_s});
    EXPECT_EQ(user.NAME, u"訪客2500000"_s);
    EXPECT_EQ(QStringList({user.AC, user.NICKNAME, user.UIDPASSWORD, user.U_ID, user.LTYPE}),
              QStringList({u"0"_s, u""_s, u""_s, u""_s, u"U"_s}));
    EXPECT_TRUE(storedAccount().isNull());
    EXPECT_EQ(Model::FMS_MY_DATA->length() + Model::FMS_TRADE_DATA->length(), 0);
    EXPECT_EQ(home()->currentState(), u"FMS_MENU"_s);

    // Exit.
    raise(Model::CON_102);
    EXPECT_EQ(exits, QList<int>{0});
}

TEST_F(Requests, MemberReloadGoesWithoutBusyIndicator) {
    EXPECT_EQ(send(Model::CON_120, Value::array({u"demo1234"_s, u"demo1234"_s})),
              QStringList{u"UID_LOAD"_s});
    EXPECT_FALSE(Comp::ML()->isOpen());
}

TEST_F(Requests, GiftAndReportCodes) {
    Model::USER->LTYPE = u"UU"_s;
    const auto request = [](const Value& code) {
        return Value::array({u"70100"_s, u"pw"_s, u"10001"_s, code, u"memo"_s, u""_s, u""_s});
    };
    struct Case {
        QString command;
        Value code;
        QString action; // "" for none
        QString failure;
    };
    const Case cases[] = {
        {Model::CON_246, u"200"_s, u"A_GIFT"_s, {}},
        {Model::CON_246, 500, u"A_GIFT"_s, {}},
        {Model::CON_246, u"250"_s, {}, {}}, // dropped without an event
        {Model::CON_128, u"10"_s, u"REPORT_ABUSE"_s, {}},
        {Model::CON_128, 0, u"REPORT_ABUSE"_s, {}},
        {Model::CON_128, u"11"_s, {}, Model::ACT_128},
        {Model::CON_128, Value::undefined(), {}, Model::ACT_128},
        {Model::CON_141, u"3"_s, u"UID_CONTACTUS_ADD"_s, {}},
        {Model::CON_141, u"x"_s, {}, Model::ACT_141},
        {Model::CON_148, u"3"_s, u"A_BBS_ADD"_s, {}},
        {Model::CON_148, u"12"_s, {}, Model::ACT_139},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.command + u" "_s + c.code.toScriptString()).toStdString());
        bus.clear();
        EXPECT_EQ(send(c.command, request(c.code)),
                  c.action.isEmpty() ? QStringList() : QStringList{c.action});
        if (c.action.isEmpty())
            EXPECT_EQ(bus.keys().mid(0, 2), c.failure.isEmpty()
                                                ? QStringList{c.command}
                                                : QStringList({c.command, c.failure}));
        else
            EXPECT_TRUE(sentWith(gateway.calls().front(), Value(u"10001"_s)));
    }
    // A report without a payload fails the same way.
    EXPECT_EQ(raise(Model::CON_128), QStringList({u"CON_128=null"_s, u"ACT_128=null"_s}));
}

// A favourite result applies to the host its request was sent for, whatever host has been
// chosen since; the notice follows, then the list shown hears of the change.
TEST_F(Requests, FavouriteResults) {
    Model::USER->LTYPE = u"UU"_s;
    Model::FMS_LIST_DATA->addItem(host(u"10002"_s, u"Lin"_s));
    Model::FMS_LIST_DATA->addItem(host(u"10003"_s, u"Kai"_s));
    Model::setValue(Model::CON_250, Value::null());
    ASSERT_TRUE(settle());

    gateway.enqueue(devservice::Answer::result(u"OK"_s));
    Model::PUT_DATA = u"10002"_s;
    Model::setValue(Model::CON_248, Value::null());
    Model::PUT_DATA = u"10003"_s; // another host chosen before the answer
    bus.clear();
    ASSERT_TRUE(settle());
    EXPECT_EQ(bus.entries(), QStringList({u"ACT_259=\"10002\""_s, u"CON_251=null"_s}));
    ASSERT_EQ(Model::FMS_MY_DATA->length(), 1);
    EXPECT_EQ(Model::FMS_MY_DATA->getItemAt(0)->NAME, u"Lin"_s);
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"加入我的最愛完成!"_s);

    // A host no list holds: the notice, and the favourites as they were.
    gateway.enqueue(devservice::Answer::result(u"OK"_s));
    Model::PUT_DATA = u"99999"_s;
    Model::setValue(Model::CON_248, Value::null());
    ASSERT_TRUE(settle());
    EXPECT_EQ(Model::FMS_MY_DATA->length(), 1);

    // Removal, and the failures with their notices.
    struct Case {
        QString command;
        devservice::Answer answer;
        QString notice;
        int favourites;
    };
    const Case cases[] = {
        {Model::CON_249, devservice::Answer::fault(u"X"_s, u"no"_s), u"移除最愛失敗"_s, 1},
        {Model::CON_248, devservice::Answer::fault(u"X"_s, u"no"_s), u"加入我的最愛失敗!"_s, 1},
        {Model::CON_249, devservice::Answer::result(u"OK"_s), u"移除最愛完成"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        closeEveryDialog();
        gateway.enqueue(c.answer);
        Model::PUT_DATA = u"10002"_s;
        Model::setValue(c.command, Value::null());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(Comp::ALERT1()->isOpen());
        EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), c.notice);
        EXPECT_EQ(Model::FMS_MY_DATA->length(), c.favourites);
    }
}

TEST_F(Requests, RefusedRoomsBecomeHostAlerts) {
    struct Case {
        Value state;
        QString alert; // "" for none
    };
    const Case cases[] = {
        {0, u"ALT_100=\"[主持人]不在線上\""_s},
        {u"2"_s, u"ALT_101=\"[主持人][一對多]忙線中\""_s},
        {3, u"ALT_102=\"[主持人][一對一]忙線中\""_s},
        {1, {}},
        {u"x"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.toScriptString().toStdString());
        Comp::LOADING_OPEN(home());
        const QStringList raised = raise(Model::NET_113, c.state);
        EXPECT_FALSE(Comp::ML()->isOpen());
        EXPECT_EQ(raised.mid(1), c.alert.isEmpty() ? QStringList() : QStringList{c.alert});
    }
    Model::SYS_LANG = u"zh-CN"_s;
    EXPECT_EQ(raise(Model::NET_113, 0).mid(1), QStringList{u"ALT_100=\"[主持人]不在线上\""_s});
    Comp::LOADING_OPEN(home());
    raise(Model::NET_114);
    EXPECT_FALSE(Comp::ML()->isOpen());
}

// The profile screen first, then its request for the host chosen.
TEST_F(Requests, ProfileShowsThenAsks) {
    Model::PUT_DATA = u"10001"_s;
    EXPECT_EQ(send(Model::CON_240, Value::null()), QStringList{u"A_SHOW"_s});
    EXPECT_TRUE(sentWith(gateway.calls().front(), Value(u"10001"_s)));
    EXPECT_EQ(home()->currentState(), u"A_SHOW"_s);
    EXPECT_EQ(Model::currentState, u"A_SHOW"_s);
}

} // namespace
} // namespace home_test
