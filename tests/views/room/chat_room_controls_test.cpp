// The chat room's controls on the screen alone (a navigator on a manual clock, no network): the
// pay-to-speak rule and the speaking refusals, the keyboard's room, the paid-show and option
// buttons, the pop-up sweep, the video area's photo, message and overlay, and the host-list
// pop-up's geometry and tabs.
#include "views/room/FMS_CHAT_FRAM.h"

#include "chat/REMOTING.h"
#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/ALERT_OPTION_MSG.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY2_MSG.h"
#include "comps/ALERT_PAY3_CONFORM_MSG.h"
#include "comps/ALERT_PAY3_MSG.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "model/FmsModel.h"
#include "model/RoomModel.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/controls/button_bar.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/media/video_display.h"
#include "ui/mobile/view_navigator.h"
#include "ui/text/label.h"
#include "ui/text/rich_text.h"
#include "ui/text/soft_keyboard.h"
#include "ui/text/text_field.h"
#include "ui/text/text_input.h"
#include "views/room/CALLOUT_CONTENT.h"
#include "views/room/CALL_FMS_FRAM.h"
#include "views/room/room_connection.h"

#include "tests/views/photo_server.h"
#include "tests/views/room/room_stage.h"

#include <QTest>

namespace screen_test {
namespace {

using comps::Comp;
using views::CALLOUT_CONTENT;
using views::FMS_CHAT_FRAM;

const QString kPayOneToMany = u"您必需付費 一對多 才可以發言"_s;
const QString kPayOneToOne = u"您必需付費 一對一 才可以發言"_s;

class ChatRoomControls : public RoomStage {
protected:
    void TearDown() override {
        ui::SoftKeyboard::instance().simulateVisible(std::nullopt);
        FMS_CHAT_FRAM::CALLOUT()->close();
        RoomStage::TearDown();
    }

    static void asMember() {
        Model::USER->LTYPE = u"UU"_s;
        Model::USER->U_ID = u"70100"_s;
    }

    // The dialogs open now, by class name.
    static QStringList openDialogs() {
        QStringList open;
        for (const Comp::Entry& entry : Comp::everyDialog()) {
            if (entry.dialog->isOpen())
                open << QString::fromLatin1(entry.dialog->metaObject()->className());
        }
        if (FMS_CHAT_FRAM::CALLOUT()->isOpen())
            open << u"CALLOUT"_s;
        return open;
    }

    void saveScreenshot(const QString& name) {
        settle();
        EXPECT_TRUE(window->grab().save(screenshotPath(name)));
    }

private:
};

// --- Speaking -----------------------------------------------------------------------------------

struct SpeakCase {
    double roomMode;
    double kind;
    double viewer;
    const char* outcome; // "many", "one" (the pay prompt) or "pass"
};

TEST_F(ChatRoomControls, ThePayToSpeakRuleByRoomAndViewerMode) {
    FMS_CHAT_FRAM* r = room();
    const SpeakCase cases[] = {
        // A free room lets everyone speak.
        {1, 0, 1, "pass"},
        {1, 1, 0, "pass"},
        // The room's paid mode: either paid show passes.
        {2, 0, 1, "many"},
        {2, 0, 3, "pass"},
        {3, 0, 1, "one"},
        {3, 0, 2, "pass"},
        // The room kinds: 3 and 4 want a paid show, 5 and 6 the one-to-one show.
        {1, 3, 1, "many"},
        {1, 4, 5, "many"},
        {1, 4, 2, "pass"},
        {1, 5, 2, "one"},
        {1, 6, 1, "one"},
        {1, 6, 3, "pass"},
        // The room's mode is tested before its kind.
        {3, 4, 1, "one"},
    };
    for (const SpeakCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "room " << c.roomMode << " kind " << c.kind << " viewer " << c.viewer);
        Model::FMS->VIEW = c.roomMode;
        Model::FMS->PAY5 = c.kind;
        Model::USER->VIEW = c.viewer;
        r->SAY->setText(u"哈囉"_s);
        bus.clear();
        r->SAY_BTN->dispatchEvent(std::make_shared<runtime::Event>(ui::event::kClick));
        const QString outcome = QString::fromLatin1(c.outcome);
        if (outcome == u"many"_s) {
            EXPECT_EQ(openDialogs(), QStringList{u"comps::ALERT_PAY2_MSG"_s});
            EXPECT_EQ(Comp::ALERT_PAY2()->POP_MSG->text(), kPayOneToMany);
            EXPECT_EQ(bus.keys(), QStringList());
        } else if (outcome == u"one"_s) {
            EXPECT_EQ(openDialogs(), QStringList{u"comps::ALERT_PAY3_MSG"_s});
            EXPECT_EQ(Comp::ALERT_PAY3()->POP_MSG->text(), kPayOneToOne);
            EXPECT_EQ(bus.keys(), QStringList());
        } else {
            // Passed: without a web-service client the room is not connected yet.
            EXPECT_EQ(bus.keys(), QStringList{u"MSG_SAY_102"_s});
            EXPECT_EQ(openDialogs(), QStringList{u"comps::ALERT1_MSG"_s});
            EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"尚未連線完成不可以發言"_s);
        }
        // A refused line stays in the input.
        EXPECT_EQ(r->SAY->text(), u"哈囉"_s);
        EXPECT_EQ(r->WEBVIEW->NUMBER, 0);
        for (const Comp::Entry& entry : Comp::everyDialog())
            entry.dialog->close();
    }
}

TEST_F(ChatRoomControls, TheRuleComesBeforeTheLengthAndTheLengthIsCheckedSilently) {
    FMS_CHAT_FRAM* r = room();
    // An empty line in an unpaid room still asks for the payment.
    Model::FMS->PAY5 = 4;
    Model::USER->VIEW = 1;
    r->DOSEND();
    EXPECT_EQ(openDialogs(), QStringList{u"comps::ALERT_PAY2_MSG"_s});
    Comp::ALERT_PAY2_MSG_CLOSE();

    Model::FMS->PAY5 = 0;
    // 81 UTF-16 units (a character outside the basic plane counts twice): nothing at all.
    const QString tooLong = QString(u"😀"_s).repeated(40) + u"a"_s;
    ASSERT_EQ(tooLong.size(), 81);
    for (const QString& text : {QString(), tooLong}) {
        r->SAY->setText(text);
        bus.clear();
        r->DOSEND();
        EXPECT_EQ(bus.keys(), QStringList());
        EXPECT_EQ(openDialogs(), QStringList());
        EXPECT_EQ(r->SAY->text(), text);
    }
}

TEST_F(ChatRoomControls, TheEchoIsTheViewersLineToTheHostAndTheInputEmpties) {
    FMS_CHAT_FRAM* r = room();
    Model::USER->NAME = u"訪客4711"_s;
    Model::USER->SEX = u"1"_s;
    Model::FMS->NAME = u"小雪"_s;
    Model::FMS->AID = u"10001"_s;
    // A client whose request finds no network: the echo does not wait for any answer.
    r->MY_REMOTING = std::make_shared<chat::REMOTING>();
    r->SAY->setText(u"a<b>&c"_s);
    r->DOSEND();
    EXPECT_EQ(r->SAY->text(), u""_s);
    ASSERT_EQ(r->WEBVIEW->NUMBER, 1);
    auto* line =
        qobject_cast<ui::RichText*>(r->WEBVIEW->OBJ->elementAt(r->WEBVIEW->OBJ->numElements() - 1));
    ASSERT_TRUE(line);
    // Name > host : text, stamped with the time of now; the text is shown as written.
    const QString stamp = comps::WEBVIEW_RICHTEXT::LTIME_RETURN();
    EXPECT_TRUE(line->plainText().startsWith(u"訪客4711 > 小雪 : a<b>&c"_s))
        << line->plainText().toStdString();
    EXPECT_TRUE(line->plainText().contains(stamp)) << line->plainText().toStdString();
    EXPECT_TRUE(line->markup().text().contains(u"000000'>\u2068a&lt;b&gt;&amp;c\u2069"_s))
        << line->markup().text().toStdString();
}

TEST_F(ChatRoomControls, TheMediaConnectionsRefusalsShowTheirPromptOrNotice) {
    FMS_CHAT_FRAM* r = room();
    struct Case {
        QString key;
        QStringList open;
        QString message;
    };
    const Case cases[] = {
        {Model::MSG_SAY_100, {u"comps::ALERT_PAY2_MSG"_s}, kPayOneToMany},
        {Model::MSG_SAY_101, {u"comps::ALERT_PAY3_MSG"_s}, kPayOneToOne},
        {Model::MSG_SAY_102, {u"comps::ALERT1_MSG"_s}, u"尚未連線完成不可以發言"_s},
        {Model::MSG_SAY_103, {}, {}},
        {Model::MSG_SAY_104, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        r->LAST_EVET = u"-"_s;
        Model::setValue(c.key, Value());
        EXPECT_EQ(openDialogs(), c.open);
        if (c.key == Model::MSG_SAY_100) {
            EXPECT_EQ(Comp::ALERT_PAY2()->POP_MSG->text(), c.message);
        } else if (c.key == Model::MSG_SAY_101) {
            EXPECT_EQ(Comp::ALERT_PAY3()->POP_MSG->text(), c.message);
        } else if (c.key == Model::MSG_SAY_102) {
            EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), c.message);
        }
        EXPECT_EQ(r->LAST_EVET, c.key);
        for (const Comp::Entry& entry : Comp::everyDialog())
            entry.dialog->close();
    }
    // The notice closes without raising anything of its own.
    Model::setValue(Model::MSG_SAY_102, Value());
    EXPECT_EQ(Comp::ALERT1()->EVENT, u""_s);
}

// --- The keyboard -------------------------------------------------------------------------------

TEST_F(ChatRoomControls, TheKeyboardFollowsTheInputMethodNotTheFocus) {
    // A screen 480 high, the action bar included.
    FMS_CHAT_FRAM* r = room(320, 480 - kBar);
    const int middle = r->MIDDLE_GROUP->height();
    // A desktop without a soft keyboard: focusing the input changes nothing.
    r->SAY->setFocus();
    settle();
    ASSERT_TRUE(r->SAY->textDisplay()->hasFocus());
    EXPECT_FALSE(r->KEYBOARD_B);
    EXPECT_TRUE(r->actionBarVisible());
    EXPECT_EQ(r->MIDDLE_GROUP->height(), middle);

    // The input method shows its keyboard: the chat row gives way, the bar goes, and on a screen
    // no higher than 508 the video shrinks to four fifths.
    ui::SoftKeyboard::instance().simulateVisible(true);
    settle();
    EXPECT_TRUE(r->KEYBOARD_B);
    EXPECT_FALSE(r->actionBarVisible());
    EXPECT_EQ(r->MIDDLE_GROUP->height(), 0);
    EXPECT_EQ(r->VIDEO1_GROUP->height(), 192); // 320 × 0.6
    EXPECT_EQ(r->BOTTOM_BAR->geometry().top(), r->VIDEO1_GROUP->geometry().bottom() + 2);

    ui::SoftKeyboard::instance().simulateVisible(false);
    settle();
    EXPECT_FALSE(r->KEYBOARD_B);
    EXPECT_TRUE(r->actionBarVisible());
    EXPECT_EQ(r->VIDEO1_GROUP->height(), 240);
    // The view's height with the bar hidden, less the video, the input bar and the action bar.
    EXPECT_EQ(r->MIDDLE_GROUP->height(), 480 - 240 - 43 - kBar);
    EXPECT_EQ(r->height(), 480 - kBar);
}

TEST_F(ChatRoomControls, OnAHigherScreenTheVideoKeepsItsHeight) {
    FMS_CHAT_FRAM* r = room(320, 568 - kBar);
    r->SAY->setFocus();
    ui::SoftKeyboard::instance().simulateVisible(true);
    settle();
    EXPECT_EQ(r->MIDDLE_GROUP->height(), 0);
    EXPECT_EQ(r->VIDEO1_GROUP->height(), 240);
    ui::SoftKeyboard::instance().simulateVisible(false);
    settle();
    EXPECT_EQ(r->VIDEO1_GROUP->height(), 240);
    EXPECT_TRUE(r->actionBarVisible());
}

TEST_F(ChatRoomControls, TapsOnTheChatListAndTheVideoRaiseAndLowerTheKeyboard) {
    FMS_CHAT_FRAM* r = room();
    // The video while the keyboard is down: nothing.
    QWidget* focused = window->focusWidget();
    r->CLICK_VIDEO1();
    EXPECT_FALSE(r->KEYBOARD_B);
    EXPECT_EQ(window->focusWidget(), focused);

    r->CLICK_WEBVIEW();
    EXPECT_TRUE(r->KEYBOARD_B);
    EXPECT_TRUE(r->SAY->textDisplay()->hasFocus());
    r->CLICK_WEBVIEW();
    EXPECT_FALSE(r->KEYBOARD_B);
    EXPECT_FALSE(r->SAY->textDisplay()->hasFocus());

    r->CLICK_WEBVIEW();
    r->CLICK_VIDEO1();
    EXPECT_FALSE(r->KEYBOARD_B);
    EXPECT_EQ(window->focusWidget(), nullptr);
}

// --- Paid shows and options ---------------------------------------------------------------------

TEST_F(ChatRoomControls, StartingAShowWaitsForItsConfirmationWithThePrice) {
    FMS_CHAT_FRAM* r = room();
    Model::FMS->PAY6 = 20;
    Model::FMS->PAY7 = 37.5;
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    bus.clear();
    r->BTN_PAY2->dispatchEvent(std::make_shared<runtime::Event>(ui::event::kClick));
    EXPECT_EQ(r->currentState(), u"PAY2_CHECK"_s);
    EXPECT_EQ(openDialogs(), QStringList{u"comps::ALERT_PAY2_CONFORM_MSG"_s});
    EXPECT_EQ(Comp::ALERT_PAY2_CONFORM()->POP_MSG->text(), u"和主持人[一對多]每分鐘20點"_s);
    EXPECT_EQ(bus.keys(), QStringList());

    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    r->BTN_PAY3->dispatchEvent(std::make_shared<runtime::Event>(ui::event::kClick));
    EXPECT_EQ(r->currentState(), u"PAY3_CHECK"_s);
    EXPECT_EQ(Comp::ALERT_PAY3_CONFORM()->POP_MSG->text(), u"和主持人[一對一]每分鐘37.5點"_s);
    EXPECT_EQ(bus.keys(), QStringList());
}

TEST_F(ChatRoomControls, StopAndCancelReturnToTheDefaultStateThenAskAndCloseTheCallout) {
    FMS_CHAT_FRAM* r = room();
    asMember();
    Model::FMS->PAY5 = 2;
    struct Case {
        const char* from;
        void (FMS_CHAT_FRAM::*control)();
        QString command;
    };
    const Case cases[] = {
        {"PAY2", &FMS_CHAT_FRAM::PAY2_CLOSE, Model::CON_206},
        {"PAY3", &FMS_CHAT_FRAM::PAY3_CLOSE, Model::CON_208},
        {"PAY2_CHECK", &FMS_CHAT_FRAM::CANCEL_PAY2_CHECK, Model::CON_206},
        {"PAY3_CHECK", &FMS_CHAT_FRAM::CANCEL_PAY3_CHECK, Model::CON_208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        r->SET_CURRENTSTATE(QString::fromLatin1(c.from), u""_s);
        r->CALLOUT_OPEN();
        ASSERT_TRUE(FMS_CHAT_FRAM::CALLOUT()->isOpen());
        QString stateWhenAsked;
        auto* listener = new QObject;
        Model::getModel()->addEventListener(
            c.command, listener, [&](runtime::Event&) { stateWhenAsked = r->currentState(); });
        settle();
        bus.clear();
        (r->*c.control)();
        // The connection stops the host's video at once on the command: ACT_221.
        EXPECT_EQ(bus.keys(), (QStringList{c.command, Model::ACT_221}));
        EXPECT_EQ(stateWhenAsked, u"DEFAULT_2"_s);
        EXPECT_EQ(r->currentState(), u"DEFAULT_2"_s);
        EXPECT_FALSE(FMS_CHAT_FRAM::CALLOUT()->isOpen());
        delete listener;
    }
    // The waiting states' own buttons are the cancels.
    r->SET_CURRENTSTATE(u"PAY3_CHECK"_s, u""_s);
    bus.clear();
    tapOn(r->cancelPay3Button());
    EXPECT_EQ(bus.keys(), (QStringList{Model::CON_208, Model::ACT_221}));
    EXPECT_EQ(r->currentState(), u"DEFAULT_2"_s);
}

TEST_F(ChatRoomControls, GuestsAreAskedToSignInForTheCalloutAndTheOtherFunctions) {
    FMS_CHAT_FRAM* r = room();
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    ASSERT_TRUE(Model::USER->isGuest());
    bus.clear();
    tapOn(r->BTN_FAV);
    EXPECT_EQ(bus.keys(), QStringList());
    EXPECT_EQ(openDialogs(), QStringList{u"comps::ALERT2_MSG"_s});
    EXPECT_EQ(Comp::ALERT2()->POP_MSG->text(), u"請先登入會員才能使用[我的最愛]"_s);
    Comp::ALERT2_MSG_CLOSE();

    // An open callout is closed by the other-functions button, a guest's tap too.
    FMS_CHAT_FRAM::CALLOUT()->open(r->BTN_FAV, true);
    settle();
    r->OTHER_OPTION();
    EXPECT_EQ(openDialogs(), QStringList{u"comps::ALERT2_MSG"_s});
    EXPECT_EQ(Comp::ALERT2()->POP_MSG->text(), u"請先登入會員才能使用[其他功能]"_s);
    EXPECT_EQ(Model::PUT, u""_s);
}

TEST_F(ChatRoomControls, AMembersOtherFunctionsConcernTheRoomsHost) {
    FMS_CHAT_FRAM* r = room();
    asMember();
    Model::FMS->AID = u"10003"_s;
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    tapOn(r->BTN_OPTION);
    EXPECT_EQ(openDialogs(), QStringList{u"comps::ALERT_OPTION_MSG"_s});
    EXPECT_EQ(Model::PUT, u"FMS_CHAT_FRAM"_s);
    EXPECT_EQ(Model::PUT_DATA, u"10003"_s);
    EXPECT_EQ(Comp::ALERT_OPTION()->currentState(), u"ZOVANTE_MY0"_s);
}

TEST_F(ChatRoomControls, AMemberOpensTheCalloutUnderTheActionBar) {
    FMS_CHAT_FRAM* r = room();
    asMember();
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    bus.clear();
    tapOn(r->BTN_FAV);
    CALLOUT_CONTENT* callout = FMS_CHAT_FRAM::CALLOUT();
    ASSERT_TRUE(callout->isOpen());
    EXPECT_TRUE(callout->isModal());
    EXPECT_EQ(callout->owner(), r->BTN_FAV);
    EXPECT_EQ(bus.keys().value(0), Model::CON_251);
    // No status bar on this screen; the room's bar is 44 high.
    EXPECT_EQ(callout->STATUS_BAR_H, 0);
    EXPECT_EQ(callout->ACTION_BAR_H, kBar);
    EXPECT_EQ(openDialogs(), QStringList{u"CALLOUT"_s});
    // Its close mark closes it and leaves the room as it is.
    bus.clear();
    tapOn(callout->BI);
    EXPECT_FALSE(callout->isOpen());
    EXPECT_EQ(bus.keys(), QStringList());
    EXPECT_EQ(r->currentState(), u"DEFAULT_3"_s);
}

TEST_F(ChatRoomControls, ThePopUpSweepLowersTheKeyboardAndClosesTheRoomsPopUps) {
    FMS_CHAT_FRAM* r = room();
    // Nothing open: only the keyboard flag changes.
    r->KEYBOARD_B = true;
    r->SAY->setFocus();
    settle();
    bus.clear();
    r->CHECK_POPUP();
    EXPECT_FALSE(r->KEYBOARD_B);
    EXPECT_EQ(window->focusWidget(), nullptr);
    EXPECT_EQ(openDialogs(), QStringList());

    Comp::ALERT_PAY2_CONFORM_MSG_OPEN(r, u"x"_s);
    Comp::ALERT_PAY3_CONFORM_MSG_OPEN(r, u"x"_s);
    Comp::ALERT_OPTION_MSG_OPEN(r);
    Comp::ALERT1_MSG_OPEN(r, u"kept"_s, u""_s);
    FMS_CHAT_FRAM::CALLOUT()->open(r, true);
    settle();
    r->SET_CURRENTSTATE(u"PAY2_CHECK"_s, u""_s);
    bus.clear();
    r->CHECK_POPUP();
    EXPECT_EQ(openDialogs(), QStringList{u"comps::ALERT1_MSG"_s});
    // Closed this way, the confirmations cancel nothing.
    EXPECT_EQ(bus.keys(), QStringList());
    EXPECT_EQ(r->currentState(), u"PAY2_CHECK"_s);
}

// --- The video area -----------------------------------------------------------------------------

class ChatRoomVideoArea : public ChatRoomControls {
protected:
    void SetUp() override {
        ChatRoomControls::SetUp();
        ASSERT_TRUE(photos.listen());
        Model::APP->A_PH_URL = photos.base();
    }

    // Waits for the photo's next HTTP status.
    bool statusArrives(FMS_CHAT_FRAM* r) {
        int seen = 0;
        auto* listener = new QObject;
        r->VIDEO1_PHOTO->addEventListener(ui::HttpStatusEvent::HTTP_STATUS, listener,
                                          [&](runtime::Event&) { ++seen; });
        const bool arrived = QTest::qWaitFor([&] { return seen > 0; }, 10000);
        delete listener;
        return arrived;
    }

    host_list_test::PhotoServer photos;
};

TEST_F(ChatRoomVideoArea, ALateAnswerAfterThePhotoWasWithdrawnLeavesItHidden) {
    FMS_CHAT_FRAM* r = room();
    // The host id is one path segment of the address.
    Model::FMS->AID = u"slow 1/.."_s;
    const QString path = u"/A_PH/slow%201%2F../1-200x200.jpg"_s;
    r->VIDEO_PHOTO_OPEN();
    EXPECT_EQ(r->VIDEO1_PHOTO->sourceUrl(), photos.base() + path);
    EXPECT_FALSE(r->VIDEO1_PHOTO->isVisible());
    EXPECT_FALSE(r->remoteVideo->isVisible());
    EXPECT_EQ(r->VIDEO_PHOTO_STAT, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return photos.hits(path) == 1; }, 10000));

    r->VIDEO_PHOTO_CLOSE();
    EXPECT_TRUE(r->remoteVideo->isVisible());
    photos.release();
    ASSERT_TRUE(statusArrives(r));
    EXPECT_FALSE(r->VIDEO1_PHOTO->isVisible());
    EXPECT_EQ(r->VIDEO_PHOTO_STAT_LOAD, 0);
    EXPECT_FALSE(r->VIDEO1_PHOTO_LOADING->isVisible());
}

TEST_F(ChatRoomVideoArea, ThePhotoShowsOnItsAnswerThenAtOnceInTheSameRoom) {
    FMS_CHAT_FRAM* r = room();
    Model::FMS->AID = u"10001"_s;
    r->VIDEO_PHOTO_OPEN();
    EXPECT_FALSE(r->VIDEO1_PHOTO->isVisible());
    ASSERT_TRUE(statusArrives(r));
    EXPECT_TRUE(r->VIDEO1_PHOTO->isVisible());
    EXPECT_EQ(r->VIDEO_PHOTO_STAT_LOAD, 1);
    EXPECT_DOUBLE_EQ(r->VIDEO1_PHOTO->alpha(), 0.4);
    settle();
    EXPECT_EQ(r->VIDEO1_PHOTO->geometry(), r->VIDEO1->geometry());

    r->VIDEO_PHOTO_CLOSE();
    r->VIDEO_PHOTO_OPEN();
    EXPECT_TRUE(r->VIDEO1_PHOTO->isVisible());
    EXPECT_EQ(photos.hits(u"/A_PH/10001/1-200x200.jpg"_s), 1);
}

TEST_F(ChatRoomVideoArea, AMissingPhotoStaysHidden) {
    FMS_CHAT_FRAM* r = room();
    Model::FMS->AID = u"missing1"_s;
    r->VIDEO_PHOTO_OPEN();
    ASSERT_TRUE(statusArrives(r));
    EXPECT_FALSE(r->VIDEO1_PHOTO->isVisible());
    EXPECT_EQ(r->VIDEO_PHOTO_STAT_LOAD, 0);
}

TEST_F(ChatRoomVideoArea, TheOverlayWithdrawsThePhotoAndCoversTheVideo) {
    FMS_CHAT_FRAM* r = room();
    Model::FMS->AID = u"10002"_s;
    r->VIDEO_PHOTO_OPEN();
    ASSERT_TRUE(statusArrives(r));
    ASSERT_TRUE(r->VIDEO1_PHOTO->isVisible());

    r->LOADING_OPEN(u"等候主持人 小美 回應"_s);
    settle();
    EXPECT_FALSE(r->VIDEO1_PHOTO->isVisible());
    EXPECT_EQ(r->VIDEO_PHOTO_STAT, 0);
    EXPECT_TRUE(r->remoteVideo->isVisible());
    EXPECT_TRUE(r->VIDEO1_LOADING->isVisible());
    EXPECT_EQ(r->VIDEO1_LOADING->geometry(), r->VIDEO1->geometry());
    EXPECT_EQ(r->LOADING_MSG->text(), u"等候主持人 小美 回應"_s);
    r->VIDEO1_MSG_SHOW(u"主持人 小美 離線不在線上"_s);
    settle();
    EXPECT_TRUE(r->VIDEO1_MSG->isVisible());
    EXPECT_EQ(r->VIDEO1_MSG->text(), u"主持人 小美 離線不在線上"_s);
    saveScreenshot(u"chat_room_video_area_message.png"_s);

    r->LOADING_CLOSE();
    EXPECT_FALSE(r->VIDEO1_LOADING->isVisible());
    r->VIDEO1_MSG_CLOSE();
    EXPECT_FALSE(r->VIDEO1_MSG->isVisible());
}

// --- The host-list pop-up -----------------------------------------------------------------------

class HostListCallout : public ChatRoomControls {
protected:
    // A stage of `width` × `height` with an owner on it.
    QWidget* stage(double width, double height) {
        m_stage = std::make_unique<ui::ApplicationWindow>();
        m_stage->setWidth(width);
        m_stage->setHeight(height);
        m_stage->show();
        settle();
        return m_stage.get();
    }
    void TearDown() override {
        m_callout.reset();
        m_stage.reset();
        ChatRoomControls::TearDown();
    }
    CALLOUT_CONTENT* callout() {
        if (!m_callout)
            m_callout = std::make_unique<CALLOUT_CONTENT>();
        return m_callout.get();
    }
    // The list commands raised since the last clear.
    QStringList commands() const {
        QStringList found;
        for (const QString& key : bus.keys()) {
            if (key.startsWith(u"CON_26"_s))
                found << key;
        }
        return found;
    }
    void settleStage() {
        settle();
        if (m_stage)
            m_stage->validateNow();
    }

    std::unique_ptr<CALLOUT_CONTENT> m_callout;
    std::unique_ptr<ui::ApplicationWindow> m_stage;
};

TEST_F(HostListCallout, TheFirstOpeningFixesTheGeometryFromTheHeightsGivenBefore) {
    QWidget* s = stage(320, 568);
    CALLOUT_CONTENT* c = callout();
    c->STATUS_BAR_H = 20;
    c->ACTION_BAR_H = 44;
    c->open(s, true);
    settleStage();
    EXPECT_EQ(c->size(), QSize(320, 568));
    EXPECT_EQ(c->GROUP_W, 305);
    EXPECT_EQ(c->GROUP_H, 489);
    EXPECT_EQ(c->GROUP_Y, 71);
    EXPECT_EQ(c->panel()->geometry().size(), QSize(305, 489));
    EXPECT_EQ(c->panel()->geometry().top(), 71);
    // Centred: 7.5 on each side.
    EXPECT_NEAR(c->panel()->geometry().left(), 7.5, 0.5);
    // The tab bar and the close area over the list, inside 10 of padding.
    EXPECT_EQ(c->BTNBAR->height(), 30);
    EXPECT_EQ(c->BI->size(), QSize(16, 16));
    EXPECT_EQ(c->viewNav->mapTo(c->panel(), QPoint()).x(), 10);
    EXPECT_EQ(c->viewNav->width(), 305 - 20);

    c->close();
    c->STATUS_BAR_H = 0;
    c->ACTION_BAR_H = 56;
    c->open(s, true);
    settleStage();
    EXPECT_EQ(c->GROUP_H, 489);
    EXPECT_EQ(c->panel()->geometry().top(), 71);
}

TEST_F(HostListCallout, ItFirstShowsTheFavouritesAndItsTabsChooseTheList) {
    QWidget* s = stage(320, 568);
    CALLOUT_CONTENT* c = callout();
    bus.clear();
    c->open(s, true);
    settleStage();
    auto* list = qobject_cast<views::CALL_FMS_FRAM*>(c->viewNav->activeView());
    ASSERT_TRUE(list);
    // The list screen asks for the favourites when it is made, and the pop-up once more (other
    // list screens of this program answer the commands too: only the pop-up's are counted).
    EXPECT_EQ(bus.keys().value(0), u"ACT_265"_s);
    EXPECT_EQ(commands(), QStringList{u"CON_264"_s});
    EXPECT_EQ(list->currentState(), u"CALL_MY"_s);
    EXPECT_EQ(list->STAT, u"CALL_MY"_s);
    EXPECT_EQ(c->BTNBAR->selectedIndex(), 1);
    EXPECT_EQ(c->BTNBAR->buttonAt(2)->label(), u"已消費主持人"_s);

    struct Case {
        int tab;
        QStringList raised;
        QString state;
    };
    const Case cases[] = {
        {0, {u"CON_263"_s}, u"CALL_LIST"_s},
        {2, {u"CON_265"_s}, u"CALL_TRADE"_s},
        // The tab already chosen: nothing.
        {2, {}, u"CALL_TRADE"_s},
        {1, {u"CON_264"_s}, u"CALL_MY"_s},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tab);
        bus.clear();
        tap(s, c->BTNBAR->buttonAt(k.tab)->mapTo(s, c->BTNBAR->buttonAt(k.tab)->rect().center()));
        settleStage();
        EXPECT_EQ(commands(), k.raised);
        EXPECT_EQ(list->currentState(), k.state);
        EXPECT_EQ(list->STAT, k.state);
        EXPECT_EQ(c->BTNBAR->selectedIndex(), k.tab);
    }

    // Later openings raise nothing and keep the tab.
    c->close();
    bus.clear();
    c->open(s, true);
    settleStage();
    EXPECT_EQ(bus.keys(), QStringList());
    EXPECT_EQ(c->BTNBAR->selectedIndex(), 1);
    EXPECT_EQ(list->currentState(), u"CALL_MY"_s);
}

TEST_F(HostListCallout, ScreenshotOfTheRoomWithTheCalloutOpen) {
    FMS_CHAT_FRAM* r = room(320, 480);
    asMember();
    Model::FMS->PAY5 = 0;
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    for (const auto& [aid, name] : {std::pair{u"10001"_s, u"小雪"_s}, {u"10004"_s, u"小真"_s}}) {
        auto host = std::make_shared<model::RoomModel>();
        host->AID = aid;
        host->NAME = name;
        Model::FMS_MY_DATA.get()->addItem(host);
    }
    settle();
    r->CALLOUT_OPEN();
    settle();
    clock.advance(700);
    settle();
    CALLOUT_CONTENT* c = FMS_CHAT_FRAM::CALLOUT();
    // Its size is that of its first opening in this program: the same window in this file.
    ASSERT_TRUE(c->isOpen());
    saveScreenshot(u"chat_room_callout_open.png"_s);
    Model::FMS_MY_DATA.get()->removeAll();
}

} // namespace
} // namespace screen_test
