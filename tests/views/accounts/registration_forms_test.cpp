// Registration inside the started client: the first step's checks in their order and what it
// stores, the second step's checks, its request with the places the first step never fills
// left undefined, success and every refusal, the rules page of the link and the built-in rules.
#include "views/accounts/UID_REG1_FORM.h"
#include "views/accounts/UID_REG2_FORM.h"
#include "views/accounts/UID_REG_FORM_CONFORM.h"
#include "views/accounts/UID_UPDATE_NAME_FORM.h"

#include "comps/HButton.h"
#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/scroller.h"
#include "ui/text/rich_text.h"

#include "views/accounts/account_form_parts.h"

#include "tests/views/accounts/account_stage.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cstdio>

namespace account_test {
namespace {

using devservice::Answer;
using views::UID_REG1_FORM;
using views::UID_REG2_FORM;

// Builds a service answer that refuses registration for the given reason. The tests queue it at
// the gateway, where it stands in for the demo service's own answer. The second step picks its
// notice from ERR: TEL gives the one for a phone number already taken, while a reason without
// wording of its own, such as PASSWORD, gives the plain failure notice.
Value registrationRefusal(const QString& reason) {
    Value answer = Value::object();
    answer.set(u"ACTION"_s, u"UID_REG"_s);
    answer.set(u"CHK"_s, u"UID_REG_ERR"_s);
    answer.set(u"ERR"_s, reason);
    return answer;
}

// Starts the client for each test with an empty registration array. Both steps write into that one
// array and the request is made from it, so place n of the array becomes argument n + 1 of the
// call, after the method's name: 0 to 2 are the first step's account and two passwords, 5 and 6
// the second step's e-mail and phone.
class Registration : public AccountStage {
protected:
    void SetUp() override {
        AccountStage::SetUp();
        startQuietly();
        // Emptied in place, so nothing typed earlier can reach a request. Places 3 and 4 must hold
        // nothing for the success test to read them as undefined.
        Model::UID_REG_DATA.arrayData()->dense.clear();
    }
    UID_REG1_FORM* firstStep() { return show<UID_REG1_FORM>(Model::CON_135); }
    // Fills the first step and goes on to the second.
    UID_REG2_FORM* secondStep(const QString& account = u"newbie01"_s) {
        UID_REG1_FORM* one = firstStep();
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a pointer. The failure is recorded here and null is returned, which the callers assert
        // on.
        EXPECT_TRUE(one);
        if (!one)
            return nullptr;
        type(one->NICKNAME, account);
        type(one->PASSWORD, u"pass99"_s);
        type(one->PASSWORDR, u"pass99"_s);
        one->AGREE_RULE->setSelected(true);
        tapOn(one->BTN_NEXT);
        app->validateNow();
        // Fetched without raising a command, so only the tap on BTN_NEXT can have brought the step
        // to the screen.
        return form<UID_REG2_FORM>();
    }
};

// One form goes through all the rows. The early rows break several rules at once, and the notice
// shown tells which check comes first: the account's length, then the passwords, then the
// account's form.
TEST_F(Registration, TheFirstStepChecksInItsOrderAndStoresWhatWasTyped) {
    UID_REG1_FORM* f = firstStep();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->AGREE_RULE->selected());
    EXPECT_EQ(f->PASSWORD->textDisplay()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->PASSWORDR->textDisplay()->echoMode(), QLineEdit::Password);
    enum Focus { Account, Password, None };
    struct Case {
        QString account, password, repeated;
        bool agreed;
        QString notice; // "" when the step passes
        bool passwordsEmptied;
        Focus focus;
    };
    const QString accountNotice = u"請輸入正確的會員帳號"_s;
    const QString passwordNotice = u"請輸入正確的會員密碼"_s;
    const QString formNotice = u"系統僅接受英文、數字、下劃線、連接字符"_s;
    // An account of 3 characters is refused and one of 4 passes; the same holds for the password.
    // "abcd_" with "pass" and "PASS" has a bad ending and unequal passwords, yet gets the password
    // notice, because the form is checked later. The form rows cover a separator at the end, at
    // the start, doubled, and two different ones in one account.
    const Case cases[] = {
        {u"abc"_s, u"pass1"_s, u"pass2"_s, true, accountNotice, false, Account},
        {u"abcd_"_s, u"pass"_s, u"PASS"_s, true, passwordNotice, true, Password},
        {u"abcd"_s, u"abc"_s, u"abc"_s, true, passwordNotice, true, Password},
        {u"abcd_"_s, u"pass"_s, u"pass"_s, true, formNotice, false, Account},
        {u"_abcd"_s, u"pass"_s, u"pass"_s, true, formNotice, false, Account},
        {u"ab__cd"_s, u"pass"_s, u"pass"_s, true, formNotice, false, Account},
        {u"a-b_c"_s, u"pass"_s, u"pass"_s, true, formNotice, false, Account},
        {u"ab-cd"_s, u"pass"_s, u"pass"_s, false, u"你必須同意使用條款"_s, false, None},
        {u"ab_c"_s, u"pass"_s, u"pass"_s, true, u""_s, false, None},
        {u"ab-cd"_s, chars(24), chars(24), true, u""_s, false, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.account + u" "_s + c.password + u" "_s + c.repeated).toStdString());
        // A row that passes leaves the second step on the screen, so each row first brings the
        // first step back.
        Model::setValue(Model::CON_135, Value::null());
        // What an earlier attempt left in the places of the second step stays.
        views::account::setElement(Model::UID_REG_DATA, 5, u"old@mail.tw"_s);
        type(f->NICKNAME, c.account);
        type(f->PASSWORD, c.password);
        type(f->PASSWORDR, c.repeated);
        f->AGREE_RULE->setSelected(c.agreed);
        // Cleared after the form is shown and filled, so the keys checked below come from the tap
        // alone.
        bus.clear();
        // Gives the focus a known place. A refusal that should not move it, as with the unticked
        // rules, can then be told from one that sends it to an input.
        f->BTN_NEXT->setFocus();
        tapOn(f->BTN_NEXT);
        if (c.notice.isEmpty()) {
            EXPECT_EQ(bus.keys().value(0), Model::CON_138);
            EXPECT_EQ(screenShown(), u"views::UID_REG2_FORM"_s);
            const Value data = Model::UID_REG_DATA;
            EXPECT_EQ(QStringList({data.at(0).asText(), data.at(1).asText(), data.at(2).asText(),
                                   data.at(5).asText()}),
                      QStringList({c.account, c.password, c.repeated, u"old@mail.tw"_s}));
            continue;
        }
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(bus.keys(), QStringList());
        // Only the password notice empties the two password inputs; the other refusals keep what
        // was typed.
        EXPECT_EQ(f->PASSWORD->text(), c.passwordsEmptied ? u""_s : c.password);
        EXPECT_EQ(f->PASSWORDR->text(), c.passwordsEmptied ? u""_s : c.repeated);
        // The notice is closed first, as the focus is checked on the form beneath it.
        confirmNotice();
        if (c.focus == Account)
            EXPECT_TRUE(focusedOn(f->NICKNAME));
        else if (c.focus == Password)
            EXPECT_TRUE(focusedOn(f->PASSWORD));
        else
            EXPECT_EQ(app->focusWidget(), f->BTN_NEXT);
    }
    // A full stop cannot be typed into the account, though the pattern would take one.
    type(f->NICKNAME, u"ab.cd"_s);
    EXPECT_EQ(f->NICKNAME->text(), u"abcd"_s);
}

// The rules link shows the rules page; back from it comes to the form as it was.
TEST_F(Registration, TheRulesLinkShowsThePageAndBackReturnsToTheFormAsItWas) {
    Model::setValue(Model::CON_130, Value::null()); // from the menu
    Model::PUT = u"FMS_MENU"_s;
    UID_REG1_FORM* f = firstStep();
    ASSERT_TRUE(f);
    type(f->NICKNAME, u"newbie"_s);
    type(f->PASSWORD, u"pw12"_s);
    f->AGREE_RULE->setSelected(false);
    tapOn(f->SHOW_RULE);
    // PUT_LEFT names the form to come back to while the rules page is open; the return empties it
    // again.
    EXPECT_EQ(Model::PUT_LEFT, u"UID_REG1"_s);
    EXPECT_EQ(screenShown(), u"views::APP_HTML"_s);
    // The return is raised as a command here, not by a tap on the page.
    Model::setValue(Model::CON_280, Value::null());
    EXPECT_EQ(screenShown(), u"views::UID_REG1_FORM"_s);
    EXPECT_EQ(Model::PUT_LEFT, u""_s);
    EXPECT_EQ(f->NICKNAME->text(), u"newbie"_s);
    EXPECT_EQ(f->PASSWORD->text(), u"pw12"_s);
    EXPECT_FALSE(f->AGREE_RULE->selected());
    // Its own back button now leads to the menu.
    tapOn(f->BTN_MENU);
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
}

TEST_F(Registration, TheSecondStepChecksPhoneThenEmailThenThePhonesLength) {
    UID_REG2_FORM* f = secondStep();
    ASSERT_TRUE(f);
    EXPECT_EQ(screenShown(), u"views::UID_REG2_FORM"_s);
    const QString phone = u"請輸入您的[電話]"_s;
    const QString email = u"請輸入您的[電子郵件]"_s;
    // 94 characters and the 6 of "@b.cde" make 100, the longest e-mail accepted; one more is
    // refused in the table below.
    const QString atHundred = chars(94) + u"@b.cde"_s;
    struct Case {
        QString email, tel;
        QString notice; // "" for a request
    };
    const Case cases[] = {
        {u""_s, u""_s, phone},
        {u"bad"_s, u"12345"_s, email}, // a bad e-mail hides the short phone
        {u"a@b.cd"_s, u"12345"_s, phone},
        {u"a@b.cd"_s, chars(16, u'1'), phone},
        {u"ab@cd.e"_s, u"0912345678"_s, email},
        {u"a@b.c"_s, u"0912345678"_s, email},
        {atHundred + u"x"_s, u"0912345678"_s, email},
        {u"a@b.cd"_s, chars(15, u'1'), u""_s},
        {u"a@bxcd"_s, u"091234"_s, u""_s}, // any character stands for the dot
        {atHundred, u"0912345678"_s, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.email + u" / "_s + c.tel).toStdString());
        type(f->EMAIL, c.email);
        type(f->TEL, c.tel);
        bus.clear();
        gateway.clearCalls();
        // A row that passes the checks is answered with a refusal on purpose. Success would lead
        // on to the display name form, and the next row needs this one.
        if (c.notice.isEmpty())
            gateway.enqueue(Answer::result(registrationRefusal(u"TEL"_s)));
        tapOn(f->BTN_NEXT);
        if (c.notice.isEmpty()) {
            EXPECT_TRUE(busy());
            ASSERT_TRUE(settle());
            // Arguments 6 and 7 of the call are the e-mail and the phone, sent as typed.
            EXPECT_EQ(argumentsOf(u"UID_REG"_s).mid(6, 2), QStringList({c.email, c.tel}));
            EXPECT_EQ(notice(), u"註冊失敗 : 電話重覆"_s);
            confirmNotice();
            continue;
        }
        EXPECT_EQ(notice(), c.notice);
        EXPECT_FALSE(busy());
        EXPECT_EQ(bus.keys(), QStringList());
        confirmNotice();
    }
    // The phone takes 20 digits and nothing else; a pasted text of 5 000 characters in the
    // e-mail is refused at once.
    type(f->TEL, u"09-12 34a"_s + chars(30, u'5'));
    // "09-12 34a" leaves the six digits 091234, and 14 of the 30 fives fill the input up to 20.
    EXPECT_EQ(f->TEL->text(), u"091234"_s + chars(14, u'5'));
    type(f->EMAIL, u"a@"_s + chars(5000, u'b'));
    QElapsedTimer elapsed;
    elapsed.start();
    tapOn(f->BTN_NEXT);
    // The phone still holds 20 digits, which is too long as well, but the e-mail is checked before
    // the phone's length.
    EXPECT_EQ(notice(), email);
    // The time is only printed; no limit is asserted, so a slow machine does not fail the test.
    std::printf("[ timing ] 5000-character e-mail refused in %lld ms\n",
                static_cast<long long>(elapsed.elapsed()));
}

// The request carries the step's values with undefined where registration fills nothing.
TEST_F(Registration, SuccessRegistersTheAccountAndLeadsToTheDisplayName) {
    UID_REG2_FORM* f = secondStep(u"new-bie1"_s);
    ASSERT_TRUE(f);
    type(f->EMAIL, u"new@example.tw"_s);
    type(f->TEL, u"0911222333"_s);
    bus.mask(u"pass99"_s);
    tapOn(f->BTN_NEXT);
    // The command carries the registration array itself, not a copy. This is read before the
    // answer is waited for.
    EXPECT_EQ(Model::getValue(Model::CON_139).identity(), Model::UID_REG_DATA.identity());
    ASSERT_TRUE(settle());
    EXPECT_EQ(argumentsOf(u"UID_REG"_s),
              QStringList({u"UID_REG"_s, u"new-bie1"_s, u"pass99"_s, u"pass99"_s, u"undefined"_s,
                           u"undefined"_s, u"new@example.tw"_s, u"0911222333"_s, u"5208396"_s}));
    EXPECT_TRUE(bus.keys().contains(Model::ACT_107));
    EXPECT_FALSE(busy());
    EXPECT_EQ(notice(), u"註冊成功"_s);
    EXPECT_EQ(screenShown(), u"views::UID_UPDATE_NAME_FORM"_s);
    EXPECT_EQ(Model::USER->NICKNAME, u"new-bie1"_s);
    EXPECT_EQ(Model::USER->LTYPE, u"UU"_s);
    // No answer was queued, so the demo service handled the call itself and its data must now hold
    // the member.
    EXPECT_TRUE(data.memberByAccount(u"new-bie1"_s)) << "the demo added the account";
}

TEST_F(Registration, EachRefusalShowsItsNoticeAndATakenAccountLeadsBack) {
    UID_REG2_FORM* f = secondStep();
    ASSERT_TRUE(f);
    type(f->EMAIL, u"new@example.tw"_s);
    type(f->TEL, u"0911222333"_s);
    struct Case {
        Answer answer;
        QString notice;
    };
    const Case cases[] = {
        {Answer::result(registrationRefusal(u"NAME"_s)), u"註冊失敗 : 網名重覆"_s},
        {Answer::result(registrationRefusal(u"EMAIL"_s)), u"註冊失敗 : [電子郵件]重覆"_s},
        {Answer::result(registrationRefusal(u"TEL"_s)), u"註冊失敗 : 電話重覆"_s},
        {Answer::result(registrationRefusal(u"PASSWORD"_s)), u"註冊失敗"_s},
        {Answer::fault(u"Server.Error"_s, u"down"_s), u"註冊失敗"_s},
        {Answer::httpStatus(500), u"註冊失敗"_s},
    };
    for (const Case& c : cases) {
        // Each queued answer serves one call. After the loop none is left, and the demo service
        // answers the taken account below.
        gateway.enqueue(c.answer);
        tapOn(f->BTN_NEXT);
        ASSERT_TRUE(settle());
        EXPECT_FALSE(busy());
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(screenShown(), u"views::UID_REG2_FORM"_s);
        confirmNotice();
    }
    // The demo's own answer to a taken account: back to the first step, values in place.
    UID_REG1_FORM* one = firstStep();
    ASSERT_TRUE(one);
    // Only the account is typed anew. The passwords and the consent remain from secondStep(), and
    // the second step still holds its e-mail and phone.
    type(one->NICKNAME, u"demo1234"_s);
    tapOn(one->BTN_NEXT);
    ASSERT_EQ(screenShown(), u"views::UID_REG2_FORM"_s);
    tapOn(f->BTN_NEXT);
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), u"註冊失敗 : 帳號重覆"_s);
    // Of the refusals tried here, only the taken account changes the screen, since the account can
    // be corrected only on the first step.
    EXPECT_EQ(screenShown(), u"views::UID_REG1_FORM"_s);
    EXPECT_EQ(one->NICKNAME->text(), u"demo1234"_s);
    EXPECT_EQ(one->PASSWORD->text(), u"pass99"_s);
    // The second step's back button leads to the first as well.
    confirmNotice();
    show<UID_REG2_FORM>(Model::CON_138);
    tapOn(f->BTN_MENU);
    EXPECT_EQ(screenShown(), u"views::UID_REG1_FORM"_s);
}

// The built-in rules: eleven items in one list, scrolling vertically only; both back buttons
// lead to the first step.
TEST_F(Registration, TheBuiltInRulesPage) {
    auto* page = show<views::UID_REG_FORM_CONFORM>(Model::CON_125);
    ASSERT_TRUE(page);
    const QString text = page->RT->plainText();
    // Each item is one paragraph, so the lines that are not empty count the items.
    EXPECT_EQ(text.trimmed().split(u'\n', Qt::SkipEmptyParts).size(), 11) << text.toStdString();
    EXPECT_TRUE(text.startsWith(u"KORVA為協助網友擁有自己之論壇"_s)) << text.toStdString();
    // QTextCursor takes only a non-const document; the cursor is used for reading alone.
    QTextCursor first(const_cast<QTextDocument*>(page->RT->document()));
    // charFormat() describes the character before the cursor, so the cursor must first step past
    // one.
    first.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(first.charFormat().property(QTextFormat::FontPixelSize).toInt(), 12);
    EXPECT_TRUE(first.currentList()) << "the items are a list";
    EXPECT_EQ(page->SCROLL->horizontalScrollPolicy(), ui::Scroller::ScrollPolicy::Off);
    EXPECT_EQ(page->SCROLL->verticalScrollPolicy(), ui::Scroller::ScrollPolicy::On);
    // Readable: black text on the white page.
    app->validateNow();
    const QImage shown = app->grab().toImage();
    const QPoint inText = page->SCROLL->mapTo(app.get(), QPoint(2, 2));
    EXPECT_EQ(shown.pixelColor(inText), QColor(Qt::white));
    // The casts give both buttons one pointer type, which the braced list needs.
    for (QWidget* back :
         {static_cast<QWidget*>(page->BTN_MENU), static_cast<QWidget*>(page->BACK_BTN)}) {
        // The tap of the round before left this page, so it is shown again for each button.
        show<views::UID_REG_FORM_CONFORM>(Model::CON_125);
        page->SCROLL->setVerticalScrollPosition(page->SCROLL->maxScrollPosition().y());
        bus.clear();
        tapOn(back);
        EXPECT_EQ(bus.keys().value(0), Model::CON_126);
        EXPECT_EQ(screenShown(), u"views::UID_REG1_FORM"_s);
    }
}

} // namespace
} // namespace account_test
