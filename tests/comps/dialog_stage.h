#pragma once

// What the dialog suites share: a 320 × 480 application window as the stage, the dialogs sized
// to it as the home view sizes them at start, the model's navigation fields and records put
// back before every test, and taps on a dialog's parts.
#include "model/AppModel.h"
#include "comps/Comp.h"
#include "model/FMS_SOUND.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "runtime/deferred_calls.h"
#include "runtime/system/navigate_to_url.h"
#include "ui/core/component.h"
#include "ui/mobile/application_window.h"

#include "tests/support/bus_recorder.h"
#include "tests/support/close_dialogs.h"
#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace dialog_test {

inline constexpr double kScreenWidth = 320;
inline constexpr double kScreenHeight = 480;

// A host row of the lists.
inline std::shared_ptr<model::RoomModel> host(const QString& aid, const QString& name) {
    auto room = std::make_shared<model::RoomModel>();
    room->AID = aid;
    room->NAME = name;
    return room;
}

class DialogStage : public ::testing::Test {
protected:
    void SetUp() override {
        using model::Model;
        Model::getModel();
        Model::SYS_LANG = QStringLiteral("zh-TW");
        Model::PUT = QStringLiteral("");
        Model::PUT_DATA = QStringLiteral("");
        Model::PUT_LEFT = QStringLiteral("");
        Model::currentState = QStringLiteral("");
        Model::PAY_AUTO = QStringLiteral("0");
        Model::USER->LTYPE = QStringLiteral("U");
        Model::APP->VERSION = QStringLiteral("ZOVANTE");
        Model::APP->A_PH_URL = QStringLiteral("http://127.0.0.1:9");
        Model::FMS->PAY6 = 0;
        Model::FMS->PAY7 = 0;
        for (auto* list : {Model::FMS_LIST_DATA.get().get(), Model::FMS_BUSY_DATA.get().get(),
                           Model::FMS_MY_DATA.get().get(), Model::FMS_TRADE_DATA.get().get()})
            list->removeAll();

        // Nothing reaches the desktop's browser; what would have is kept.
        browsed.clear();
        runtime::setUrlOpener([this](const QUrl& url) {
            browsed << url.toString();
            return true;
        });

        window = std::make_unique<ui::ApplicationWindow>();
        window->setWidth(kScreenWidth);
        window->setHeight(kScreenHeight);
        window->show();
        // As the home view does once at start.
        comps::Comp::sizeDialogs(kScreenWidth, kScreenHeight);
        settle();
    }

    void TearDown() override {
        closeEveryDialog();
        window.reset();
        settle();
        runtime::setUrlOpener({});
    }

    // The owner a screen would pass: something on the stage.
    QWidget* owner() const { return window->navigator(); }

    void settle() {
        runtime::runPendingCalls();
        QCoreApplication::processEvents();
        if (window)
            window->validateNow();
    }

    // The component with `id` inside `dialog`.
    template <class T = ui::Component>
    T* part(QWidget* dialog, const QString& id) {
        settle();
        T* found = ui::findById<T>(dialog, id);
        EXPECT_TRUE(found) << "no " << id.toStdString();
        return found;
    }

    // A finger on `target` at `offset` (its centre by default).
    void tapOn(QWidget* target, std::optional<QPoint> offset = {}) {
        ASSERT_TRUE(target);
        settle();
        const QPoint local = offset.value_or(target->rect().center());
        tap(window.get(), target->mapTo(window.get(), local));
        settle();
    }
    void tapOn(QWidget* dialog, const QString& id) { tapOn(part(dialog, id)); }

    std::unique_ptr<ui::ApplicationWindow> window;
    // Addresses handed to the system browser.
    QStringList browsed;
};

} // namespace dialog_test
