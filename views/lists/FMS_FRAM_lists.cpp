// The host list screen's list roads: creation, the list commands, reloads by the button and the
// two-minute timer, and the list results with their two looks of the reload control.
#include "views/lists/FMS_FRAM.h"

#include "comps/Comp.h"
#include "model/FMS_SOUND.h"
#include "runtime/timer.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/core/ui_events.h"
#include "ui/layout/group.h"
#include "ui/mobile/application_window.h"
#include "ui/text/label.h"

#include <cmath>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

namespace {

// A scroll position as the model keeps it: truncated toward zero.
int positionOf(const ui::List* list) {
    return int(std::trunc(list->verticalScrollPosition()));
}

} // namespace

// Runs once the screen is complete: the bus listeners, the first request of the free list and
// the reload timer.
void FMS_FRAM::init() {
    DEV(u"init"_s);
    auto* bus = Model::getModel();
    bus->addEventListener(Model::CON_104, this, &FMS_FRAM::Handler_CON);
    bus->addEventListener(Model::CON_250, this, &FMS_FRAM::Handler_CON);
    bus->addEventListener(Model::CON_254, this, &FMS_FRAM::Handler_CON);
    bus->addEventListener(Model::CON_256, this, &FMS_FRAM::Handler_CON);
    bus->addEventListener(Model::NET_107, this, &FMS_FRAM::Handler_FMS_LIST_ALL);
    bus->addEventListener(Model::NET_108, this, &FMS_FRAM::Handler_FMS_LIST_ALL);
    bus->addEventListener(Model::ACT_263, this, &FMS_FRAM::Handler_FMS_MY_ALL);
    bus->addEventListener(Model::ACT_264, this, &FMS_FRAM::Handler_FMS_MY_ALL);
    bus->addEventListener(Model::ACT_267, this, &FMS_FRAM::Handler_FMS_TRADE_ALL);
    bus->addEventListener(Model::ACT_268, this, &FMS_FRAM::Handler_FMS_TRADE_ALL);
    bus->addEventListener(Model::ACT_256, this, &FMS_FRAM::Handler_FMS_BUSY_ALL);

    FMS_LIST->setY(0);
    FMS_LIST->setX(0);
    comps::Comp::LOADING_CLOSE();
    Model::setValue(Model::NET_106, Value::null());

    CID_RECONNECT = std::make_unique<runtime::Timer>(RTIME_TMP, 0);
    CID_RECONNECT->addEventListener(runtime::TimerEvent::TIMER, this, &FMS_FRAM::onReloadTick);
    CID_RECONNECT->start();

    if (Model::FMS_LIST_DATA_POSITION >= 1)
        FMS_LIST->setVerticalScrollPosition(Model::FMS_LIST_DATA_POSITION);

    sizeSortButtons();
    // A window the user resizes: the buttons keep filling the bar.
    addEventListener(ui::event::kWidthChanged, this,
                     [this](runtime::Event&) { sizeSortButtons(); });
}

void FMS_FRAM::sizeSortButtons() {
    const double width = std::trunc(ui::screenSize(this).width() / 5);
    for (ui::Button* button : {BTN_FAV, BTN_AID, BTN_R4, BTN_NAME, BTN_PAY5})
        button->setWidth(width);
}

void FMS_FRAM::removing() {
    Model::getModel()->removeEventListener(Model::NET_107, this, &FMS_FRAM::Handler_FMS_LIST_ALL);
    if (CID_RECONNECT) {
        CID_RECONNECT->removeEventListener(runtime::TimerEvent::TIMER, this,
                                           &FMS_FRAM::onReloadTick);
        CID_RECONNECT->stop();
        CID_RECONNECT.reset();
    }
    comps::Comp::LOADING_CLOSE();
}

// After the home view has shown the list and raised its request: the title, the reload look
// and, for the free and busy lists, the tab colours.
void FMS_FRAM::Handler_CON(runtime::Event& e) {
    DEV(u"Handler_CON "_s + e.type());
    struct ListCommand {
        QString key;
        QString list;
        const runtime::Bindable<std::shared_ptr<model::RoomList>>* loadingWhenEmpty;
        const model::LANGModel* title;
        void (FMS_FRAM::*tabs)();
    };
    static const ListCommand commands[] = {
        {Model::CON_104, u"FMS_LIST"_s, nullptr, &AS_009, &FMS_FRAM::BTN_FMS_FREE},
        {Model::CON_250, u"FMS_MY"_s, &Model::FMS_MY_DATA, &AS_010, nullptr},
        {Model::CON_254, u"FMS_TRADE"_s, &Model::FMS_TRADE_DATA, &AS_011, nullptr},
        {Model::CON_256, u"FMS_BUSY"_s, nullptr, &AS_014, &FMS_FRAM::BTN_FMS_BUSY},
    };
    for (const ListCommand& command : commands) {
        if (e.type() != command.key)
            continue;
        Model::currentEVENT = command.key;
        STAT = command.list;
        Model::PUT = command.list;
        if (command.loadingWhenEmpty && command.loadingWhenEmpty->get()->length() == 0)
            comps::Comp::LOADING_OPEN(this);
        showReloading();
        TITLE->setText(command.title->GET());
        if (command.tabs)
            (this->*command.tabs)();
        return;
    }
}

void FMS_FRAM::LIST_UPDATE() {
    DEV(u"LIST_UPDATE"_s);
    showReloading();
    const QString& state = Model::currentState;
    if (state == u"FMS_TRADE"_s) {
        Model::FMS_TRADE_DATA_POSITION = positionOf(FMS_LIST);
        Model::setValue(Model::ACT_269, Value::null());
    } else if (state == u"FMS_MY"_s) {
        Model::FMS_MY_DATA_POSITION = positionOf(FMS_LIST);
        Model::setValue(Model::ACT_265, Value::null());
    } else if (state == u"FMS_LIST"_s || state == u"FMS_BUSY"_s) {
        // The busy list is loaded by the free list's request and keeps its position there.
        Model::FMS_LIST_DATA_POSITION = positionOf(FMS_LIST);
        Model::setValue(Model::NET_106, Value::null());
    }
}

// A tick while another screen or the busy list is shown ends the automatic reload for good.
void FMS_FRAM::RELOAD() {
    CID_RECONNECT->stop();
    const QString& state = Model::currentState;
    if (state == u"FMS_LIST"_s || state == u"FMS_MY"_s || state == u"FMS_TRADE"_s) {
        LIST_UPDATE();
        CID_RECONNECT->start();
    }
}

void FMS_FRAM::onReloadTick(runtime::Event&) {
    RELOAD();
}

void FMS_FRAM::onReloadButton() {
    model::FMS_SOUND::CLICK_START();
    LIST_UPDATE();
}

// The free list's result leaves the rows in the model's order: no sort, no count.
void FMS_FRAM::Handler_FMS_LIST_ALL(runtime::Event& e) {
    DEV(u"Handler_FMS_LIST_ALL "_s + e.type());
    if (e.type() == Model::NET_107) {
        showResting();
        comps::Comp::LOADING_CLOSE();
    } else if (e.type() == Model::NET_108) {
        showResting();
        comps::Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), QString());
        comps::Comp::LOADING_CLOSE();
    }
}

void FMS_FRAM::Handler_FMS_MY_ALL(runtime::Event& e) {
    DEV(u"Handler_FMS_MY_ALL "_s + e.type());
    if (e.type() == Model::ACT_263)
        listLoaded(*Model::FMS_MY_DATA.get());
    else if (e.type() == Model::ACT_264)
        listFailed();
}

void FMS_FRAM::Handler_FMS_TRADE_ALL(runtime::Event& e) {
    DEV(u"Handler_FMS_TRADE_ALL "_s + e.type());
    if (e.type() == Model::ACT_267)
        listLoaded(*Model::FMS_TRADE_DATA.get());
    else if (e.type() == Model::ACT_268)
        listFailed();
}

// ACT_256 is the busy list's request: the rows tested are those of the last free-list result.
void FMS_FRAM::Handler_FMS_BUSY_ALL(runtime::Event& e) {
    DEV(u"Handler_FMS_BUSY_ALL "_s + e.type());
    if (e.type() == Model::ACT_256)
        listLoaded(*Model::FMS_BUSY_DATA.get());
}

// An empty list gets only the empty-list notice: the reload look and a loading pop-up stay.
void FMS_FRAM::listLoaded(const model::RoomList& rows) {
    if (rows.length() == 0) {
        comps::Comp::ALERT_FMS_MSG_OPEN(this, kEmptyListText);
        return;
    }
    showResting();
    SORT();
    comps::Comp::LOADING_CLOSE();
}

void FMS_FRAM::listFailed() {
    showResting();
    comps::Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), QString());
    comps::Comp::LOADING_CLOSE();
}

void FMS_FRAM::showReloading() {
    UPDATE_B = true;
    BTN_UPDATE->setEnabled(false);
    UPDATE_BUSY->setVisible(true);
    BTN_UPDATE->setVisible(false);
}

void FMS_FRAM::showResting() {
    UPDATE_B = false;
    BTN_UPDATE->setEnabled(true);
    UPDATE_BUSY->setVisible(false);
    BTN_UPDATE->setVisible(true);
}

void FMS_FRAM::CANCEL_UPDATE() {
    DEV(u"CANCEL_UPDATE"_s);
}

} // namespace views
