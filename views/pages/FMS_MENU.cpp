/*
 * Builds the menu's header and list, fills the model's two row lists, and turns a tapped row into
 * a command on the bus. When the view is complete, init() runs ENTER(), which puts the guest or
 * the member list into MAIN_MENU depending on whether the user has a U_ID, and then subscribes to
 * the bus. The commands handled here lead back to ENTER(), so the shown list follows the user's
 * current state, while ACT_110 only refreshes the member's own rows through UID_LOAD(). Rows are
 * stored under their ID and ordered by SORT, so both values have to stay unique within a list.
 */
#include "views/pages/FMS_MENU.h"

#include "comps/HMENU.h"
#include "fxg/icons.h"
#include "model/AppModel.h"
#include "model/FMS_SOUND.h"
#include "model/MENUModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "model/guest_name.h"
#include "runtime/scheduler.h"
#include "runtime/timer.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using model::MENUModel;
using model::Model;
using runtime::Value;

namespace views {

const model::LANGModel FMS_MENU::AS_001{u""_s, u"訪客"_s, u"访客"_s};
const model::LANGModel FMS_MENU::AS_002{u""_s, u"點數:0點"_s, u"点数:0点"_s};
const model::LANGModel FMS_MENU::AS_003{u""_s, u"主持人列表"_s, u"主持人列表"_s};
const model::LANGModel FMS_MENU::AS_004{u""_s, u"目前在線主持人"_s, u"目前在线主持人"_s};
const model::LANGModel FMS_MENU::AS_005{u""_s, u"其他"_s, u"其他"_s};
const model::LANGModel FMS_MENU::AS_006{u""_s, u"註冊帳號"_s, u"注册账号"_s};
const model::LANGModel FMS_MENU::AS_007{u""_s, u"登入帳號"_s, u"登入账号"_s};
const model::LANGModel FMS_MENU::AS_008{u""_s, u"離開"_s, u"离开"_s};
const model::LANGModel FMS_MENU::AS_009{u""_s, u"使用說明"_s, u"使用说明"_s};
const model::LANGModel FMS_MENU::AS_010{u""_s, u"剩餘點數:0點"_s, u"剩余点数:0点"_s};
const model::LANGModel FMS_MENU::AS_011{u""_s, u"購買點數"_s, u"购买点数"_s};
const model::LANGModel FMS_MENU::AS_012{u""_s, u"帳號資料"_s, u"账号数据"_s};
const model::LANGModel FMS_MENU::AS_013{u""_s, u"主持人列表"_s, u"主持人列表"_s};
const model::LANGModel FMS_MENU::AS_014{u""_s, u"目前在線主持人"_s, u"目前在线主持人"_s};
const model::LANGModel FMS_MENU::AS_015{u""_s, u"已消費主持人"_s, u"已消费主持人"_s};
const model::LANGModel FMS_MENU::AS_016{u""_s, u"更多"_s, u"更多"_s};
const model::LANGModel FMS_MENU::AS_017{u""_s, u"登出帳號"_s, u"注销账号"_s};
const model::LANGModel FMS_MENU::AS_018{u""_s, u"使用說明"_s, u"使用说明"_s};
const model::LANGModel FMS_MENU::AS_019{u""_s, u"功能設定"_s, u"功能设定"_s};
// The A and B texts go before and after the points figure: with 120 points the traditional Chinese
// row reads 剩餘點數:120點.
const model::LANGModel FMS_MENU::AS_020A{u""_s, u"剩餘點數:"_s, u"剩余点数:"_s};
const model::LANGModel FMS_MENU::AS_020B{u""_s, u"點"_s, u"点"_s};
const model::LANGModel FMS_MENU::AS_021{u""_s, u"帳號資料"_s, u"账号数据"_s};
const model::LANGModel FMS_MENU::AS_022{u""_s, u"編號 LV"_s, u"编号 LV"_s};
const model::LANGModel FMS_MENU::AS_023A{u""_s, u"剩餘點數:"_s, u"剩余点数:"_s};
const model::LANGModel FMS_MENU::AS_023B{u""_s, u"點"_s, u"点"_s};
const model::LANGModel FMS_MENU::AS_024{u""_s, u""_s, u""_s};
const model::LANGModel FMS_MENU::AS_025{u""_s, u"帳號資料"_s, u"账号数据"_s};
const model::LANGModel FMS_MENU::AS_026{u""_s, u"編號 LV"_s, u"编号 LV"_s};
const model::LANGModel FMS_MENU::AS_027{u""_s, u"會員"_s, u"会员"_s};
const model::LANGModel FMS_MENU::AS_028{u""_s, u"編號"_s, u"编号"_s};
const model::LANGModel FMS_MENU::AS_029{u""_s, u"我的最愛主持人"_s, u"我的最爱主持人"_s};
const model::LANGModel FMS_MENU::AS_030{u"Exit"_s, u"離開"_s, u"离开"_s};
const model::LANGModel FMS_MENU::AS_031{u""_s, u"使用說明"_s, u"使用说明"_s};
const model::LANGModel FMS_MENU::AS_032{u""_s, u"購買點數(網站)"_s, u"购买点数(網站)"_s};
const model::LANGModel FMS_MENU::MXML_001{u""_s, u"主目錄"_s, u"主目录"_s};

namespace {

const QString kManIcon = u"assets/menu/ICON_MAN.png"_s;
const QString kWomanIcon = u"assets/menu/ICON_WOMAN.png"_s;
const QString kAccountIcon = u"assets/menu/icon_account.png"_s;

// A menu row: MEMO empty and no value raised with the command. A null `desc` is a row without
// a description.
std::shared_ptr<MENUModel> menuRow(const QString& id, const QString& type, const QString& sort,
                                   const QString& title, const QString& icon, const QString& desc,
                                   const QString& event) {
    auto row = std::make_shared<MENUModel>();
    row->ID = id;
    row->TYPE = type;
    row->SORT = sort;
    row->TITLE = title;
    row->MEMO = u""_s;
    row->ICON = icon;
    row->DESC = desc;
    row->EVENT = event;
    // selectionChangingHandler() passes DATA along with the command, so a row built here sends a
    // null string as its value.
    row->DATA = QString();
    return row;
}

void sortBySortField(model::MenuList& list) {
    // The SORT values are texts, but as they all have three digits they fall in the same order
    // whether compared as text or as numbers. A value such as 90 or 1000 would break that.
    list.setSort(runtime::Sort{{runtime::SortField{u"SORT"_s}}});
    list.refresh();
}

QString userIcon() {
    // Only the text 0 selects the woman's picture; any other value, an empty one included, gives
    // the man's.
    return Model::USER->SEX == u"0" ? kWomanIcon : kManIcon;
}

} // namespace

FMS_MENU::FMS_MENU() {
    TITLE1 = new ui::Label(MXML_001.GET());
    TITLE1->setId(u"TITLE1"_s);
    TITLE1->setStyle(u"fontWeight"_s, u"bold"_s);
    TITLE1->setStyle(u"fontSize"_s, 18);
    TITLE1->setStyle(u"paddingTop"_s, 3);
    TITLE1->setStyle(u"color"_s, 0xFFFFFF);
    TITLE1->setStyle(u"textAlign"_s, u"center"_s);
    titleContent()->addElement(TITLE1);
    // The title takes what the version label and the button leave of the screen's width.
    addEventListener(ui::event::kWidthChanged, this,
                     [this](runtime::Event&) { TITLE1->setWidth(std::max(0.0, width() - 150.0)); });
    // The title starts at zero and gets its real width from the listener above. The 150 there is
    // the version label's 90 plus the button's 60: a screen 360 wide leaves 210 for the title, and
    // one narrower than 150 leaves 0 instead of a negative width. Changing either width below
    // means changing the 150 too.
    TITLE1->setWidth(0);

    TITLE2 = new ui::Label;
    TITLE2->setId(u"TITLE2"_s);
    TITLE2->setWidth(90);
    TITLE2->setStyle(u"fontWeight"_s, u"bold"_s);
    TITLE2->setStyle(u"fontSize"_s, 13);
    TITLE2->setStyle(u"paddingTop"_s, 3);
    TITLE2->setStyle(u"color"_s, 0xFFFFFF);
    TITLE2->setStyle(u"textAlign"_s, u"center"_s);
    TITLE2->addEventListener(ui::event::kClick, this, [this](runtime::Event&) { LIVE_UPDATE(); });
    titleContent()->addElement(TITLE2);

    auto* hostList = new ui::Button;
    hostList->setId(u"hostListButton"_s);
    hostList->setWidth(60);
    hostList->setIcon(ui::ImageSource::graphic<fxg::chat::ICON_CHAT_LIST_21>());
    // This raises the same command as the FREE_CAM rows, but directly: it neither sets PUT and
    // PUT_DATA nor touches the list's selection.
    hostList->addEventListener(ui::event::kClick, this, [](runtime::Event&) {
        model::FMS_SOUND::CLICK_START();
        Model::setValue(Model::CON_104, Value::null());
    });
    actionContent()->addElement(hostList);

    MAIN_MENU = new ui::List;
    MAIN_MENU->setId(u"MAIN_MENU"_s);
    MAIN_MENU->setPercentWidth(100);
    MAIN_MENU->setPercentHeight(100);
    MAIN_MENU->setStyle(u"contentBackgroundColor"_s, 0x313949);
    MAIN_MENU->setStyle(u"downColor"_s, 0x1F242E);
    MAIN_MENU->setStyle(u"selectionColor"_s, 0x313949);
    MAIN_MENU->setStyle(u"alternatingItemColors"_s, QVariantList{0x313949});
    MAIN_MENU->setItemRenderer([] { return new comps::HMENU; });
    // CHANGING comes before the new index is in force, so the handler has to take the row from the
    // event's newIndex and not from the list's selected index.
    MAIN_MENU->addEventListener(ui::IndexChangeEvent::CHANGING, this,
                                &FMS_MENU::selectionChangingHandler);
    addElement(MAIN_MENU);

    // The work on shared data waits for the view to be complete; the constructor only creates the
    // controls that ENTER() writes to.
    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

// Defined here and not in the header, because the vector of timers can only be destroyed where
// runtime::Timer is a complete type, and the header merely declares it.
FMS_MENU::~FMS_MENU() = default;

void FMS_MENU::init() {
    // ENTER() has to come before the ACT_110 listener. If UID_LOAD() ran on an empty member list,
    // it would put its two rows there, the length would no longer be 0, and buildMemberList()
    // would never add the others.
    ENTER();
    auto* bus = Model::getModel();
    bus->addEventListener(Model::ACT_110, this, &FMS_MENU::Handler_ACT);
    bus->addEventListener(Model::CON_258, this, &FMS_MENU::Handler_CON);
    bus->addEventListener(Model::CON_130, this, &FMS_MENU::Handler_CON);
    bus->addEventListener(Model::CON_101, this, &FMS_MENU::Handler_CON);
    // Keeps whole thousands of the scheduler's clock and drops the rest: a reading of 12999 is
    // stored as 12.
    Model::LAST_ACTION = qint64(std::floor(runtime::Scheduler::current().now() / 1000));
}

void FMS_MENU::ENTER() {
    TITLE2->setText(Model::APP->DEFAULT_VER_TITLE);
    MAIN_MENU->setSelectedIndex(-1);
    // An empty U_ID is what marks a guest throughout this screen; guestUserRow() uses the same
    // test.
    const bool member = !Model::USER->U_ID.isEmpty();
    if (member) {
        // Both are written before CON_120 is raised, so that whatever answers the command already
        // finds this screen's values in them.
        Model::PUT = u"FMS_MENU"_s;
        Model::PUT_DATA = u""_s;
        Model::setValue(Model::CON_120,
                        Value::array({Model::USER->NICKNAME, Model::USER->UIDPASSWORD}));
    }
    // Runs for members as well, so the guest list is ready to be shown as soon as U_ID is empty
    // again.
    buildGuestList();
    if (Model::MAIN_MENU_MEMBER_DATA.get()->length() == 0)
        buildMemberList();

    if (!member) {
        // The list control gets a plain pointer, while the model's shared pointer goes on owning
        // the rows. The model must therefore keep this list object for as long as the control
        // shows it.
        MAIN_MENU->setDataProvider(Model::MAIN_MENU_USER_DATA.get().get());
    } else {
        // These two rows have the same IDs, USER and ACCOUNT, as the placeholders from
        // buildMemberList() and take their place. With another ID they would appear as additional
        // rows.
        Model::SET_MAIN_MENU_MEMBER_DATA(memberUserRow(AS_020A, AS_020B));
        Model::SET_MAIN_MENU_MEMBER_DATA(memberAccountRow(AS_021, AS_022));
        model::MenuList* members = Model::MAIN_MENU_MEMBER_DATA.get().get();
        // A provider that is already in place is not set again; the refresh in sortBySortField()
        // brings the new row texts to the control.
        if (MAIN_MENU->dataProvider() != members)
            MAIN_MENU->setDataProvider(members);
        sortBySortField(*members);
    }
    // The selection was already cleared at the start, but ENTER() can run while a tap is still
    // being handled, and the list selects the tapped row only afterwards. Clearing once more after
    // half a second catches that.
    deselectLater(500);
}

// Built whole only the first time; later only the user's row takes its new texts in place.
void FMS_MENU::buildGuestList() {
    // The other rows depend on nothing that changes with the user, so they are not built again.
    // Their titles were read with GET() at the first build and stay as they were then.
    if (Model::MAIN_MENU_USER_DATA.get()->length() > 0) {
        Model::SET_MAIN_MENU_USER_DATA(guestUserRow());
        return;
    }
    const bool ios = Model::APP->OS == u"ios";
    Model::SET_MAIN_MENU_USER_DATA(guestUserRow());
    // Rows of TYPE 2 have an empty EVENT and serve as headings: a tap on them ends early in
    // selectionChangingHandler(). The SORT hundreds group the rows, so heading 300 stands above
    // row 301.
    Model::SET_MAIN_MENU_USER_DATA(
        menuRow(u"HOST_LIST"_s, u"2"_s, u"300"_s, AS_003.GET(), u""_s, u""_s, u""_s));
    Model::SET_MAIN_MENU_USER_DATA(menuRow(u"FREE_CAM"_s, u"4"_s, u"301"_s, AS_004.GET(),
                                           u"assets/menu/icon_freecam.png"_s, QString(),
                                           Model::CON_104));
    Model::SET_MAIN_MENU_USER_DATA(
        menuRow(u"OTHER"_s, u"2"_s, u"500"_s, AS_005.GET(), u""_s, u""_s, u""_s));
    Model::SET_MAIN_MENU_USER_DATA(menuRow(u"REG"_s, u"3"_s, u"501"_s, AS_006.GET(),
                                           u"assets/menu/icon_reg.png"_s, u""_s, Model::CON_135));
    Model::SET_MAIN_MENU_USER_DATA(menuRow(u"LOGIN"_s, u"3"_s, u"502"_s, AS_007.GET(),
                                           u"assets/menu/icon_login.png"_s, u""_s, Model::CON_131));
    // On iOS the row is left out and SORT simply jumps from 502 to 505; gaps in the numbers do no
    // harm.
    if (!ios) {
        Model::SET_MAIN_MENU_USER_DATA(menuRow(u"EXIT"_s, u"3"_s, u"504"_s, AS_008.GET(),
                                               u"assets/menu/icon_exit.png"_s, u""_s,
                                               Model::CON_102));
    }
    Model::SET_MAIN_MENU_USER_DATA(menuRow(u"INFO"_s, u"3"_s, u"505"_s, AS_009.GET(),
                                           u"assets/menu/icon_info.png"_s, u""_s, Model::CON_258));
    // Sorting once is enough here, since the later replacement of the USER row keeps its SORT of
    // 100.
    sortBySortField(*Model::MAIN_MENU_USER_DATA.get());
}

// The member list's first build, made for guests too; not sorted until shown to a member. The
// edition and platform rows chosen here stay for the whole run.
void FMS_MENU::buildMemberList() {
    // A placeholder without a name and with zero points. ENTER() puts memberUserRow() in its place
    // before a member sees the list; for a guest it stays until a member's data arrives.
    Model::SET_MAIN_MENU_MEMBER_DATA(
        menuRow(u"USER"_s, u"1"_s, u"100"_s, u""_s, userIcon(), AS_010.GET(), Model::CON_230));
    Model::SET_MAIN_MENU_MEMBER_DATA(
        menuRow(u"MEMBER"_s, u"2"_s, u"200"_s, AS_027.GET(), u""_s, u""_s, u""_s));
    // Also a placeholder: its description is the bare label, and memberAccountRow() later supplies
    // the one that ends in the U_ID.
    Model::SET_MAIN_MENU_MEMBER_DATA(menuRow(u"ACCOUNT"_s, u"4"_s, u"202"_s, AS_012.GET(),
                                             kAccountIcon, AS_028.GET(), Model::CON_150));
    Model::SET_MAIN_MENU_MEMBER_DATA(
        menuRow(u"HOST_LIST"_s, u"2"_s, u"300"_s, AS_013.GET(), u""_s, u""_s, u""_s));
    Model::SET_MAIN_MENU_MEMBER_DATA(menuRow(u"FREE_CAM"_s, u"4"_s, u"301"_s, AS_014.GET(),
                                             u"assets/menu/icon_freecam.png"_s, QString(),
                                             Model::CON_104));
    Model::SET_MAIN_MENU_MEMBER_DATA(menuRow(u"A_MY"_s, u"3"_s, u"401"_s, AS_029.GET(),
                                             u"assets/menu/icon_fav.png"_s, u""_s, Model::CON_250));
    Model::SET_MAIN_MENU_MEMBER_DATA(menuRow(u"A_TRADE"_s, u"3"_s, u"402"_s, AS_015.GET(),
                                             u"assets/menu/icon_rechost.png"_s, u""_s,
                                             Model::CON_254));
    Model::SET_MAIN_MENU_MEMBER_DATA(
        menuRow(u"OTHER"_s, u"2"_s, u"500"_s, AS_016.GET(), u""_s, u""_s, u""_s));
    Model::SET_MAIN_MENU_MEMBER_DATA(menuRow(u"BUYW"_s, u"3"_s, u"502"_s, AS_032.GET(),
                                             u"assets/menu/icon_buy.png"_s, u""_s, Model::CON_229));
    // CON_258 comes back to this screen, where Handler_CON() turns it into the request for the
    // help page.
    Model::SET_MAIN_MENU_MEMBER_DATA(menuRow(u"INFO"_s, u"3"_s, u"511"_s, AS_018.GET(),
                                             u"assets/menu/icon_info.png"_s, u""_s,
                                             Model::CON_258));
    // This title is a plain literal and not a LANGModel, so it is the same in each language.
    if (Model::APP->isBrisolaEdition()) {
        Model::SET_MAIN_MENU_MEMBER_DATA(menuRow(u"CONTACTUS"_s, u"3"_s, u"512"_s, u"客服中心"_s,
                                                 u"assets/menu/icon_service.png"_s, u""_s,
                                                 Model::CON_140));
    }
    // The ID is LOGIN as in the guest list, but the command differs: CON_101 here signs the member
    // out, while the guest's row raises CON_131. The shared ID causes no clash, because the two
    // lists are separate.
    Model::SET_MAIN_MENU_MEMBER_DATA(menuRow(u"LOGIN"_s, u"3"_s, u"513"_s, AS_017.GET(),
                                             u"assets/menu/icon_logout.png"_s, u""_s,
                                             Model::CON_101));
    if (Model::APP->OS != u"ios") {
        Model::SET_MAIN_MENU_MEMBER_DATA(menuRow(u"EXIT"_s, u"3"_s, u"514"_s, AS_030.GET(),
                                                 u"assets/menu/icon_exit.png"_s, u""_s,
                                                 Model::CON_102));
    }
}

// A guest not yet named is named here, as on entering a room, so that the menu shows the name
// the guest goes by and never the prefix alone. The guest list is also built behind a member's
// list: a member's name is never drawn.
std::shared_ptr<MENUModel> FMS_MENU::guestUserRow() const {
    if (Model::USER->U_ID.isEmpty())
        model::nameTheGuest(*Model::USER, AS_001);
    const QString& name = Model::USER->NAME;
    // The fallback title covers a NAME that is still empty. The empty EVENT makes the guest's own
    // row inert, whereas the member's USER row raises CON_230.
    return menuRow(u"USER"_s, u"1"_s, u"100"_s, name.isEmpty() ? AS_001.GET() : name, kManIcon,
                   AS_002.GET(), u""_s);
}

std::shared_ptr<MENUModel> FMS_MENU::memberUserRow(const model::LANGModel& before,
                                                   const model::LANGModel& after) const {
    // Going through Value gives the figure the runtime's own text form, the same one the gift form
    // uses for UP2_AC.
    const QString points = Value(Model::USER->UP2_AC).asText();
    return menuRow(u"USER"_s, u"1"_s, u"100"_s, Model::USER->NAME, userIcon(),
                   before.GET() + points + after.GET(), Model::CON_230);
}

std::shared_ptr<MENUModel> FMS_MENU::memberAccountRow(const model::LANGModel& title,
                                                      const model::LANGModel& idPrefix) const {
    // The U_ID is appended directly to the prefix: an ID of 57 reads 編號 LV57.
    return menuRow(u"ACCOUNT"_s, u"4"_s, u"202"_s, title.GET(), kAccountIcon,
                   idPrefix.GET() + Model::USER->U_ID, Model::CON_150);
}

// After a sign-out the guest list may be shown: the member rows change behind it.
void FMS_MENU::UID_LOAD() {
    // Only the model's rows change; the provider is left alone, so this never switches the control
    // from one list to the other.
    Model::SET_MAIN_MENU_MEMBER_DATA(memberUserRow(AS_023A, AS_023B));
    Model::SET_MAIN_MENU_MEMBER_DATA(memberAccountRow(AS_025, AS_026));
    // Puts the replaced rows back in their order and refreshes the control if it is showing this
    // list.
    sortBySortField(*Model::MAIN_MENU_MEMBER_DATA.get());
    MAIN_MENU->setSelectedIndex(-1);
}

void FMS_MENU::Handler_ACT(runtime::Event& e) {
    if (e.type() == Model::ACT_110)
        UID_LOAD();
}

void FMS_MENU::Handler_CON(runtime::Event& e) {
    const QString& type = e.type();
    if (type == Model::CON_101) {
        // ENTER() chooses the list from U_ID as it stands when the event gets here, so the account
        // data decides which menu appears, not the command itself.
        MAIN_MENU->setSelectedIndex(-1);
        ENTER();
    } else if (type == Model::CON_130) {
        // Recorded as the current event before the lists are brought up to date; the other two
        // commands leave currentEVENT as it is.
        Model::currentEVENT = Model::CON_130;
        MAIN_MENU->setSelectedIndex(-1);
        ENTER();
    } else if (type == Model::CON_258) {
        // The order of the array matters to the receiver: first the address of the page, then its
        // title.
        Model::setValue(Model::CON_271, Value::array({Model::APP->DOC_URL, AS_031.GET()}));
        MAIN_MENU->setSelectedIndex(-1);
        ENTER();
    }
}

// The row is only read here; the list goes on to select it.
void FMS_MENU::selectionChangingHandler(ui::IndexChangeEvent& e) {
    // An index without a MENUModel behind it gives a null pointer, which the next check turns away
    // together with headings and other rows that have no command.
    const auto row = MAIN_MENU->itemAt(e.newIndex()).host<MENUModel>();
    if (!row || row->EVENT.isEmpty())
        return;
    model::FMS_SOUND::CLICK_START();
    // Set before the command goes out, as in ENTER(), since what answers it may read them straight
    // away.
    Model::PUT = u"FMS_MENU"_s;
    Model::PUT_DATA = u""_s;
    Model::setValue(row->EVENT, Value(row->DATA));
    // The row stays highlighted for a second and a half as feedback. It must then be deselected,
    // because tapping a row that is still selected changes no index and would raise nothing.
    deselectLater(1500);
}

void FMS_MENU::LIVE_UPDATE() {
    // In the two editions named here a tap on the version label does nothing, without sound or
    // message.
    const QString& edition = Model::APP->VERSION;
    if (edition == u"BRISOLA" || edition == u"TIRANEX")
        return;
    Model::setValue(Model::CON_261, 2);
}

void FMS_MENU::removing() {
    Model::getModel()->removeEventListener(Model::ACT_110, this, &FMS_MENU::Handler_ACT);
}

// Each call has its own timer; an earlier one still runs out.
void FMS_MENU::deselectLater(double delayMs) {
    auto timer = std::make_unique<runtime::Timer>(delayMs, 1);
    // Taken before the move below, which leaves the local pointer empty. It stays valid when the
    // vector grows, because only the owning pointers are moved and not the timers themselves.
    runtime::Timer* raw = timer.get();
    raw->addEventListener(runtime::TimerEvent::TIMER_COMPLETE, this, [this, raw](runtime::Event&) {
        MAIN_MENU->setSelectedIndex(-1);
        std::erase_if(m_deselectTimers, [raw](const auto& t) { return t.get() == raw; });
    });
    // The member vector keeps the timer alive until it has fired; a timer owned only by this
    // function would be destroyed on return and never clear the selection.
    m_deselectTimers.push_back(std::move(timer));
    raw->start();
}

} // namespace views
