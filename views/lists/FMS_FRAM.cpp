// The host list screen's shell: texts, the action bar's content, and the content (tab row, list,
// sort bar) in the four list states.
#include "views/lists/FMS_FRAM.h"

#include "comps/ACTION_CONTENT_BUTTON_SKIN.h"
#include "comps/NAVIGATION_CONTENT_BUTTON_SKIN.h"
#include "fxg/icons.h"
#include "model/FMS_SOUND.h"
#include "runtime/timer.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/mobile/action_bar.h"
#include "ui/text/label.h"
#include "views/lists/host_list_tabs.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace views {

// Holds the screen's texts and builds its controls in two stages. The constructor sets up the list
// states and fills the action bar, createChildren then adds the list and the sort bar, and init
// runs when creation completes, since it positions the list and sizes the sort buttons made in the
// second stage. Taps on these controls go to the sorting, tap and reload methods, which reach the
// controls again through the pointers stored here. The tab row is built apart from both stages,
// when m_lists calls back for it.
const model::LANGModel FMS_FRAM::AS_001{u""_s, u"網路連線異常!"_s, u"网络联机异常!"_s};
const model::LANGModel FMS_FRAM::AS_002{u""_s, u"加入我的最愛完成!"_s, u"加入我的最爱完成!"_s};
const model::LANGModel FMS_FRAM::AS_003{u""_s, u"加入我的最愛失敗!"_s, u"加入我的最爱失败!"_s};
const model::LANGModel FMS_FRAM::AS_004{u""_s, u"主持人不在線上!"_s, u"主持人不在在线!"_s};
const model::LANGModel FMS_FRAM::AS_005{u""_s, u"主持人[一對多]忙線中!"_s,
                                        u"主持人[一对多]忙线中!"_s};
const model::LANGModel FMS_FRAM::AS_006{u""_s, u"主持人[一對一]忙線中!"_s,
                                        u"主持人[一对一忙线中!"_s};
// Shown by the host action menu that selectionChangingHandler opens when a host is tapped.
const model::LANGModel FMS_FRAM::AS_007{u""_s, u"請選擇您要的操作!"_s, u"请选择您要的操作!"_s};
// Shown when a guest presses BTN_FAV; SORT_FAV then stops before opening the list chooser.
const model::LANGModel FMS_FRAM::AS_008{u""_s, u"請先登入會員才能使用[選擇列表]"_s,
                                        u"请先登入会员才能使用[选择列表]"_s};
// Handler_CON puts this in TITLE on CON_104; AS_010, AS_011 and AS_014 serve CON_250, CON_254 and
// CON_256 in the same way.
const model::LANGModel FMS_FRAM::AS_009{u""_s, u"在線主持人列表"_s, u"在线主持人列表"_s};
const model::LANGModel FMS_FRAM::AS_010{u""_s, u"我的最愛主持人列表"_s, u"我的最爱主持人列表"_s};
const model::LANGModel FMS_FRAM::AS_011{u""_s, u"已消費主持人列表"_s, u"已消费主持人列表"_s};
const model::LANGModel FMS_FRAM::AS_012{u""_s, u"您目前沒有相關資料"_s, u"您目前没有相关资料"_s};
const model::LANGModel FMS_FRAM::AS_013{u""_s, u"您目前沒有相關資料"_s, u"您目前没有相关资料"_s};
const model::LANGModel FMS_FRAM::AS_014{u""_s, u"忙線主持人列表"_s, u"忙线主持人列表"_s};
const model::LANGModel FMS_FRAM::MXML_001{u""_s, u"主持人列表"_s, u"主持人列表"_s};
const model::LANGModel FMS_FRAM::MXML_002{u""_s, u"選擇列表"_s, u"选择列表"_s};
const model::LANGModel FMS_FRAM::MXML_003{u""_s, u"編號排序"_s, u"编号排序"_s};
const model::LANGModel FMS_FRAM::MXML_004{u""_s, u"狀態排序"_s, u"状态排序"_s};
const model::LANGModel FMS_FRAM::MXML_005{u""_s, u"網名排序"_s, u"网名排序"_s};
const model::LANGModel FMS_FRAM::MXML_006{u""_s, u"頻道排序"_s, u"频道排序"_s};
// A plain string, so listLoaded passes it on without a GET() call.
const QString FMS_FRAM::kEmptyListText = u"您目前沒有相關資料"_s;

// m_lists is the last member declared, so the pointers that makeTabRow fills already have their
// nullptr defaults when it is constructed. An initializer placed after it in the class would
// overwrite whatever a call during construction had stored.
FMS_FRAM::FMS_FRAM()
    : m_lists(this, {u"FMS_LIST"_s, u"FMS_BUSY"_s, u"FMS_MY"_s, u"FMS_TRADE"_s},
              [this] { return makeTabRow(); }) {
    buildActionBarContent();
    addEventListener(ui::event::kCreationComplete, this, &FMS_FRAM::onCreationComplete);
}

// Defined here because the header only forward-declares runtime::Timer, and destroying the
// unique_ptr in CID_RECONNECT needs the complete type from runtime/timer.h.
FMS_FRAM::~FMS_FRAM() = default;

void FMS_FRAM::buildActionBarContent() {
    BTN_MENU = new ui::Button;
    BTN_MENU->setId(u"BTN_MENU"_s);
    BTN_MENU->setIcon(ui::ImageSource::graphic<fxg::ICON_BAR_MENU_32>());
    BTN_MENU->addEventListener(ui::event::kClick, this, [this](runtime::Event&) { onMenu(); });
    navigationContent()->addElement(BTN_MENU);

    // This general title stands only until the first list command, when Handler_CON replaces it
    // with the name of the list shown.
    TITLE = new ui::Label(MXML_001.GET());
    TITLE->setId(u"TITLE"_s);
    TITLE->setPercentWidth(100);
    TITLE->setStyle(u"fontWeight"_s, u"bold"_s);
    TITLE->setStyle(u"fontSize"_s, 18);
    TITLE->setStyle(u"paddingTop"_s, 3);
    TITLE->setStyle(u"color"_s, 0xFFFFFF);
    TITLE->setStyle(u"textAlign"_s, u"center"_s);
    titleContent()->addElement(TITLE);

    // The busy indicator and the reload button lie on top of each other.
    auto* reload = new ui::Group;
    UPDATE_BUSY = new ui::BusyIndicator;
    UPDATE_BUSY->setId(u"UPDATE_BUSY"_s);
    UPDATE_BUSY->setWidth(23);
    UPDATE_BUSY->setHorizontalCenter(0);
    UPDATE_BUSY->setVerticalCenter(0);
    UPDATE_BUSY->setStyle(u"symbolColor"_s, 0xFFFFFF);
    // Matches the resting look: showReloading and showResting always switch this indicator and
    // BTN_UPDATE in opposite directions, so one of the two is visible at a time.
    UPDATE_BUSY->setVisible(false);
    UPDATE_BUSY->addEventListener(ui::event::kClick, this,
                                  [this](runtime::Event&) { CANCEL_UPDATE(); });
    reload->addElement(UPDATE_BUSY);
    // BTN_UPDATE is the group around the button, not the button itself; the reload looks enable,
    // disable, show and hide this group.
    BTN_UPDATE = new ui::Group;
    BTN_UPDATE->setId(u"BTN_UPDATE"_s);
    auto* reloadButton = new ui::Button;
    reloadButton->setIcon(ui::ImageSource::graphic<fxg::bar::ICON_BAR_REFRESH_32>());
    reloadButton->addEventListener(ui::event::kClick, this,
                                   [this](runtime::Event&) { onReloadButton(); });
    // A press that slides off the button before release still reloads, through the same handler as
    // a click.
    reloadButton->addEventListener(ui::event::kReleaseOutside, this,
                                   [this](runtime::Event&) { onReloadButton(); });
    BTN_UPDATE->addElement(reloadButton);
    reload->addElement(BTN_UPDATE);
    actionContent()->addElement(reload);
}

void FMS_FRAM::createChildren() {
    ui::View::createChildren();
    FMS_LIST = HostListStates::makeList(u"FMS_LIST"_s);
    FMS_LIST->addEventListener(ui::IndexChangeEvent::CHANGING, this,
                               &FMS_FRAM::selectionChangingHandler);
    addElement(FMS_LIST);

    A_BAR = new ui::ActionBar;
    A_BAR->setId(u"A_BAR"_s);
    A_BAR->setPercentWidth(100);
    // Places the bar's lower edge one unit below the bottom of the view.
    A_BAR->setBottom(-1);
    A_BAR->setStyle(u"textAlign"_s, u"center"_s);
    BTN_FAV = makeSortButton(u"BTN_FAV"_s, MXML_002,
                             ui::ImageSource::graphic<fxg::sort::ICON_SORT_SEARCH_21>(),
                             &FMS_FRAM::SORT_FAV);
    // Replaces the skin makeSortButton has just set, because this button goes into the navigation
    // part of the bar while the other four go into the action part.
    BTN_FAV->setStyle(u"skinClass"_s,
                      QVariant::fromValue(ui::SkinClass::of<comps::ACTION_CONTENT_BUTTON_SKIN>()));
    A_BAR->navigationContent()->addElement(BTN_FAV);
    BTN_AID = makeSortButton(u"BTN_AID"_s, MXML_003,
                             ui::ImageSource::graphic<fxg::sort::ICON_SORT_FAV2_21>(),
                             &FMS_FRAM::SORT_AID);
    BTN_R4 =
        makeSortButton(u"BTN_R4"_s, MXML_004,
                       ui::ImageSource::graphic<fxg::sort::ICON_SORT_R4_21>(), &FMS_FRAM::SORT_R4);
    BTN_NAME = makeSortButton(u"BTN_NAME"_s, MXML_005,
                              ui::ImageSource::graphic<fxg::sort::ICON_SORT_NAME_21>(),
                              &FMS_FRAM::SORT_NAME);
    BTN_PAY5 = makeSortButton(u"BTN_PAY5"_s, MXML_006,
                              ui::ImageSource::graphic<fxg::sort::ICON_SORT_PAY5_21>(),
                              &FMS_FRAM::SORT_PAY5);
    // No widths are set here; sizeSortButtons gives all five buttons theirs from init on. On a
    // screen 1083 wide each gets 216 (216.6 truncated), 1080 in all, so the row never exceeds the
    // screen.
    for (ui::Button* button : {BTN_AID, BTN_R4, BTN_NAME, BTN_PAY5})
        A_BAR->actionContent()->addElement(button);
    addElement(A_BAR);
    // Comes after FMS_LIST is created, because m_lists was constructed before there was a list to
    // give it.
    m_lists.attachList(FMS_LIST);
}

// Builds one button with the look the sort bar shares and ties its click to the member function
// passed in. The caller must still add the button to the bar, and may override a style afterwards.
ui::Button* FMS_FRAM::makeSortButton(const QString& id, const model::LANGModel& label,
                                     const ui::ImageSource& icon, void (FMS_FRAM::*sort)()) {
    auto* button = new ui::Button(label.GET());
    button->setId(id);
    button->setIcon(icon);
    button->setStyle(u"fontSize"_s, 10);
    button->setStyle(u"iconPlacement"_s, u"top"_s);
    button->setStyle(
        u"skinClass"_s,
        QVariant::fromValue(ui::SkinClass::of<comps::NAVIGATION_CONTENT_BUTTON_SKIN>()));
    // The member pointer is captured by value, since the parameter is gone by the time a click
    // arrives.
    button->addEventListener(ui::event::kClick, this, [this, sort](runtime::Event&) {
        // The click sound belongs here: neither SORT_FAV nor the four sort methods play it
        // themselves.
        model::FMS_SOUND::CLICK_START();
        (this->*sort)();
    });
    return button;
}

ui::Component* FMS_FRAM::makeTabRow() {
    const HostListTabs tabs = HostListTabs::make(
        this, [this] { onTabFree(); }, [this] { onTabBusy(); });
    // The order must match parts() and the lists in BTN_FMS_FREE and BTN_FMS_BUSY, which rebuild a
    // HostListTabs from these five pointers. Both labels have the same type, as do both lines, so
    // a swap would compile and highlight the wrong tab.
    std::tie(TOP_BTN, FMS_FREE, FMS_BUSY, TOP_LINE1, TOP_LINE2) = tabs.parts();
    return TOP_BTN;
}

void FMS_FRAM::onCreationComplete(runtime::Event&) {
    // Must run only once per screen: each init call registers the bus listeners again and replaces
    // the reload timer.
    init();
}

// Callers build their message before the call, so that small cost remains although the text is
// dropped.
void FMS_FRAM::DEV(const QString& message) {
    Q_UNUSED(message);
}

} // namespace views
