#pragma once

// One screen on its own, as the home view shows it: the first view of a navigator (with its
// action bar) inside a 320 × 480 application window with the client's style sheet, on a
// manual clock. The model's navigation fields, records and menu lists are put back before
// every test; what the screen raises is recorded, and nothing reaches the desktop's browser.
#include "app/style_sheet.h"
#include "comps/Comp.h"
#include "model/AppModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "runtime/deferred_calls.h"
#include "runtime/manual_scheduler.h"
#include "runtime/system/navigate_to_url.h"
#include "ui/mobile/action_bar.h"
#include "ui/mobile/application_window.h"
#include "ui/mobile/view_navigator.h"
#include "ui/style/style_manager.h"

#include "tests/support/bus_recorder.h"
#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace screen_test {

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

inline constexpr double kScreenWidth = 320;
inline constexpr double kScreenHeight = 480;

// Where the screenshots go: beside the test program, in the build tree.
inline QString screenshotPath(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

template <class Screen>
class ScreenStage : public ::testing::Test {
protected:
    void SetUp() override {
        Model::getModel();
        m_user = *Model::USER;
        m_app = *Model::APP;
        Model::SYS_LANG = u"zh-TW"_s;
        Model::PUT = Model::PUT_DATA = Model::PUT_LEFT = Model::PUT_LEFT_DATA = u""_s;
        Model::currentState = Model::currentEVENT = u""_s;
        Model::LAST_ACTION = 0;
        Model::_value.clear();
        Model::MAIN_MENU_USER_DATA.get()->removeAll();
        Model::MAIN_MENU_MEMBER_DATA.get()->removeAll();
        // As the application configures itself at start.
        Model::APP->VERSION = u"ZOVANTE"_s;
        Model::APP->OS = u"ios"_s;
        Model::APP->DEFAULT_VER_TITLE = u"v0.0.53"_s;
        ui::StyleManager::instance().resetToTheme();
        app::installStyleSheet(ui::StyleManager::instance());

        browsed.clear();
        runtime::setUrlOpener([this](const QUrl& url) {
            browsed << url.toString();
            return true;
        });
    }

    void TearDown() override {
        window.reset();
        settle();
        runtime::setUrlOpener({});
        *Model::USER = m_user;
        *Model::APP = m_app;
        Model::_value.clear();
        Model::MAIN_MENU_USER_DATA.get()->removeAll();
        Model::MAIN_MENU_MEMBER_DATA.get()->removeAll();
        ui::StyleManager::instance().resetToTheme();
    }

    // Makes the window with the screen and lets its creation complete.
    Screen* show(double width = kScreenWidth, double height = kScreenHeight) {
        window = std::make_unique<ui::ApplicationWindow>();
        window->setWidth(width);
        window->setHeight(height);
        window->setFirstView([] { return new Screen; });
        window->show();
        comps::Comp::sizeDialogs(width, height);
        settle();
        return screen();
    }

    Screen* screen() const {
        return window ? qobject_cast<Screen*>(window->navigator()->activeView()) : nullptr;
    }

    void settle() {
        for (int i = 0; i < 3; ++i) {
            runtime::runPendingCalls();
            QCoreApplication::processEvents();
            if (window)
                window->validateNow();
        }
    }

    // A finger on `target` (its centre by default).
    void tapOn(QWidget* target, std::optional<QPoint> at = {}) {
        ASSERT_TRUE(target);
        settle();
        tap(window.get(), target->mapTo(window.get(), at.value_or(target->rect().center())));
        settle();
    }

    // Where `widget` lies on the window.
    QRect placeOf(const QWidget* widget) const {
        return QRect(widget->mapTo(window.get(), QPoint()), widget->size());
    }

    runtime::ManualScheduler clock;
    // Registered before the screen: hears every raise first.
    BusRecorder bus;
    std::unique_ptr<ui::ApplicationWindow> window;
    QStringList browsed;

private:
    model::UserModel m_user;
    model::AppModel m_app;
};

} // namespace screen_test
