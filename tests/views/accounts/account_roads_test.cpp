// The account screens together, as a person uses them against the demo's web services: register,
// name the account, sign out, sign in, change the password, sign in again and start again; and
// every form on the 320 × 480 screen for a look by eye.
#include "views/accounts/UID_LOGON_FORM.h"
#include "views/accounts/UID_PASSWORD_FORM.h"
#include "views/accounts/UID_REG1_FORM.h"
#include "views/accounts/UID_REG2_FORM.h"
#include "views/accounts/UID_REG_FORM_CONFORM.h"
#include "views/accounts/UID_SETUP_FORM.h"
#include "views/accounts/UID_UPDATE_FORM.h"
#include "views/accounts/UID_UPDATE_NAME_FORM.h"
#include "views/accounts/UID_UPDATE_PASSWORD_FORM.h"

#include "comps/HButton.h"
#include "ui/controls/button.h"
#include "ui/controls/button_bar.h"

#include "tests/views/accounts/account_stage.h"

namespace account_test {
namespace {

using namespace views;

class AccountRoads : public AccountStage {
protected:
    void signIn(const QString& account, const QString& password) {
        Model::setValue(Model::CON_130, Value::null());
        Model::PUT = u"FMS_MENU"_s;
        auto* f = show<UID_LOGON_FORM>(Model::CON_131);
        ASSERT_TRUE(f);
        type(f->NICKNAME, account);
        type(f->PASSWORD, password);
        tapOn(f->UID_LOGON_BTN);
        ASSERT_TRUE(settle());
    }
    void signOut() {
        Model::setValue(Model::CON_101, Value::null());
        ASSERT_TRUE(Model::USER->isGuest());
    }
};

TEST_F(AccountRoads, RegisterSignInChangeThePasswordAndSignInAgain) {
    startQuietly();
    bus.mask(u"walk77"_s);
    bus.mask(u"stroll88"_s);

    // Registration from the menu: both steps, then the display name and sex.
    Model::PUT = u"FMS_MENU"_s;
    auto* one = show<UID_REG1_FORM>(Model::CON_135);
    ASSERT_TRUE(one);
    type(one->NICKNAME, u"walker_7"_s);
    type(one->PASSWORD, u"walk77"_s);
    type(one->PASSWORDR, u"walk77"_s);
    tapOn(one->BTN_NEXT);
    auto* two = form<UID_REG2_FORM>();
    ASSERT_TRUE(two);
    type(two->EMAIL, u"walker@example.tw"_s);
    type(two->TEL, u"0933444555"_s);
    tapOn(two->BTN_NEXT);
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), u"註冊成功"_s);
    confirmNotice();
    auto* name = form<UID_UPDATE_NAME_FORM>();
    ASSERT_TRUE(name);
    ASSERT_TRUE(waitUntil([name] { return name->isCreationComplete(); }));
    EXPECT_EQ(screenShown(), u"views::UID_UPDATE_NAME_FORM"_s);
    type(name->NAME, u"小走"_s);
    tapOn(name->BTNBAR->buttonAt(1));
    tapOn(name->UID_UPDATE_NAME_BTN);
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), u"設定完成"_s);
    confirmNotice();
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    const auto* registered = data.memberByAccount(u"walker_7"_s);
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->name, u"小走"_s);
    EXPECT_EQ(registered->sex, u"1"_s);
    EXPECT_EQ(registered->email, u"walker@example.tw"_s);

    // Sign out, sign in with the new account.
    signOut();
    signIn(u"walker_7"_s, u"walk77"_s);
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    EXPECT_EQ(Model::USER->U_ID, registered->userId);
    EXPECT_EQ(storedAccount()[u"NICKNAME"_s].asText(), u"walker_7"_s);

    // The settings' password row, the change, back to the settings.
    Model::PUT = u"FMS_MENU"_s;
    auto* settings = show<UID_SETUP_FORM>(Model::CON_150);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->SET_NAME->text(), u"小走"_s);
    EXPECT_EQ(settings->SET_SEX->text(), u"男性"_s);
    tapOn(ui::findById<QWidget>(settings, u"SET_PASSWORD_ROW"_s));
    auto* change = form<UID_UPDATE_PASSWORD_FORM>();
    ASSERT_TRUE(change);
    ASSERT_TRUE(waitUntil([change] { return change->isCreationComplete(); }));
    type(change->PASSWORD, u"walk77"_s);
    type(change->PASSWORD_A, u"stroll88"_s);
    type(change->PASSWORD_B, u"stroll88"_s);
    tapOn(change->UID_UPDATE_PASSWORD_BTN);
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), u"密碼修改完成"_s);
    confirmNotice();
    EXPECT_EQ(screenShown(), u"views::UID_SETUP_FORM"_s);
    EXPECT_EQ(registered->password, u"stroll88"_s);

    // The old password no longer opens the account; the new one does.
    signOut();
    signIn(u"walker_7"_s, u"walk77"_s);
    EXPECT_EQ(notice(), u"帳號密碼錯誤請重新登入"_s);
    confirmNotice();
    signIn(u"walker_7"_s, u"stroll88"_s);
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    EXPECT_EQ(Model::USER->U_ID, registered->userId);

    // The next start signs in by itself with the new password.
    closeEveryDialog();
    app.reset();
    ASSERT_TRUE(settle());
    *Model::USER = model::UserModel();
    gateway.clearCalls();
    start();
    ASSERT_TRUE(settle());
    EXPECT_EQ(argumentsOf(u"UID_LOGON"_s).mid(0, 2), QStringList({u"walker_7"_s, u"stroll88"_s}));
    EXPECT_EQ(Model::USER->U_ID, registered->userId);
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    for (const QString& entry : bus.entries())
        EXPECT_FALSE(entry.contains(u"walk77"_s) || entry.contains(u"stroll88"_s))
            << entry.toStdString();
}

// Each form as the demo member sees it, in traditional Chinese on the 320 × 480 screen.
TEST_F(AccountRoads, EveryFormOnTheScreen) {
    startQuietly();
    auto* signInForm = show<UID_LOGON_FORM>(Model::CON_131);
    ASSERT_TRUE(signInForm);
    type(signInForm->NICKNAME, u"demo1234"_s);
    type(signInForm->PASSWORD, u"demo1234"_s);
    screenshot(u"account_sign_in.png"_s);
    tapOn(signInForm->UID_LOGON_BTN);
    ASSERT_TRUE(settle());
    ASSERT_EQ(Model::USER->U_ID, u"70100"_s);

    ASSERT_TRUE(show<UID_PASSWORD_FORM>(Model::CON_109));
    screenshot(u"account_recovery.png"_s);

    auto* one = show<UID_REG1_FORM>(Model::CON_135);
    ASSERT_TRUE(one);
    type(one->NICKNAME, u"newbie01"_s);
    type(one->PASSWORD, u"pass99"_s);
    screenshot(u"account_registration_1.png"_s);
    tapOn(one->BTN_NEXT); // the passwords differ
    screenshot(u"account_registration_1_notice.png"_s);
    confirmNotice();

    auto* two = show<UID_REG2_FORM>(Model::CON_138);
    ASSERT_TRUE(two);
    type(two->EMAIL, u"newbie@example.tw"_s);
    screenshot(u"account_registration_2.png"_s);

    ASSERT_TRUE(show<UID_REG_FORM_CONFORM>(Model::CON_125));
    screenshot(u"account_rules.png"_s);

    Model::PUT = u"FMS_SETUP"_s;
    ASSERT_TRUE(show<UID_UPDATE_NAME_FORM>(Model::CON_142));
    screenshot(u"account_name_and_sex.png"_s);

    ASSERT_TRUE(show<UID_SETUP_FORM>(Model::CON_150));
    screenshot(u"account_settings_member.png"_s);

    auto* change = show<UID_UPDATE_PASSWORD_FORM>(Model::CON_117);
    ASSERT_TRUE(change);
    type(change->PASSWORD, u"demo1234"_s);
    screenshot(u"account_password_change.png"_s);

    Model::USER->EMAIL = u"demo@example.com"_s;
    Model::USER->TEL = u"0912345678"_s;
    ASSERT_TRUE(show<UID_UPDATE_FORM>(Model::CON_145));
    screenshot(u"account_contact.png"_s);
    Comp::LOADING_OPEN(home());
    screenshot(u"account_contact_busy.png"_s);
}

} // namespace
} // namespace account_test
