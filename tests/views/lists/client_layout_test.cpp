// The started client's look where sizes are fixed or bound: every text of the menu, the host
// list (a host named "Lily" among the rows), its tabs and the dialogs shows whole (a second run
// doubles the window's scale), and after the window is resized the sort bar and a dialog's
// backdrop follow the new size. Screenshots go beside the program for a look by eye.
#include "app/splash_screen.h"
#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_FMS_LIST_MSG.h"
#include "comps/ALERT_RECONNECT_MSG.h"
#include "comps/HListItemRenderer.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/mobile/action_bar.h"
#include "ui/mobile/popup_container.h"
#include "views/lists/FMS_FRAM.h"

#include "tests/support/text_fit.h"
#include "tests/views_web/home_stage.h"

#include <QDir>

namespace home_test {
namespace {

using comps::Comp;
using views::FMS_FRAM;

// Runs the whole client on the home stage. Tests change the model or open a dialog, then settle
// and validate before they measure, because positions and sizes are only current after the layout
// pass.
class ClientLayout : public HomeStage {
protected:
    void SetUp() override {
        HomeStage::SetUp();
        startQuietly();
        // Moves the test's clock past the splash screen's minimum display time instead of waiting
        // for it, so the tests begin at the menu.
        clock.advance(app::SplashScreen::kMinimumDisplayMs);
        app->validateNow();
    }

    // Null when there is no navigator or when its active view is another screen; showFreeList()
    // asserts on it before the tests use the list.
    FMS_FRAM* hostList() const {
        ui::ViewNavigator* navigator = home()->FMS_FRAM();
        return navigator ? qobject_cast<FMS_FRAM*>(navigator->activeView()) : nullptr;
    }

    // The demo's hosts in the list of free hosts.
    void showFreeList() {
        Model::setValue(Model::CON_104, Value::null());
        ASSERT_TRUE(settle());
        app->validateNow();
        ASSERT_TRUE(hostList());
        // An empty list would let the text check pass with no rows to look at.
        ASSERT_GT(hostList()->FMS_LIST->length(), 2);
    }

    void screenshot(const QString& name) {
        app->validateNow();
        const double scale = app->devicePixelRatioF();
        const QString file =
            QDir(QCoreApplication::applicationDirPath())
                .filePath(scale > 1 ? u"%1@%2x.png"_s.arg(name).arg(scale) : name + u".png"_s);
        EXPECT_TRUE(app->grab().save(file)) << file.toStdString();
    }
};

TEST_F(ClientLayout, TheMenuHostRowsTabsAndDialogsShowTheirTextsWhole) {
    EXPECT_EQ(screenShown(), u"views::FMS_MENU"_s);
    // Compared with an empty list rather than by count, so that a failure prints the texts that
    // were cut.
    EXPECT_EQ(testing_support::cutTexts(app.get()), QStringList()) << "menu";
    screenshot(u"text_fit_menu"_s);

    showFreeList();
    bool lily = false;
    for (int i = 0; i < hostList()->FMS_LIST->length(); ++i) {
        auto* row =
            qobject_cast<comps::HListItemRenderer*>(hostList()->FMS_LIST->rendererForIndex(i));
        // The renderer may be null or of another type, hence the test of row; once found, the name
        // stays found for the rest of the loop.
        lily = lily || (row && row->L1->text() == u"Lily"_s);
    }
    EXPECT_TRUE(lily) << "the demo's host Lily is not among the rows shown";
    EXPECT_EQ(testing_support::cutTexts(app.get()), QStringList()) << "host list";
    screenshot(u"text_fit_host_list"_s);

    // Each entry opens its dialog and returns the container, so the loop below can treat them
    // alike.
    const struct {
        const char* name;
        std::function<ui::SkinnablePopUpContainer*()> open;
    } dialogs[] = {
        {"notice",
         [this]() -> ui::SkinnablePopUpContainer* {
             Comp::ALERT1_MSG_OPEN(home(), u"請輸入正確的帳號與密碼 (gjpqy)"_s, QString());
             return Comp::ALERT1();
         }},
        {"sign-in notice",
         [this]() -> ui::SkinnablePopUpContainer* {
             Comp::ALERT2_MSG_OPEN(home(), u"請先登入會員才能使用[我的最愛]"_s);
             return Comp::ALERT2();
         }},
        {"host menu",
         [this]() -> ui::SkinnablePopUpContainer* {
             Model::PUT_DATA = u"10003"_s;
             Comp::ALERT4_MSG_OPEN(home(), u"請選擇您要的操作!"_s, Model::currentState);
             return Comp::ALERT4();
         }},
        {"list chooser",
         [this]() -> ui::SkinnablePopUpContainer* {
             Comp::ALERT_FMS_LIST_MSG_OPEN(home(), u"FMS_LIST"_s);
             return Comp::ALERT_FMS_LIST();
         }},
        {"reconnect",
         [this]() -> ui::SkinnablePopUpContainer* {
             Comp::ALERT_RECONNECT_MSG_OPEN(home(), u"重新連線~返回上一頁!"_s, Model::ACT_278);
             return Comp::ALERT_RECONNECT();
         }},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        ui::SkinnablePopUpContainer* shown = dialog.open();
        ASSERT_TRUE(settle());
        app->validateNow();
        ASSERT_TRUE(shown->isOpen());
        EXPECT_EQ(testing_support::cutTexts(shown), QStringList());
        // Closed before the next one opens, so each dialog is measured alone.
        closeEveryDialog();
    }
}

TEST_F(ClientLayout, AfterAResizeTheSortBarAndADialogsBackdropFollowTheWindow) {
    showFreeList();
    FMS_FRAM* list = hostList();
    const QList<ui::Button*> sortButtons = {list->BTN_FAV, list->BTN_AID, list->BTN_R4,
                                            list->BTN_NAME, list->BTN_PAY5};

    // The second size is smaller than the first in both directions, so the layout has to shrink as
    // well as grow.
    for (const QSize size : {QSize(400, 640), QSize(300, 500)}) {
        SCOPED_TRACE(size.width());
        app->resize(size);
        ASSERT_TRUE(settle());
        app->validateNow();
        ASSERT_EQ(app->size(), size);

        // A fifth of the window each, so the five fill the bar but for the truncation.
        const int fifth = size.width() / 5;
        for (ui::Button* button : sortButtons)
            EXPECT_EQ(button->width(), fifth) << button->id().toStdString();
        // The button's place in window coordinates; right() is the last column inside, so right()
        // + 1 is the bar's edge.
        const QRect last(list->BTN_PAY5->mapTo(app.get(), QPoint()), list->BTN_PAY5->size());
        // Dropping the fraction loses less than one pixel per button, under 5 in all. At 400 the
        // buttons are 80 wide and should end at 400, with 395 the least allowed.
        EXPECT_GE(last.right() + 1, size.width() - 5);

        Comp::ALERT1_MSG_OPEN(home(), u"網路異常"_s, QString());
        ASSERT_TRUE(settle());
        app->validateNow();
        ui::SkinnablePopUpContainer* dialog = Comp::ALERT1();
        ASSERT_TRUE(dialog->isOpen());
        // The container itself must span the window from its origin, not just the box with the
        // text.
        EXPECT_EQ(QRect(dialog->mapTo(app.get(), QPoint()), dialog->size()), app->rect());
        // The backdrop dims the window's far corner too.
        const QImage shot = app->grab().toImage();
        // The image is in device pixels, so its own size is used: at scale 2 a window of 400 × 640
        // gives 800 × 1280.
        const QColor corner = shot.pixelColor(shot.width() - 2, shot.height() - 2);
        // Lightness runs from 0 to 255, and an undimmed white corner would give 255.
        EXPECT_LT(corner.lightness(), 200) << "the far corner is not dimmed";
        screenshot(u"dialog_after_resize_%1x%2"_s.arg(size.width()).arg(size.height()));
        closeEveryDialog();
    }
}

} // namespace
} // namespace home_test
