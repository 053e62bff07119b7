// The host profile on its own: the page's texts, state colours, gift rows and photos from a
// stored profile; service values shown as text; drags that scroll the photo strip and the page;
// the page back at the top for the next host; the bar's widths and its guest and member actions;
// the busy indicator and the failure road.
#include "views/profile/A_SHOW_FORM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/MobileLoading.h"
#include "model/AModel.h"
#include "model/A_GIFTModel.h"
#include "model/FMS_SOUND.h"
#include "ui/controls/button.h"
#include "ui/controls/scroller.h"
#include "ui/media/image.h"
#include "ui/text/label.h"
#include "ui/text/rich_text.h"

#include "tests/support/window_input.h"
#include "tests/views/photo_server.h"
#include "tests/views/screen_stage.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace screen_test {
namespace {

using comps::Comp;
using views::A_SHOW_FORM;

struct GiftRow {
    QString name;
    QString code;
    QString date;
};

// Stores a profile as the web-service client does and announces it.
void answerProfile(const model::AModel& profile, const QList<GiftRow>& gifts = {}) {
    *Model::A_DATA = profile;
    Model::A_GIFT_DATA.get()->removeAll();
    for (const GiftRow& g : gifts) {
        auto gift = std::make_shared<model::A_GIFTModel>();
        gift->NAME = g.name;
        gift->TYPE_PAY = g.code;
        gift->SDATE = g.date;
        Model::SET_A_GIFT_DATA(gift);
    }
    Model::setValue(Model::ACT_250, Value::null());
}

model::AModel snow() {
    model::AModel host;
    host.NAME = u"小雪"_s;
    host.AID = u"10001"_s;
    host.AGE = u"24"_s;
    host.SEXTYPE = u"99"_s;
    host.H = u"162"_s;
    host.W = u"48"_s;
    host.R12 = u"04"_s;
    host.STAT = u"1"_s;
    host.LTIME = u"2024-05-01 21:30"_s;
    host.MEMO = u"喜歡唱歌"_s;
    return host;
}

// The colour of the first place `word` is shown in.
QColor colourOf(const ui::RichText* text, const QString& word) {
    const QTextCursor found = text->document()->find(word);
    return found.isNull() ? QColor() : found.charFormat().foreground().color();
}

bool anyBold(const ui::RichText* text) {
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() >= QFont::Bold)
                return true;
    return false;
}

class ProfileScreen : public ScreenStage<A_SHOW_FORM> {
protected:
    void SetUp() override {
        ScreenStage::SetUp();
        m_profile = *Model::A_DATA;
        Model::A_GIFT_DATA.get()->removeAll();
    }
    void TearDown() override {
        comps::Comp::closeEveryDialogExcept(nullptr);
        ScreenStage::TearDown();
        *Model::A_DATA = m_profile;
        Model::A_GIFT_DATA.get()->removeAll();
    }
    void signInAsMember() {
        Model::USER->U_ID = u"70100"_s;
        Model::USER->LTYPE = u"UU"_s;
    }

private:
    model::AModel m_profile;
};

TEST_F(ProfileScreen, ThePageReadsTheStoredProfileAndGifts) {
    A_SHOW_FORM* page = show();
    ASSERT_TRUE(page);
    EXPECT_EQ(Model::currentEVENT, Model::CON_240);
    answerProfile(snow(), {{u"阿明"_s, u"150"_s, u"2024-04-28"_s},
                           {u"Ken"_s, u"200"_s, u"2024-04-30"_s},
                           {u"Bo"_s, u"250"_s, u"2024-05-01"_s}});
    EXPECT_EQ(page->A_SHOW_DATA_TITLE->plainText(), u"小雪個人資料"_s);
    EXPECT_EQ(page->A_SHOW_DATA->plainText(),
              u"小雪(10001), 24歲, 金門/連江縣 99\n162cm, 48kg, AB型"_s);
    EXPECT_EQ(page->A_SHOW_DATA2->plainText(),
              u"目前上線狀態 :  在線\n最後上線時間 : 2024-05-01 21:30"_s);
    EXPECT_EQ(page->A_SHOW_MEMO_TITLE->plainText(), u"自我介紹"_s);
    EXPECT_EQ(page->A_SHOW_MEMO->plainText(), u"喜歡唱歌"_s);
    EXPECT_EQ(page->A_SHOW_GIFT_TITLE->plainText(), u"禮物"_s);
    // A code outside the six names no gift.
    EXPECT_EQ(
        page->A_SHOW_GIFT->plainText(),
        u"網名:阿明 送 項鍊(2024-04-28)\n\n網名:Ken 送 香水(2024-04-30)\n\n網名:Bo 送 (2024-05-01)\n\n"_s);
    // The host id in grey, the labels of the state lines in bold.
    EXPECT_EQ(colourOf(page->A_SHOW_DATA, u"(10001)"_s), QColor(QRgb(0x656565)));
    EXPECT_EQ(page->A_SHOW_DATA->document()
                  ->find(u"(10001)"_s)
                  .charFormat()
                  .intProperty(QTextFormat::FontPixelSize),
              12);
    EXPECT_TRUE(page->A_SHOW_DATA2->document()->find(u"目前上線狀態"_s).charFormat().fontWeight() >=
                QFont::Bold);

    // Codes missing from the tables give empty labels; the raw region code still shows. No gifts:
    // an empty list under its title.
    model::AModel unknown = snow();
    unknown.SEXTYPE = u"XX"_s;
    unknown.R12 = u""_s;
    answerProfile(unknown);
    EXPECT_EQ(page->A_SHOW_DATA->plainText(), u"小雪(10001), 24歲,  XX\n162cm, 48kg, "_s);
    EXPECT_EQ(page->A_SHOW_GIFT->plainText(), u""_s);
    EXPECT_EQ(page->A_SHOW_GIFT_TITLE->plainText(), u"禮物"_s);
    EXPECT_TRUE(window->grab().save(screenshotPath(u"profile_alone.png"_s)));
}

TEST_F(ProfileScreen, StateTextAndColour) {
    A_SHOW_FORM* page = show();
    const struct {
        QString state;
        QString text;
        QColor colour;
    } cases[] = {
        {u"1"_s, u"在線"_s, QColor(QRgb(0x037300))}, {u"2"_s, u"在線"_s, QColor(QRgb(0x037300))},
        {u"3"_s, u"在線"_s, QColor(QRgb(0x037300))}, {u"0"_s, u"離線"_s, QColor(QRgb(0xFF0000))},
        {u"4"_s, u"離線"_s, QColor(QRgb(0xFF0000))}, {u""_s, u"離線"_s, QColor(QRgb(0xFF0000))},
        {u" 1"_s, u"離線"_s, QColor(QRgb(0xFF0000))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state.toStdString());
        model::AModel host = snow();
        host.STAT = c.state;
        answerProfile(host);
        EXPECT_TRUE(page->A_SHOW_DATA2->plainText().startsWith(u"目前上線狀態 :  "_s + c.text));
        EXPECT_EQ(colourOf(page->A_SHOW_DATA2, c.text), c.colour);
        // The state's colour ends with the state: the last-time line is black.
        EXPECT_EQ(colourOf(page->A_SHOW_DATA2, u"2024-05-01"_s), QColor(QRgb(0x000000)));
    }
}

TEST_F(ProfileScreen, ServiceValuesAreShownAsTextNeverAsMarkup) {
    A_SHOW_FORM* page = show();
    model::AModel host = snow();
    host.NAME = u"<b>Eve</b>"_s;
    host.AGE = u"<font color='#ff0000'>9"_s;
    host.MEMO = u"a<BR>b &amp; c"_s;
    host.LTIME = u"</font></font><font size='40'>x"_s;
    answerProfile(host, {{u"<b>Mallory</b> & <br>"_s, u"50"_s, u"<i>today</i>"_s}});
    EXPECT_EQ(page->A_SHOW_DATA_TITLE->plainText(), u"<b>Eve</b>個人資料"_s);
    EXPECT_TRUE(page->A_SHOW_DATA->plainText().contains(u"<font color='#ff0000'>9歲, "_s));
    EXPECT_EQ(page->A_SHOW_MEMO->plainText(), u"a<BR>b &amp; c"_s);
    EXPECT_TRUE(page->A_SHOW_DATA2->plainText().endsWith(u"</font></font><font size='40'>x"_s));
    EXPECT_EQ(page->A_SHOW_GIFT->plainText(),
              u"網名:<b>Mallory</b> & <br> 送 巧克力(<i>today</i>)\n\n"_s);
    EXPECT_FALSE(anyBold(page->A_SHOW_GIFT));
    EXPECT_FALSE(anyBold(page->A_SHOW_DATA_TITLE));
    EXPECT_EQ(colourOf(page->A_SHOW_DATA, u"9"_s), QColor(QRgb(0x000000)));
}

TEST_F(ProfileScreen, PhotosShowForWebAddressesOnly) {
    host_list_test::PhotoServer photos;
    ASSERT_TRUE(photos.listen());
    const QString base = photos.base() + u"/A_PH/10001/"_s;
    const auto at = [&](int n) { return base + QString::number(n) + u"-200x200.jpg"_s; };
    A_SHOW_FORM* page = show();
    const struct {
        const char* what;
        QList<Value> entries;
        QList<bool> visible;
    } cases[] = {
        {"two photos",
         {at(1), at(2), u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s},
         {true, true, false, false, false, false}},
        {"seven photos: the seventh is never shown",
         {at(1), at(2), at(3), at(4), at(5), at(6), at(7), u""_s, u""_s, u""_s},
         {true, true, true, true, true, true}},
        {"a gap",
         {u""_s, at(2), u""_s, at(4), u""_s, u""_s},
         {false, true, false, true, false, false}},
        {"other schemes are no picture",
         {u"file:///etc/passwd"_s, u"javascript:alert(1)"_s, u"ftp://127.0.0.1/a.jpg"_s,
          u"data:image/png;base64,AAAA"_s, u"HTTPS://127.0.0.1:9/a.jpg"_s, Value()},
         {false, false, false, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model::AModel host = snow();
        host.A_PH_DATA = Value::array(c.entries);
        answerProfile(host);
        QList<bool> visible;
        for (ui::Image* image : page->photos())
            visible << image->visibleFlag();
        EXPECT_EQ(visible, c.visible);
    }
    // A hidden position keeps its earlier source out of sight; nothing else was ever asked for.
    EXPECT_EQ(page->A_PH2->sourceUrl(), at(2));
    EXPECT_EQ(page->A_PH1->sourceUrl(), at(1));
    for (ui::Image* image : page->photos())
        EXPECT_TRUE(image->sourceUrl().isEmpty() ||
                    image->sourceUrl().startsWith(u"http"_s, Qt::CaseInsensitive))
            << image->sourceUrl().toStdString();
    // A picture no taller than the strip shows at its own size.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->A_PH2->showing() == ui::Image::Showing::Picture; }));
    settle();
    EXPECT_EQ(page->A_PH2->layoutHeight(), 60);
    EXPECT_EQ(page->PHOTO_STRIP->layoutHeight(), A_SHOW_FORM::kPhotoStripHeight);
}

// A host with six photos: the strip is wider than the screen, and a sideways drag on it brings
// the last photo into sight; a drag up the page scrolls the page. The input reaches the window
// as the platform delivers it, from a mouse and from a finger.
TEST_F(ProfileScreen, DragsScrollThePhotoStripAndThePage) {
    host_list_test::PhotoServer photos;
    ASSERT_TRUE(photos.listen());
    A_SHOW_FORM* page = show();
    model::AModel host = snow();
    host.MEMO = u"很長的介紹\n"_s.repeated(40);
    QList<Value> entries;
    for (int n = 1; n <= 6; ++n)
        entries << Value(photos.base() + u"/A_PH/10001/%1-200x200.jpg"_s.arg(n));
    host.A_PH_DATA = Value::array(entries);
    answerProfile(host);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (ui::Image* image : page->photos())
            if (image->showing() != ui::Image::Showing::Picture)
                return false;
        return true;
    }));
    settle();
    const QRect screenArea(QPoint(), window->size());
    const auto lastPhotoInSight = [&] { return screenArea.contains(placeOf(page->A_PH6)); };
    ASSERT_GT(page->PHOTO_STRIP->maxScrollPosition().x(), 0);
    ASSERT_FALSE(lastPhotoInSight());

    using Drag = void (*)(QWidget*, QPoint, QPoint, int);
    const struct {
        const char* what;
        Drag drag;
    } pointers[] = {{"mouse", window_input::mouseDrag}, {"touch", window_input::touchDrag}};
    for (const auto& p : pointers) {
        SCOPED_TRACE(p.what);
        page->PHOTO_STRIP->setHorizontalScrollPosition(0);
        page->SHOW->setVerticalScrollPosition(0);
        settle();
        const QRect strip = placeOf(page->PHOTO_STRIP);
        p.drag(window.get(), QPoint(strip.right() - 20, strip.center().y()), QPoint(-150, 0), 10);
        settle();
        EXPECT_EQ(page->PHOTO_STRIP->horizontalScrollPosition(),
                  page->PHOTO_STRIP->maxScrollPosition().x());
        EXPECT_TRUE(lastPhotoInSight());
        EXPECT_EQ(page->SHOW->verticalScrollPosition(), 0);

        const QRect memo = placeOf(page->SHOW);
        p.drag(window.get(), QPoint(memo.center().x(), memo.bottom() - 20), QPoint(0, -200), 10);
        settle();
        EXPECT_EQ(page->SHOW->verticalScrollPosition(), 200);
    }
}

TEST_F(ProfileScreen, TheNextHostStartsAtTheTopWithOnlyItsOwnData) {
    A_SHOW_FORM* page = show();
    model::AModel first = snow();
    first.MEMO = u"很長的介紹\n"_s.repeated(40);
    answerProfile(first, {{u"阿明"_s, u"100"_s, u"2024-04-28"_s}});
    settle();
    page->SHOW->setVerticalScrollPosition(300);
    ASSERT_EQ(page->SHOW->verticalScrollPosition(), 300);

    model::AModel second;
    second.NAME = u"雅婷"_s;
    second.AID = u"10006"_s;
    second.STAT = u"0"_s;
    answerProfile(second, {{u"Ken"_s, u"500"_s, u"2024-04-22"_s}});
    EXPECT_EQ(page->SHOW->verticalScrollPosition(), 0);
    for (const ui::RichText* text : {page->A_SHOW_DATA_TITLE, page->A_SHOW_DATA, page->A_SHOW_DATA2,
                                     page->A_SHOW_MEMO, page->A_SHOW_GIFT}) {
        for (const QString& old : {u"小雪"_s, u"10001"_s, u"阿明"_s, u"很長"_s, u"2024-05-01"_s})
            EXPECT_FALSE(text->plainText().contains(old)) << text->id().toStdString();
    }
    EXPECT_EQ(page->A_SHOW_GIFT->plainText(), u"網名:Ken 送 鑽石(2024-04-22)\n\n"_s);
}

// Each profile's photo strip starts at its beginning, whatever the strip was scrolled to before:
// the first photo whole at the strip's left. Another host's photos, fetched anew, shrink the
// strip while they come; photos already on the strip (the same host's page again) do not, and
// the strip keeps its width all the while.
TEST_F(ProfileScreen, EachProfilesPhotoStripStartsAtItsBeginning) {
    host_list_test::PhotoServer photos;
    ASSERT_TRUE(photos.listen());
    A_SHOW_FORM* page = show();
    const auto profileOf = [&](const QString& aid) {
        model::AModel host = snow();
        host.AID = aid;
        QList<Value> entries;
        for (int n = 1; n <= 6; ++n)
            entries << Value(photos.base() + u"/A_PH/%1/%2-200x200.jpg"_s.arg(aid).arg(n));
        host.A_PH_DATA = Value::array(entries);
        return host;
    };
    const auto allShown = [&] {
        for (ui::Image* image : page->photos())
            if (image->showing() != ui::Image::Showing::Picture || image->isLoading())
                return false;
        return true;
    };
    for (const QString& aid : {u"10001"_s, u"10004"_s, u"10004"_s}) {
        SCOPED_TRACE(aid.toStdString());
        answerProfile(profileOf(aid));
        ASSERT_TRUE(QTest::qWaitFor(allShown));
        settle();
        EXPECT_EQ(page->PHOTO_STRIP->horizontalScrollPosition(), 0);
        EXPECT_EQ(placeOf(page->A_PH1).left(), placeOf(page->PHOTO_STRIP).left());
        const double end = page->PHOTO_STRIP->maxScrollPosition().x();
        ASSERT_GT(end, 0);
        page->PHOTO_STRIP->setHorizontalScrollPosition(end);
        settle();
        ASSERT_EQ(page->PHOTO_STRIP->horizontalScrollPosition(), end);
    }
}

TEST_F(ProfileScreen, BarButtonsShareTheScreenWidthInThirds) {
    const struct {
        double width;
        double third;
    } cases[] = {{320, 106}, {375, 125}, {480, 160}, {800, 266}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        A_SHOW_FORM* page = show(c.width, 480);
        for (ui::Button* button : {page->BTN_FAV, page->BTN_GIFT, page->BTN_GO})
            EXPECT_EQ(button->layoutWidth(), c.third) << button->id().toStdString();
        EXPECT_EQ(page->TITLE->layoutWidth(), c.width - 120);
        // The page ends where the bar begins.
        EXPECT_EQ(page->SHOW->layoutHeight() + page->SHOW_BAR->layoutHeight(),
                  page->layoutHeight());
    }
}

TEST_F(ProfileScreen, BarActionsForGuestsAndMembers) {
    const struct {
        const char* what;
        bool member;
        ui::Button* A_SHOW_FORM::*button;
        QStringList raised;
        QString notice; // the sign-in-required notice, when one opens
    } cases[] = {
        {"guest favourite", false, &A_SHOW_FORM::BTN_FAV, {}, u"請先登入會員才能使用[我的最愛]"_s},
        {"guest gift", false, &A_SHOW_FORM::BTN_GIFT, {}, u"請先登入會員才能使用[送禮]"_s},
        {"guest room", false, &A_SHOW_FORM::BTN_GO, {u"CON_105=null"_s}, {}},
        {"member favourite", true, &A_SHOW_FORM::BTN_FAV, {u"CON_248=null"_s}, {}},
        {"member gift", true, &A_SHOW_FORM::BTN_GIFT, {u"CON_245=null"_s}, {}},
        {"member room", true, &A_SHOW_FORM::BTN_GO, {u"CON_105=null"_s}, {}},
    };
    A_SHOW_FORM* page = show();
    answerProfile(snow());
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Comp::ALERT2_MSG_CLOSE();
        Model::USER->LTYPE = c.member ? u"UU"_s : u"U"_s;
        Model::PUT = u""_s;
        Model::PUT_DATA = u""_s;
        Model::PUT_LEFT = u"FMS_LIST"_s;
        const int clicks = model::FMS_SOUND::clickStartCount();
        bus.clear();
        tapOn(page->*c.button);
        EXPECT_EQ(bus.entries(), c.raised);
        EXPECT_EQ(Comp::ALERT2()->isOpen(), !c.notice.isEmpty());
        if (!c.notice.isEmpty()) {
            EXPECT_EQ(Comp::ALERT2()->POP_MSG->text(), c.notice);
        }
        // Set before the guest test, so that signing in comes back here.
        EXPECT_EQ(Model::PUT, u"A_SHOW"_s);
        EXPECT_EQ(Model::PUT_DATA, u"10001"_s);
        EXPECT_EQ(Model::PUT_LEFT, u"FMS_LIST"_s);
        EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks + 1);
    }
    bus.clear();
    tapOn(page->BTN_MENU);
    EXPECT_EQ(bus.entries(), QStringList{u"CON_280=null"_s});
}

// The indicator covers a profile still awaited on this screen.
class AskingHome : public QObject {
public:
    std::function<void()> onAsk;
    void Handler(runtime::Event&) {
        if (onAsk)
            onAsk();
    }
};

TEST_F(ProfileScreen, BusyIndicatorOnlyForAnAnswerStillToComeHere) {
    // Registered before the screen, as the home view is: it hears CON_240 first.
    AskingHome home;
    Model::getModel()->addEventListener(Model::CON_240, &home, &AskingHome::Handler);
    A_SHOW_FORM* page = show();
    answerProfile(snow());
    const auto ask = [&](const QString& shown, std::function<void()> sending) {
        Comp::LOADING_CLOSE();
        Comp::ALERT1_MSG_CLOSE();
        Model::currentState = shown;
        Model::currentEVENT = u""_s;
        home.onAsk = std::move(sending);
        bus.clear();
        Model::setValue(Model::CON_240, Value::null());
        return Comp::ML()->isOpen();
    };
    EXPECT_TRUE(ask(u"A_SHOW"_s, {}));
    EXPECT_EQ(Model::currentEVENT, Model::CON_240);
    // The answer closes it.
    answerProfile(snow());
    EXPECT_FALSE(Comp::ML()->isOpen());

    EXPECT_FALSE(ask(u"FMS_LIST"_s, {})) << "another screen is shown";

    // The request fails as it is sent: the screen has already gone back when it hears CON_240.
    EXPECT_FALSE(ask(u"A_SHOW"_s, [] { Model::setValue(Model::ACT_251, Value::null()); }));
    EXPECT_EQ(bus.keys(), QStringList({u"CON_240"_s, u"ACT_251"_s, u"CON_280"_s}));
    EXPECT_TRUE(Comp::ALERT1()->isOpen());

    // No network: no result comes, and the indicator waits for the user's cancel.
    EXPECT_TRUE(ask(u"A_SHOW"_s, [] { Model::setValue(Model::ACT_272, Value::null()); }));
    // A failure earlier does not keep the next request's indicator away.
    EXPECT_TRUE(ask(u"A_SHOW"_s, {}));
    Model::getModel()->removeEventListener(Model::CON_240, &home, &AskingHome::Handler);
    Q_UNUSED(page);
}

TEST_F(ProfileScreen, AFailedRequestShowsItsNoticeAndGoesBackAtOnce) {
    A_SHOW_FORM* page = show();
    answerProfile(snow());
    const QString before = page->A_SHOW_DATA->plainText();
    Comp::LOADING_OPEN(page);
    bool noticeOpenWhenBack = false;
    AskingHome back;
    back.onAsk = [&] { noticeOpenWhenBack = Comp::ALERT1()->isOpen(); };
    Model::getModel()->addEventListener(Model::CON_280, &back, &AskingHome::Handler);
    bus.clear();
    Model::setValue(Model::ACT_251, Value::null());
    EXPECT_EQ(bus.entries(), QStringList({u"ACT_251=null"_s, u"CON_280=null"_s}));
    EXPECT_TRUE(noticeOpenWhenBack);
    EXPECT_FALSE(Comp::ML()->isOpen());
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"資料錯誤"_s);
    EXPECT_EQ(page->A_SHOW_DATA->plainText(), before);
    Model::getModel()->removeEventListener(Model::CON_280, &back, &AskingHome::Handler);
}

TEST_F(ProfileScreen, ThePageTakesTheLanguageOfEachAnswerTheLabelsOfTheStart) {
    A_SHOW_FORM* page = show();
    Model::SYS_LANG = u"zh-CN"_s;
    answerProfile(snow(), {{u"阿明"_s, u"300"_s, u"2024-04-28"_s}});
    EXPECT_EQ(page->A_SHOW_DATA2->plainText(),
              u"目前上线状态 :  在线\n最后上线时间 : 2024-05-01 21:30"_s);
    EXPECT_EQ(page->A_SHOW_GIFT->plainText(), u"网名:阿明 送 手表(2024-04-28)\n\n"_s);
    EXPECT_EQ(page->TITLE->text(), u"詳細資料"_s);
    EXPECT_EQ(page->BTN_GO->label(), u"進入包廂"_s);
    Model::SYS_LANG = u"en"_s;
    answerProfile(snow());
    EXPECT_EQ(page->A_SHOW_DATA_TITLE->plainText(), u"小雪個人資料"_s);
}

} // namespace
} // namespace screen_test
