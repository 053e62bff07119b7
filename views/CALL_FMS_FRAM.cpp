/*
 * Shows four host lists in one shared list control; picking a row moves the user into that host's
 * room. The view state decides which model collection the control shows, while STAT, set by the
 * CON events, decides which collection SORT works on, so the two can differ. Successful results
 * come in as events on the model bus and end in SORT, which applies the list's stored sort key
 * again. A collection replaced in the model reaches the control through onListReplaced, which
 * refreshes the state bindings.
 */
#include "views/CALL_FMS_FRAM.h"

#include "comps/HListItemRenderer.h"
#include "model/Comp.h"
#include "model/FMS_SOUND.h"
#include "model/RoomModel.h"
#include "runtime/timer.h"
#include "ui/group.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/rect.h"
#include "views/host_list_sort.h"
#include "views/host_list_tabs.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

// The second text is in Traditional characters and the third in Simplified, an order that the
// other notices share.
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

constexpr double kSelectionShownMs = 1500;

// The model's list that a value of STAT names; empty for any other value.
QString listOf(const QString& stat) {
    // STAT uses the names of the view states, and the sort state is looked up by the model's list
    // name: "CALL_MY" becomes "FMS_MY", for example.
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

CALL_FMS_FRAM::CALL_FMS_FRAM() {
    auto layout = std::make_unique<ui::VerticalLayout>();
    layout->setGap(0);
    setContentLayout(std::move(layout));
    // Both children must be set before declareStates, which hands these pointers to the two tab
    // states. The row is made on demand, so TOP_BTN is tested before the tabs are recoloured.
    m_tabRow = std::make_shared<ui::DeferredChild>([this] { return makeTabRow(); });
    m_tabUnderline = std::make_shared<ui::DeferredChild>([] { return makeTabUnderline(); });
    declareStates();
    // Selects the rows to show but leaves STAT alone. The list control does not exist yet, so the
    // bound rows wait in m_rowsShown.
    setCurrentState(u"CALL_LIST"_s);

    // init places and scrolls FMS_CALL, so it has to wait until createChildren has made it.
    addEventListener(ui::event::kCreationComplete, this, &CALL_FMS_FRAM::onCreationComplete);
    // The list follows the model when it replaces one of its four collections.
    Model::staticEventDispatcher()->addEventListener(runtime::PropertyChangeEvent::PROPERTY_CHANGE,
                                                     this, &CALL_FMS_FRAM::onListReplaced);
}

// The dispatcher does not belong to this screen, so the constructor's registration is undone here;
// otherwise a later model change would call a destroyed object.
CALL_FMS_FRAM::~CALL_FMS_FRAM() {
    Model::staticEventDispatcher()->removeEventListener(
        runtime::PropertyChangeEvent::PROPERTY_CHANGE, this, &CALL_FMS_FRAM::onListReplaced);
}

void CALL_FMS_FRAM::createChildren() {
    ui::View::createChildren();
    FMS_CALL = new ui::List;
    FMS_CALL->setId(u"FMS_CALL"_s);
    FMS_CALL->setPercentWidth(100);
    FMS_CALL->setPercentHeight(100);
    FMS_CALL->setItemRenderer([] { return new comps::HListItemRenderer; });
    FMS_CALL->setStyle(u"downColor"_s, 0x7DA2EE);
    FMS_CALL->setStyle(u"selectionColor"_s, 0x70B2EE);
    FMS_CALL->setStyle(u"alternatingItemColors"_s, QVariantList{0xFFFFFF});
    FMS_CALL->addEventListener(ui::IndexChangeEvent::CHANGING, this,
                               &CALL_FMS_FRAM::selectionChangingHandler);
    addElement(FMS_CALL);
    // Catches up with rows that a state bound before the control existed.
    if (m_rowsShown)
        showRows(m_rowsShown);
}

// Runs as the factory of m_tabRow. It keeps pointers to the parts of the row, because freeLook and
// BTN_FMS_BUSY need them later for recolouring.
ui::HGroup* CALL_FMS_FRAM::makeTabRow() {
    const HostListTabs tabs = HostListTabs::make();
    TOP_BTN = tabs.row;
    FMS_FREE = tabs.free;
    FMS_BUSY = tabs.busy;
    TOP_LINE1 = tabs.line1;
    TOP_LINE2 = tabs.line2;
    FMS_FREE->addEventListener(ui::event::kClick, this,
                               [this](runtime::Event&) { BTN_FMS_FREE(); });
    FMS_BUSY->addEventListener(ui::event::kClick, this,
                               [this](runtime::Event&) { BTN_FMS_BUSY(); });
    return TOP_BTN;
}

// As on the host list screen: the free and busy lists under the tab row and its underline,
// each state's list bound to its model collection.
void CALL_FMS_FRAM::declareStates() {
    struct ListState {
        QString name;
        bool tabs;
        const runtime::Bindable<std::shared_ptr<model::RoomList>>* rows;
    };
    const ListState lists[] = {{u"CALL_LIST"_s, true, &Model::FMS_LIST_DATA},
                               {u"CALL_BUSY"_s, true, &Model::FMS_BUSY_DATA},
                               {u"CALL_MY"_s, false, &Model::FMS_MY_DATA},
                               {u"CALL_TRADE"_s, false, &Model::FMS_TRADE_DATA}};
    for (const ListState& list : lists) {
        ui::State state(list.name);
        if (list.tabs) {
            // Both insertions go to the front, so the underline is added before the row. The
            // result is row, underline, list; the reverse order would put the underline on top.
            state.add(std::make_unique<ui::AddChild>(m_tabUnderline, this, ui::Position::first()));
            state.add(std::make_unique<ui::AddChild>(m_tabRow, this, ui::Position::first()));
        }
        // Copies the pointer out of the local array, which is gone by the time the state's
        // functions run. It points to a static member of Model and so stays valid.
        const auto* rows = list.rows;
        // The last function reads the model each time it is called instead of keeping today's
        // collection, which is how a refresh picks up a replaced list.
        state.add(std::make_unique<ui::SetProperty<std::shared_ptr<model::RoomList>>>(
            [this] { return m_rowsShown; },
            [this](const std::shared_ptr<model::RoomList>& shown) { showRows(shown); },
            [rows] { return rows->get(); }));
        addState(std::move(state));
    }
}

void CALL_FMS_FRAM::showRows(const std::shared_ptr<model::RoomList>& rows) {
    // Stored before the control is tested, so that createChildren can apply it later. The control
    // receives a raw pointer, and this member holds a share in the rows.
    m_rowsShown = rows;
    if (!FMS_CALL)
        return;
    if (rows)
        FMS_CALL->setDataProvider(rows.get());
    else
        FMS_CALL->clearDataProvider();
}

void CALL_FMS_FRAM::onListReplaced(runtime::PropertyChangeEvent& e) {
    static const QStringList lists = {u"FMS_LIST_DATA"_s, u"FMS_BUSY_DATA"_s, u"FMS_MY_DATA"_s,
                                      u"FMS_TRADE_DATA"_s};
    // Any of the four names triggers the refresh, even when another list is on show; the binding
    // then simply reads the same rows again.
    if (lists.contains(e.property()))
        states().refresh();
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
    model::Comp::LOADING_CLOSE();
    // Sent after the handlers for ACT_263 and ACT_264 are in place, so that even an immediate
    // answer is handled.
    Model::setValue(Model::ACT_265, Value::null());
    // The favourites' position, whatever list is shown.
    if (Model::FMS_MY_DATA_POSITION >= 1)
        FMS_CALL->setVerticalScrollPosition(Model::FMS_MY_DATA_POSITION);
    // Sorts what the model already holds, without waiting for the answer to the request above.
    SORT();
    model::Comp::LOADING_CLOSE();
}

void CALL_FMS_FRAM::removing() {
    auto* bus = Model::getModel();
    bus->removeEventListener(Model::ALT_103, this, &CALL_FMS_FRAM::Handler_ALT);
    bus->removeEventListener(Model::ACT_263, this, &CALL_FMS_FRAM::Handler_FMS_MY_ALL);
    bus->removeEventListener(Model::ACT_264, this, &CALL_FMS_FRAM::Handler_FMS_MY_ALL);
    model::Comp::LOADING_CLOSE();
}

void CALL_FMS_FRAM::Handler_ALT(runtime::Event&) {
    FMS_CALL->setSelectedIndex(-1);
}

// The callout has set the view state already; the screen records the list and asks for it.
void CALL_FMS_FRAM::Handler_CON(runtime::Event& e) {
    const QString& type = e.type();
    if (type == Model::CON_263) {
        // STAT changes before the request goes out, so a result that comes back at once already
        // sorts the newly commanded list.
        STAT = u"CALL_LIST"_s;
        Model::setValue(Model::NET_106, Value::null());
        // The tabs may still carry the busy look from an earlier tap.
        freeLook();
    } else if (type == Model::CON_264) {
        STAT = u"CALL_MY"_s;
        Model::setValue(Model::ACT_265, Value::null());
    } else if (type == Model::CON_265) {
        STAT = u"CALL_TRADE"_s;
        Model::setValue(Model::ACT_269, Value::null());
    } else if (type == Model::CON_266) {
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
        if (Model::FMS_BUSY_DATA->length() > 0)
            SORT();
        else
            model::Comp::ALERT_FMS_MSG_OPEN(this, kEmptyListText);
    } else if (e.type() == Model::ACT_257) {
        networkNotice();
    }
}

void CALL_FMS_FRAM::networkNotice() {
    model::Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), QString());
}

void CALL_FMS_FRAM::SORT() {
    const HostListSortState list = hostListSortState(listOf(STAT));
    // This test comes before the stored key is dereferenced below.
    if (!list.rows)
        return;
    // With STAT "CALL_TRADE" and the stored key "R4", FMS_TRADE is sorted by R4 through
    // SORT_R4_REFRESH. A key that matches none of the three names falls to PAY5.
    const QString& key = *list.type;
    if (key == u"AID"_s)
        SORT_AID_REFRESH();
    else if (key == u"NAME"_s)
        SORT_NAME_REFRESH();
    else if (key == u"R4"_s)
        SORT_R4_REFRESH();
    else
        SORT_PAY5_REFRESH();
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

// Looks the sort state up again, because the key methods do not pass it on. The flag is the one
// kept for the given key, which need not be the list's stored key.
void CALL_FMS_FRAM::refreshSort(const QString& key) {
    const HostListSortState list = hostListSortState(listOf(STAT));
    if (list.rows)
        applyHostListSort(*list.rows, key, list.flag(key));
}

// Straight into the host's room: the room shown is left first, and there is no screen to
// return to.
void CALL_FMS_FRAM::selectionChangingHandler(ui::IndexChangeEvent& e) {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::FMS_CHAT_REMOVING_EVENT, Value::null());
    // A row that yields no RoomModel leaves the pointer null, and PUT_DATA then becomes an empty
    // string.
    const auto room = FMS_CALL->itemAt(e.newIndex()).host<model::RoomModel>();
    // PUT and PUT_DATA are filled in before CON_105 is raised, so its listeners find the new
    // values.
    Model::PUT = u""_s;
    Model::PUT_DATA = room ? room->AID : QString();
    Model::setValue(Model::CON_105, Value::null());
    // CHANGING is raised while the selection is still changing, so clearing it here is not relied
    // on alone; the timer clears it again.
    FMS_CALL->setSelectedIndex(-1);

    // Finished timers are dropped at the next pick and not in their own callback, where a timer
    // would be destroyed while still running its listener.
    std::erase_if(m_selectionTimers, [](const auto& timer) { return !timer->running(); });
    auto timer = std::make_unique<runtime::Timer>(kSelectionShownMs, 1);
    timer->addEventListener(runtime::TimerEvent::TIMER, this,
                            [this](runtime::Event&) { FMS_CALL->setSelectedIndex(-1); });
    // Each pick has its own timer. With picks at 0 and 500 ms, the first timer fires at 1500 ms
    // and clears the second pick's highlight after only 1000 ms.
    timer->start();
    m_selectionTimers.push_back(std::move(timer));
}

void CALL_FMS_FRAM::freeLook() {
    // Before the tab row is made there is nothing to recolour. The temporary is filled by
    // position: row, free, busy, then the two lines.
    if (TOP_BTN)
        HostListTabs{TOP_BTN, FMS_FREE, FMS_BUSY, TOP_LINE1, TOP_LINE2}.showFree();
}

// The tabs only recolour the row and switch the list shown: no command, no request, and STAT
// stays, so a result that arrives meanwhile re-sorts the list last commanded.
void CALL_FMS_FRAM::BTN_FMS_FREE() {
    freeLook();
    model::FMS_SOUND::CLICK_START();
    // After CON_266, a tap here shows CALL_LIST while STAT stays "CALL_BUSY", so a NET_107 result
    // sorts FMS_BUSY and not the list on show.
    setCurrentState(u"CALL_LIST"_s);
}

void CALL_FMS_FRAM::BTN_FMS_BUSY() {
    if (TOP_BTN)
        HostListTabs{TOP_BTN, FMS_FREE, FMS_BUSY, TOP_LINE1, TOP_LINE2}.showBusy();
    model::FMS_SOUND::CLICK_START();
    setCurrentState(u"CALL_BUSY"_s);
}

} // namespace views
