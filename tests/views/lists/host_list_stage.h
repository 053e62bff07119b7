#pragma once

// A host list screen alone in a plain navigator on a 320 × 480 stage, on a manual clock, with
// a bus recorder that hears every raise first. The model's navigation values, lists, sort state
// and positions are put back before and after every test.
#include "comps/Comp.h"
#include "model/AppModel.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "runtime/deferred_calls.h"
#include "runtime/manual_scheduler.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/mobile/application_window.h"
#include "ui/mobile/view_navigator.h"

#include "tests/support/bus_recorder.h"
#include "tests/support/close_dialogs.h"
#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace host_list_test {

using namespace Qt::StringLiterals;
using model::Model;
using model::RoomModel;
using runtime::Value;
using Room = std::shared_ptr<RoomModel>;

inline Room host(const QString& aid, const QString& name, const QString& r4, quint32 pay5) {
    auto room = std::make_shared<RoomModel>();
    room->AID = aid;
    room->NAME = name;
    room->R4 = r4;
    room->PAY5 = pay5;
    room->PAY6 = 20;
    room->PAY7 = 30;
    return room;
}

inline QStringList idsOf(const model::RoomList& rows) {
    QStringList ids;
    for (const Room& room : rows.items())
        ids << room->AID;
    return ids;
}

inline QList<model::RoomList*> hostLists() {
    return {Model::FMS_LIST_DATA.get().get(), Model::FMS_BUSY_DATA.get().get(),
            Model::FMS_MY_DATA.get().get(), Model::FMS_TRADE_DATA.get().get()};
}

// Empties the four lists and takes their sorts away.
inline void clearHostLists() {
    for (model::RoomList* list : hostLists()) {
        list->setSort(std::nullopt);
        list->refresh();
        list->removeAll();
    }
}

// The sort keys and flags as the model starts them.
inline void resetSortState() {
    for (QString* type : {&Model::FMS_LIST_SORT_TYPE, &Model::FMS_BUSY_SORT_TYPE,
                          &Model::FMS_MY_SORT_TYPE, &Model::FMS_TRADE_SORT_TYPE})
        *type = u"R4"_s;
    for (int* flag : {&Model::FMS_LIST_SORT_AID_STAT, &Model::FMS_LIST_SORT_NAME_STAT,
                      &Model::FMS_LIST_SORT_PAY5_STAT, &Model::FMS_BUSY_SORT_AID_STAT,
                      &Model::FMS_BUSY_SORT_NAME_STAT, &Model::FMS_BUSY_SORT_PAY5_STAT,
                      &Model::FMS_MY_SORT_AID_STAT, &Model::FMS_MY_SORT_NAME_STAT,
                      &Model::FMS_MY_SORT_PAY5_STAT, &Model::FMS_TRADE_SORT_AID_STAT,
                      &Model::FMS_TRADE_SORT_NAME_STAT, &Model::FMS_TRADE_SORT_PAY5_STAT})
        *flag = 0;
    for (int* flag : {&Model::FMS_LIST_SORT_R4_STAT, &Model::FMS_BUSY_SORT_R4_STAT,
                      &Model::FMS_MY_SORT_R4_STAT, &Model::FMS_TRADE_SORT_R4_STAT})
        *flag = 1;
}

inline void resetModel() {
    Model::getModel();
    Model::SYS_LANG = u"zh-TW"_s;
    Model::PUT = Model::PUT_DATA = Model::PUT_LEFT = Model::PUT_LEFT_DATA = u""_s;
    Model::currentState = Model::currentEVENT = u""_s;
    Model::USER->LTYPE = u"U"_s;
    Model::APP->A_PH_URL = u"http://127.0.0.1:9"_s;
    Model::FMS_LIST_DATA_POSITION = 0;
    Model::FMS_BUSY_DATA_POSITION = 0;
    Model::FMS_MY_DATA_POSITION = 0;
    Model::FMS_TRADE_DATA_POSITION = 0;
    Model::_value.clear();
    clearHostLists();
    resetSortState();
}

inline void click(QWidget* widget) {
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

template <class Screen>
class ScreenStage : public ::testing::Test {
protected:
    void SetUp() override {
        resetModel();
        window = std::make_unique<ui::ApplicationWindow>();
        window->setWidth(320);
        window->setHeight(480);
        comps::Comp::sizeDialogs(320, 480);
    }

    void TearDown() override {
        closeEveryDialog();
        window.reset();
        settle();
        resetModel();
    }

    // Shows the screen and lets it complete (its creation raises its first request).
    Screen* open() {
        window->setFirstView([] { return new Screen; });
        window->show();
        settle();
        return screen();
    }

    Screen* screen() const { return qobject_cast<Screen*>(window->navigator()->activeView()); }

    void settle() {
        runtime::runPendingCalls();
        QCoreApplication::processEvents();
        if (window)
            window->validateNow();
        runtime::runPendingCalls();
    }

    // Raises `key` with no value and returns what was raised because of it (itself included).
    QStringList raise(const QString& key) {
        bus.clear();
        Model::setValue(key, Value::null());
        settle();
        return bus.keys();
    }

    // Taps the row at `index` of `list` where a finger would.
    void tapRow(ui::List* list, int index) {
        settle();
        const QPoint centre = list->rowRect(index).center().toPoint();
        tap(window.get(), list->mapTo(window.get(), centre));
        settle();
    }

    // Registered before the screen: it hears every raise first.
    runtime::ManualScheduler clock;
    BusRecorder bus;
    std::unique_ptr<ui::ApplicationWindow> window;
};

} // namespace host_list_test
