// The host list screen's taps: a host, the list chooser, the menu button and the two tabs.
#include "views/lists/FMS_FRAM.h"

#include "comps/Comp.h"
#include "model/FMS_SOUND.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "ui/controls/list.h"
#include "views/lists/host_list_tabs.h"

#include <cmath>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

// The tap goes ahead (the row shows as selected until the timer clears it); the host action
// menu takes the host from the return-navigation values and refuses members' actions to a
// guest itself.
void FMS_FRAM::selectionChangingHandler(ui::IndexChangeEvent& e) {
    model::FMS_SOUND::CLICK_START();
    Model::FMS_LIST_DATA_POSITION = int(std::trunc(FMS_LIST->verticalScrollPosition()));
    const auto room = FMS_LIST->itemAt(e.newIndex()).host<model::RoomModel>();
    const QString aid = room ? room->AID : QString();
    Model::PUT = Model::currentState;
    Model::PUT_DATA = aid;
    Model::PUT_LEFT = Model::currentState;
    Model::PUT_LEFT_DATA = aid;
    comps::Comp::ALERT4_MSG_OPEN(this, AS_007.GET(), Model::currentState);
    m_lists.clearSelectionLater();
}

void FMS_FRAM::SORT_FAV() {
    if (Model::USER->isGuest()) {
        Model::PUT = Model::currentState;
        Model::PUT_DATA = u""_s;
        Model::PUT_LEFT = Model::currentState;
        Model::PUT_LEFT_DATA = u""_s;
        comps::Comp::ALERT2_MSG_OPEN(this, AS_008.GET());
        return;
    }
    comps::Comp::ALERT_FMS_LIST_MSG_OPEN(this, Model::currentState);
}

// The menu command runs while the return-navigation values still hold their contents; they
// are emptied afterwards.
void FMS_FRAM::onMenu() {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::CON_130, Value::null());
    Model::PUT_LEFT = u""_s;
    Model::PUT_LEFT_DATA = u""_s;
    Model::PUT = u""_s;
    Model::PUT_DATA = u""_s;
}

void FMS_FRAM::onTabFree() {
    BTN_FMS_FREE();
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::CON_104, Value::null());
}

void FMS_FRAM::onTabBusy() {
    BTN_FMS_BUSY();
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::CON_256, Value::null());
}

void FMS_FRAM::BTN_FMS_FREE() {
    HostListTabs{TOP_BTN, FMS_FREE, FMS_BUSY, TOP_LINE1, TOP_LINE2}.showFree();
}

void FMS_FRAM::BTN_FMS_BUSY() {
    HostListTabs{TOP_BTN, FMS_FREE, FMS_BUSY, TOP_LINE1, TOP_LINE2}.showBusy();
}

} // namespace views
