// The host profile's shell: texts, lookup tables, layout, the bus listeners and the buttons.
#include "views/profile/A_SHOW_FORM.h"

#include "comps/Comp.h"
#include "comps/NAVIGATION_CONTENT_BUTTON_SKIN.h"
#include "fxg/icons.h"
#include "model/AModel.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "ui/controls/button.h"
#include "ui/controls/scroller.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/mobile/action_bar.h"
#include "ui/mobile/application_window.h"
#include "ui/text/label.h"
#include "ui/text/rich_text.h"
#include "views/accounts/account_form_parts.h"
#include "views/profile/member_form_parts.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

const model::LANGModel A_SHOW_FORM::AS_001{u""_s, u"歲, "_s, u"岁, "_s};
const model::LANGModel A_SHOW_FORM::AS_002{u""_s, u"目前上線狀態 : "_s, u"目前上线状态 : "_s};
const model::LANGModel A_SHOW_FORM::AS_003{u""_s, u"在線"_s, u"在线"_s};
const model::LANGModel A_SHOW_FORM::AS_004{u""_s, u"離線"_s, u"脱机"_s};
const model::LANGModel A_SHOW_FORM::AS_005{u""_s, u"最後上線時間 : "_s, u"最后上线时间 : "_s};
const model::LANGModel A_SHOW_FORM::AS_006{u""_s, u"個人資料"_s, u"个人资料"_s};
const model::LANGModel A_SHOW_FORM::AS_007{u""_s, u"自我介紹"_s, u"自我介绍"_s};
const model::LANGModel A_SHOW_FORM::AS_008{u""_s, u"網名:"_s, u"网名:"_s};
const model::LANGModel A_SHOW_FORM::AS_009{u""_s, u" 送 "_s, u" 送 "_s};
const model::LANGModel A_SHOW_FORM::AS_010{u""_s, u"巧克力"_s, u"巧克力"_s};
const model::LANGModel A_SHOW_FORM::AS_011{u""_s, u"鮮花"_s, u"鲜花"_s};
const model::LANGModel A_SHOW_FORM::AS_012{u""_s, u"香水"_s, u"香水"_s};
const model::LANGModel A_SHOW_FORM::AS_013{u""_s, u"手錶"_s, u"手表"_s};
const model::LANGModel A_SHOW_FORM::AS_014{u""_s, u"鑽石"_s, u"钻石"_s};
const model::LANGModel A_SHOW_FORM::AS_015{u""_s, u"禮物"_s, u"礼物"_s};
const model::LANGModel A_SHOW_FORM::AS_016{u""_s, u"資料錯誤"_s, u"数据错误"_s};
const model::LANGModel A_SHOW_FORM::AS_017{u""_s, u"請先登入會員才能使用[我的最愛]"_s,
                                           u"请先登入会员才能使用[我的最爱]"_s};
const model::LANGModel A_SHOW_FORM::AS_018{u""_s, u"請先登入會員才能使用[送禮]"_s,
                                           u"请先登入会员才能使用[送礼]"_s};
const model::LANGModel A_SHOW_FORM::AS_019{u""_s, u"項鍊"_s, u"项链"_s};
const model::LANGModel A_SHOW_FORM::MXML_001{u""_s, u"詳細資料"_s, u"详细资料"_s};
const model::LANGModel A_SHOW_FORM::MXML_002{u""_s, u"加入最愛"_s, u"加入最爱"_s};
const model::LANGModel A_SHOW_FORM::MXML_003{u""_s, u"贈送禮物"_s, u"赠送礼物"_s};
const model::LANGModel A_SHOW_FORM::MXML_004{u""_s, u"進入包廂"_s, u"进入包厢"_s};

namespace {

constexpr quint32 kSeparatorColor = 0xE698EC;
constexpr quint32 kTitleBackground = 0xEDC5F0;
constexpr quint32 kTextBackground = 0xF9EBFA;

// Labels are the same fixed texts in every language.
const std::pair<const char16_t*, const char16_t*> kRegions[] = {
    {u"10", u"台北市"},   {u"11", u"台北縣"},      {u"20", u"基隆市"},   {u"21", u"宜蘭縣"},
    {u"30", u"新竹縣市"}, {u"31", u"桃園縣市"},    {u"32", u"苗栗縣市"}, {u"40", u"台中市"},
    {u"41", u"台中縣"},   {u"50", u"彰化縣市"},    {u"51", u"南投縣"},   {u"60", u"嘉義縣市"},
    {u"61", u"雲林縣"},   {u"70", u"台南市"},      {u"71", u"台南縣"},   {u"80", u"高雄市"},
    {u"81", u"高雄縣"},   {u"88", u"澎湖縣"},      {u"90", u"屏東縣"},   {u"95", u"台東縣"},
    {u"97", u"花蓮縣"},   {u"99", u"金門/連江縣"}, {u"M1", u"大陸地區"}, {u"M2", u"港澳地區"},
    {u"M3", u"南海諸島"}, {u"U1", u"歐洲"},        {u"NA", u"北美洲"},   {u"SA", u"中南美洲"},
    {u"A1", u"亞洲"},     {u"B1", u"大洋洲"},      {u"C1", u"非洲"},
};
const std::pair<const char16_t*, const char16_t*> kBloodTypes[] = {
    {u"01", u"A型"}, {u"02", u"B型"}, {u"03", u"O型"}, {u"04", u"AB型"}};

} // namespace

A_SHOW_FORM::A_SHOW_FORM() {
    setTitle(u"詳細資料"_s);

    BTN_MENU = account::makeBackButton(this, [this] { BACK_BTN_CLICK(); });
    navigationContent()->addElement(BTN_MENU);

    // The title takes the view's width but the back button's and a button's worth on the right.
    TITLE = member_form::addTitle(this, MXML_001.GET(), 120);

    buildPage();

    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

A_SHOW_FORM::~A_SHOW_FORM() = default;

void A_SHOW_FORM::buildPage() {
    SHOW = new ui::Scroller;
    SHOW->setId(u"SHOW"_s);
    SHOW->setPercentWidth(100);
    SHOW->setTop(0);
    SHOW->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    CHAT = new ui::VGroup;
    CHAT->setId(u"CHAT"_s);
    CHAT->setPercentWidth(100);
    CHAT->setGap(0);
    SHOW->setViewport(CHAT);
    addElement(SHOW);

    PHOTO_STRIP = new ui::Scroller;
    PHOTO_STRIP->setId(u"PHOTO_STRIP"_s);
    PHOTO_STRIP->setPercentWidth(100);
    PHOTO_STRIP->setHeight(kPhotoStripHeight);
    PHOTO_STRIP->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    CHAT1 = new ui::HGroup;
    CHAT1->setId(u"CHAT1"_s);
    CHAT1->setGap(0);
    CHAT1->setVerticalAlign(ui::VerticalAlign::Middle);
    PHOTO_STRIP->setViewport(CHAT1);
    ui::Image** images[] = {&A_PH1, &A_PH2, &A_PH3, &A_PH4, &A_PH5, &A_PH6};
    for (int i = 0; i < 6; ++i) {
        auto* photo = new ui::Image;
        photo->setId(u"A_PH%1"_s.arg(i + 1));
        photo->setSmooth(true);
        // A picture taller than the strip is scaled down to it, keeping its proportions.
        photo->addEventListener(ui::Image::COMPLETE, this, [photo](runtime::Event&) {
            const QSize natural = photo->picture().size();
            const double scale =
                natural.height() > kPhotoStripHeight ? kPhotoStripHeight / natural.height() : 1.0;
            photo->setWidth(std::round(natural.width() * scale));
            photo->setHeight(std::round(natural.height() * scale));
        });
        CHAT1->addElement(photo);
        *images[i] = photo;
    }
    CHAT->addElement(PHOTO_STRIP);

    addSeparator();
    A_SHOW_DATA_TITLE = addText(u"A_SHOW_DATA_TITLE"_s, 5, 4, 0, kTitleBackground);
    A_SHOW_DATA_TITLE->setStyle(u"paddingLeft"_s, 2);
    addSeparator();
    A_SHOW_DATA = addText(u"A_SHOW_DATA"_s, 10, 0, 5, kTextBackground);
    A_SHOW_DATA2 = addText(u"A_SHOW_DATA2"_s, 5, 8, 5, kTextBackground);
    addSeparator();
    A_SHOW_MEMO_TITLE = addText(u"A_SHOW_MEMO_TITLE"_s, 5, 4, 0, kTitleBackground);
    A_SHOW_MEMO_TITLE->setStyle(u"paddingLeft"_s, 2);
    addSeparator();
    A_SHOW_MEMO = addText(u"A_SHOW_MEMO"_s, 10, 8, 5, kTextBackground);
    addSeparator();
    A_SHOW_GIFT_TITLE = addText(u"A_SHOW_GIFT_TITLE"_s, 5, 4, 0, kTitleBackground);
    A_SHOW_GIFT_TITLE->setStyle(u"paddingLeft"_s, 2);
    addSeparator();
    A_SHOW_GIFT = addText(u"A_SHOW_GIFT"_s, 10, 8, 5, kTextBackground);

    SHOW_BAR = new ui::ActionBar;
    SHOW_BAR->setId(u"SHOW_BAR"_s);
    SHOW_BAR->setPercentWidth(100);
    SHOW_BAR->setBottom(-1);
    SHOW_BAR->setStyle(u"textAlign"_s, u"center"_s);
    BTN_FAV = makeBarButton(u"BTN_FAV"_s, MXML_002,
                            ui::ImageSource::graphic<fxg::chat::ICON_CHAT_FAV_21>(),
                            &A_SHOW_FORM::A_MY_BTN_EVENT);
    BTN_GIFT = makeBarButton(u"BTN_GIFT"_s, MXML_003,
                             ui::ImageSource::graphic<fxg::chat::ICON_CHAT_GIFT_21>(),
                             &A_SHOW_FORM::A_GIFT_BTN_EVENT);
    BTN_GO =
        makeBarButton(u"BTN_GO"_s, MXML_004, ui::ImageSource::graphic<fxg::chat::ICON_CHAT_GO_21>(),
                      &A_SHOW_FORM::CHAT_BTN_EVENT);
    for (ui::Button* button : {BTN_FAV, BTN_GIFT, BTN_GO})
        SHOW_BAR->navigationContent()->addElement(button);
    addElement(SHOW_BAR);

    // The page takes the height the bar leaves.
    addEventListener(ui::event::kHeightChanged, this, [this](runtime::Event&) { fitShowToBar(); });
    SHOW_BAR->addEventListener(ui::event::kHeightChanged, this,
                               [this](runtime::Event&) { fitShowToBar(); });
}

void A_SHOW_FORM::fitShowToBar() {
    SHOW->setHeight(std::max(0.0, layoutHeight() - SHOW_BAR->layoutHeight()));
}

ui::RichText* A_SHOW_FORM::addText(const QString& id, double top, double bottom, double sides,
                                   quint32 background) {
    auto* text = new ui::RichText;
    text->setId(id);
    text->setPercentWidth(100);
    text->setStyle(u"paddingTop"_s, top);
    text->setStyle(u"paddingBottom"_s, bottom);
    text->setStyle(u"paddingLeft"_s, sides);
    text->setStyle(u"paddingRight"_s, sides);
    text->setStyle(u"backgroundColor"_s, background);
    CHAT->addElement(text);
    return text;
}

void A_SHOW_FORM::addSeparator() {
    auto* line = new ui::Rect;
    line->setPercentWidth(100);
    line->setHeight(1);
    line->setSolidFill(kSeparatorColor);
    CHAT->addElement(line);
}

ui::Button* A_SHOW_FORM::makeBarButton(const QString& id, const model::LANGModel& label,
                                       const ui::ImageSource& icon, void (A_SHOW_FORM::*click)()) {
    auto* button = new ui::Button(label.GET());
    button->setId(id);
    button->setIcon(icon);
    button->setStyle(u"iconPlacement"_s, u"top"_s);
    button->setStyle(u"fontSize"_s, 10);
    button->setStyle(
        u"skinClass"_s,
        QVariant::fromValue(ui::SkinClass::of<comps::NAVIGATION_CONTENT_BUTTON_SKIN>()));
    button->addEventListener(ui::event::kClick, this,
                             [this, click](runtime::Event&) { (this->*click)(); });
    return button;
}

void A_SHOW_FORM::init() {
    Model::currentEVENT = Model::CON_240;
    auto* bus = Model::getModel();
    bus->addEventListener(Model::CON_240, this, &A_SHOW_FORM::Handler_A_SHOW);
    bus->addEventListener(Model::ACT_250, this, &A_SHOW_FORM::Handler_A_SHOW);
    bus->addEventListener(Model::ACT_251, this, &A_SHOW_FORM::Handler_A_SHOW);
    for (const auto& [code, label] : kRegions)
        A_SEXTYPE_DATA.insert(QString::fromUtf16(code), QString::fromUtf16(label));
    for (const auto& [code, label] : kBloodTypes)
        A_R12_DATA.insert(QString::fromUtf16(code), QString::fromUtf16(label));
    // The three bar buttons share the screen's width in equal thirds, fractions dropped.
    const double third = std::trunc(ui::screenSize(this).width() / 3);
    for (ui::Button* button : {BTN_FAV, BTN_GO, BTN_GIFT})
        button->setWidth(third);
}

void A_SHOW_FORM::removing() {}

void A_SHOW_FORM::BACK_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::CON_280, Value::null());
}

// The room is open to guests too.
void A_SHOW_FORM::CHAT_BTN_EVENT() {
    Model::PUT = u"A_SHOW"_s;
    Model::PUT_DATA = Model::A_DATA->AID;
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::CON_105, Value::null());
}

void A_SHOW_FORM::A_GIFT_BTN_EVENT() {
    memberAction(Model::CON_245, AS_018);
}

void A_SHOW_FORM::A_MY_BTN_EVENT() {
    memberAction(Model::CON_248, AS_017);
}

// The return data is set before the guest test: a guest who signs in from the notice comes
// back to this host's profile.
void A_SHOW_FORM::memberAction(const QString& command, const model::LANGModel& guestNotice) {
    model::FMS_SOUND::CLICK_START();
    Model::PUT = u"A_SHOW"_s;
    Model::PUT_DATA = Model::A_DATA->AID;
    if (Model::USER->isGuest()) {
        comps::Comp::ALERT2_MSG_OPEN(this, guestNotice.GET());
        return;
    }
    Model::setValue(command, Value::null());
}

} // namespace views
