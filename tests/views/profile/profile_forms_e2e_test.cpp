// The host profile, the gift form and the abuse report form inside the started client, against
// the devservice gateway with the demo's web services and the demo's photo server on loopback:
// a demo host's page with its photos and gifts, the next host's page, the bar's actions for a
// guest and a member, the failure road, a gift sent and refused, a report accepted and refused.
#include "views/profile/A_GIFT_FORM.h"
#include "views/profile/A_SHOW_FORM.h"
#include "views/profile/REPORT_ABUSE_FORM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/ALERT_GIFT_CONFORM_MSG.h"
#include "comps/MobileLoading.h"
#include "devservice/demo/demo_photos.h"
#include "devservice/http_server.h"
#include "ui/controls/button.h"
#include "ui/controls/scroller.h"
#include "ui/media/image.h"
#include "ui/text/label.h"
#include "ui/text/rich_text.h"
#include "ui/text/text_area.h"

#include "app/splash_screen.h"
#include "tests/support/tap.h"
#include "tests/views_web/home_stage.h"

#include <QDir>
#include <QTextCursor>
#include <QTextDocument>

namespace home_test {
namespace {

using comps::Comp;
using views::A_GIFT_FORM;
using views::A_SHOW_FORM;
using views::REPORT_ABUSE_FORM;

// A call's arguments as the bus recorder writes values.
QStringList described(const QList<Value>& arguments) {
    // Texts come out in quotes and null as a bare word, so an empty text and a missing value stay
    // distinguishable in the expectations.
    QStringList out;
    for (const Value& v : arguments)
        out << v.debugString();
    return out;
}

// Runs the started client against demo services that answer from `data`, so a test can check both
// what the screens show and what the services have stored. Calls made by the client are read back
// through actions() and gateway.calls(). A test raises a key or taps, waits with settle() for the
// answers, and then looks at the screen. Checks on the busy indicator while it is open have to
// come before settle().
class ProfileFormsEndToEnd : public HomeStage {
protected:
    void SetUp() override {
        // The server must be listening before the demo services are made, since its port goes into
        // the photo addresses they hand out.
        ASSERT_TRUE(photoServer.listen());
        HomeStage::SetUp();
        // The demo's services again, now naming the photo server above in the profiles.
        demoServices = std::make_unique<devservice::demo::DemoWebServices>(
            data, settings,
            devservice::demo::DemoWebServices::Addresses{
                u"http://127.0.0.1:9"_s, u"http://127.0.0.1:%1"_s.arg(photoServer.port())},
            [](const QString&) { return 0; });
        // Installed before the client starts, so that its calls from the first one on meet these
        // services.
        demoServices->install(gateway);
        startQuietly();
        // Moves the test clock past the splash screen's minimum time instead of waiting for it.
        clock.advance(app::SplashScreen::kMinimumDisplayMs);
        // Puts three demo hosts into the main list, where the forms find names and rooms. The
        // result of the lookup is dereferenced unchecked, so each id must exist in the demo data.
        for (const QString& id : {u"10001"_s, u"10003"_s, u"10006"_s})
            Model::FMS_LIST_DATA.get()->addItem(host(id, data.host(id)->name));
    }

    template <class Screen>
    Screen* shown() const {
        // Walks the home screen's navigators, numbered 1 to 17. A screen counts only while its
        // navigator sits in the split navigator and it is the active view, so one that was made
        // earlier but is now hidden is not returned.
        for (int n = 1; n <= 17; ++n) {
            ui::ViewNavigator* navigator = home()->navigatorAt(n);
            if (navigator && navigator->parentWidget() == home()->splitNavigator())
                if (auto* s = qobject_cast<Screen*>(navigator->activeView()))
                    return s;
        }
        return nullptr;
    }

    // Fills in the user directly, without a sign-in call, so none appears among the recorded
    // actions. The points are copied from the demo data here and do not follow later changes
    // there.
    void signInAsTheDemoMember() {
        auto& user = *Model::USER;
        user.U_ID = u"70100"_s;
        user.NICKNAME = settings.memberAccount;
        user.UIDPASSWORD = settings.memberPassword;
        user.NAME = u"示範會員"_s;
        user.LTYPE = u"UU"_s;
        user.UP2_AC = data.memberById(u"70100"_s)->points;
        bus.mask(settings.memberPassword);
    }

    // Opens the profile of `aid` as the host menu's entry does, and waits for the page.
    A_SHOW_FORM* openProfile(const QString& aid) {
        // Host id and return screen are set before the key is raised, because the key itself
        // carries only null. The result is null if the profile did not end up on screen, for
        // example after a refusal.
        Model::PUT_DATA = aid;
        Model::PUT_LEFT = u"FMS_LIST"_s;
        Model::setValue(Model::CON_240, Value::null());
        EXPECT_TRUE(settle());
        app->validateNow();
        return shown<A_SHOW_FORM>();
    }

    // The layout is brought up to date first, as the tap goes to the target's centre in window
    // coordinates. Deferred calls then run, so their effects can be checked on return. A null
    // target fails the test but leaves only this helper, and the caller carries on.
    void tapOn(QWidget* target) {
        ASSERT_TRUE(target);
        app->validateNow();
        tap(app.get(), target->mapTo(app.get(), target->rect().center()));
        runtime::runPendingCalls();
    }

    void screenshot(const QString& name) {
        app->validateNow();
        // Saving does not create directories, so the path is made first.
        QDir().mkpath(QStringLiteral(ZOVANTE_SCREENSHOT_DIR));
        const QString file = QStringLiteral(ZOVANTE_SCREENSHOT_DIR) + u'/' + name;
        EXPECT_TRUE(app->grab().save(file)) << file.toStdString();
    }

    // Declared before the server whose handler uses it. Members are destroyed in reverse order, so
    // the photos outlive the server.
    devservice::demo::DemoPhotos photos{data};
    devservice::HttpServer photoServer{
        [this](const devservice::HttpRequest& request,
               std::shared_ptr<devservice::HttpReply> reply) { photos.serve(request, reply); }};
    // Made in SetUp rather than here, because the photo server's port is not known until it
    // listens.
    std::unique_ptr<devservice::demo::DemoWebServices> demoServices;
};

TEST_F(ProfileFormsEndToEnd, ADemoHostsPageThenTheNextHostsFromTheTop) {
    A_SHOW_FORM* page = openProfile(u"10001"_s);
    ASSERT_TRUE(page) << screenShown().toStdString();
    EXPECT_EQ(actions(), QStringList{u"A_SHOW"_s});
    // Argument 0 is the action's name, so the host id stands at index 1.
    EXPECT_EQ(gateway.calls().front().arguments.value(1).asText(), u"10001"_s);
    // The first opening makes the screen: its listeners were there for the first answer.
    EXPECT_EQ(page->A_SHOW_DATA->plainText(), u"小雪(10001), 24歲, 台北市 10\n162cm, 48kg, A型"_s);
    EXPECT_EQ(page->A_SHOW_DATA2->plainText(),
              u"目前上線狀態 :  在線\n最後上線時間 : 2024-05-01 21:30"_s);
    EXPECT_EQ(page->A_SHOW_MEMO->plainText(), u"喜歡唱歌和旅行，晚上九點後常在線上。"_s);
    // The giver whose name holds markup characters is shown as named.
    EXPECT_EQ(page->A_SHOW_GIFT->plainText(),
              u"網名:阿明 送 鮮花(2024-04-28)\n\n網名:Ken 送 巧克力(2024-04-30)\n\n"
              u"網名:<b>Amy</b> & Bo 送 鑽石(2024-05-01)\n\n"_s);
    EXPECT_EQ(Model::currentEVENT, Model::CON_240);
    EXPECT_FALSE(Comp::ML()->isOpen());
    // Six photos, each scaled from 200 × 200 into the strip.
    ASSERT_TRUE(waitUntil([&] {
        // The photos are fetched on their own after the page's answer, so settle() is not enough
        // and each one has to be waited for.
        for (ui::Image* photo : page->photos())
            if (photo->showing() != ui::Image::Showing::Picture)
                return false;
        return true;
    }));
    app->validateNow();
    for (ui::Image* photo : page->photos()) {
        EXPECT_TRUE(photo->visibleFlag());
        EXPECT_EQ(QSizeF(photo->layoutWidth(), photo->layoutHeight()), QSizeF(100, 100));
    }
    EXPECT_EQ(page->BTN_FAV->layoutWidth(), 106);
    screenshot(u"profile_10001.png"_s);

    // The next host: the indicator while it is awaited, then its page from the top.
    page->SHOW->setVerticalScrollPosition(120);
    // The profile is already on screen and is asked for another host by the same key. Without
    // settle() in between, the indicator can still be seen open.
    Model::PUT_DATA = u"10006"_s;
    Model::setValue(Model::CON_240, Value::null());
    EXPECT_TRUE(Comp::ML()->isOpen());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(Comp::ML()->isOpen());
    EXPECT_EQ(page->SHOW->verticalScrollPosition(), 0);
    EXPECT_EQ(page->A_SHOW_DATA->plainText(),
              u"雅婷(10006), 25歲, 金門/連江縣 99\n163cm, 49kg, AB型"_s);
    EXPECT_TRUE(page->A_SHOW_DATA2->plainText().startsWith(u"目前上線狀態 :  離線"_s));
    // Finds the word for offline in the document and reads the colour of its characters, which
    // must be red.
    EXPECT_EQ(page->A_SHOW_DATA2->document()->find(u"離線"_s).charFormat().foreground().color(),
              QColor(QRgb(0xFF0000)));
    // Name, id, a giver and a word of the memo all belong to the first host, so none of them may
    // survive in the refilled texts.
    for (const ui::RichText* text : {page->A_SHOW_DATA, page->A_SHOW_MEMO, page->A_SHOW_GIFT})
        for (const QString& first : {u"小雪"_s, u"10001"_s, u"Amy"_s, u"旅行"_s})
            EXPECT_FALSE(text->plainText().contains(first)) << text->id().toStdString();
    // This host's page shows five photos. The sixth cell held a picture for the first host and
    // must now be hidden.
    QList<bool> visible;
    for (ui::Image* photo : page->photos())
        visible << photo->visibleFlag();
    EXPECT_EQ(visible, QList<bool>({true, true, true, true, true, false}));
    // The last visible photo must show its picture, while the first one only has to have finished
    // loading.
    ASSERT_TRUE(waitUntil([&] {
        return page->A_PH5->showing() == ui::Image::Showing::Picture && !page->A_PH1->isLoading();
    }));
    screenshot(u"profile_10006.png"_s);
}

TEST_F(ProfileFormsEndToEnd, AGuestIsAskedToSignInAndMayEnterTheRoom) {
    A_SHOW_FORM* page = openProfile(u"10001"_s);
    ASSERT_TRUE(page);
    // Drops the A_SHOW call of the opening, so that the empty list below proves that neither
    // refused tap reached the services.
    gateway.clearCalls();
    tapOn(page->BTN_FAV);
    EXPECT_TRUE(Comp::ALERT2()->isOpen());
    EXPECT_EQ(Comp::ALERT2()->POP_MSG->text(), u"請先登入會員才能使用[我的最愛]"_s);
    // Closed before the next tap, which would otherwise land while the first notice is still up.
    Comp::ALERT2_MSG_CLOSE();
    tapOn(page->BTN_GIFT);
    EXPECT_EQ(Comp::ALERT2()->POP_MSG->text(), u"請先登入會員才能使用[送禮]"_s);
    Comp::ALERT2_MSG_CLOSE();
    EXPECT_EQ(actions(), QStringList());
    EXPECT_EQ(screenShown(), u"views::A_SHOW_FORM"_s);

    // The room enters the profile's host: it takes "back" into itself from now on and asks for
    // the host's room.
    bus.clear();
    tapOn(page->BTN_GO);
    EXPECT_EQ(bus.keys(), QStringList{u"CON_105"_s});
    EXPECT_EQ(screenShown(), u"views::FMS_CHAT_FRAM"_s);
    EXPECT_EQ(Model::FMS->AID, u"10001"_s);
    // The gift form's back button reads this same field: with this value it leads into the room
    // again.
    EXPECT_EQ(Model::PUT, u"FMS_CHAT_FRAM"_s);
    ASSERT_TRUE(settle());
    EXPECT_EQ(actions(), QStringList{u"FMS_LIST"_s});
}

TEST_F(ProfileFormsEndToEnd, AMemberAddsAFavouriteAndOpensTheGiftForm) {
    signInAsTheDemoMember();
    A_SHOW_FORM* page = openProfile(u"10003"_s);
    ASSERT_TRUE(page);
    gateway.clearCalls();
    tapOn(page->BTN_FAV);
    ASSERT_TRUE(settle());
    EXPECT_EQ(actions(), QStringList{u"A_MY_ADD"_s});
    // Looks at the services' own data, so the notice alone is not taken as proof that the
    // favourite was stored.
    EXPECT_TRUE(data.memberById(u"70100"_s)->favourites.contains(u"10003"_s));
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"加入我的最愛完成!"_s);
    EXPECT_EQ(screenShown(), u"views::A_SHOW_FORM"_s);
    Comp::ALERT1_MSG_CLOSE();

    tapOn(page->BTN_GIFT);
    A_GIFT_FORM* form = shown<A_GIFT_FORM>();
    ASSERT_TRUE(form) << screenShown().toStdString();
    // The name comes from the list row added in SetUp, the 500 points from the signed-in user.
    EXPECT_EQ(form->GIFT_POINT->text(), u"送禮給 : Lily   目前點數500點"_s);
}

TEST_F(ProfileFormsEndToEnd, AProfileThatCannotBeHadGoesBackWithItsNotice) {
    A_SHOW_FORM* page = openProfile(u"99999"_s);
    // openProfile() returns null here because the failure leaves no profile as the active view.
    EXPECT_FALSE(page);
    EXPECT_TRUE(Model::_value.contains(Model::ACT_251));
    EXPECT_EQ(screenShown(), u"views::FMS_FRAM"_s);
    // The client goes back to the list named in PUT_LEFT, which openProfile() set to FMS_LIST.
    EXPECT_EQ(Model::currentState, u"FMS_LIST"_s);
    EXPECT_TRUE(Comp::ALERT1()->isOpen());
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"資料錯誤"_s);
    EXPECT_FALSE(Comp::ML()->isOpen());
}

TEST_F(ProfileFormsEndToEnd, AGiftIsSentPaidForAndShownThenRefused) {
    signInAsTheDemoMember();
    A_SHOW_FORM* page = openProfile(u"10003"_s);
    ASSERT_TRUE(page);
    tapOn(page->BTN_GIFT);
    A_GIFT_FORM* form = shown<A_GIFT_FORM>();
    ASSERT_TRUE(form);
    // Cell 5 is the gift of 500, exactly what the member owns, so the purchase succeeds and leaves
    // 500 - 500 = 0 points.
    tapOn(form->giftCells()[5]);
    // The angle brackets must reach the service unchanged, neither escaped nor dropped.
    form->MEMO->setText(u"送妳<鑽石>"_s);
    tapOn(form->BTN_NEXT);
    ASSERT_TRUE(Comp::ALERT_GIFT_CONFORM()->isOpen());
    EXPECT_EQ(Comp::ALERT_GIFT_CONFORM()->POP_MSG->text(),
              u"請確認您要贈送禮物給主持人，會員帳號會扣500點"_s);
    screenshot(u"gift_form_confirm.png"_s);

    gateway.clearCalls();
    tapOn(ui::findById<QWidget>(Comp::ALERT_GIFT_CONFORM(), u"_ALERT_GIFT_CONFORM_MSG_Button1"_s));
    EXPECT_TRUE(Comp::ML()->isOpen());
    ASSERT_TRUE(settle());
    // The gift, then the way back to the profile, which asks for the page again.
    ASSERT_EQ(actions(), QStringList({u"A_GIFT"_s, u"A_SHOW"_s}));
    const devservice::RemotingCall& gift = gateway.calls().front();
    EXPECT_EQ(gift.target, u"fcs_aid.FCS_AID_REMOTING"_s);
    // The arguments are action, member id, password, host id, member name, price code and message,
    // followed by three nulls. The password appears in full because the mask covers the bus
    // recorder, not the gateway's calls.
    EXPECT_EQ(described(gift.arguments),
              QStringList({u"\"A_GIFT\""_s, u"\"70100\""_s, u"\"demo1234\""_s, u"\"10003\""_s,
                           u"\"示範會員\""_s, u"\"500\""_s, u"\"送妳<鑽石>\""_s, u"null"_s,
                           u"null"_s, u"null"_s}));
    EXPECT_EQ(data.memberById(u"70100"_s)->points, 0);
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"您贈送禮物已經完成"_s);
    EXPECT_EQ(screenShown(), u"views::A_SHOW_FORM"_s);
    // The same page object has been refilled by the second A_SHOW call. The match stops at the
    // bracket, before the date.
    EXPECT_TRUE(page->A_SHOW_GIFT->plainText().contains(u"網名:示範會員 送 鑽石("_s));
    Comp::ALERT1_MSG_CLOSE();

    // No points left, then a wrong credential: the form stays with its choice.
    const struct {
        QString credential;
        QString notice;
    } refusals[] = {{u"demo1234"_s, u"送禮失敗 : 點數不足"_s},
                    {u"not-it"_s, u"送禮失敗 : 會員帳號密碼錯誤請重新登入"_s}};
    // The profile is on screen again, so the form is opened a second time; `form` still points to
    // the same screen object.
    tapOn(page->BTN_GIFT);
    tapOn(form->giftCells()[0]);
    // The gift of 50 is chosen once, before the loop, and each refusal must leave it chosen for
    // the next pass. The member has 0 points in both passes, so the second notice shows that the
    // credential is judged before the points.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.notice.toStdString());
        Model::USER->UIDPASSWORD = r.credential;
        tapOn(form->BTN_NEXT);
        tapOn(ui::findById<QWidget>(Comp::ALERT_GIFT_CONFORM(),
                                    u"_ALERT_GIFT_CONFORM_MSG_Button1"_s));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(Model::_value.contains(Model::ACT_255));
        EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), r.notice);
        EXPECT_FALSE(Comp::ML()->isOpen());
        EXPECT_EQ(screenShown(), u"views::A_GIFT_FORM"_s);
        EXPECT_EQ(form->GIFT_SELECTED, u"50"_s);
        Comp::ALERT1_MSG_CLOSE();
    }
}

TEST_F(ProfileFormsEndToEnd, AReportIsAcceptedOnceEveryThreeMinutes) {
    signInAsTheDemoMember();
    A_SHOW_FORM* page = openProfile(u"10003"_s);
    ASSERT_TRUE(page);
    // The report is started from the profile (the host menus offer it in other editions).
    Model::PUT = u"A_SHOW"_s;
    // Host and return place are set before the key is raised. With PUT at A_SHOW, a successful
    // report leads back to the profile, which is then loaded again.
    Model::PUT_DATA = u"10003"_s;
    Model::setValue(Model::CON_127, Value::null());
    REPORT_ABUSE_FORM* form = shown<REPORT_ABUSE_FORM>();
    ASSERT_TRUE(form) << screenShown().toStdString();
    // Rows are in display order, not in order of their codes: row 1 sends code 8, and row 8, used
    // further down, stands for code 6.
    tapOn(form->reasonRows()[1]);
    form->MEMO->setText(u"不當內容"_s);
    screenshot(u"report_form.png"_s);

    gateway.clearCalls();
    tapOn(form->BTN_NEXT);
    EXPECT_TRUE(Comp::ML()->isOpen());
    ASSERT_TRUE(settle());
    ASSERT_EQ(actions(), QStringList({u"REPORT_ABUSE"_s, u"A_SHOW"_s}));
    // Seven arguments, in the order action, member id, password, host id, member name, reason code
    // and message. Unlike the gift, no nulls follow.
    EXPECT_EQ(described(gateway.calls().front().arguments),
              QStringList({u"\"REPORT_ABUSE\""_s, u"\"70100\""_s, u"\"demo1234\""_s, u"\"10003\""_s,
                           u"\"示範會員\""_s, u"\"8\""_s, u"\"不當內容\""_s}));
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"您檢舉不當使用已經送出,我們會盡快處理."_s);
    EXPECT_EQ(screenShown(), u"views::A_SHOW_FORM"_s);
    Comp::ALERT1_MSG_CLOSE();

    // A second report at once is refused; the form stays with its reason ticked.
    Model::PUT = u"A_SHOW"_s;
    // The second report is about another host and is refused all the same, so the three-minute
    // limit counts for the member and not for each host.
    Model::PUT_DATA = u"10001"_s;
    Model::setValue(Model::CON_127, Value::null());
    tapOn(form->reasonRows()[8]);
    tapOn(form->BTN_NEXT);
    ASSERT_TRUE(settle());
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(),
              u"檢舉不當使用失敗 : 每3分鐘只能送一次檢舉不當使用"_s);
    // A refusal raises no way back: the form stays the active screen and keeps the reason just
    // ticked.
    EXPECT_EQ(screenShown(), u"views::REPORT_ABUSE_FORM"_s);
    EXPECT_EQ(form->ABUSE, u"6"_s);
}

} // namespace
} // namespace home_test
