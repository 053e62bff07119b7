// The chat room screen alone, as the first view of a navigator on a manual clock: what it shows at
// its first display, the layout the size bindings give it, the delayed re-layout, the view
// states with their bar contents and widths, and its texts.
#include "views/room/FMS_CHAT_FRAM.h"

#include "comps/FMS_CHAT_FACE.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "fxg/icons.h"
#include "model/FmsModel.h"
#include "model/SayModel.h"
#include "runtime/timer.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/media/video_display.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"
#include "views/room/room_connection.h"

#include "tests/views/room/room_stage.h"

namespace screen_test {
namespace {

using views::FMS_CHAT_FRAM;

// The helpers flatten the three areas of the bar into one string, so a single comparison in a test
// checks which items are there, their order and which group holds them.
class ChatRoom : public RoomStage {
protected:
    // What an area of the bar holds: ids, and for groups the buttons shown inside them.
    static void buttonsIn(ui::Component* c, QStringList& out) {
        // A button ends the descent and a group is searched further, so buttons in nested groups
        // come out as one flat list in display order. Labels and other components leave no trace
        // in the list.
        if (qobject_cast<ui::Button*>(c)) {
            out << c->id();
        } else if (auto* g = qobject_cast<ui::Group*>(c)) {
            for (ui::Component* e : g->elements())
                buttonsIn(e, out);
        }
    }
    // Gives the direct elements of an area separated by blanks. A group holding two buttons reads
    // as BTNG(BTN_FMS_LIST,INIT_MSG), while a group without buttons, such as the totals row, is
    // just its id. An empty area gives an empty string.
    static QString contents(ui::Group* area) {
        QStringList parts;
        for (ui::Component* c : area->elements()) {
            QStringList inner;
            // buttonsIn would list a direct button as its own content, and it would read
            // BTN_OPTION2(BTN_OPTION2).
            if (!qobject_cast<ui::Button*>(c))
                buttonsIn(c, inner);
            parts << (inner.isEmpty() ? c->id() : c->id() + u"("_s + inner.join(u',') + u")"_s);
        }
        return parts.join(u' ');
    }

    // The separators stay even when an area is empty, so a bar with only navigation content ends
    // in " |  | " with two blanks between the strokes. The expected strings in the tests must keep
    // those blanks exactly.
    QString bar(FMS_CHAT_FRAM* r) const {
        return contents(r->navigationContent()) + u" | "_s + contents(r->titleContent()) +
               u" | "_s + contents(r->actionContent());
    }

    void saveScreenshot(const QString& name) {
        // The grab paints whatever the widgets hold at that moment, so pending layout has to be
        // finished first.
        settle();
        EXPECT_TRUE(window->grab().save(screenshotPath(name)));
    }

private:
};

TEST_F(ChatRoom, FirstDisplayShowsTheConnectingBarAndNoMessages) {
    FMS_CHAT_FRAM* r = room();
    EXPECT_EQ(r->currentState(), u"INIT"_s);
    EXPECT_EQ(bar(r), u"BTNG(BTN_FMS_LIST,INIT_MSG) |  | "_s);
    EXPECT_EQ(r->INIT_MSG->label(), u"系統載入中請稍後.."_s);
    EXPECT_EQ(r->BTN_FMS_LIST->label(), u"主持人列表"_s);
    EXPECT_EQ(r->SAY_BTN->label(), u"發言"_s);
    EXPECT_EQ(r->WEBVIEW->htmlText(), u"系統連線中請稍後...."_s);
    EXPECT_TRUE(r->BTN_CAM->source().is<fxg::chat::ICON_CHAT_CAM>());
    EXPECT_TRUE(r->BTN_MIC->source().is<fxg::chat::ICON_CHAT_MIC>());
    EXPECT_TRUE(r->BTN_TURN->source().is<fxg::chat::ICON_CHAT_TURN>());
    // The casts bring the three different types to one, which the braced list needs to deduce its
    // element type.
    for (ui::Component* hidden : {static_cast<ui::Component*>(r->VIDEO1_LOADING),
                                  static_cast<ui::Component*>(r->VIDEO1_PHOTO_LOADING),
                                  static_cast<ui::Component*>(r->face())})
        EXPECT_FALSE(hidden->isVisible()) << hidden->id().toStdString();
    EXPECT_EQ(r->TOP_MSG->text(), u""_s);
    EXPECT_EQ(r->VIDEO1_MSG->text(), u""_s);
    EXPECT_TRUE(r->face()->_root.data() == r);
    EXPECT_EQ(r->MOOD1_TITLE_DEFAULT, u"一對多"_s);
    EXPECT_EQ(r->MOOD2_TITLE_DEFAULT, u"一對一"_s);
    // The host's picture and the viewer's previews sit inside their displays.
    ASSERT_TRUE(r->remoteVideo);
    EXPECT_EQ(r->remoteVideo->parentWidget(), r->VIDEO1);
    // rect() starts at 0,0, so equality here means the picture fills its parent display exactly,
    // with no offset.
    EXPECT_EQ(r->remoteVideo->geometry(), r->VIDEO1->rect());
    EXPECT_EQ(r->MY_VIDEO[0]->parentWidget(), r->VIDEO_A);
    EXPECT_EQ(r->MY_VIDEO[1]->parentWidget(), r->VIDEO_B);
    EXPECT_EQ(r->MY_VIDEO[0]->size(), QSize(120, 90));
    EXPECT_FALSE(r->MY_VIDEO[2]->isVisible());
}

TEST_F(ChatRoom, ItHearsTheKeysOfItsFamiliesFromCreationOnAndRecordsTheLastOne) {
    FMS_CHAT_FRAM* r = room();
    // Raises one key with a null value and tells whether the room recorded it. The answer is read
    // straight after setValue, so the recording has to happen within that call.
    auto heard = [&](const QString& key) {
        // The placeholder wipes the previous record. Without it, a key raised twice in a row would
        // count as heard the second time even if the room ignored it.
        r->LAST_EVET = u"-"_s;
        Model::setValue(key, Value::null());
        return r->LAST_EVET == key;
    };
    QStringList missed;
    QStringList extra;
    // Checks the keys from first to last, both included, against one expectation. Wrong keys are
    // collected rather than asserted one by one, so a failure prints the full list: missed holds
    // keys that should have been heard, extra holds those that should not.
    auto expectHeard = [&](const QString& prefix, int first, int last, bool hears) {
        for (int n = first; n <= last; ++n) {
            const QString key = prefix + QString::number(n);
            if (heard(key) != hears)
                (hears ? missed : extra) << key;
        }
    };
    expectHeard(u"NET_"_s, 200, 205, true);
    expectHeard(u"NET_"_s, 112, 112, true);
    expectHeard(u"NET_"_s, 114, 114, true);
    // The numbers on both sides of a gap are checked along with the gap itself: 112 and 114 are
    // heard and 113 is not, so listening to the whole range would show up in extra.
    expectHeard(u"NET_"_s, 113, 113, false);
    expectHeard(u"ERR_"_s, 101, 101, true);
    expectHeard(u"MSG_PAY_"_s, 100, 115, true);
    expectHeard(u"MSG_PAY_"_s, 116, 119, false);
    expectHeard(u"MSG_PAY_"_s, 120, 170, true);
    expectHeard(u"MSG_SAY_"_s, 100, 104, true);
    expectHeard(u"MSG_SAY_"_s, 105, 105, false);
    expectHeard(u"ALT_"_s, 100, 103, true);
    expectHeard(u"ALT_"_s, 104, 104, false);
    EXPECT_EQ(missed, QStringList());
    EXPECT_EQ(extra, QStringList());
    // The room's own keys do not touch the record of the last event.
    EXPECT_FALSE(heard(Model::CON_218));
    EXPECT_FALSE(heard(Model::ACT_235));
}

// A view size with the heights expected from it. The video height is three quarters of the width:
// 320 gives 240 and 480 gives 360. The chat row gets what the other parts leave over.
struct LayoutCase {
    int width;
    int height;
    int video;
    int chatRow;
};

// For 320 by 480 the chat row is 480 - 23 - 2 - 240 - 43 = 172, and for 480 by 800 it is 372. The
// 2 stands for one pixel above and one below the notice strip, and the 43 is the input bar, 39
// plus twice 2.
TEST_F(ChatRoom, TheSizeBindingsShareTheViewAmongVideoStripChatRowAndInputBar) {
    // Notice strip: one line of 15-pixel text with 5 of padding, 23 high.
    for (const LayoutCase& c : {LayoutCase{320, 480, 240, 480 - 23 - 2 - 240 - 43},
                                LayoutCase{480, 800, 360, 800 - 23 - 2 - 360 - 43}}) {
        SCOPED_TRACE(c.width);
        FMS_CHAT_FRAM* r = room(c.width, c.height);
        ASSERT_EQ(r->size(), QSize(c.width, c.height));
        EXPECT_EQ(r->VIDEO1_GROUP->size(), QSize(c.width, c.video));
        EXPECT_EQ(r->VIDEO1->size(), QSize(c.width, c.video));
        EXPECT_EQ(r->VIDEO1_MSG->width(), c.width);
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height,
        // hence the + 1. The message therefore ends flush with the lower edge of the video.
        EXPECT_EQ(r->VIDEO1_MSG->geometry().bottom() + 1, c.video);
        EXPECT_EQ(r->TOP_MSG->size(), QSize(c.width - 10, 23));
        // Places are measured with the bar on top, so each expected position in the view is
        // shifted by kBar.
        EXPECT_EQ(placeOf(r->TOP_MSG).top(), kBar + c.video + 1);
        EXPECT_EQ(r->WEBVIEW_GROUP->height(), c.chatRow);
        EXPECT_EQ(r->WEBVIEW->height(), c.chatRow);
        EXPECT_EQ(r->previewBackground()->height(), c.chatRow);
        EXPECT_EQ(placeOf(r->WEBVIEW_GROUP).top(), kBar + c.video + 1 + 23 + 1);
        // The input bar closes the view: buttons and input 39 high between 2 of padding.
        EXPECT_EQ(placeOf(r->BOTTOM_BAR), QRect(0, kBar + c.height - 43, c.width, 43));
        EXPECT_EQ(placeOf(r->SAY).height(), 39);
        // 41 is the 39 of the input plus the 2 of padding under it, which leaves the other 2 of
        // the 43 above it.
        EXPECT_EQ(placeOf(r->SAY).top(), kBar + c.height - 41);
        EXPECT_EQ(r->SAY_BTN->size(), QSize(50, 39));
        EXPECT_EQ(placeOf(r->SAY_BTN).right() + 1, c.width - 2);
    }
}

TEST_F(ChatRoom, ANoticeThatWrapsMakesTheChatRowLower) {
    FMS_CHAT_FRAM* r = room();
    // The height with a one-line notice is kept as the baseline, so the test needs no fixed number
    // for how many lines the long text takes with the font in use.
    const int row = r->WEBVIEW_GROUP->height();
    r->TOP_MSG_SHOW(u"主持人[一對多]忙線中您必需啟動[一對多]付費才能和主持人視訊"_s);
    settle();
    // Only the growth beyond the 23 pixels of a single line may be taken from the chat row.
    const int added = r->TOP_MSG->height() - 23;
    EXPECT_GT(added, 0);
    EXPECT_EQ(r->WEBVIEW_GROUP->height(), row - added);
    EXPECT_EQ(r->WEBVIEW->height(), row - added);
    // The input bar must not move: the chat row alone pays for the taller notice, and the bar
    // still ends at the bottom of the 480-pixel view.
    EXPECT_EQ(placeOf(r->BOTTOM_BAR).bottom() + 1, kBar + 480);
}

// The timer has to run from the first change without being restarted by later ones. The last
// change comes at 450 ms, so a delay that began anew each time would end at 950 ms and not at 500.
TEST_F(ChatRoom, TenSizeChangesWithin500msGiveOneRelayout500msAfterTheFirst) {
    FMS_CHAT_FRAM* r = room();
    int relayouts = 0;
    // Counts completed runs of the timer, which tells one re-layout from several that would all
    // leave the same geometry.
    r->TIMER_RESIZE->addEventListener(runtime::TimerEvent::TIMER_COMPLETE, r,
                                      [&](runtime::Event&) { ++relayouts; });
    for (int i = 0; i < 10; ++i) {
        // Each pass sets a new width, from 310 down to 301, so every one of the ten is a real size
        // change.
        window->setWidth(310 - i);
        settle();
        // Nine steps of 50 and one of 49 make 499 ms, one short of the delay.
        clock.advance(i < 9 ? 50 : 49);
    }
    // 499 ms after the first change: the host's picture still has the old place.
    EXPECT_EQ(relayouts, 0);
    // The display itself follows the size binding at once and is already 301 wide. Only the
    // picture inside it waits for the timer and keeps its 320.
    EXPECT_EQ(r->VIDEO1->width(), 301);
    EXPECT_EQ(r->remoteVideo->width(), 320);
    clock.advance(1);
    EXPECT_EQ(relayouts, 1);
    EXPECT_EQ(r->remoteVideo->geometry(), r->VIDEO1->rect());
    // Two more seconds would bring out a second run queued by one of the nine later changes.
    clock.advance(2000);
    EXPECT_EQ(relayouts, 1);
}

// One request and what it should lead to. The kind goes into PAY5 before the request, and
// screenWidth selects the pass in which the case runs. In bar, an empty string means all five
// buttons, "-pay2" and "-pay3" mean the five without that one, and other text is compared
// literally. A buttonWidth of 0 leaves the widths unchecked.
struct StateCase {
    const char* state;
    double kind;
    double screenWidth;
    const char* shown;
    const char* bar;
    double buttonWidth; // of the bar's buttons, when the refinement sets it
};

// The bar's buttons share the screen width in whole pixels: 375 over five is 75, 375 over four is
// 93.75 and becomes 93, 320 over five is 64 and over four is 80.
TEST_F(ChatRoom, EachStateFillsTheBarAndDefaultFollowsTheRoomKind) {
    const QString five = u"BTNG(BTN_FMS_LIST,BTN_PAY2,BTN_PAY3,BTN_FAV,BTN_OPTION) |  | "_s;
    const QString withoutPay2 = u"BTNG(BTN_FMS_LIST,BTN_PAY3,BTN_FAV,BTN_OPTION) |  | "_s;
    const QString withoutPay3 = u"BTNG(BTN_FMS_LIST,BTN_PAY2,BTN_FAV,BTN_OPTION) |  | "_s;
    const QList<StateCase> cases = {
        {"INIT", 0, 375, "INIT", "BTNG(BTN_FMS_LIST,INIT_MSG) |  | ", 0},
        {"DEFAULT", 0, 375, "DEFAULT_3", "", 75},
        {"DEFAULT", 3, 375, "DEFAULT_3", "", 75},
        {"DEFAULT", 2, 375, "DEFAULT_2", "-pay2", 93},
        {"DEFAULT", 4, 375, "DEFAULT_4", "-pay3", 93},
        {"DEFAULT", 0, 320, "DEFAULT_3", "", 64},
        {"DEFAULT", 2, 320, "DEFAULT_2", "-pay2", 80},
        {"DEFAULT_BUSY", 0, 375, "DEFAULT_BUSY",
         "BTNG(BTN_FMS_LIST,DEFAULT_BUSY_MSG) |  | BTN_OPTION2", 0},
        {"PAY2_CHECK", 0, 375, "PAY2_CHECK", " | _FMS_CHAT_FRAM_Group3(_FMS_CHAT_FRAM_Button10) | ",
         0},
        {"PAY3_CHECK", 0, 375, "PAY3_CHECK", " | _FMS_CHAT_FRAM_Group3(_FMS_CHAT_FRAM_Button11) | ",
         0},
        {"PAY2", 0, 375, "PAY2", "BTN_PAY2_CLOSE | _FMS_CHAT_FRAM_HGroup6 | BTN_OPTION2", 0},
        {"PAY3", 0, 375, "PAY3", "BTN_PAY3_CLOSE | _FMS_CHAT_FRAM_HGroup6 | BTN_OPTION2", 0},
    };
    for (double width : {375.0, 320.0}) {
        // One room serves all cases of its width, so each state is entered from the one before it.
        // This also checks that the earlier state's contents are gone from the bar.
        FMS_CHAT_FRAM* r = room(width, 600);
        for (const StateCase& c : cases) {
            if (c.screenWidth != width)
                continue;
            SCOPED_TRACE(std::string(c.state) + " kind " + std::to_string(int(c.kind)));
            // The kind must be in place before the request, because the request for DEFAULT picks
            // the state from it: 0 and 3 lead to DEFAULT_3, 2 to DEFAULT_2 and 4 to DEFAULT_4.
            Model::FMS->PAY5 = c.kind;
            r->SET_CURRENTSTATE(QString::fromLatin1(c.state), u""_s);
            settle();
            EXPECT_EQ(r->currentState(), QString::fromLatin1(c.shown));
            const QString expected = QString::fromLatin1(c.bar);
            // Turns the shorthand of the table into the full text. The empty string has to be
            // handled here because a bar that is really empty would read " |  | ".
            EXPECT_EQ(bar(r), expected.isEmpty()       ? five
                              : expected == u"-pay2"_s ? withoutPay2
                              : expected == u"-pay3"_s ? withoutPay3
                                                       : expected);
            if (c.buttonWidth > 0) {
                for (ui::Component* b : r->BTNG->elements())
                    EXPECT_EQ(b->width(), c.buttonWidth) << b->id().toStdString();
            }
        }
    }
}

// The other room kinds stay in DEFAULT, whose five buttons share the screen as DEFAULT_3's do,
// also after a room whose four buttons were wider.
TEST_F(ChatRoom, OtherRoomKindsStayInDefaultWithTheFiveButtonsSharingTheScreen) {
    FMS_CHAT_FRAM* r = room(375, 600);
    const QString five = u"BTNG(BTN_FMS_LIST,BTN_PAY2,BTN_PAY3,BTN_FAV,BTN_OPTION) |  | "_s;
    for (double kind : {1.0, 5.0, 6.0}) {
        SCOPED_TRACE(kind);
        // Kind 4 comes first in each pass to leave the buttons at 93 pixels. The 75 checked
        // afterwards then proves that the widths were set again and not merely left over from an
        // earlier layout.
        Model::FMS->PAY5 = 4;
        r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
        settle();
        // If the wide start were missing, the rest of the pass would prove nothing, so the test
        // stops here.
        ASSERT_EQ(r->BTN_FAV->width(), 93);
        Model::FMS->PAY5 = kind;
        r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
        settle();
        EXPECT_EQ(r->currentState(), u"DEFAULT"_s);
        EXPECT_EQ(bar(r), five);
        for (ui::Component* b : r->BTNG->elements())
            EXPECT_EQ(b->width(), 75) << b->id().toStdString();
    }
    // The declared states that nothing requests leave the bar empty.
    for (const QString& empty : {u"DEFAULT_1"_s, u"DEFAULT_BUSY_2"_s, u"DEFAULT_BUSY_3"_s}) {
        // Set directly, without SET_CURRENTSTATE, so the room kind has no part in the choice and
        // the state stays exactly as named.
        r->setCurrentState(empty);
        EXPECT_EQ(r->currentState(), empty);
        EXPECT_EQ(bar(r), u" |  | "_s);
    }
}

TEST_F(ChatRoom, StatesShowTheSameInstancesAgainAndKeepTheirTexts) {
    FMS_CHAT_FRAM* r = room(375, 600);
    Model::FMS->TOTAL_PAY = 12;
    Model::USER->UP2_AC = 88.5;
    // The message goes along with a state that has no place for it; the texts checked below come
    // from the model's totals and the button labels alone.
    r->SET_CURRENTSTATE(u"PAY2"_s, u"ignored"_s);
    // These pointers are kept to compare identities after the state has been left and entered
    // again. Code that holds on to a button or label relies on getting the same object back.
    ui::Button* stop = r->BTN_PAY2_CLOSE;
    ui::Button* option = r->BTN_OPTION2;
    ui::Label* spent = r->TOTAL_PAY;
    ui::Component* totals = spent->parentComponent();
    EXPECT_EQ(spent->text(), u"消費:12點"_s);
    EXPECT_EQ(r->UP2_AC->text(), u"剩餘:88.5點"_s);
    EXPECT_EQ(stop->label(), u"停止一對多"_s);
    EXPECT_EQ(option->label(), u"其他功能"_s);

    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    ui::Button* pay2 = r->BTN_PAY2;
    // Changed while the totals are out of the bar. The new amount must appear on the next entry
    // into PAY2, in the same label as before.
    Model::FMS->TOTAL_PAY = 30;
    r->SET_CURRENTSTATE(u"PAY2"_s, u""_s);
    EXPECT_EQ(r->BTN_PAY2_CLOSE, stop);
    EXPECT_EQ(r->BTN_OPTION2, option);
    EXPECT_EQ(r->TOTAL_PAY, spent);
    EXPECT_EQ(r->TOTAL_PAY->parentComponent(), totals);
    EXPECT_EQ(spent->text(), u"消費:30點"_s);
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    EXPECT_EQ(r->BTN_PAY2, pay2);
    // Being the same instance is not enough: the button must also be back inside its group after
    // the detour through PAY2.
    EXPECT_EQ(r->BTN_PAY2->parentComponent(), r->BTNG);

    // Labels and texts given at creation: the waiting states' cancel buttons, the busy message.
    r->SET_CURRENTSTATE(u"PAY3_CHECK"_s, u""_s);
    EXPECT_EQ(r->cancelPay3Button()->label(), u"停止一對一"_s);
    r->SET_CURRENTSTATE(u"DEFAULT_BUSY"_s, u""_s);
    EXPECT_EQ(r->DEFAULT_BUSY_MSG->label(), u"一對一忙線中.."_s);
    // INIT shows the message it is given, an empty one too, until the next INIT.
    r->SET_CURRENTSTATE(u"INIT"_s, u""_s);
    EXPECT_EQ(r->INIT_MSG->label(), u""_s);
    r->SET_CURRENTSTATE(u"INIT"_s, u"取得包廂資訊請稍後.."_s);
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    r->SET_CURRENTSTATE(u"PAY2_CHECK"_s, u""_s);
    // The message is not in the bar during PAY2_CHECK, yet its label still carries the text of the
    // last INIT, as neither of the two states in between wrote to it.
    EXPECT_EQ(r->INIT_MSG->label(), u"取得包廂資訊請稍後.."_s);
}

TEST_F(ChatRoom, ATotalsRowCreatedLaterShowsItsBoundTextUntilPaid) {
    FMS_CHAT_FRAM* r = room();
    // The paid states write the totals; a totals row only created shows the bound texts.
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    // The bar contents of a state are created when they are first needed, so the field is null
    // until a paid state has been shown. Code that runs earlier has to allow for that.
    EXPECT_EQ(r->TOTAL_PAY, nullptr);
    r->setCurrentState(u"PAY3"_s);
    ASSERT_TRUE(r->TOTAL_PAY);
    // The bound wording differs from the written one, 消費點數 against 消費, which makes it visible
    // which of the two filled the label.
    EXPECT_EQ(r->TOTAL_PAY->text(), u"消費點數:0點"_s);
    EXPECT_EQ(r->UP2_AC->text(), u"剩餘點數:0點"_s);
}

TEST_F(ChatRoom, LabelsKeepTheLanguageOfTheirCreationAndEnglishShowsTraditionalChinese) {
    // The language must be set before the room is made, since the texts created with the room are
    // taken at that moment and do not follow later changes.
    Model::SYS_LANG = u"zh-CN"_s;
    FMS_CHAT_FRAM* r = room();
    Model::SYS_LANG = u"zh-TW"_s;
    EXPECT_EQ(r->MOOD1_TITLE_DEFAULT, u"一对多"_s);
    EXPECT_EQ(r->SAY_BTN->label(), u"发言"_s);
    EXPECT_EQ(r->WEBVIEW->htmlText(), u"系统联机中请稍后...."_s);
    // The bar buttons are made now, in the language of now.
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    EXPECT_EQ(r->BTN_FAV->label(), u"我的最愛"_s);
    // INIT already showed a button of this name while the language was simplified Chinese. The one
    // the field holds after DEFAULT carries the traditional label.
    EXPECT_EQ(r->BTN_FMS_LIST->label(), u"主持人列表"_s);

    // The first room goes with its window, so r must not be used again until the next room() call
    // gives it a new value.
    window.reset();
    Model::SYS_LANG = u"en"_s;
    r = room();
    EXPECT_EQ(r->SAY_BTN->label(), u"發言"_s);
    EXPECT_EQ(r->INIT_MSG->label(), u"系統載入中請稍後.."_s);
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    EXPECT_EQ(r->BTN_OPTION->label(), u"其他功能"_s);
}

// No room is needed here: the texts belong to the class, and GET() without an argument looks up
// Model::SYS_LANG at each call.
TEST_F(ChatRoom, TextsByLanguage) {
    struct Case {
        const model::LANGModel& text;
        QString traditional;
        QString simplified;
    };
    const QList<Case> cases = {
        {FMS_CHAT_FRAM::AS_004, u"取得包廂資訊請稍後.."_s, u"取得包厢信息请稍后.."_s},
        {FMS_CHAT_FRAM::AS_020B, u" 離線不在線上"_s, u" 未联机"_s},
        // Its simplified text is written in traditional characters.
        {FMS_CHAT_FRAM::AS_042B, u" 才可以上傳自己的視訊"_s, u" 才可以上傳自己的視訊"_s},
        {FMS_CHAT_FRAM::AS_072, u"[一對多]忙線中"_s, u"[一对多]忙线"_s},
        {FMS_CHAT_FRAM::AS_112, u"[ 一對一視訊區 ]  "_s, u"[ 一对一视讯区 ]  "_s},
        {FMS_CHAT_FRAM::MXML_015, u"系統連線中請稍後...."_s, u"系统联机中请稍后...."_s},
        {FMS_CHAT_FRAM::COMP_013, u"訊息_PAY"_s, u"讯息_PAY"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.traditional.toStdString());
        // Only zh-CN selects the simplified text. English and Japanese stand for the languages
        // without a text of their own and must give the traditional one.
        for (const QString& lang : {u"zh-TW"_s, u"en"_s, u"ja"_s}) {
            Model::SYS_LANG = lang;
            EXPECT_EQ(c.text.GET(), c.traditional);
        }
        Model::SYS_LANG = u"zh-CN"_s;
        EXPECT_EQ(c.text.GET(), c.simplified);
    }
    // These texts are blank in the languages tried. The language is passed to GET directly, so the
    // zh-CN left in SYS_LANG by the loop above has no influence.
    for (const model::LANGModel* empty :
         {&FMS_CHAT_FRAM::MXML_014, &FMS_CHAT_FRAM::MXML_017, &FMS_CHAT_FRAM::MXML_018,
          &FMS_CHAT_FRAM::MXML_019, &FMS_CHAT_FRAM::MXML_020, &FMS_CHAT_FRAM::COMP_001,
          &FMS_CHAT_FRAM::COMP_002, &FMS_CHAT_FRAM::COMP_003, &FMS_CHAT_FRAM::COMP_004,
          &FMS_CHAT_FRAM::COMP_005, &FMS_CHAT_FRAM::COMP_006, &FMS_CHAT_FRAM::COMP_007,
          &FMS_CHAT_FRAM::COMP_008, &FMS_CHAT_FRAM::COMP_009, &FMS_CHAT_FRAM::COMP_010}) {
        for (const QString& lang : {u"zh-TW"_s, u"zh-CN"_s, u"en"_s})
            EXPECT_EQ(empty->GET(lang), u""_s);
    }
}

// Every text stored in pieces, joined with values as the room shows it: the blanks are the
// pieces' own.
TEST_F(ChatRoom, TextsInPiecesJoinWithTheirOwnBlanks) {
    using T = FMS_CHAT_FRAM;
    // Joins without adding anything between the pieces, so a blank that is lost or doubled in a
    // stored piece shows up in the result.
    auto join = [](std::initializer_list<QString> parts) {
        QString s;
        for (const QString& p : parts)
            s += p;
        return s;
    };
    const QString id = u"A1B2C3"_s;
    const QString host = u"小美"_s;
    // Near-identical sentences differ on purpose in their blanks: AS_016 gives "A1B2C3重覆" and
    // AS_055 gives "A1B2C3 重覆". Tidying one to match the other breaks its case. For AS_065 the
    // opening bracket comes from the caller, not from a piece.
    const QList<std::pair<QString, QString>> cases = {
        {join({T::AS_016A.GET(), id, T::AS_016B.GET()}),
         u"會員登入失敗：〔連線編號 A1B2C3重覆〕請重新進入聊天室包廂。"_s},
        {join({T::AS_017A.GET(), u"100"_s, T::AS_017B.GET()}),
         u"登入失敗：〔線上人數已達100人限制〕請重新進入聊天室包廂。"_s},
        {join({T::AS_018A.GET(), id, T::AS_018B.GET()}),
         u"會員登入失敗：〔連線編號 A1B2C3 錯誤〕請重新進入聊天室。"_s},
        {join({T::AS_020A.GET(), host, T::AS_020B.GET()}), u"主持人 小美 離線不在線上"_s},
        {join({T::AS_028A.GET(), host, T::AS_028B.GET()}), u"主持人: 小美連線中"_s},
        {join({T::AS_041A.GET(), u"X"_s, T::AS_041B.GET()}), u"您必需付費 X 才可以"_s},
        {join({T::AS_042A.GET(), u"X"_s, T::AS_042B.GET()}),
         u"您必需付費 X 才可以上傳自己的視訊"_s},
        {join({T::AS_045A.GET(), host, T::AS_045B.GET()}), u"等候主持人 小美 回應"_s},
        {join({T::AS_046A.GET(), host, T::AS_046B.GET()}), u"等候主持人 小美 回應"_s},
        {join({T::AS_047A.GET(), host, T::AS_047B.GET()}), u"等候主持人 小美 回應"_s},
        {join({T::AS_055A.GET(), id, T::AS_055B.GET()}),
         u"會員登入失敗：〔連線編號 A1B2C3 重覆〕請重新進入聊天室包廂。"_s},
        {join({T::AS_056A.GET(), id, T::AS_056B.GET()}),
         u"會員登入失敗：〔連線編號 A1B2C3 錯誤〕請重新進入聊天室包廂。"_s},
        {join({T::AS_057A.GET(), u"100"_s, T::AS_057B.GET()}),
         u"登入失敗：〔線上人數已達100人限制〕請重新進入聊天室包廂。"_s},
        {join({T::AS_064A.GET(), host, T::AS_064B.GET(), u"P"_s, T::AS_064C.GET(), u"Q"_s,
               T::AS_064D.GET()}),
         u"免費視訊關閉(主持人 小美 切換頻道為 P 區!您必需啟動 Q 才能和主持人連線!"_s},
        {join({u"["_s, host, T::AS_065A.GET(), u"10"_s, T::AS_065B.GET()}),
         u"[小美] 免費視訊準備中請稍候!視訊將在 10 秒後自動開啟!"_s},
        {join({T::AS_071A.GET(), host, T::AS_071B.GET(), u"P"_s, T::AS_071C.GET(), u"30"_s,
               T::AS_071D.GET()}),
         u"[一對多]切換 主持人 小美 切換 P區，停止[一對多]計費!!將在 30 秒後您會關閉[一對多]!)"_s},
        {join({T::AS_082A.GET(), host, T::AS_082B.GET()}),
         u"主持人 小美 離線，系統將自動登出包廂，請重新邀請其他主持人!"_s},
        {join({T::AS_083A.GET(), u"X"_s, T::AS_083B.GET()}), u"您必需付費 X 才可以發言"_s},
        {join({T::AS_084A.GET(), u"X"_s, T::AS_084B.GET()}), u"您必需付費 X 才可以發言"_s},
        {join({T::AS_093A.GET(), u"20"_s, T::AS_093B.GET()}), u"和主持人[一對多]每分鐘20點"_s},
        {join({T::AS_095A.GET(), u"X"_s, T::AS_095B.GET()}), u"您必需付費啟動X才可以發言"_s},
        {join({T::AS_096A.GET(), u"X"_s, T::AS_096B.GET()}), u"您必需付費X才可以發言"_s},
        {join({T::AS_098A.GET(), u"X"_s, T::AS_098B.GET()}), u"您必需付費X才可以發言"_s},
        {join({T::AS_099A.GET(), u"X"_s, T::AS_099B.GET()}), u"您必需付費X才可以發言"_s},
        {join({T::AS_127A.GET(), u"20"_s, T::AS_127B.GET()}), u"和主持人[一對多]每分鐘20點"_s},
        {join({T::AS_128A.GET(), u"30"_s, T::AS_128B.GET()}), u"和主持人[一對一]每分鐘30點"_s},
        {join({T::AS_131A.GET(), u"12"_s, T::AS_131B.GET()}), u"消費:12點"_s},
        {join({T::AS_132A.GET(), u"88.5"_s, T::AS_132B.GET()}), u"剩餘:88.5點"_s},
    };
    for (const auto& [joined, expected] : cases)
        EXPECT_EQ(joined, expected);
}

TEST_F(ChatRoom, EnterInTheInputOnlyLowersTheKeyboard) {
    FMS_CHAT_FRAM* r = room();
    // Creating the room may have put keys on the bus. They are dropped so that the check at the
    // end covers Enter alone.
    bus.clear();
    r->SAY->setText(u"hello"_s);
    r->SAY->setFocus();
    settle();
    // Without a focused widget at this point, the later check for no focus would pass even if
    // Enter did nothing.
    ASSERT_TRUE(window->focusWidget());
    r->SAY->dispatchEvent(std::make_shared<runtime::Event>(ui::TextInput::ENTER));
    settle();
    EXPECT_EQ(window->focusWidget(), nullptr);
    EXPECT_EQ(r->SAY->text(), u"hello"_s);
    // The text stays in the field and no key goes out, so Enter does not send the line.
    EXPECT_TRUE(bus.keys().isEmpty());
}

TEST_F(ChatRoom, ScreenshotsOfTheConnectingAndTheWatchingRoom) {
    window = nullptr;
    FMS_CHAT_FRAM* r = show(320, 480);
    clock.advance(500);
    // Entering a room (the room-server request finds no network here): the connecting state.
    Model::PUT_DATA = u"10001"_s;
    // The room reacts within this call: the new message and the hidden video are checked right
    // after it, with no settling in between.
    Model::setValue(Model::CON_105, Value::null());
    EXPECT_EQ(r->INIT_MSG->label(), u"取得包廂資訊請稍後.."_s);
    EXPECT_FALSE(r->VIDEO_GROUP->isVisible());
    for (int n = 0; n < 4; ++n) {
        model::SayModel say;
        say.LTIME = n % 3 == 0 ? u"1"_s : u"12:00:0%1"_s.arg(n);
        say.SEX = n % 2 ? u"1"_s : u"0"_s;
        say.NAME = u"訪客%1"_s.arg(4711 + n);
        say.TONAME = u"小雪"_s;
        say.COLOR = u"000000"_s;
        say.SAY = u"大家好，今天的節目真好看！"_s;
        r->WEBVIEW->R1(nullptr, say);
    }
    clock.advance(700);
    settle();
    // Nothing is cut: the bar's buttons and messages fit the bar.
    for (ui::Component* c : r->navigationContent()->findChildren<ui::Component*>()) {
        // findChildren goes through all levels and also returns hidden components, whose places
        // say nothing about what the user sees.
        if (c->isVisible()) {
            // 319 is the last pixel column of a view 320 wide, as QRect::right() is the last
            // column inside the rectangle.
            EXPECT_LE(placeOf(c).right(), 319) << c->id().toStdString();
        }
    }
    saveScreenshot(u"chat_room_init_320x480.png"_s);
    // Kind 0 leads to the five-button bar, the fullest one: five times 64 takes up the 320 pixels
    // completely, so one pixel more per button would already run over the edge.
    Model::FMS->PAY5 = 0;
    r->SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    settle();
    for (ui::Component* b : r->BTNG->elements())
        EXPECT_LE(placeOf(b).right(), 319) << b->id().toStdString();
    saveScreenshot(u"chat_room_default_320x480.png"_s);
}

} // namespace
} // namespace screen_test
