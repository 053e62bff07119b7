// The home view's shell: construction, the navigators and view states, the initialize handler
// and the texts.
#include "views_web/ZOVANTEAPP_HOME.h"

#include "chat/REMOTING.h"
#include "comps/Comp.h"
#include "model/Model.h"
#include "runtime/scheduler.h"
#include "runtime/system/url_monitor.h"
#include "runtime/timer.h"
#include "ui/core/ui_events.h"
#include "ui/mobile/application_window.h"
#include "ui/mobile/split_view_navigator.h"
#include "ui/mobile/view_navigator.h"
#include "views/accounts/UID_LOGON_FORM.h"
#include "views/accounts/UID_PASSWORD_FORM.h"
#include "views/accounts/UID_REG1_FORM.h"
#include "views/accounts/UID_REG2_FORM.h"
#include "views/accounts/UID_REG_FORM_CONFORM.h"
#include "views/accounts/UID_SETUP_FORM.h"
#include "views/accounts/UID_UPDATE_FORM.h"
#include "views/accounts/UID_UPDATE_NAME_FORM.h"
#include "views/accounts/UID_UPDATE_PASSWORD_FORM.h"
#include "views/lists/FMS_FRAM.h"
#include "views/pages/APP_DISCONNECT.h"
#include "views/pages/APP_HTML.h"
#include "views/pages/FMS_MENU.h"
#include "views/profile/A_GIFT_FORM.h"
#include "views/profile/A_SHOW_FORM.h"
#include "views/profile/REPORT_ABUSE_FORM.h"
#include "views/room/FMS_CHAT_FRAM.h"

#include <cmath>

using namespace Qt::StringLiterals;
using model::Model;

namespace views_web {

// Each gated list has its own text, so the user learns which function asked for the login:
// favourites here, hosts already paid for in C_002.
const model::LANGModel ZOVANTEAPP_HOME::C_001{u""_s, u"請先登入會員才能使用[我的最愛]"_s,
                                              u"请先登入会员才能使用[我的最爱]"_s};
const model::LANGModel ZOVANTEAPP_HOME::C_002{u""_s, u"請先登入會員才能使用[已消費主持人]"_s,
                                              u"请先登入会员才能使用[已消费主持人]"_s};
const model::LANGModel ZOVANTEAPP_HOME::C_003{u""_s, u"[主持人]不在線上"_s, u"[主持人]不在线上"_s};
const model::LANGModel ZOVANTEAPP_HOME::C_004{u""_s, u"[主持人][一對多]忙線中"_s,
                                              u"[主持人][一对多]忙线中"_s};
const model::LANGModel ZOVANTEAPP_HOME::C_005{u""_s, u"[主持人][一對一]忙線中"_s,
                                              u"[主持人][一对一]忙线中"_s};
const model::LANGModel ZOVANTEAPP_HOME::C_006{u""_s, u"訪客"_s, u"访客"_s};
const model::LANGModel ZOVANTEAPP_HOME::AS_001{u""_s, u"訪客"_s, u"访客"_s};
// "You are using the latest version"; AS_003B adds that no update is needed. Either half is a full
// statement, so no value is expected between them.
const model::LANGModel ZOVANTEAPP_HOME::AS_003A{u""_s, u"您目前使用的是最新版本"_s,
                                                u"您目前使用的是最新版本"_s};
const model::LANGModel ZOVANTEAPP_HOME::AS_003B{u""_s, u"不用更新!"_s, u"不用更新!"_s};

namespace {

// The address starts as the one set at build time, which has to be a string literal for
// QStringLiteral. Returning a reference lets setProbeAddress() replace it for the whole process,
// not just for one view.
QUrl& probeAddressSetting() {
    static QUrl address(QStringLiteral(ZOVANTE_PROBE_URL));
    return address;
}

// The navigators in order, each with its first screen and, for two of them, its id.
struct NavigatorPlan {
    const char* id;
    std::function<ui::View*()> firstView;
};

// Gives a function that makes the screen, not the screen itself, so listing a screen in the table
// costs nothing until its navigator calls the function. Each call makes a new screen.
template <class Screen>
std::function<ui::View*()> screen() {
    return [] { return new Screen; };
}

// The position is the navigator's number minus one: FMS_CHAT_FRAM at index 3 is number 4.
// statePlans(), FMS_FRAM() and FRAME_FMS_MENU() rely on these numbers, so add new entries at the
// end or renumber all of them. The constructor reads kNavigators entries, which therefore must not
// exceed the table's size.
const std::array<NavigatorPlan, 17>& navigatorPlans() {
    static const std::array<NavigatorPlan, 17> plans = {{
        {nullptr, screen<views::UID_LOGON_FORM>()},
        {"FMS_FRAM", screen<views::FMS_FRAM>()},
        {nullptr, screen<views::FMS_MENU>()},
        {"FRAME_FMS_MENU", screen<views::FMS_CHAT_FRAM>()},
        {nullptr, screen<views::UID_SETUP_FORM>()},
        {nullptr, screen<views::UID_PASSWORD_FORM>()},
        {nullptr, screen<views::UID_REG1_FORM>()},
        {nullptr, screen<views::UID_REG2_FORM>()},
        {nullptr, screen<views::UID_REG_FORM_CONFORM>()},
        {nullptr, screen<views::UID_UPDATE_FORM>()},
        {nullptr, screen<views::UID_UPDATE_NAME_FORM>()},
        {nullptr, screen<views::UID_UPDATE_PASSWORD_FORM>()},
        {nullptr, screen<views::A_SHOW_FORM>()},
        {nullptr, screen<views::A_GIFT_FORM>()},
        {nullptr, screen<views::APP_HTML>()},
        {nullptr, screen<views::REPORT_ABUSE_FORM>()},
        {nullptr, screen<views::APP_DISCONNECT>()},
    }};
    return plans;
}

// Each state and the navigators (numbered from 1) it puts into the split navigator.
struct StatePlan {
    QString name;
    std::vector<int> navigators;
};

// A navigator may belong to several states: number 2 is in both "DEFAULT1" and "FMS_FRAM", and
// both refer to the same deferred child rather than to two copies. The names are what showScreen()
// is given, so renaming one here makes the old name do nothing.
const std::vector<StatePlan>& statePlans() {
    static const std::vector<StatePlan> plans = {
        {u"DEFAULT1"_s, {1, 2, 4, 5, 7, 8, 15, 16}},
        {u"FMS_MENU"_s, {3}},
        {u"UID_LOGON"_s, {1}},
        {u"FMS_FRAM"_s, {2}},
        {u"FMS_CHAT"_s, {4}},
        {u"UID_SETUP"_s, {5}},
        {u"UID_PASSWORD"_s, {6}},
        {u"UID_REG1"_s, {7}},
        {u"UID_REG2"_s, {8}},
        {u"UID_REG_FORM_CONFORM"_s, {9}},
        {u"UID_UPDATE"_s, {10}},
        {u"UID_UPDATE_NAME"_s, {11}},
        {u"UID_UPDATE_PASSWORD"_s, {12}},
        {u"A_SHOW"_s, {13}},
        {u"A_GIFT"_s, {14}},
        {u"APP_HTML"_s, {15}},
        {u"REPORT_ABUSE"_s, {16}},
        {u"APP_DISCONNECT"_s, {17}},
    };
    return plans;
}

} // namespace

QUrl ZOVANTEAPP_HOME::probeAddress() {
    return probeAddressSetting();
}

void ZOVANTEAPP_HOME::setProbeAddress(const QUrl& address) {
    probeAddressSetting() = address;
}

ZOVANTEAPP_HOME::ZOVANTEAPP_HOME()
    : m_splitNavigator(new ui::SplitViewNavigator) {
    // Both values must be set before the timer is made, as it takes them as arguments. The
    // constructor only makes the timer and does not start it.
    repeat = 1;
    delay = 120000;
    myTimer = std::make_unique<runtime::Timer>(delay, int(repeat));

    m_splitNavigator->setId(u"splitNavigator"_s);
    m_splitNavigator->setPercentWidth(100);
    m_splitNavigator->setPercentHeight(100);
    addElement(m_splitNavigator);

    const auto& plans = navigatorPlans();
    for (int i = 0; i < kNavigators; ++i) {
        const NavigatorPlan plan = plans[std::size_t(i)];
        // The plan is captured by value because the function runs after this loop has ended; a
        // reference to the loop's variable would then be dangling. The navigator itself is made
        // when a state first needs it.
        m_navigators[std::size_t(i)] = std::make_shared<ui::DeferredChild>([plan] {
            auto* navigator = new ui::ViewNavigator(plan.firstView);
            if (plan.id)
                navigator->setId(QString::fromLatin1(plan.id));
            navigator->setPercentWidth(100);
            navigator->setPercentHeight(100);
            return navigator;
        });
    }

    // Initialize leads to init(), which sets up the states, and creation complete to init1(). Both
    // are registered here so that they are in place before the view is initialized.
    addEventListener(ui::event::kInitialize, this, &ZOVANTEAPP_HOME::onInitialize);
    addEventListener(ui::event::kCreationComplete, this, &ZOVANTEAPP_HOME::onCreationComplete);
    addEventListener(ui::event::kDeactivate, this, &ZOVANTEAPP_HOME::onDeactivate);
    addEventListener(ui::event::kActivate, this, &ZOVANTEAPP_HOME::onActivate);
}

// Calls of the web-service client still on the way keep their own state; the probe dies with
// the view.
ZOVANTEAPP_HOME::~ZOVANTEAPP_HOME() = default;

void ZOVANTEAPP_HOME::onInitialize(runtime::Event&) {
    init();
}

void ZOVANTEAPP_HOME::onCreationComplete(runtime::Event&) {
    init1();
}

void ZOVANTEAPP_HOME::onDeactivate(runtime::Event&) {
    DEACTIVATE_EVENT();
}

// The value is stored before ACTIVATE_EVENT() runs, so whatever that handler starts already finds
// it set.
void ZOVANTEAPP_HOME::onActivate(runtime::Event&) {
    Model::setValue(Model::CON_261, 1);
    ACTIVATE_EVENT();
}

// Numbers count from 1, so 4 reads entry 3, and a number outside the range gives null. The cast
// gives null as well where there is no navigator to return, so callers have to check the result.
ui::ViewNavigator* ZOVANTEAPP_HOME::navigatorAt(int number) const {
    if (number < 1 || number > kNavigators)
        return nullptr;
    return qobject_cast<ui::ViewNavigator*>(m_navigators[std::size_t(number - 1)]->existing());
}

ui::ViewNavigator* ZOVANTEAPP_HOME::FMS_FRAM() const {
    return navigatorAt(2);
}

ui::ViewNavigator* ZOVANTEAPP_HOME::FRAME_FMS_MENU() const {
    return navigatorAt(4);
}

void ZOVANTEAPP_HOME::DEV(const QString& message) {
    Q_UNUSED(message);
}

// The states are declared when the view initializes, not when it is constructed, so that no
// state is applied before init() asks for the first one.
void ZOVANTEAPP_HOME::declareStates() {
    // Every navigator is added at the last position, so the order of numbers in a plan is the
    // order in the split navigator: "DEFAULT1" puts 1 first and 16 last.
    for (const StatePlan& plan : statePlans()) {
        ui::State state(plan.name);
        for (int number : plan.navigators)
            state.add(std::make_unique<ui::AddChild>(m_navigators[std::size_t(number - 1)],
                                                     m_splitNavigator, ui::Position::last()));
        addState(std::move(state));
    }
}

// An unknown name leaves the current state as it is and returns false. Model::currentState is not
// written here; showScreen() does that, so the first state set by init() is not recorded there.
bool ZOVANTEAPP_HOME::switchState(const QString& state) {
    if (!states().hasState(state))
        return false;
    setCurrentState(state);
    return true;
}

// The model gets the view's state as read back after the switch, and keeps its old value when the
// name was unknown.
void ZOVANTEAPP_HOME::showScreen(const QString& state) {
    if (switchState(state))
        Model::currentState = currentState();
}

void ZOVANTEAPP_HOME::sizeDialogsToScreen() {
    const QSizeF screen = ui::screenSize(this);
    comps::Comp::sizeDialogs(screen.width(), screen.height());
}

// Runs once, when the view has made its content. The listeners and the web-service client come
// before the first state: applying "DEFAULT1" makes eight screens at once, which register their
// own listeners (after the home view's) and may raise a command of their own straight away.
void ZOVANTEAPP_HOME::init() {
    // Rounds down to a whole number after dividing by 1000: 12999 gives 12. LAST_ACTION thus has a
    // starting value before any listener is registered.
    Model::LAST_ACTION = qint64(std::floor(runtime::Scheduler::current().now() / 1000));
    setActionBarVisible(false);
    // Every dialog covers the screen, and keeps covering it when the window is resized.
    sizeDialogsToScreen();
    // Sizing once is not enough, as the screen size is read at the moment of the call; each resize
    // reads it anew.
    addEventListener(ui::event::kResize, this, [this](runtime::Event&) { sizeDialogsToScreen(); });
    SET_EVENT();
    SET_ALERT_EVENT();
    SET_EVENT_PAY();
    MY_REMOTING = std::make_unique<chat::REMOTING>();
    // The states have to be declared first: switchState() finds no "DEFAULT1" otherwise, returns
    // false, and the split navigator stays without screens. Its result is not checked here.
    declareStates();
    switchState(u"DEFAULT1"_s);
}

} // namespace views_web
