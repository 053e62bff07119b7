// Password recovery and password change inside the started client: the two recovery requests,
// every refusal, the busy indicator's close on the clock while the gateway is still answering,
// the reconnect that shows the form without asking again; the change's checks, its request,
// its return by Model::PUT and the remembered credential that follows the new password.
#include "views/accounts/UID_PASSWORD_FORM.h"
#include "views/accounts/UID_UPDATE_PASSWORD_FORM.h"

#include "comps/ALERT_RECONNECT_MSG.h"
#include "comps/HButton.h"
#include "runtime/system/url_monitor.h"
#include "ui/controls/button.h"

#include "tests/views/accounts/account_stage.h"

#include <chrono>

namespace account_test {
namespace {

using devservice::Answer;
using views::UID_PASSWORD_FORM;
using views::UID_UPDATE_PASSWORD_FORM;

Value recoveryRefusal(const QString& reason) {
    Value answer = Value::object();
    answer.set(u"ACTION"_s, u"UID_PASSWORD"_s);
    answer.set(u"CHK"_s, u"UID_PASSWORD_ERR"_s);
    answer.set(u"ERR"_s, reason);
    return answer;
}

class Recovery : public AccountStage {
protected:
    void SetUp() override {
        AccountStage::SetUp();
        startQuietly();
        f = show<UID_PASSWORD_FORM>(Model::CON_109);
        ASSERT_TRUE(f);
    }
    // Lets the indicator's closing timers run out.
    void afterHalfASecond() { clock.advance(UID_PASSWORD_FORM::kBusyCloseDelayMs); }

    UID_PASSWORD_FORM* f = nullptr;
};

TEST_F(Recovery, ByAccountOrByEmailEachSendsItsOwnArray) {
    EXPECT_EQ(Model::currentEVENT, Model::CON_109);
    type(f->NICKNAME, u"x"_s);
    type(f->EMAIL, u"abc"_s); // not an address: sent as it stands
    tapOn(f->UID_PASSWORD_NICKNAME_BTN);
    ASSERT_TRUE(settle());
    EXPECT_EQ(argumentsOf(u"UID_PASSWORD"_s),
              QStringList({u"UID_PASSWORD"_s, u"x"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                           u"5208396"_s}));
    EXPECT_EQ(notice(), u"密碼查詢失敗 : 帳號不存在"_s);
    confirmNotice();

    pressReturn(f->EMAIL);
    ASSERT_TRUE(settle());
    EXPECT_EQ(argumentsOf(u"UID_PASSWORD"_s),
              QStringList({u"UID_PASSWORD"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"abc"_s, u""_s,
                           u"5208396"_s}));
    EXPECT_EQ(notice(), u"密碼查詢失敗 : EMAIL不存在"_s);
    confirmNotice();
    afterHalfASecond(); // the busy indicator of the press lies over the form until then

    // Success: the notice over the menu.
    type(f->EMAIL, u"demo@example.com"_s);
    bus.clear();
    tapOn(f->UID_PASSWORD_EMAIL_BTN);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(bus.keys().contains(Model::ACT_130))
        << bus.entries().join(u"; "_s).toStdString()
        << argumentsOf(u"UID_PASSWORD"_s).join(u","_s).toStdString();
    EXPECT_EQ(notice(), u"您的會員帳號及密碼我們已經寄至您的E-Mail !!"_s);
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    afterHalfASecond();
    EXPECT_FALSE(busy());
    confirmNotice();
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);

    // Shown again, the form keeps what was typed and answers a new request alike.
    ASSERT_EQ(show<UID_PASSWORD_FORM>(Model::CON_109), f);
    EXPECT_EQ(f->EMAIL->text(), u"demo@example.com"_s);
    tapOn(f->UID_PASSWORD_NICKNAME_BTN);
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), u"密碼查詢失敗 : 帳號不存在"_s);
    // The back button leads to the sign-in form.
    confirmNotice();
    afterHalfASecond();
    tapOn(f->BTN_MENU);
    EXPECT_EQ(screenShown(), u"views::UID_LOGON_FORM"_s);
}

TEST_F(Recovery, EmptyInputsAskForTextAndSendNothing) {
    for (auto* input : {f->NICKNAME, f->EMAIL}) {
        const bool account = input == f->NICKNAME;
        type(f->NICKNAME, account ? u""_s : u"demo1234"_s);
        type(f->EMAIL, account ? u"demo@example.com"_s : u""_s);
        bus.clear();
        tapOn(account ? f->UID_PASSWORD_NICKNAME_BTN : f->UID_PASSWORD_EMAIL_BTN);
        EXPECT_EQ(notice(), account ? u"請輸入您的會員帳號"_s : u"請輸入您的註冊郵箱"_s);
        EXPECT_FALSE(busy());
        EXPECT_EQ(bus.keys(), QStringList());
        confirmNotice();
        EXPECT_TRUE(focusedOn(input));
    }
}

TEST_F(Recovery, EveryRefusalReasonHasItsNotice) {
    struct Case {
        Answer answer;
        QString notice;
    };
    const Case cases[] = {
        {Answer::result(recoveryRefusal(u"NICKNAME"_s)), u"密碼查詢失敗 : 帳號不存在"_s},
        {Answer::result(recoveryRefusal(u"TIME"_s)), u"密碼查詢失敗 : 1小時內只能查詢一次"_s},
        {Answer::result(recoveryRefusal(u"EMAIL"_s)), u"密碼查詢失敗 : EMAIL不存在"_s},
        {Answer::result(recoveryRefusal(u"time"_s)), u"密碼查詢失敗請確認資料是否正確"_s},
        {Answer::fault(u"Server.Error"_s, u"down"_s), u"密碼查詢失敗請確認資料是否正確"_s},
        {Answer::httpStatus(500), u"密碼查詢失敗請確認資料是否正確"_s},
    };
    type(f->NICKNAME, u"demo1234"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        gateway.enqueue(c.answer);
        tapOn(f->UID_PASSWORD_NICKNAME_BTN);
        ASSERT_TRUE(settle());
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(screenShown(), u"views::UID_PASSWORD_FORM"_s);
        EXPECT_EQ(f->NICKNAME->text(), u"demo1234"_s);
        afterHalfASecond();
        EXPECT_FALSE(busy());
        confirmNotice();
    }
}

// The busy indicator goes half a second after the press, on the clock, while the answer is
// still on its way; the answer then shows as usual.
TEST_F(Recovery, TheBusyIndicatorClosesHalfASecondAfterThePressWhileTheGatewayDelays) {
    gateway.enqueue(Answer::result(recoveryRefusal(u"TIME"_s)).after(std::chrono::seconds(1)));
    type(f->NICKNAME, u"demo1234"_s);
    tapOn(f->UID_PASSWORD_NICKNAME_BTN);
    EXPECT_TRUE(busy());
    clock.advance(UID_PASSWORD_FORM::kBusyCloseDelayMs - 1);
    EXPECT_TRUE(busy());
    clock.advance(1);
    EXPECT_FALSE(busy());
    EXPECT_EQ(chat::RemotingCall::liveCount(), 1) << "the answer has not come yet";
    EXPECT_FALSE(noticeOpen());
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), u"密碼查詢失敗 : 1小時內只能查詢一次"_s);
}

// After a network loss the reconnect shows the form again and asks for nothing.
TEST_F(Recovery, TheReconnectShowsTheFormAndNeverAsksAgain) {
    type(f->NICKNAME, u"nobody1"_s); // refused: the form stays on show
    tapOn(f->UID_PASSWORD_NICKNAME_BTN);
    ASSERT_TRUE(settle());
    confirmNotice();
    ASSERT_TRUE(home()->MONITOR);
    ASSERT_TRUE(waitUntil([this] { return home()->MONITOR->available(); }));
    home()->MONITOR->setAvailable(false);
    EXPECT_EQ(screenShown(), u"views::APP_DISCONNECT"_s);
    home()->MONITOR->setAvailable(true);
    gateway.clearCalls();
    bus.clear();
    Model::setValue(Model::ACT_278, Value::null());
    ASSERT_TRUE(settle());
    EXPECT_EQ(bus.entries().mid(0, 2), QStringList({u"ACT_278=null"_s, u"CON_109=null"_s}));
    EXPECT_EQ(screenShown(), u"views::UID_PASSWORD_FORM"_s);
    EXPECT_EQ(actions(), QStringList());
    EXPECT_EQ(f->NICKNAME->text(), u"nobody1"_s);
}

class PasswordChange : public AccountStage {
protected:
    void SetUp() override {
        AccountStage::SetUp();
        startQuietly();
    }
    // Signs the demo member in through the sign-in request, which remembers it.
    void signInDemoMember() {
        Model::setValue(Model::CON_132, Value::array({u"demo1234"_s, u"demo1234"_s}));
        ASSERT_TRUE(settle());
        ASSERT_EQ(Model::USER->U_ID, u"70100"_s);
        ASSERT_EQ(storedAccount()[u"PASSWORD"_s].asText(), u"demo1234"_s);
    }
    UID_UPDATE_PASSWORD_FORM* changeForm() {
        Model::setValue(Model::CON_150, Value::null());
        Model::PUT = u"FMS_SETUP"_s;
        return show<UID_UPDATE_PASSWORD_FORM>(Model::CON_117);
    }
    void fill(UID_UPDATE_PASSWORD_FORM* f, const QString& current, const QString& fresh,
              const QString& repeated) {
        type(f->PASSWORD, current);
        type(f->PASSWORD_A, fresh);
        type(f->PASSWORD_B, repeated);
    }
};

TEST_F(PasswordChange, ChecksInTheirOrderEmptyTheNewPasswordsOnly) {
    member(u"70100"_s, u"demo1234"_s, u"demo1234"_s);
    UID_UPDATE_PASSWORD_FORM* f = changeForm();
    ASSERT_TRUE(f);
    EXPECT_TRUE(focusedOn(f->PASSWORD));
    EXPECT_EQ(f->PASSWORD_B->textDisplay()->echoMode(), QLineEdit::Password);
    struct Case {
        QString current, fresh, repeated;
        bool sent;
    };
    const Case cases[] = {
        {u"demo1234"_s, u"abcd"_s, u"ABCD"_s, false}, {u"demo1234"_s, u"abc"_s, u"abc"_s, false},
        {u"abc"_s, u"abcd"_s, u"abcd"_s, false},      {u"demo1234"_s, chars(24), chars(24), true},
        {u"wxyz"_s, u"abcd"_s, u"abcd"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.current + u" "_s + c.fresh + u" "_s + c.repeated).toStdString());
        fill(f, c.current, c.fresh, c.repeated);
        bus.clear();
        if (c.sent)
            gateway.enqueue(Answer::result(Value::object())); // an answer that leads nowhere
        tapOn(f->UID_UPDATE_PASSWORD_BTN);
        EXPECT_EQ(f->PASSWORD_A->text(), u""_s);
        EXPECT_EQ(f->PASSWORD_B->text(), u""_s);
        if (c.sent) {
            EXPECT_EQ(bus.entries().value(0),
                      u"CON_118=[\"demo1234\", \"%1\", \"%2\", \"\", \"\", \"\", \"\"]"_s.arg(
                          c.current, c.fresh));
            EXPECT_EQ(f->PASSWORD->text(), u""_s);
            ASSERT_TRUE(settle());
            Comp::LOADING_CLOSE();
        } else {
            EXPECT_EQ(notice(), u"新設密碼錯誤請確認資料是否正確"_s);
            EXPECT_EQ(bus.keys(), QStringList());
            EXPECT_EQ(f->PASSWORD->text(), c.current);
            confirmNotice();
        }
    }
    // Return moves on through the three inputs; the last only lowers the keyboard.
    pressReturn(f->PASSWORD);
    EXPECT_TRUE(focusedOn(f->PASSWORD_A));
    pressReturn(f->PASSWORD_A);
    EXPECT_TRUE(focusedOn(f->PASSWORD_B));
    bus.clear();
    pressReturn(f->PASSWORD_B);
    EXPECT_EQ(app->focusWidget(), nullptr);
    EXPECT_EQ(bus.keys(), QStringList());
    // Shown again, the form is empty and ready for the current password.
    type(f->PASSWORD, u"typed"_s);
    f->PASSWORD_A->setFocus();
    Model::setValue(Model::CON_117, Value::null());
    EXPECT_EQ(f->PASSWORD->text(), u""_s);
    EXPECT_TRUE(focusedOn(f->PASSWORD));
}

// The change reaches the demo service, the remembered credential follows, and the next start
// signs in with the new password.
TEST_F(PasswordChange, SuccessRenewsTheRememberedCredentialAndReturns) {
    signInDemoMember();
    bus.mask(u"demo1234"_s);
    bus.mask(u"fresh999"_s);
    UID_UPDATE_PASSWORD_FORM* f = changeForm();
    ASSERT_TRUE(f);
    fill(f, u"demo1234"_s, u"fresh999"_s, u"fresh999"_s);
    tapOn(f->UID_UPDATE_PASSWORD_BTN);
    EXPECT_TRUE(busy());
    ASSERT_TRUE(settle());
    EXPECT_EQ(argumentsOf(u"UID_UPDATE_PASSWORD"_s),
              QStringList({u"UID_UPDATE_PASSWORD"_s, u"demo1234"_s, u"demo1234"_s, u"fresh999"_s,
                           u""_s, u""_s, u""_s, u""_s, u"5208396"_s}));
    EXPECT_FALSE(busy());
    EXPECT_EQ(notice(), u"密碼修改完成"_s);
    EXPECT_EQ(screenShown(), u"views::UID_SETUP_FORM"_s);
    EXPECT_EQ(Model::USER->UIDPASSWORD, u"fresh999"_s);
    EXPECT_EQ(storedAccount()[u"PASSWORD"_s].asText(), u"fresh999"_s);
    EXPECT_EQ(storedAccount()[u"UID"_s].asNumber(), 70100);
    const QList<runtime::Credential> kept = keyringCredentials();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].userId, u"70100"_s);
    EXPECT_EQ(kept[0].password, u"fresh999"_s);
    for (const QString& entry : bus.entries())
        EXPECT_FALSE(entry.contains(u"fresh999"_s)) << entry.toStdString();

    // The next start signs in with it.
    closeEveryDialog();
    app.reset();
    ASSERT_TRUE(settle());
    *Model::USER = model::UserModel();
    gateway.clearCalls();
    start();
    ASSERT_TRUE(settle());
    EXPECT_EQ(argumentsOf(u"UID_LOGON"_s).mid(0, 2), QStringList({u"demo1234"_s, u"fresh999"_s}));
    EXPECT_EQ(Model::USER->U_ID, u"70100"_s);
}

// A change by a member the store does not hold leaves the stored account as it was.
TEST_F(PasswordChange, AnotherAccountsCredentialStaysAsItWas) {
    member(u"70999"_s, u"someone"_s, u"stored-pw"_s);
    Model::DAO->create(Model::USER);
    member(u"70100"_s, u"demo1234"_s, u"demo1234"_s);
    UID_UPDATE_PASSWORD_FORM* f = changeForm();
    ASSERT_TRUE(f);
    fill(f, u"demo1234"_s, u"fresh999"_s, u"fresh999"_s);
    tapOn(f->UID_UPDATE_PASSWORD_BTN);
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), u"密碼修改完成"_s);
    const Value stored = storedAccount();
    EXPECT_EQ(stored[u"UID"_s].asNumber(), 70999);
    EXPECT_EQ(stored[u"PASSWORD"_s].asText(), u"stored-pw"_s);
}

TEST_F(PasswordChange, ReturnByTheReturnFieldAndRefusals) {
    member(u"70100"_s, u"demo1234"_s, u"demo1234"_s);
    const auto favourite = host(u"20006"_s, u"Fav"_s);
    Model::FMS_MY_DATA->addItem(favourite);
    struct Case {
        QString put, putData;
        QString command; // "" for none
    };
    const Case cases[] = {
        {u"FMS_SETUP"_s, u""_s, Model::CON_150},          {u"FMS_MENU"_s, u""_s, Model::CON_130},
        {u"FMS_LIST"_s, u""_s, Model::CON_150},           {u""_s, u""_s, Model::CON_150},
        {u"FMS_CHAT_FRAM"_s, u"20006"_s, Model::CON_105}, {u"FMS_CHAT_FRAM"_s, u"99999"_s, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.put + u" "_s + c.putData).toStdString());
        UID_UPDATE_PASSWORD_FORM* f = changeForm();
        ASSERT_TRUE(f);
        Model::PUT = c.put;
        Model::PUT_DATA = c.putData;
        Comp::LOADING_OPEN(f);
        const QStringList raised = raise(Model::ACT_122);
        EXPECT_FALSE(busy());
        EXPECT_EQ(notice(), u"密碼修改完成"_s);
        EXPECT_EQ(raised.size() > 1 ? bus.keys().at(1) : u""_s, c.command);
        if (c.command == Model::CON_105) {
            EXPECT_EQ(Model::getValue(Model::CON_105).host<model::RoomModel>(), favourite);
        }
        closeEveryDialog();
        ASSERT_TRUE(settle());
    }

    // The demo refuses a wrong current password; a failed call reads the same.
    UID_UPDATE_PASSWORD_FORM* f = changeForm();
    for (const auto& answer : {std::optional<Answer>(), std::optional(Answer::httpStatus(500))}) {
        if (answer)
            gateway.enqueue(*answer);
        fill(f, u"wrong1"_s, u"fresh999"_s, u"fresh999"_s);
        tapOn(f->UID_UPDATE_PASSWORD_BTN);
        ASSERT_TRUE(settle());
        EXPECT_FALSE(busy());
        EXPECT_EQ(notice(), u"密碼修改失敗請確認資料是否正確"_s);
        EXPECT_EQ(screenShown(), u"views::UID_UPDATE_PASSWORD_FORM"_s);
        confirmNotice();
    }
    // A member without an account name: the home view drops the request, and the indicator
    // the form opened goes with it.
    Model::USER->NICKNAME = u""_s;
    fill(f, u"demo1234"_s, u"fresh999"_s, u"fresh999"_s);
    gateway.clearCalls();
    tapOn(f->UID_UPDATE_PASSWORD_BTN);
    EXPECT_FALSE(busy());
    EXPECT_EQ(actions(), QStringList());
    // The back button leads to the settings.
    tapOn(f->BTN_MENU);
    EXPECT_EQ(screenShown(), u"views::UID_SETUP_FORM"_s);
}

} // namespace
} // namespace account_test
