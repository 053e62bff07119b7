// The display name and sex form, the contact data form and the account settings inside the
// started client: their requests as the gateway reads them (the sex as an AMF integer), their
// refusals and returns, how they fill from the account, the settings rows with their taps and
// the refill on the clock.
#include "views/accounts/UID_SETUP_FORM.h"
#include "views/accounts/UID_UPDATE_FORM.h"
#include "views/accounts/UID_UPDATE_NAME_FORM.h"
#include "views/accounts/UID_UPDATE_PASSWORD_FORM.h"

#include "comps/HButton.h"
#include "fxg/icons.h"
#include "ui/controls/button.h"
#include "ui/controls/button_bar.h"
#include "ui/graphics/rect.h"

#include "tests/views/accounts/account_stage.h"

namespace account_test {
namespace {

using devservice::Answer;
using views::UID_SETUP_FORM;
using views::UID_UPDATE_FORM;
using views::UID_UPDATE_NAME_FORM;

Value refusal(const QString& action, const QString& reason) {
    Value answer = Value::object();
    answer.set(u"ACTION"_s, action);
    answer.set(u"CHK"_s, action + u"_ERR"_s);
    answer.set(u"ERR"_s, reason);
    return answer;
}

// The marks of the sex bar's two items: whether each is the plain (chosen) one.
QList<bool> plainMarks(const UID_UPDATE_NAME_FORM* f) {
    return {f->AL.value(0).icon.is<fxg::sex::ICON_SEX_F_16>(),
            f->AL.value(1).icon.is<fxg::sex::ICON_SEX_M_16>()};
}

class ProfileForms : public AccountStage {
protected:
    void SetUp() override {
        AccountStage::SetUp();
        startQuietly();
        member(u"70100"_s, u"demo1234"_s, u"demo1234"_s, u"示範會員"_s, u"1"_s);
        bus.mask(u"demo1234"_s);
    }
    UID_SETUP_FORM* settings() { return show<UID_SETUP_FORM>(Model::CON_150); }
};

TEST_F(ProfileForms, NameAndSexGoToTheServiceWithTheSexAsAnInteger) {
    Model::USER->SEX = u""_s;
    Model::PUT = u"FMS_SETUP"_s;
    UID_UPDATE_NAME_FORM* f = show<UID_UPDATE_NAME_FORM>(Model::CON_142);
    ASSERT_TRUE(f);
    // Made now: the name of the account, an unknown sex taken for male.
    EXPECT_EQ(f->NAME->text(), u"示範會員"_s);
    EXPECT_EQ(f->BTNBAR->selectedIndex(), 1);
    EXPECT_EQ(plainMarks(f), QList<bool>({false, true}));
    EXPECT_EQ(f->AL.value(0).label, u"女性"_s);
    EXPECT_TRUE(focusedOn(f->NAME));
    EXPECT_EQ(Model::currentEVENT, Model::CON_142);

    // Choosing female swaps the marks; the name goes as typed.
    tapOn(f->BTNBAR->buttonAt(0));
    EXPECT_EQ(f->BTNBAR->selectedIndex(), 0);
    EXPECT_EQ(plainMarks(f), QList<bool>({true, false}));
    type(f->NAME, u" 小美 "_s);
    tapOn(f->UID_UPDATE_NAME_BTN);
    EXPECT_TRUE(busy());
    const Value sent = Model::getValue(Model::CON_143);
    EXPECT_TRUE(sent.at(4).isNumber());
    ASSERT_TRUE(settle());
    EXPECT_EQ(argumentsOf(u"UID_UPDATE_NAME"_s),
              QStringList({u"UID_UPDATE_NAME"_s, u"demo1234"_s, u"demo1234"_s, u""_s, u" 小美 "_s,
                           u"0"_s, u""_s, u""_s, u"5208396"_s}));
    // On the wire: the name, then the AMF3 integer 0.
    const auto& call = gateway.calls().back();
    EXPECT_TRUE(call.arguments.value(5).isNumber());
    EXPECT_TRUE(call.requestBody.contains(QByteArray::fromHex("110611") + u" 小美 "_s.toUtf8() +
                                          QByteArray::fromHex("110400")))
        << call.requestBody.toHex().toStdString();
    EXPECT_FALSE(busy());
    EXPECT_EQ(notice(), u"設定完成"_s);
    EXPECT_EQ(screenShown(), u"views::UID_SETUP_FORM"_s);
    EXPECT_EQ(Model::USER->NAME, u"小美"_s); // as the demo stored it
    EXPECT_EQ(Model::USER->SEX, u"0"_s);

    // Shown again: an empty name keeps the text, an unknown sex is now taken for female.
    type(f->NAME, u"left over"_s);
    Model::USER->NAME = u""_s;
    Model::USER->SEX = u"A"_s;
    show<UID_UPDATE_NAME_FORM>(Model::CON_142);
    EXPECT_EQ(f->NAME->text(), u"left over"_s);
    EXPECT_EQ(f->BTNBAR->selectedIndex(), 0);
    Model::USER->SEX = u"1"_s;
    Model::setValue(Model::CON_142, Value::null());
    EXPECT_EQ(f->BTNBAR->selectedIndex(), 1);
    EXPECT_EQ(plainMarks(f), QList<bool>({false, true}));
}

TEST_F(ProfileForms, TheNameFormRefusesAnEmptyNameAndShowsEachReason) {
    UID_UPDATE_NAME_FORM* f = show<UID_UPDATE_NAME_FORM>(Model::CON_142);
    ASSERT_TRUE(f);
    type(f->NAME, u""_s);
    bus.clear();
    tapOn(f->UID_UPDATE_NAME_BTN);
    EXPECT_EQ(notice(), u"請輸入您的[網名]"_s);
    EXPECT_EQ(bus.keys(), QStringList());
    confirmNotice();
    // A name longer than 24 can only come from the account; it is refused until shortened.
    Model::USER->NAME = chars(25);
    show<UID_UPDATE_NAME_FORM>(Model::CON_142);
    tapOn(f->UID_UPDATE_NAME_BTN);
    EXPECT_EQ(notice(), u"請輸入您的[網名]"_s);
    confirmNotice();
    type(f->NAME, chars(30, u'名'));
    EXPECT_EQ(f->NAME->text(), chars(24, u'名'));

    struct Case {
        Answer answer;
        QString notice;
    };
    const Case cases[] = {
        {Answer::result(refusal(u"UID_UPDATE_NAME"_s, u"NAME"_s)), u"修改失敗 : 網名重覆"_s},
        {Answer::result(refusal(u"UID_UPDATE_NAME"_s, u"NICKNAME"_s)), u"修改失敗 : 帳號錯誤"_s},
        {Answer::httpStatus(500), u"設定失敗請確認資料是否正確"_s},
        {Answer::fault(u"Server.Error"_s, u"down"_s), u"設定失敗請確認資料是否正確"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        gateway.enqueue(c.answer);
        tapOn(f->UID_UPDATE_NAME_BTN);
        ASSERT_TRUE(settle());
        EXPECT_FALSE(busy());
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(f->NAME->text(), chars(24, u'名'));
        confirmNotice();
    }
    // The back button leads to the settings whatever the return field says.
    Model::PUT = u"FMS_MENU"_s;
    tapOn(f->BTN_MENU);
    EXPECT_EQ(screenShown(), u"views::UID_SETUP_FORM"_s);
}

TEST_F(ProfileForms, TheNameFormReturnsByTheReturnField) {
    ASSERT_TRUE(show<UID_UPDATE_NAME_FORM>(Model::CON_142));
    const auto favourite = host(u"20006"_s, u"Fav"_s);
    Model::FMS_MY_DATA->addItem(favourite);
    struct Case {
        QString put, putData;
        QString command; // "" for none
    };
    const Case cases[] = {
        {u"FMS_SETUP"_s, u""_s, Model::CON_150},
        {u"FMS_MENU"_s, u""_s, Model::CON_130},
        {u"A_SHOW"_s, u""_s, Model::CON_104},
        {u""_s, u""_s, Model::CON_104},
        {u"FMS_CHAT_FRAM"_s, u"20006"_s, Model::CON_105},
        {u"FMS_CHAT_FRAM"_s, u"99999"_s, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.put + u" "_s + c.putData).toStdString());
        Model::setValue(Model::CON_142, Value::null());
        Model::PUT = c.put;
        Model::PUT_DATA = c.putData;
        const QStringList raised = raise(Model::ACT_120);
        EXPECT_EQ(notice(), u"設定完成"_s);
        EXPECT_EQ(raised.size() > 1 ? bus.keys().at(1) : u""_s, c.command);
        if (c.command == Model::CON_105) {
            EXPECT_EQ(Model::getValue(Model::CON_105).host<model::RoomModel>(), favourite);
        }
        closeEveryDialog();
        ASSERT_TRUE(settle());
    }
}

TEST_F(ProfileForms, ContactDataChecksSendsAndReturnsToTheSettings) {
    Model::USER->EMAIL = u"demo@example.com"_s;
    Model::USER->TEL = u"0912345678"_s;
    Model::PUT = u"FMS_CHAT_FRAM"_s; // not read: success always returns to the settings
    UID_UPDATE_FORM* f = show<UID_UPDATE_FORM>(Model::CON_145);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->EMAIL->text(), u"demo@example.com"_s);
    EXPECT_EQ(f->TEL->text(), u"0912345678"_s);
    EXPECT_TRUE(focusedOn(f->EMAIL));

    const QString phone = u"請輸入您的[電話]"_s;
    const QString email = u"請輸入您的[電子郵件]"_s;
    struct Case {
        QString email, tel, notice;
    };
    const Case cases[] = {
        {u"bad"_s, u""_s, phone},
        {u""_s, u"0912345678"_s, email},
        {u"a@b.c"_s, u"0912345678"_s, email},
        {u"ab@cd.e"_s, u"0912345678"_s, email},
        {u"a@b.cd"_s, u"12345"_s, phone},
        {u"a@b.cd"_s, chars(16, u'1'), phone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.email + u" / "_s + c.tel).toStdString());
        type(f->EMAIL, c.email);
        type(f->TEL, c.tel);
        bus.clear();
        tapOn(f->UID_UPDATE_BTN);
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(bus.keys(), QStringList());
        confirmNotice();
    }
    // The e-mail takes 100 characters; the phone 24 digits.
    type(f->EMAIL, chars(120));
    EXPECT_EQ(f->EMAIL->text().size(), 100);
    type(f->TEL, u"0a9-"_s + chars(30, u'1'));
    EXPECT_EQ(f->TEL->text(), u"09"_s + chars(22, u'1'));

    type(f->EMAIL, u"mei@bxcd"_s); // any character stands for the dot
    type(f->TEL, u"091234"_s);
    tapOn(f->UID_UPDATE_BTN);
    EXPECT_TRUE(busy());
    ASSERT_TRUE(settle());
    EXPECT_EQ(argumentsOf(u"UID_UPDATE"_s),
              QStringList({u"UID_UPDATE"_s, u"demo1234"_s, u"demo1234"_s, u""_s, u""_s, u""_s,
                           u"mei@bxcd"_s, u"091234"_s, u"5208396"_s}));
    EXPECT_EQ(notice(), u"修改完成"_s);
    EXPECT_EQ(screenShown(), u"views::UID_SETUP_FORM"_s);
    EXPECT_EQ(Model::USER->EMAIL, u"mei@bxcd"_s);
    // The busy indicator goes half a second after the result.
    EXPECT_TRUE(busy());
    clock.advance(UID_UPDATE_FORM::kBusyCloseDelayMs);
    EXPECT_FALSE(busy());
    // The settings show the new contact data.
    auto* s = form<UID_SETUP_FORM>();
    EXPECT_EQ(s->SET_EMAIL->text(), u"mei@bxcd"_s);
    EXPECT_EQ(s->SET_TEL->text(), u"091234"_s);
}

TEST_F(ProfileForms, ContactDataRefusalsAndAFormShownAgain) {
    UID_UPDATE_FORM* f = show<UID_UPDATE_FORM>(Model::CON_145);
    ASSERT_TRUE(f);
    type(f->EMAIL, u"mei@example.tw"_s);
    type(f->TEL, u"0911222333"_s);
    struct Case {
        Answer answer;
        QString notice;
    };
    const Case cases[] = {
        {Answer::result(refusal(u"UID_UPDATE"_s, u"NICKNAME"_s)), u"修改失敗 : 帳號錯誤"_s},
        {Answer::result(refusal(u"UID_UPDATE"_s, u"NAME"_s)), u"修改失敗 : 網名重覆"_s},
        {Answer::result(refusal(u"UID_UPDATE"_s, u"EMAIL"_s)), u"修改失敗 : [電子郵件]重覆"_s},
        {Answer::result(refusal(u"UID_UPDATE"_s, u"TEL"_s)), u"修改失敗 : 電話重覆"_s},
        {Answer::fault(u"Server.Error"_s, u"down"_s), u"修改失敗"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        gateway.enqueue(c.answer);
        tapOn(f->UID_UPDATE_BTN);
        ASSERT_TRUE(settle());
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(screenShown(), u"views::UID_UPDATE_FORM"_s);
        clock.advance(UID_UPDATE_FORM::kBusyCloseDelayMs);
        EXPECT_FALSE(busy());
        confirmNotice();
    }
    // Shown again, the inputs take the account's data, empty values included.
    Model::USER->EMAIL = u""_s;
    Model::USER->TEL = u"0987654321"_s;
    show<UID_UPDATE_FORM>(Model::CON_145);
    EXPECT_EQ(f->EMAIL->text(), u""_s);
    EXPECT_EQ(f->TEL->text(), u"0987654321"_s);
    tapOn(f->BTN_MENU);
    EXPECT_EQ(screenShown(), u"views::UID_SETUP_FORM"_s);
}

// A change that ends with no answer to come (no network) leaves no busy indicator over its form:
// the form stays as it was, ready to send again.
TEST_F(ProfileForms, AChangeWithNoAnswerToComeLeavesNoBusyIndicator) {
    Model::USER->EMAIL = u"demo@example.com"_s;
    Model::USER->TEL = u"0912345678"_s;
    Model::PUT = u"FMS_SETUP"_s;
    struct Case {
        const char* name;
        std::function<QWidget*()> fill; // shows and fills the form; gives its send button
        QString screen;
    };
    const Case cases[] = {
        {"display name and sex",
         [this] { return show<UID_UPDATE_NAME_FORM>(Model::CON_142)->UID_UPDATE_NAME_BTN; },
         u"views::UID_UPDATE_NAME_FORM"_s},
        {"contact data", [this] { return show<UID_UPDATE_FORM>(Model::CON_145)->UID_UPDATE_BTN; },
         u"views::UID_UPDATE_FORM"_s},
        {"password change",
         [this]() -> QWidget* {
             auto* f = show<views::UID_UPDATE_PASSWORD_FORM>(Model::CON_117);
             type(f->PASSWORD, u"demo1234"_s);
             type(f->PASSWORD_A, u"fresh123"_s);
             type(f->PASSWORD_B, u"fresh123"_s);
             return f->UID_UPDATE_PASSWORD_BTN;
         },
         u"views::UID_UPDATE_PASSWORD_FORM"_s},
    };
    Model::MONITOR_NET = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* send = c.fill();
        bus.clear();
        tapOn(send);
        EXPECT_TRUE(bus.keys().contains(Model::ACT_272));
        EXPECT_FALSE(busy());
        EXPECT_FALSE(noticeOpen());
        EXPECT_EQ(screenShown(), c.screen);
    }
    EXPECT_EQ(gateway.calls().size(), 0);
}

TEST_F(ProfileForms, SettingsRowsFillNowAndAgainOnTheClock) {
    UID_SETUP_FORM* s = form<UID_SETUP_FORM>(); // made at start-up
    ASSERT_TRUE(s);
    for (ui::Label* value : {s->SET_NAME, s->SET_POINT, s->SET_SEX, s->SET_TEL, s->SET_EMAIL})
        EXPECT_EQ(value->text(), u""_s) << value->id().toStdString();
    EXPECT_EQ(ui::findById<ui::Label>(s, u"SET_PASSWORD"_s)->text(), u"********"_s);

    auto& user = *Model::USER;
    user.UP2_AC = 500;
    user.SEX = u"C"_s;
    user.TEL = u"0912345678"_s;
    user.EMAIL = u"demo@example.com"_s;
    ASSERT_EQ(settings(), s);
    EXPECT_EQ(Model::currentEVENT, Model::CON_150);
    EXPECT_EQ(
        QStringList({s->SET_NAME->text(), s->SET_POINT->text(), s->SET_SEX->text(),
                     s->SET_TEL->text(), s->SET_EMAIL->text()}),
        QStringList({u"示範會員"_s, u"500"_s, u"0號"_s, u"0912345678"_s, u"demo@example.com"_s}));
    screenshot(u"account_settings.png"_s);

    // A change within 1.5 s shows without a further command; a later one does not.
    clock.advance(1000);
    user.UP2_AC = 432.5;
    user.SEX = u""_s;
    clock.advance(UID_SETUP_FORM::kRefillDelayMs - 1000);
    EXPECT_EQ(s->SET_POINT->text(), u"432.5"_s);
    EXPECT_EQ(s->SET_SEX->text(), u""_s);
    user.UP2_AC = 1;
    clock.advance(10000);
    EXPECT_EQ(s->SET_POINT->text(), u"432.5"_s);
    // Two commands in a row: two refills.
    settings();
    clock.advance(200);
    settings();
    user.UP2_AC = 2;
    clock.advance(UID_SETUP_FORM::kRefillDelayMs - 200);
    EXPECT_EQ(s->SET_POINT->text(), u"2"_s);
    user.UP2_AC = 3;
    clock.advance(200);
    EXPECT_EQ(s->SET_POINT->text(), u"3"_s);
}

TEST_F(ProfileForms, SettingsRowsLeadToTheirFormsAndBackLeadsToTheRoomOrTheMenu) {
    UID_SETUP_FORM* s = settings();
    ASSERT_TRUE(s);
    struct Row {
        QString id;
        ui::Rect* highlight;
        QString command;
    };
    const Row rows[] = {
        {u"SET_NAME_ROW"_s, s->SET_NICKNAME_BACK, Model::CON_142},
        {u"SET_POINT_ROW"_s, s->SET_POINT_BACK, Model::CON_230},
        {u"SET_SEX_ROW"_s, s->SET_SEX_BACK, Model::CON_142},
        {u"SET_PASSWORD_ROW"_s, s->SET_PASSWORD_BACK, Model::CON_117},
        {u"SET_TEL_ROW"_s, s->SET_TEL_BACK, Model::CON_145},
        {u"SET_EMAIL_ROW"_s, s->SET_EMAIL_BACK, Model::CON_145},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id.toStdString());
        settings();
        Model::PUT = u"FMS_CHAT_FRAM"_s;
        Model::PUT_DATA = u"20006"_s;
        auto* row = ui::findById<ui::Component>(s, r.id);
        ASSERT_TRUE(row);
        app->validateNow();
        const QPoint at = row->mapTo(app.get(), row->rect().center());
        QWidget* target = tapTarget(app.get(), at);
        QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(app.get(), at));
        EXPECT_TRUE(r.highlight->visibleFlag()) << "a press lights the row";
        bus.clear();
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(app.get(), at));
        EXPECT_FALSE(r.highlight->visibleFlag()) << "the lifted finger leaves the row";
        EXPECT_EQ(bus.keys().value(0), r.command);
        EXPECT_EQ(Model::PUT, u"FMS_SETUP"_s);
        EXPECT_EQ(Model::PUT_DATA, u"20006"_s);
        ASSERT_TRUE(settle());
        closeEveryDialog();
    }

    // Back: to the room of the host the screen was reached from (the favourites row before the
    // paid one), nowhere when no list holds it, else to the menu.
    const auto favourite = host(u"20006"_s, u"Fav"_s);
    Model::FMS_MY_DATA->addItem(favourite);
    Model::FMS_TRADE_DATA->addItem(host(u"20006"_s, u"Paid"_s));
    struct Case {
        QString put, putData, command;
    };
    const Case cases[] = {
        {u"FMS_CHAT_FRAM"_s, u"20006"_s, Model::CON_105},
        {u"FMS_CHAT_FRAM"_s, u"99999"_s, u""_s},
        {u"FMS_SETUP"_s, u""_s, Model::CON_130},
        {u"FMS_MENU"_s, u""_s, Model::CON_130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.put + u" "_s + c.putData).toStdString());
        settings();
        Model::PUT = c.put;
        Model::PUT_DATA = c.putData;
        bus.clear();
        tapOn(s->BTN_MENU);
        EXPECT_EQ(bus.keys().value(0), c.command);
        if (c.command == Model::CON_105) {
            EXPECT_EQ(Model::getValue(Model::CON_105).host<model::RoomModel>(), favourite);
        }
        ASSERT_TRUE(settle());
        // The room entered shows its host's alert over the screens.
        closeEveryDialog();
    }
}

} // namespace
} // namespace account_test
