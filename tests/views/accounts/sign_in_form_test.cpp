// The sign-in form inside the started client: the whole road to the demo gateway and back into
// the account store and the keyring, refusals, the input checks with their notices and focus,
// the return after a sign-in, the start with an account whose password is lost or refused,
// and the shared notice heard only by the form on show.
#include "views/accounts/UID_LOGON_FORM.h"

#include "comps/HButton.h"
#include "runtime/remoting/remoting_connection.h"
#include "views/accounts/UID_PASSWORD_FORM.h"
#include "views/accounts/UID_REG1_FORM.h"

#include "tests/support/stopped_secret_service.h"
#include "tests/views/accounts/account_stage.h"

#include <QRegularExpression>

namespace account_test {
namespace {

using devservice::Answer;
using views::UID_LOGON_FORM;

class SignIn : public AccountStage {
protected:
    UID_LOGON_FORM* signInForm() {
        Model::setValue(Model::CON_130, Value::null());
        return show<UID_LOGON_FORM>(Model::CON_131);
    }
    // Waits until the menu is made and on show.
    bool menuOnShow() {
        return waitUntil([this] {
            const auto* menu = form<views::FMS_MENU>();
            return menu && menu->isCreationComplete() && menu->isVisible();
        });
    }
    void signInWith(UID_LOGON_FORM* f, const QString& account, const QString& password) {
        type(f->NICKNAME, account);
        type(f->PASSWORD, password);
        tapOn(f->UID_LOGON_BTN);
    }
};

TEST_F(SignIn, TypedAccountSignsInThroughTheGatewayAndIsRemembered) {
    startQuietly();
    Model::PUT = u"FMS_MENU"_s;
    UID_LOGON_FORM* f = signInForm();
    ASSERT_TRUE(f);
    bus.mask(u"demo1234"_s);
    EXPECT_TRUE(focusedOn(f->NICKNAME)) << "an empty form focuses the account";
    EXPECT_EQ(f->PASSWORD->textDisplay()->echoMode(), QLineEdit::Password);

    signInWith(f, u"demo1234"_s, u"demo1234"_s);
    EXPECT_TRUE(busy()) << "the home view opens the busy indicator";
    ASSERT_TRUE(settle());

    // The gateway saw the sign-in with its eight arguments.
    EXPECT_EQ(argumentsOf(u"UID_LOGON"_s),
              QStringList({u"demo1234"_s, u"demo1234"_s, u""_s, u"UID_LOGON"_s, u"U"_s, u""_s,
                           u"5208396"_s, u""_s}));
    EXPECT_TRUE(bus.keys().contains(Model::ACT_101));
    EXPECT_FALSE(busy());
    // The demo member has a name and a sex: back to the menu it came from.
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    EXPECT_EQ(Model::USER->U_ID, u"70100"_s);

    // The store holds the account; the password is only in the keyring.
    const Value stored = storedAccount();
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored[u"NICKNAME"_s].asText(), u"demo1234"_s);
    EXPECT_EQ(stored[u"UID"_s].asNumber(), 70100);
    const QList<runtime::Credential> kept = keyringCredentials();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].userId, u"70100"_s);
    EXPECT_EQ(kept[0].password, u"demo1234"_s);
    for (const QString& entry : bus.entries())
        EXPECT_FALSE(entry.contains(u"demo1234"_s)) << entry.toStdString();
}

// After a sign-out the form holds no password: the blue button alone signs nobody in again,
// whoever uses the machine next. The account name may stay.
TEST_F(SignIn, SigningOutEmptiesTheFormsPassword) {
    startQuietly();
    Model::PUT = u"FMS_MENU"_s;
    UID_LOGON_FORM* f = signInForm();
    ASSERT_TRUE(f);
    bus.mask(u"demo1234"_s);
    signInWith(f, u"demo1234"_s, u"demo1234"_s);
    ASSERT_TRUE(settle());
    ASSERT_EQ(Model::USER->U_ID, u"70100"_s);

    Model::setValue(Model::CON_101, Value::null()); // the menu's sign-out
    ASSERT_TRUE(settle());
    ASSERT_TRUE(Model::USER->isGuest());
    ASSERT_EQ(signInForm(), f);
    EXPECT_EQ(f->PASSWORD->text(), u""_s);
    EXPECT_EQ(f->PASSWORD->textDisplay()->text(), u""_s);
    EXPECT_EQ(f->NICKNAME->text(), u"demo1234"_s);
    EXPECT_TRUE(focusedOn(f->PASSWORD));

    bus.clear();
    tapOn(f->UID_LOGON_BTN);
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), u"請輸入您的會員密碼"_s);
    EXPECT_FALSE(bus.keys().contains(Model::CON_132)) << bus.entries().join(u"; "_s).toStdString();
    EXPECT_TRUE(Model::USER->isGuest());
}

// The secret service is stopped (hung, or suspended) while a member signs in: remembering the
// account waits for it off the UI thread, so the sign-in goes on to the next screen at once, and
// the account is remembered, its password in the keyring, once the service answers.
TEST_F(SignIn, ASignInGoesOnWhileTheSecretServiceIsStoppedAndIsRememberedOnceItAnswers) {
    using namespace std::chrono_literals;
    startQuietly();
    Model::PUT = u"FMS_MENU"_s;
    UID_LOGON_FORM* f = signInForm();
    ASSERT_TRUE(f);
    bus.mask(u"demo1234"_s);
    const auto savedTimeout = runtime::secretServiceTimeout();
    runtime::setSecretServiceTimeout(60s);

    // Stopped as the sign-in goes out, before its answer comes.
    signInWith(f, u"demo1234"_s, u"demo1234"_s);
    testing_support::StoppedSecretService service;
    ASSERT_TRUE(waitUntil([&] { return service.stopped(); }))
        << "no secret service to stop: run through tests/support/with-secret-service";
    ASSERT_TRUE(waitUntil([this] {
        const auto* menu = form<views::FMS_MENU>();
        return bus.keys().contains(Model::ACT_101) && menu && menu->isVisible() &&
               chat::RemotingCall::liveCount() == 0;
    }));
    EXPECT_FALSE(busy());
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    EXPECT_TRUE(Model::DAO->busy()) << "the store waits for the service";

    service.goOn();
    ASSERT_TRUE(settle());
    runtime::setSecretServiceTimeout(savedTimeout);
    const Value stored = storedAccount();
    EXPECT_EQ(stored[u"NICKNAME"_s].asText(), u"demo1234"_s);
    EXPECT_EQ(stored[u"PASSWORD"_s].asText(), u"demo1234"_s);
    const QList<runtime::Credential> kept = keyringCredentials();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].password, u"demo1234"_s);
}

// A refusal keeps both fields; the form keeps its listeners when it is left and shown again.
TEST_F(SignIn, RefusalKeepsTheFieldsAndALaterSignInIsHandledAlike) {
    startQuietly();
    UID_LOGON_FORM* f = signInForm();
    ASSERT_TRUE(f);
    signInWith(f, u"demo1234"_s, u"wrong99"_s);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(busy());
    EXPECT_EQ(notice(), u"帳號密碼錯誤請重新登入"_s);
    EXPECT_EQ(f->NICKNAME->text(), u"demo1234"_s);
    EXPECT_EQ(f->PASSWORD->text(), u"wrong99"_s);
    EXPECT_EQ(screenShown(), u"views::UID_LOGON_FORM"_s);
    EXPECT_TRUE(storedAccount().isNull());
    confirmNotice();

    // A reason raised with the refusal changes nothing.
    Model::setValue(Model::ACT_102, u"PASSWORD"_s);
    EXPECT_EQ(notice(), u"帳號密碼錯誤請重新登入"_s);
    confirmNotice();

    // Leave, come back (both fields hold text: the focus stays), sign in again.
    Model::setValue(Model::CON_130, Value::null());
    ASSERT_EQ(show<UID_LOGON_FORM>(Model::CON_131), f);
    EXPECT_EQ(Model::currentEVENT, Model::CON_131);
    type(f->PASSWORD, u"demo1234"_s);
    tapOn(f->UID_LOGON_BTN);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(busy());
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    EXPECT_FALSE(storedAccount().isNull());
}

// The checks in their order, each notice with the focus it leads to; what the fields let in.
TEST_F(SignIn, InvalidInputsShowTheirNoticeAndLeadTheFocusBack) {
    startQuietly();
    UID_LOGON_FORM* f = signInForm();
    ASSERT_TRUE(f);
    struct Case {
        QString account, password;
        QString notice; // "" for a sign-in request
        bool focusAccount;
    };
    const Case cases[] = {
        {u""_s, u""_s, u"請輸入您的會員帳號"_s, true},
        {u"abc"_s, u"demo1234"_s, u"請輸入您的會員帳號"_s, true},
        {u"abc"_s, u""_s, u"請輸入您的會員帳號"_s, true}, // the account is tested first
        {u"abcd"_s, u""_s, u"請輸入您的會員密碼"_s, false},
        {u"abcd"_s, u"abc"_s, u"請輸入您的會員密碼"_s, false},
        {u"abcd"_s, u"abcd"_s, u""_s, false},
        {chars(24), chars(24, u'9'), u""_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.account + u" / "_s + c.password).toStdString());
        bus.clear();
        if (c.notice.isEmpty())
            gateway.enqueue(Answer::result(Value::object())); // an answer that leads nowhere
        signInWith(f, c.account, c.password);
        if (c.notice.isEmpty()) {
            EXPECT_EQ(bus.entries().value(0),
                      u"CON_132=[\"%1\", \"%2\"]"_s.arg(c.account, c.password));
            ASSERT_TRUE(settle());
            Comp::LOADING_CLOSE();
            continue;
        }
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(bus.keys(), QStringList());
        f->UID_LOGON_BTN->setFocus(); // somewhere else
        confirmNotice();
        EXPECT_TRUE(focusedOn(c.focusAccount ? f->NICKNAME : f->PASSWORD));
        EXPECT_EQ(f->NICKNAME->text(), c.account) << "the fields are kept";
        EXPECT_EQ(f->PASSWORD->text(), c.password);
    }

    // The account takes letters, digits, "-" and "_" up to 24; the password letters and digits.
    type(f->NICKNAME, u"ab-c_d. é字"_s + chars(30));
    EXPECT_EQ(f->NICKNAME->text(), u"ab-c_d"_s + chars(18));
    type(f->PASSWORD, u"ab-c_d. é字9"_s);
    EXPECT_EQ(f->PASSWORD->text(), u"abcd9"_s);
    // Return in the account goes on to the password; in the password it only lowers the keyboard.
    f->NICKNAME->setFocus();
    pressReturn(f->NICKNAME);
    EXPECT_TRUE(focusedOn(f->PASSWORD));
    bus.clear();
    pressReturn(f->PASSWORD);
    EXPECT_EQ(app->focusWidget(), nullptr);
    EXPECT_EQ(bus.keys(), QStringList());
}

// After ACT_101 the form leads by the account (display name, sex) and then by Model::PUT.
TEST_F(SignIn, ASignedInMemberIsLedByItsRecordsAndTheReturnField) {
    startQuietly();
    ASSERT_TRUE(signInForm());
    // Ids the demo's host list does not hold, so that its reloads leave them alone.
    const auto trade = host(u"20005"_s, u"Trade"_s);
    const auto favourite = host(u"20005"_s, u"Favourite"_s);
    Model::FMS_TRADE_DATA->addItem(trade);
    Model::FMS_LIST_DATA->addItem(host(u"20001"_s));
    struct Case {
        const char* name;
        QString userName, sex, put, putData;
        QString command; // "" for none
        std::shared_ptr<model::RoomModel> row;
    };
    const Case cases[] = {
        {"no display name", u""_s, u"1"_s, u"A_SHOW"_s, u""_s, Model::CON_142, {}},
        {"sex A", u"Mei"_s, u"A"_s, u"A_SHOW"_s, u""_s, Model::CON_142, {}},
        {"profile", u"Mei"_s, u"1"_s, u"A_SHOW"_s, u""_s, Model::CON_240, {}},
        {"host list", u"Mei"_s, u"0"_s, u"FMS_LIST"_s, u""_s, Model::CON_104, {}},
        {"busy list", u"Mei"_s, u"0"_s, u"FMS_BUSY"_s, u""_s, Model::CON_130, {}},
        {"nothing recorded", u"Mei"_s, u"0"_s, u""_s, u""_s, Model::CON_130, {}},
        {"room of a paid host", u"Mei"_s, u"0"_s, u"FMS_CHAT_FRAM"_s, u"20005"_s, Model::CON_105,
         trade},
        {"room of a host no list holds",
         u"Mei"_s,
         u"0"_s,
         u"FMS_CHAT_FRAM"_s,
         u"99999"_s,
         u""_s,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model::setValue(Model::CON_131, Value::null());
        member(u"70100"_s, u"demo1234"_s, u"demo1234"_s, c.userName, c.sex);
        Model::PUT = c.put;
        Model::PUT_DATA = c.putData;
        Comp::LOADING_OPEN(home());
        const QStringList raised = raise(Model::ACT_101, c.userName);
        EXPECT_FALSE(busy());
        EXPECT_EQ(raised.size() > 1 ? bus.keys().at(1) : u""_s, c.command);
        if (c.row) {
            EXPECT_EQ(Model::getValue(Model::CON_105).host<model::RoomModel>(), c.row);
        }
        EXPECT_EQ(storedAccount()[u"NICKNAME"_s].asText(), u"demo1234"_s);
        ASSERT_TRUE(settle());
        closeEveryDialog();
    }
    // A host in two lists: the earlier list in the search order wins.
    Model::FMS_MY_DATA->addItem(favourite);
    Model::PUT = u"FMS_CHAT_FRAM"_s;
    Model::PUT_DATA = u"20005"_s;
    raise(Model::ACT_101);
    EXPECT_EQ(Model::getValue(Model::CON_105).host<model::RoomModel>(), favourite);
    ASSERT_TRUE(settle());
}

// A success answer without a user id is no account to remember: the stored one stays whole.
TEST_F(SignIn, ASuccessWithoutUserIdNeitherReplacesNorWipesTheStoredAccount) {
    member(u"70100"_s, u"demo1234"_s, u"demo1234"_s);
    Model::DAO->create(Model::USER);
    *Model::USER = model::UserModel();
    startQuietly(); // signs in automatically with the stored account
    ASSERT_EQ(Model::USER->U_ID, u"70100"_s);

    Value answer = Value::object();
    answer.set(u"ACTION"_s, u"UID_LOGON"_s);
    answer.set(u"CHK"_s, u"UID_LOGON"_s);
    answer.set(u"SID"_s, u"5e55"_s);
    answer.set(u"NICKNAME"_s, u"other01"_s);
    answer.set(u"PASSWORD"_s, u"other-pw"_s);
    answer.set(u"NAME"_s, u"Other"_s);
    answer.set(u"SEX"_s, u"1"_s);
    answer.set(u"U_ID"_s, u""_s);
    UID_LOGON_FORM* f = signInForm();
    ASSERT_TRUE(f);
    ASSERT_TRUE(settle()); // the menu's member reload
    gateway.enqueue(Answer::result(answer));
    signInWith(f, u"other01"_s, u"otherpw"_s);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(bus.keys().contains(Model::ACT_101));
    const Value stored = storedAccount();
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored[u"NICKNAME"_s].asText(), u"demo1234"_s);
    EXPECT_EQ(stored[u"PASSWORD"_s].asText(), u"demo1234"_s);
}

// The remembered account lost its secret (the secret service answers and holds none for it): it
// cannot sign in by itself any more. The start forgets it and enters as a guest named with its
// number; nothing is sent to sign in, and the sign-in form works.
TEST_F(SignIn, ARememberedAccountWhoseSecretIsGoneStartsAsANamedGuest) {
    member(u"70100"_s, u"demo1234"_s, u"demo1234"_s);
    Model::DAO->create(Model::USER);
    *Model::USER = model::UserModel();
    ASSERT_TRUE(settle()); // remembered, on the store's thread
    ASSERT_TRUE(runtime::CredentialStore(model::kAccountCredentialEntry).remove(u"70100"_s));
    start();
    ASSERT_TRUE(settle());
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    EXPECT_FALSE(busy());
    EXPECT_FALSE(bus.keys().contains(Model::CON_132));
    EXPECT_FALSE(actions().contains(u"UID_LOGON"_s));
    EXPECT_EQ(Model::USER->NAME, u"訪客5000000"_s);
    EXPECT_EQ(menuUserTitle(), u"訪客5000000"_s);
    EXPECT_TRUE(storedAccount().isNull()) << "the account is forgotten";

    UID_LOGON_FORM* f = show<UID_LOGON_FORM>(Model::CON_131);
    ASSERT_TRUE(f);
    signInWith(f, u"demo1234"_s, u"demo1234"_s);
    ASSERT_TRUE(settle());
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    const QList<runtime::Credential> kept = keyringCredentials();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].password, u"demo1234"_s);
}

// The automatic sign-in is refused (the password changed elsewhere): the sign-in form says so.
// Going back from it with its back button leads to the menu of a guest named with its number.
TEST_F(SignIn, BackFromARefusedAutomaticSignInIsANamedGuest) {
    member(u"70100"_s, u"demo1234"_s, u"changed9"_s);
    Model::DAO->create(Model::USER);
    *Model::USER = model::UserModel();
    start();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(bus.keys().contains(Model::ACT_102));
    EXPECT_EQ(notice(), u"帳號密碼錯誤請重新登入"_s);
    confirmNotice();
    UID_LOGON_FORM* f = form<UID_LOGON_FORM>();
    ASSERT_TRUE(f);
    ASSERT_EQ(screenShown(), u"views::UID_LOGON_FORM"_s);

    tapOn(f->BTN_MENU);
    ASSERT_TRUE(menuOnShow());
    EXPECT_TRUE(Model::USER->isGuest());
    EXPECT_TRUE(QRegularExpression(u"^訪客\\d{1,7}$"_s).match(Model::USER->NAME).hasMatch())
        << Model::USER->NAME.toStdString();
    EXPECT_EQ(menuUserTitle(), Model::USER->NAME);
}

// The same without a secret service: the password cannot be remembered, so the remembered
// account has none to sign in with.
class NoSecretService : public SignIn {
protected:
    void SetUp() override {
        SignIn::SetUp();
        ASSERT_FALSE(runtime::CredentialStore(u"probe"_s).store({u"1"_s, u"x"_s}))
            << "a secret service answered: run this part with an unreachable session bus";
    }
};

// The client starts as a guest named with its number and sends no sign-in; the account stays
// remembered. The sign-in form, reached and left again, leads back to the same guest, and a
// sign-in from it works (and is remembered, without its password).
TEST_F(NoSecretService, TheRememberedAccountWithoutPasswordStartsAsANamedGuest) {
    member(u"70100"_s, u"demo1234"_s, u"demo1234"_s);
    Model::DAO->create(Model::USER);
    *Model::USER = model::UserModel();
    start();
    ASSERT_TRUE(settle());
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    EXPECT_FALSE(busy());
    EXPECT_FALSE(bus.keys().contains(Model::CON_132));
    EXPECT_FALSE(actions().contains(u"UID_LOGON"_s));
    EXPECT_EQ(Model::USER->NAME, u"訪客5000000"_s);
    EXPECT_EQ(menuUserTitle(), u"訪客5000000"_s);
    EXPECT_EQ(storedAccount()[u"NICKNAME"_s].asText(), u"demo1234"_s);

    UID_LOGON_FORM* f = show<UID_LOGON_FORM>(Model::CON_131);
    ASSERT_TRUE(f);
    tapOn(f->BTN_MENU);
    ASSERT_TRUE(menuOnShow());
    EXPECT_EQ(Model::USER->NAME, u"訪客5000000"_s);
    EXPECT_EQ(menuUserTitle(), u"訪客5000000"_s);

    f = show<UID_LOGON_FORM>(Model::CON_131);
    ASSERT_TRUE(f);
    signInWith(f, u"demo1234"_s, u"demo1234"_s);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(busy());
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    const Value stored = storedAccount();
    EXPECT_EQ(stored[u"NICKNAME"_s].asText(), u"demo1234"_s);
    EXPECT_EQ(stored[u"PASSWORD"_s].asText(), u""_s);
}

// A sign-in that ends with no answer to come (a failed call, no network) closes the busy
// indicator: none is left turning over the form.
TEST_F(SignIn, ASignInWithNoAnswerToComeLeavesNoBusyIndicator) {
    member(u"70100"_s, u"demo1234"_s, u"demo1234"_s);
    Model::DAO->create(Model::USER);
    *Model::USER = model::UserModel();
    gateway.handle(u"fcs.FCS_REMOTING"_s, u"UID_LOGON"_s,
                   [](const devservice::RemotingCall&) { return Answer::httpStatus(500); });
    start();
    EXPECT_TRUE(busy());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(bus.keys().contains(Model::NET_102));
    EXPECT_FALSE(busy());
    EXPECT_EQ(screenShown(), u"views::UID_LOGON_FORM"_s);

    // Without network the request fails at once.
    Model::MONITOR_NET = false;
    UID_LOGON_FORM* f = form<UID_LOGON_FORM>();
    ASSERT_TRUE(f);
    signInWith(f, u"demo1234"_s, u"demo1234"_s);
    EXPECT_TRUE(bus.keys().contains(Model::ACT_272));
    EXPECT_FALSE(busy());
}

// A sign-in the gateway gives no usable answer (an empty body, one over the size cap, a redirect
// to another host) is a failed call: its failure is raised and the busy indicator closes over
// the form, which stays usable. The host named by the redirect never hears the password.
TEST_F(SignIn, ASignInWithoutAUsableAnswerClosesTheBusyIndicator) {
    devservice::RemotingGateway elsewhere;
    ASSERT_TRUE(elsewhere.listen());
    startQuietly();
    Model::PUT = u"FMS_MENU"_s;
    UID_LOGON_FORM* f = signInForm();
    ASSERT_TRUE(f);
    bus.mask(u"demo1234"_s);
    const std::pair<const char*, Answer> answers[] = {
        {"empty body", Answer::rawBody("", "application/x-amf")},
        {"body over the cap",
         Answer::rawBody(QByteArray(runtime::remoting::kMaxAnswerBytes + 1, '\0'),
                         "application/x-amf")},
        {"redirect to another host",
         Answer::redirect(307, (elsewhere.baseAddress() + u"/V6APP/gateway.php"_s).toUtf8())},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        bus.clear();
        gateway.enqueue(answer);
        signInWith(f, u"demo1234"_s, u"demo1234"_s);
        EXPECT_TRUE(busy());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(bus.keys().contains(Model::NET_102)) << bus.keys().join(u' ').toStdString();
        EXPECT_FALSE(busy());
        EXPECT_EQ(screenShown(), u"views::UID_LOGON_FORM"_s);
    }
    EXPECT_TRUE(elsewhere.calls().isEmpty());
}

// The shared notice tells every form that listens, but only the form on show moves the focus.
TEST_F(SignIn, TheSharedNoticeMovesTheFocusOfTheFormOnShowOnly) {
    startQuietly();
    // The recovery form is made now, so its listener comes after those of the start-up forms.
    auto* recovery = show<views::UID_PASSWORD_FORM>(Model::CON_109);
    ASSERT_TRUE(recovery);
    auto* registration = show<views::UID_REG1_FORM>(Model::CON_135);
    ASSERT_TRUE(registration);
    type(registration->NICKNAME, u"abc"_s);
    tapOn(registration->BTN_NEXT);
    EXPECT_EQ(notice(), u"請輸入正確的會員帳號"_s);
    confirmNotice();
    EXPECT_TRUE(focusedOn(registration->NICKNAME));

    UID_LOGON_FORM* f = signInForm();
    ASSERT_TRUE(f);
    f->UID_LOGON_BTN->setFocus();
    type(f->NICKNAME, u"abc"_s);
    tapOn(f->UID_LOGON_BTN);
    confirmNotice();
    EXPECT_TRUE(focusedOn(f->NICKNAME));
}

} // namespace
} // namespace account_test
