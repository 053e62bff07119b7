// The disconnection screen on its own: its layout follows the view's width and height, it
// closes every dialog but the reconnect dialog and the chat room's host-list pop-up when it
// first appears and on every later loss, takes the keyboard focus away, and shows its texts
// with the traditional Chinese fallback.
#include "views/pages/APP_DISCONNECT.h"

#include "comps/ALERT1_MSG.h"
#include "comps/ALERT_HTML_MSG.h"
#include "comps/ALERT_RECONNECT_MSG.h"
#include "ui/controls/busy_indicator.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/layout/group.h"
#include "ui/layout/spacer.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"
#include "views/room/CALLOUT_CONTENT.h"
#include "views/room/FMS_CHAT_FRAM.h"

#include "tests/views/screen_stage.h"

namespace screen_test {
namespace {

using comps::Comp;
using views::APP_DISCONNECT;

constexpr double kActionBar = 44;

// Each dialog the screen closes: every dialog of the pop-up manager but the reconnect dialog and
// the web-page pop-up, and the room's host-list pop-up.
std::vector<ui::SkinnablePopUpContainer*> closedDialogs() {
    std::vector<ui::SkinnablePopUpContainer*> dialogs;
    for (const Comp::Entry& entry : Comp::everyDialog()) {
        if (entry.dialog != Comp::ALERT_RECONNECT() && entry.dialog != Comp::ALERT_HTML())
            dialogs.push_back(entry.dialog);
    }
    dialogs.push_back(views::FMS_CHAT_FRAM::CALLOUT());
    return dialogs;
}

const char* nameOf(const ui::SkinnablePopUpContainer* dialog) {
    return dialog->metaObject()->className();
}

class DisconnectScreen : public ScreenStage<APP_DISCONNECT> {
protected:
    void TearDown() override {
        for (ui::SkinnablePopUpContainer* dialog : closedDialogs())
            dialog->close();
        Comp::ALERT_RECONNECT_MSG_CLOSE();
        ScreenStage::TearDown();
    }
    void openEveryDialog(QWidget* owner) {
        for (ui::SkinnablePopUpContainer* dialog : closedDialogs())
            dialog->open(owner, dialog == views::FMS_CHAT_FRAM::CALLOUT());
        Comp::ALERT_RECONNECT_MSG_OPEN(owner, u"重新連線~返回上一頁!"_s, Model::ACT_278);
        ASSERT_EQ(closedDialogs().size(), 15u);
        for (ui::SkinnablePopUpContainer* dialog : closedDialogs())
            ASSERT_TRUE(dialog->isOpen()) << nameOf(dialog);
    }
    void expectOnlyTheReconnectDialogOpen() {
        for (ui::SkinnablePopUpContainer* dialog : closedDialogs())
            EXPECT_FALSE(dialog->isOpen()) << nameOf(dialog);
        EXPECT_TRUE(Comp::ALERT_RECONNECT()->isOpen());
    }
    template <class T>
    T* part(const QString& id) {
        T* found = ui::findById<T>(screen(), id);
        EXPECT_TRUE(found) << id.toStdString();
        return found;
    }
};

TEST_F(DisconnectScreen, LayoutFollowsTheViewsSize) {
    APP_DISCONNECT* view = show(320, 400 + kActionBar);
    ASSERT_EQ(QSizeF(view->layoutWidth(), view->layoutHeight()), QSizeF(320, 400));
    auto* outer = part<ui::VGroup>(u"outer"_s);
    auto* card = part<ui::Group>(u"card"_s);
    auto* picture = part<ui::BitmapImage>(u"picture"_s);
    auto* spacer = part<ui::Spacer>(u"spacer"_s);
    auto* message = part<ui::Label>(u"message"_s);
    const auto size = [](const ui::Component* c) {
        return QSizeF(c->layoutWidth(), c->layoutHeight());
    };
    EXPECT_EQ(size(picture), QSizeF(96, 96));
    EXPECT_EQ(spacer->layoutHeight(), 8);
    EXPECT_EQ(size(view->LOADING), QSizeF(64, 64));
    EXPECT_EQ(placeOf(outer).top() - placeOf(view).top(), 40);
    EXPECT_EQ(outer->paddingLeft(), 32);
    EXPECT_EQ(outer->paddingRight(), 32);
    EXPECT_EQ(placeOf(view->LOADING).top() - placeOf(card).bottom() - 1, 96);
    // Centred: the card and the busy indicator on the view's middle line.
    EXPECT_EQ(placeOf(card).center().x(), 160 - 1 + placeOf(card).width() % 2);
    EXPECT_NEAR(placeOf(view->LOADING).center().x(), 160, 1);
    // The card holds the picture, the spacer and the whole message.
    EXPECT_EQ(placeOf(picture).top() - placeOf(card).top(), 15);
    EXPECT_FALSE(message->isTruncated());
    EXPECT_TRUE(placeOf(card).contains(placeOf(message)));
    EXPECT_EQ(view->LOADING->styleColor(u"symbolColor"_s), 0xFFFFFFu);
    EXPECT_TRUE(window->grab().save(screenshotPath(u"disconnect.png"_s)));

    window->setHeight(300 + kActionBar);
    settle();
    ASSERT_EQ(view->layoutHeight(), 300);
    EXPECT_EQ(placeOf(view->LOADING).top() - placeOf(card).bottom() - 1, 16);
    EXPECT_EQ(placeOf(outer).top() - placeOf(view).top(), 30);
    EXPECT_EQ(outer->paddingLeft(), 24);
    EXPECT_EQ(size(picture), QSizeF(96, 96)); // the width did not change

    window->setWidth(400);
    settle();
    EXPECT_EQ(size(picture), QSizeF(120, 120));
    EXPECT_EQ(spacer->layoutHeight(), 10);
    EXPECT_EQ(size(view->LOADING), QSizeF(80, 80));
    EXPECT_EQ(outer->gap(), -40); // 0.8 × 300 − 0.7 × 400
}

TEST_F(DisconnectScreen, ItsFirstAppearanceClosesEveryDialogButTheReconnectDialog) {
    ui::ApplicationWindow before; // what was on screen when the network went
    before.show();
    openEveryDialog(&before);
    show();
    expectOnlyTheReconnectDialogOpen();
}

TEST_F(DisconnectScreen, EveryLaterLossClosesThemAgainAndTakesTheFocus) {
    APP_DISCONNECT* view = show();
    auto* input = new ui::TextInput;
    window->addElement(input);
    settle();
    openEveryDialog(view);
    input->setFocus();
    ASSERT_TRUE(window->focusWidget());

    Model::setValue(Model::ACT_276, Value::null());
    expectOnlyTheReconnectDialogOpen();
    EXPECT_EQ(window->focusWidget(), nullptr);

    // Closed pop-ups are left alone; another key changes nothing.
    Model::setValue(Model::ACT_276, Value::null());
    expectOnlyTheReconnectDialogOpen();
    Comp::ALERT1_MSG_OPEN(view, u"x"_s, QString());
    Model::setValue(Model::ACT_275, Value::null());
    EXPECT_TRUE(Comp::ALERT1()->isOpen());
}

TEST_F(DisconnectScreen, TheBusyIndicatorShowsWheneverTheScreenComesBack) {
    APP_DISCONNECT* view = show();
    EXPECT_TRUE(view->LOADING->isVisible());
    view->LOADING->setVisible(false);
    window->navigator()->hide();
    settle();
    window->navigator()->show();
    settle();
    EXPECT_TRUE(view->LOADING->isVisible());
}

TEST_F(DisconnectScreen, TextsWithTheTraditionalChineseFallback) {
    for (const auto& [lang, title, message] :
         {std::tuple{u"zh-TW"_s, u"網路異常"_s, u"請確認網路連接狀態後再試一次"_s},
          std::tuple{u"en"_s, u"網路異常"_s, u"請確認網路連接狀態後再試一次"_s},
          std::tuple{u"zh-CN"_s, u"网路异常"_s, u"请确认网路连接状态后再试一次"_s}}) {
        SCOPED_TRACE(lang.toStdString());
        Model::SYS_LANG = lang;
        APP_DISCONNECT* view = show();
        EXPECT_EQ(view->title(), title);
        EXPECT_EQ(part<ui::Label>(u"message"_s)->text(), message);
    }
}

} // namespace
} // namespace screen_test
