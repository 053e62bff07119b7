// The disconnection screen on its own: its layout follows the view's width and height, it
// closes every dialog but the reconnect dialog and the chat room's host-list pop-up when it
// first appears and on every later loss, takes the keyboard focus away, and shows its texts
// with the traditional Chinese fallback.
#include "views/APP_DISCONNECT.h"

#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_FMS_LIST_MSG.h"
#include "comps/ALERT_FMS_MSG.h"
#include "comps/ALERT_GIFT_CONFORM_MSG.h"
#include "comps/ALERT_OPTION_MSG.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY2_MSG.h"
#include "comps/ALERT_PAY3_CONFORM_MSG.h"
#include "comps/ALERT_PAY3_MSG.h"
#include "comps/ALERT_PAY_MSG.h"
#include "comps/ALERT_RECONNECT_MSG.h"
#include "comps/ALERT_UPDATE_MSG.h"
#include "comps/MobileLoading.h"
#include "ui/bitmap_image.h"
#include "ui/busy_indicator.h"
#include "ui/callout.h"
#include "ui/group.h"
#include "ui/label.h"
#include "ui/spacer.h"
#include "ui/text_input.h"
#include "views/FMS_CHAT_FRAM.h"

#include "tests/views/screen_stage.h"

namespace screen_test {
namespace {

using model::Comp;
using views::APP_DISCONNECT;

// The window heights in the layout test are the wanted view height plus this: a window of 444
// leaves the view 400.
constexpr double kActionBar = 44;

// Each dialog the screen closes, with a way to open it.
struct Dialog {
    // Printed when a check on the dialog fails, since the checks run in loops.
    const char* name;
    std::function<void(QWidget*)> open;
    // TearDown calls close() on the result whether or not the test opened the dialog, so it must
    // not be null even before the first open.
    std::function<ui::SkinnablePopUpContainer*()> get;
};

// Built on the first call and shared by the tests. The reconnect dialog is left out on purpose: it
// is the one that must stay open, so the helpers below treat it apart.
const std::vector<Dialog>& closedDialogs() {
    static const std::vector<Dialog> dialogs = {
        {"loading", [](QWidget* o) { Comp::LOADING_OPEN(o); }, [] { return Comp::ML(); }},
        {"list chooser", [](QWidget* o) { Comp::ALERT_FMS_LIST_MSG_OPEN(o, u"FMS_LIST"_s); },
         [] { return Comp::ALERT_FMS_LIST(); }},
        {"other host", [](QWidget* o) { Comp::ALERT_FMS_MSG_OPEN(o, u"x"_s); },
         [] { return Comp::ALERT_FMS(); }},
        {"gift", [](QWidget* o) { Comp::ALERT_GIFT_CONFORM_MSG_OPEN(o, u"x"_s); },
         [] { return Comp::ALERT_GIFT_CONFORM(); }},
        {"option", [](QWidget* o) { Comp::ALERT_OPTION_MSG_OPEN(o); },
         [] { return Comp::ALERT_OPTION(); }},
        {"pay", [](QWidget* o) { Comp::ALERT_PAY_MSG_OPEN(o, u"x"_s); },
         [] { return Comp::ALERT_PAY(); }},
        {"pay2", [](QWidget* o) { Comp::ALERT_PAY2_MSG_OPEN(o, u"x"_s); },
         [] { return Comp::ALERT_PAY2(); }},
        {"pay2 confirm", [](QWidget* o) { Comp::ALERT_PAY2_CONFORM_MSG_OPEN(o, u"x"_s); },
         [] { return Comp::ALERT_PAY2_CONFORM(); }},
        {"pay3", [](QWidget* o) { Comp::ALERT_PAY3_MSG_OPEN(o, u"x"_s); },
         [] { return Comp::ALERT_PAY3(); }},
        {"pay3 confirm", [](QWidget* o) { Comp::ALERT_PAY3_CONFORM_MSG_OPEN(o, u"x"_s); },
         [] { return Comp::ALERT_PAY3_CONFORM(); }},
        {"update", [](QWidget* o) { Comp::ALERT_UPDATE_MSG_OPEN(o, Value::null()); },
         [] { return Comp::ALERT_UPDATE(); }},
        {"notice", [](QWidget* o) { Comp::ALERT1_MSG_OPEN(o, u"x"_s, QString()); },
         [] { return Comp::ALERT1(); }},
        {"sign-in required", [](QWidget* o) { Comp::ALERT2_MSG_OPEN(o, u"x"_s); },
         [] { return Comp::ALERT2(); }},
        {"host menu", [](QWidget* o) { Comp::ALERT4_MSG_OPEN(o, u"x"_s); },
         [] { return Comp::ALERT4(); }},
        {"host-list pop-up", [](QWidget* o) { views::FMS_CHAT_FRAM::CALLOUT()->open(o, true); },
         [] { return views::FMS_CHAT_FRAM::CALLOUT(); }},
    };
    return dialogs;
}

// The dialogs are reached through static functions, not held by the fixture, so their open state
// can reach from one test into the next. The helpers put them all into a known state and check
// them after the screen has acted.
class DisconnectScreen : public ScreenStage<APP_DISCONNECT> {
protected:
    void TearDown() override {
        // Closes the whole list, not just what the test opened, so that a failed test leaves no
        // pop-up to the next one. This comes before the stage itself is taken down.
        for (const Dialog& d : closedDialogs())
            d.get()->close();
        Comp::ALERT_RECONNECT_MSG_CLOSE();
        ScreenStage::TearDown();
    }
    void openEveryDialog(QWidget* owner) {
        for (const Dialog& d : closedDialogs())
            d.open(owner);
        Comp::ALERT_RECONNECT_MSG_OPEN(owner, u"重新連線~返回上一頁!"_s, Model::ACT_278);
        // Checked in a second loop, once all are open, so it also shows that opening one did not
        // close another. Without it a dialog that never opened would pass later as closed.
        for (const Dialog& d : closedDialogs())
            ASSERT_TRUE(d.get()->isOpen()) << d.name;
    }
    void expectOnlyTheReconnectDialogOpen() {
        for (const Dialog& d : closedDialogs())
            EXPECT_FALSE(d.get()->isOpen()) << d.name;
        EXPECT_TRUE(Comp::ALERT_RECONNECT()->isOpen());
    }
    // Looks the part up in the current screen, so call it again after another show(). A missing id
    // is recorded as a failure and null is returned; ASSERT cannot be used here because the
    // function returns a value.
    template <class T>
    T* part(const QString& id) {
        T* found = ui::findById<T>(screen(), id);
        EXPECT_TRUE(found) << id.toStdString();
        return found;
    }
};

TEST_F(DisconnectScreen, LayoutFollowsTheViewsSize) {
    APP_DISCONNECT* view = show(320, 400 + kActionBar);
    // The sizes below are worked out from 320 × 400, so nothing after this makes sense if the view
    // has another size.
    ASSERT_EQ(QSizeF(view->layoutWidth(), view->layoutHeight()), QSizeF(320, 400));
    auto* outer = part<ui::VGroup>(u"outer"_s);
    auto* card = part<ui::Group>(u"card"_s);
    auto* picture = part<ui::BitmapImage>(u"picture"_s);
    auto* spacer = part<ui::Spacer>(u"spacer"_s);
    auto* message = part<ui::Label>(u"message"_s);
    const auto size = [](const ui::Component* c) {
        return QSizeF(c->layoutWidth(), c->layoutHeight());
    };
    // These follow the width: the picture is 0.3 × 320 = 96, the spacer 320 / 40 = 8 and the busy
    // indicator 0.2 × 320 = 64.
    EXPECT_EQ(size(picture), QSizeF(96, 96));
    EXPECT_EQ(spacer->layoutHeight(), 8);
    EXPECT_EQ(size(view->LOADING), QSizeF(64, 64));
    // These follow the height: the top offset is 0.1 × 400 = 40 and the side paddings are 0.08 ×
    // 400 = 32.
    EXPECT_EQ(placeOf(outer).top() - placeOf(view).top(), 40);
    EXPECT_EQ(outer->paddingLeft(), 32);
    EXPECT_EQ(outer->paddingRight(), 32);
    // The gap uses both sizes: 0.8 × 400 − 0.7 × 320 = 96. QRect's bottom() is the last row inside
    // the rectangle, hence the −1.
    EXPECT_EQ(placeOf(view->LOADING).top() - placeOf(card).bottom() - 1, 96);
    // Centred: the card and the busy indicator on the view's middle line.
    EXPECT_EQ(placeOf(card).center().x(), 160 - 1 + placeOf(card).width() % 2);
    // QRect's centre rounds down: an indicator 64 wide from 128 to 191 has its centre at 159, so
    // one pixel is allowed. The card's check above reckons with the same rounding, 159 for an even
    // width and 160 for an odd one.
    EXPECT_NEAR(placeOf(view->LOADING).center().x(), 160, 1);
    // The card holds the picture, the spacer and the whole message.
    EXPECT_EQ(placeOf(picture).top() - placeOf(card).top(), 15);
    EXPECT_FALSE(message->isTruncated());
    EXPECT_TRUE(placeOf(card).contains(placeOf(message)));
    EXPECT_EQ(view->LOADING->styleColor(u"symbolColor"_s), 0xFFFFFFu);
    EXPECT_TRUE(window->grab().save(screenshotPath(u"disconnect.png"_s)));

    // Only the height changes here and only the width further down, which tells apart the sizes
    // bound to one from those bound to the other.
    window->setHeight(300 + kActionBar);
    settle();
    ASSERT_EQ(view->layoutHeight(), 300);
    // 0.8 × 300 − 0.7 × 320 = 16, while the top offset becomes 0.1 × 300 = 30 and the padding 0.08
    // × 300 = 24.
    EXPECT_EQ(placeOf(view->LOADING).top() - placeOf(card).bottom() - 1, 16);
    EXPECT_EQ(placeOf(outer).top() - placeOf(view).top(), 30);
    EXPECT_EQ(outer->paddingLeft(), 24);
    EXPECT_EQ(size(picture), QSizeF(96, 96)); // the width did not change

    window->setWidth(400);
    settle();
    // The width-bound sizes again, now from 400: 0.3 × 400 = 120, 400 / 40 = 10 and 0.2 × 400 =
    // 80.
    EXPECT_EQ(size(picture), QSizeF(120, 120));
    EXPECT_EQ(spacer->layoutHeight(), 10);
    EXPECT_EQ(size(view->LOADING), QSizeF(80, 80));
    EXPECT_EQ(outer->gap(), -40); // 0.8 × 300 − 0.7 × 400
}

TEST_F(DisconnectScreen, ItsFirstAppearanceClosesEveryDialogButTheReconnectDialog) {
    ui::ApplicationWindow before; // what was on screen when the network went
    before.show();
    // Opened on another window before the view exists, and no key is set afterwards, so only the
    // view's appearance can close them.
    openEveryDialog(&before);
    show();
    expectOnlyTheReconnectDialogOpen();
}

TEST_F(DisconnectScreen, EveryLaterLossClosesThemAgainAndTakesTheFocus) {
    APP_DISCONNECT* view = show();
    // Added to the window and not to the view, so the focus has to be taken from a control outside
    // the screen.
    auto* input = new ui::TextInput;
    window->addElement(input);
    settle();
    // The view has already appeared by now, so its first closing is over and only the key set
    // below can close these.
    openEveryDialog(view);
    input->setFocus();
    // Guards the check for null below, which would pass without any focus having been taken.
    ASSERT_TRUE(window->focusWidget());

    // The value is null both times this key is set; the setting itself is the signal.
    Model::setValue(Model::ACT_276, Value::null());
    expectOnlyTheReconnectDialogOpen();
    EXPECT_EQ(window->focusWidget(), nullptr);

    // Closed pop-ups are left alone; another key changes nothing.
    Model::setValue(Model::ACT_276, Value::null());
    expectOnlyTheReconnectDialogOpen();
    Comp::ALERT1_MSG_OPEN(view, u"x"_s, QString());
    // The notice stays open, so the screen answers to the one key and not to any change in the
    // model.
    Model::setValue(Model::ACT_275, Value::null());
    EXPECT_TRUE(Comp::ALERT1()->isOpen());
}

TEST_F(DisconnectScreen, TheBusyIndicatorShowsWheneverTheScreenComesBack) {
    APP_DISCONNECT* view = show();
    EXPECT_TRUE(view->LOADING->isVisible());
    // Hidden by hand, so that it can only be visible at the end if coming back turned it on.
    // Settling between hide() and show() lets each take effect by itself.
    view->LOADING->setVisible(false);
    window->navigator()->hide();
    settle();
    window->navigator()->show();
    settle();
    EXPECT_TRUE(view->LOADING->isVisible());
}

TEST_F(DisconnectScreen, TextsWithTheTraditionalChineseFallback) {
    // English has no texts of its own and gets the traditional ones; zh-CN shows that the choice
    // is really made by language.
    for (const auto& [lang, title, message] :
         {std::tuple{u"zh-TW"_s, u"網路異常"_s, u"請確認網路連接狀態後再試一次"_s},
          std::tuple{u"en"_s, u"網路異常"_s, u"請確認網路連接狀態後再試一次"_s},
          std::tuple{u"zh-CN"_s, u"网路异常"_s, u"请确认网路连接状态后再试一次"_s}}) {
        SCOPED_TRACE(lang.toStdString());
        // Set before show(), so that the view is brought up with the language already in place.
        Model::SYS_LANG = lang;
        APP_DISCONNECT* view = show();
        EXPECT_EQ(view->title(), title);
        EXPECT_EQ(part<ui::Label>(u"message"_s)->text(), message);
    }
}

} // namespace
} // namespace screen_test
