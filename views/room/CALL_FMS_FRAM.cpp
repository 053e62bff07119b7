/*
 * Shows one host list inside the callout and keeps it sorted as results arrive. Commands CON_263
 * to CON_265 record the wanted list in STAT and raise its request; the results come back over the
 * Model bus, where a success leads to SORT and a failure to a notice. The view state and STAT are
 * separate: the state follows what is displayed, while STAT decides which of the model's lists is
 * sorted. Choosing a row leaves the present room and enters the host's through CON_105.
 */
#include "views/room/CALL_FMS_FRAM.h"

#include "comps/Comp.h"
#include "model/FMS_SOUND.h"
#include "model/RoomModel.h"
#include "ui/controls/list.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"
#include "views/lists/host_list_sort.h"
#include "views/lists/host_list_tabs.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

const model::LANGModel CALL_FMS_FRAM::AS_001{u""_s, u"網路連線異常!"_s, u"网络联机异常!"_s};
const model::LANGModel CALL_FMS_FRAM::AS_002{u""_s, u"加入我的最愛完成!"_s, u"加入我的最爱完成!"_s};
const model::LANGModel CALL_FMS_FRAM::AS_003{u""_s, u"加入我的最愛失敗!"_s, u"加入我的最爱失败!"_s};
const model::LANGModel CALL_FMS_FRAM::AS_004{u""_s, u"主持人不在線上!"_s, u"主持人不在在线!"_s};
const model::LANGModel CALL_FMS_FRAM::AS_005{u""_s, u"主持人[一對多]忙線中!"_s,
                                             u"主持人[一对多]忙线中!"_s};
const model::LANGModel CALL_FMS_FRAM::AS_006{u""_s, u"主持人[一對一]忙線中!"_s,
                                             u"主持人[一对一]忙线中!"_s};
const model::LANGModel CALL_FMS_FRAM::AS_007{u""_s, u"請先登入會員才能使用[選擇列表]"_s,
                                             u"请先登入会员才能使用[选择列表]"_s};
const QString CALL_FMS_FRAM::kEmptyListText = u"您目前沒有相關資料"_s;

namespace {

// The model's list that a value of STAT names; empty for any other value.
QString listOf(const QString& stat) {
    // STAT uses the names of the view states while the model has its own list names, so each sort
    // passes through this mapping: "CALL_MY" becomes "FMS_MY". A further list needs an entry here
    // as well as a view state.
    if (stat == u"CALL_TRADE"_s)
        return u"FMS_TRADE"_s;
    if (stat == u"CALL_MY"_s)
        return u"FMS_MY"_s;
    if (stat == u"CALL_LIST"_s)
        return u"FMS_LIST"_s;
    if (stat == u"CALL_BUSY"_s)
        return u"FMS_BUSY"_s;
    return {};
}

} // namespace

// The callout switches to three of these states by name, and the tab buttons to "CALL_LIST" and
// "CALL_BUSY", so the spelling must agree in all these places. makeTabRow is passed as a callback,
// so the members for the row's parts are filled when m_lists calls it.
CALL_FMS_FRAM::CALL_FMS_FRAM()
    : m_lists(this, {u"CALL_LIST"_s, u"CALL_BUSY"_s, u"CALL_MY"_s, u"CALL_TRADE"_s},
              [this] { return makeTabRow(); }) {
    addEventListener(ui::event::kCreationComplete, this, &CALL_FMS_FRAM::onCreationComplete);
}

CALL_FMS_FRAM::~CALL_FMS_FRAM() = default;

void CALL_FMS_FRAM::createChildren() {
    ui::View::createChildren();
    // The one list component is made here and handed to m_lists, which is given all four states;
    // it has to exist before init moves and scrolls it.
    FMS_CALL = HostListStates::makeList(u"FMS_CALL"_s);
    FMS_CALL->addEventListener(ui::IndexChangeEvent::CHANGING, this,
                               &CALL_FMS_FRAM::selectionChangingHandler);
    addElement(FMS_CALL);
    m_lists.attachList(FMS_CALL);
}

ui::HGroup* CALL_FMS_FRAM::makeTabRow() {
    const HostListTabs tabs = HostListTabs::make(
        this, [this] { BTN_FMS_FREE(); }, [this] { BTN_FMS_BUSY(); });
    // The order must match that of parts(), and the tab handlers rebuild a HostListTabs from the
    // same members in this order. Swapping two members of one type would compile and mix up the
    // tabs.
    std::tie(TOP_BTN, FMS_FREE, FMS_BUSY, TOP_LINE1, TOP_LINE2) = tabs.parts();
    return TOP_BTN;
}

void CALL_FMS_FRAM::onCreationComplete(runtime::Event&) {
    init();
}

// Once the screen is complete: the listeners, and the favourites asked for (the callout asks
// for them once more when it completes).
void CALL_FMS_FRAM::init() {
    setActionBarVisible(false);
    auto* bus = Model::getModel();
    bus->addEventListener(Model::ALT_103, this, &CALL_FMS_FRAM::Handler_ALT);
    bus->addEventListener(Model::CON_263, this, &CALL_FMS_FRAM::Handler_CON);
    bus->addEventListener(Model::CON_264, this, &CALL_FMS_FRAM::Handler_CON);
    bus->addEventListener(Model::CON_265, this, &CALL_FMS_FRAM::Handler_CON);
    bus->addEventListener(Model::CON_266, this, &CALL_FMS_FRAM::Handler_CON);
    bus->addEventListener(Model::ACT_263, this, &CALL_FMS_FRAM::Handler_FMS_MY_ALL);
    bus->addEventListener(Model::ACT_264, this, &CALL_FMS_FRAM::Handler_FMS_MY_ALL);
    bus->addEventListener(Model::NET_107, this, &CALL_FMS_FRAM::Handler_FMS_LIST_ALL);
    bus->addEventListener(Model::NET_108, this, &CALL_FMS_FRAM::Handler_FMS_LIST_ALL);
    bus->addEventListener(Model::ACT_267, this, &CALL_FMS_FRAM::Handler_FMS_TRADE_ALL);
    bus->addEventListener(Model::ACT_268, this, &CALL_FMS_FRAM::Handler_FMS_TRADE_ALL);
    bus->addEventListener(Model::ACT_256, this, &CALL_FMS_FRAM::Handler_FMS_BUSY_ALL);
    bus->addEventListener(Model::ACT_257, this, &CALL_FMS_FRAM::Handler_FMS_BUSY_ALL);

    FMS_CALL->setX(0);
    FMS_CALL->setY(0);
    comps::Comp::LOADING_CLOSE();
    // The request follows the registrations above, so that even an answer raised during this call
    // finds Handler_FMS_MY_ALL listening.
    Model::setValue(Model::ACT_265, Value::null());
    // The favourites' position, whatever list is shown.
    if (Model::FMS_MY_DATA_POSITION >= 1)
        FMS_CALL->setVerticalScrollPosition(Model::FMS_MY_DATA_POSITION);
    // Sorts without waiting for the favourites just requested; their arrival as ACT_263 sorts
    // again.
    SORT();
    comps::Comp::LOADING_CLOSE();
}

void CALL_FMS_FRAM::removing() {
    auto* bus = Model::getModel();
    bus->removeEventListener(Model::ALT_103, this, &CALL_FMS_FRAM::Handler_ALT);
    bus->removeEventListener(Model::ACT_263, this, &CALL_FMS_FRAM::Handler_FMS_MY_ALL);
    bus->removeEventListener(Model::ACT_264, this, &CALL_FMS_FRAM::Handler_FMS_MY_ALL);
    comps::Comp::LOADING_CLOSE();
}

void CALL_FMS_FRAM::Handler_ALT(runtime::Event&) {
    // With the selection cleared, tapping the same host counts as a change again.
    FMS_CALL->setSelectedIndex(-1);
}

// The callout has set the view state already; the screen records the list and asks for it.
void CALL_FMS_FRAM::Handler_CON(runtime::Event& e) {
    const QString& type = e.type();
    if (type == Model::CON_263) {
        // STAT is written before the request is raised, here and in the branches below, so that an
        // answer arriving during the call already sorts the new list.
        STAT = u"CALL_LIST"_s;
        Model::setValue(Model::NET_106, Value::null());
        // The busy tab may still be highlighted from before, whereas this command shows all hosts,
        // so the row goes back to its free look.
        freeLook();
    } else if (type == Model::CON_264) {
        STAT = u"CALL_MY"_s;
        Model::setValue(Model::ACT_265, Value::null());
    } else if (type == Model::CON_265) {
        STAT = u"CALL_TRADE"_s;
        Model::setValue(Model::ACT_269, Value::null());
    } else if (type == Model::CON_266) {
        // Only the record changes here; no request is raised for the busy list.
        STAT = u"CALL_BUSY"_s;
    }
}

// Every success re-sorts the list last commanded, whichever list the result is about.
void CALL_FMS_FRAM::Handler_FMS_LIST_ALL(runtime::Event& e) {
    if (e.type() == Model::NET_107)
        SORT();
    else if (e.type() == Model::NET_108)
        networkNotice();
}

void CALL_FMS_FRAM::Handler_FMS_MY_ALL(runtime::Event& e) {
    if (e.type() == Model::ACT_263)
        SORT();
    else if (e.type() == Model::ACT_264)
        networkNotice();
}

void CALL_FMS_FRAM::Handler_FMS_TRADE_ALL(runtime::Event& e) {
    if (e.type() == Model::ACT_267)
        SORT();
    else if (e.type() == Model::ACT_268)
        networkNotice();
}

// ACT_256 is the busy list's request: the rows tested are those held before the new list.
void CALL_FMS_FRAM::Handler_FMS_BUSY_ALL(runtime::Event& e) {
    if (e.type() == Model::ACT_256) {
        // An empty list brings up the notice and skips the sort; a single row is enough for SORT
        // to run.
        if (Model::FMS_BUSY_DATA->length() > 0)
            SORT();
        else
            comps::Comp::ALERT_FMS_MSG_OPEN(this, kEmptyListText);
    } else if (e.type() == Model::ACT_257) {
        networkNotice();
    }
}

void CALL_FMS_FRAM::networkNotice() {
    comps::Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), QString());
}

void CALL_FMS_FRAM::SORT() {
    // The callbacks are positional: AID, NAME, R4, PAY5. With STAT at "CALL_TRADE", running the
    // second one ends in applyHostListSort("FMS_TRADE", "NAME").
    refreshSortInForce(listOf(STAT),
                       {[this] { SORT_AID_REFRESH(); }, [this] { SORT_NAME_REFRESH(); },
                        [this] { SORT_R4_REFRESH(); }, [this] { SORT_PAY5_REFRESH(); }});
}

void CALL_FMS_FRAM::SORT_PAY5_REFRESH() {
    refreshSort(u"PAY5"_s);
}

void CALL_FMS_FRAM::SORT_R4_REFRESH() {
    refreshSort(u"R4"_s);
}

void CALL_FMS_FRAM::SORT_NAME_REFRESH() {
    refreshSort(u"NAME"_s);
}

void CALL_FMS_FRAM::SORT_AID_REFRESH() {
    refreshSort(u"AID"_s);
}

void CALL_FMS_FRAM::refreshSort(const QString& key) {
    // STAT is mapped again at this moment, so the sort follows the list last commanded even if a
    // callback runs later.
    applyHostListSort(listOf(STAT), key);
}

// Straight into the host's room: the room shown is left first, and there is no screen to
// return to.
void CALL_FMS_FRAM::selectionChangingHandler(ui::IndexChangeEvent& e) {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::FMS_CHAT_REMOVING_EVENT, Value::null());
    const auto room = FMS_CALL->itemAt(e.newIndex()).host<model::RoomModel>();
    // CON_105 itself carries null, so the host's id must be in Model before the command is raised.
    Model::PUT = u""_s;
    // The check covers a row that holds no RoomModel: PUT_DATA is then an empty string and no null
    // pointer is read.
    Model::PUT_DATA = room ? room->AID : QString();
    Model::setValue(Model::CON_105, Value::null());
    // The handler runs while the selection is still changing, so the list may take the new index
    // after this line; the later clearing covers that case.
    FMS_CALL->setSelectedIndex(-1);
    m_lists.clearSelectionLater();
}

void CALL_FMS_FRAM::freeLook() {
    // The temporary only wraps the parts that makeTabRow stored and creates no new ones.
    HostListTabs{TOP_BTN, FMS_FREE, FMS_BUSY, TOP_LINE1, TOP_LINE2}.showFree();
}

// The tabs only recolour the row and switch the list shown: no command, no request, and STAT
// stays, so a result that arrives meanwhile re-sorts the list last commanded.
void CALL_FMS_FRAM::BTN_FMS_FREE() {
    freeLook();
    model::FMS_SOUND::CLICK_START();
    setCurrentState(u"CALL_LIST"_s);
}

void CALL_FMS_FRAM::BTN_FMS_BUSY() {
    HostListTabs{TOP_BTN, FMS_FREE, FMS_BUSY, TOP_LINE1, TOP_LINE2}.showBusy();
    model::FMS_SOUND::CLICK_START();
    // After CON_263, for example, STAT stays "CALL_LIST" while the busy hosts are shown, so a
    // NET_107 arriving now sorts "FMS_LIST".
    setCurrentState(u"CALL_BUSY"_s);
}

} // namespace views
