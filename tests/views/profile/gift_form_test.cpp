// The gift form on its own: the header with the host's name and the member's points, one gift
// chosen at a time, the confirmation's text in each language, the request, the notices of each
// outcome, a fresh start at every opening and the way back.
#include "views/profile/A_GIFT_FORM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/ALERT_GIFT_CONFORM_MSG.h"
#include "comps/MobileLoading.h"
#include "model/RoomModel.h"
#include "ui/controls/button.h"
#include "ui/graphics/rect.h"
#include "ui/text/label.h"
#include "ui/text/text_area.h"

#include "tests/views/screen_stage.h"

namespace screen_test {
namespace {

using comps::Comp;
using views::A_GIFT_FORM;

// Drives the gift form by taps and by raising keys with Model::setValue, then checks its labels,
// the shared dialogs and the recorded bus traffic. A tap on a gift sets GIFT_SELECTED, the next
// button opens the confirmation, and confirming raises CON_247, which the form answers with the
// request in CON_246. The outcome comes back as ACT_254 or ACT_255. Lists, user and the PUT fields
// are shared through Model, so the fixture sets up its member and host before each test and
// empties the lists again afterwards.
std::shared_ptr<model::RoomModel> row(const QString& aid, const QString& name) {
    auto room = std::make_shared<model::RoomModel>();
    room->AID = aid;
    room->NAME = name;
    return room;
}

// The form looks for the host's name in these three lists, so a row left behind by one test could
// change the header or the way back in another.
void clearLists() {
    for (auto* list : {Model::FMS_LIST_DATA.get().get(), Model::FMS_MY_DATA.get().get(),
                       Model::FMS_TRADE_DATA.get().get()})
        list->removeAll();
}

class GiftForm : public ScreenStage<A_GIFT_FORM> {
protected:
    void SetUp() override {
        ScreenStage::SetUp();
        clearLists();
        Model::USER->U_ID = u"70100"_s;
        Model::USER->UIDPASSWORD = u"secret-pw"_s;
        Model::USER->LTYPE = u"UU"_s;
        Model::USER->UP2_AC = 500;
        // Makes the recorder write the password as ***. Only the recorded text is masked: the
        // value held in Model stays readable, and the request test relies on both.
        bus.mask(u"secret-pw"_s);
        // PUT_DATA names the host the form is for. It has to match the row added next, or the
        // header would carry an empty name.
        Model::PUT_DATA = u"10001"_s;
        Model::FMS_LIST_DATA.get()->addItem(row(u"10001"_s, u"小雪"_s));
    }
    void TearDown() override {
        // With nullptr no dialog is spared. The dialogs are reached through static functions of
        // Comp, so one left open could carry over into the next test.
        Comp::closeEveryDialogExcept(nullptr);
        ScreenStage::TearDown();
        clearLists();
    }
    // The highlights shown, by price code.
    QStringList highlighted() const {
        // Codes and blocks are parallel arrays: the block at index i must belong to the code at
        // index i.
        const QStringList codes = {u"50"_s, u"100"_s, u"150"_s, u"200"_s, u"300"_s, u"500"_s};
        const ui::Rect* blocks[] = {screen()->TYPE_PAY50_BLOCK,  screen()->TYPE_PAY100_BLOCK,
                                    screen()->TYPE_PAY150_BLOCK, screen()->TYPE_PAY200_BLOCK,
                                    screen()->TYPE_PAY300_BLOCK, screen()->TYPE_PAY500_BLOCK};
        // Collects every visible block rather than the first, so two highlights at once, or none,
        // show up in a comparison.
        QStringList shown;
        for (int i = 0; i < 6; ++i)
            if (blocks[i]->visibleFlag())
                shown << codes[i];
        return shown;
    }
    // Taps the cell of the gift `index` in grid order.
    void choose(int index) { tapOn(screen()->giftCells()[std::size_t(index)]); }
    QWidget* confirmButton() const {
        return ui::findById<QWidget>(Comp::ALERT_GIFT_CONFORM(),
                                     u"_ALERT_GIFT_CONFORM_MSG_Button1"_s);
    }
};

TEST_F(GiftForm, TheFirstOpeningShowsTheHostAndThePoints) {
    A_GIFT_FORM* form = show();
    ASSERT_TRUE(form);
    // Opening the form records its own key as the current event.
    EXPECT_EQ(Model::currentEVENT, Model::CON_245);
    EXPECT_EQ(form->GIFT_POINT->text(), u"送禮給 : 小雪   目前點數500點"_s);
    EXPECT_EQ(form->GIFT_SELECTED, u""_s);
    EXPECT_EQ(highlighted(), QStringList());
    EXPECT_EQ(form->TITLE->text(), u"贈送禮物"_s);
    EXPECT_EQ(form->TITLE->layoutWidth(), kScreenWidth - 125);
    EXPECT_EQ(form->BTN_NEXT->label(), u"下一步"_s);
    EXPECT_EQ(form->MEMO->prompt(), u"您可在此留言給她"_s);
    EXPECT_TRUE(window->grab().save(screenshotPath(u"gift_form_alone.png"_s)));
}

// The form is opened once and the rows pile up from case to case, so the added hosts have ids of
// their own. Points are written plainly: 12.5 keeps its fraction and 1234567 gets neither grouping
// nor an exponent.
TEST_F(GiftForm, TheHeaderNamesTheHostFromTheFirstListThatNamesIt) {
    const struct {
        const char* what;
        std::function<void()> lists;
        QString aid;
        double points;
        QString header;
    } cases[] = {
        {"main list", [] {}, u"10001"_s, 500, u"送禮給 : 小雪   目前點數500點"_s},
        {"fractional points", [] {}, u"10001"_s, 12.5, u"送禮給 : 小雪   目前點數12.5點"_s},
        {"favourites when the main row has no name",
         [] {
             // The main list does hold 10009 but with an empty name, so finding the id is not
             // enough: the search has to go on to the favourites.
             Model::FMS_LIST_DATA.get()->addItem(row(u"10009"_s, u""_s));
             Model::FMS_MY_DATA.get()->addItem(row(u"10009"_s, u"安娜"_s));
         },
         u"10009"_s, 0, u"送禮給 : 安娜   目前點數0點"_s},
        {"hosts paid for", [] { Model::FMS_TRADE_DATA.get()->addItem(row(u"10008"_s, u"Mia"_s)); },
         u"10008"_s, 1234567, u"送禮給 : Mia   目前點數1234567點"_s},
        {"no list holds the host", [] {}, u"99999"_s, 50, u"送禮給 :    目前點數50點"_s},
    };
    A_GIFT_FORM* form = show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.lists();
        Model::PUT_DATA = c.aid;
        Model::USER->UP2_AC = c.points;
        // Raising the key again makes the open form rebuild its header, so the lists, the host id
        // and the points must be in place before this line.
        Model::setValue(Model::CON_245, Value::null());
        EXPECT_EQ(form->GIFT_POINT->text(), c.header);
    }
}

TEST_F(GiftForm, OneGiftAtATimeAndItsConfirmationInEachLanguage) {
    A_GIFT_FORM* form = show();
    // Next with nothing chosen: only the notice.
    bus.clear();
    // Nothing is chosen yet, so this tap must stop at the notice: no confirmation opens and the
    // bus, cleared just above, stays empty.
    tapOn(form->BTN_NEXT);
    EXPECT_TRUE(Comp::ALERT1()->isOpen());
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"請選擇您要送的禮物再點選[下一步]"_s);
    EXPECT_FALSE(Comp::ALERT_GIFT_CONFORM()->isOpen());
    EXPECT_EQ(bus.keys(), QStringList());
    Comp::ALERT1_MSG_CLOSE();

    const QStringList codes = {u"50"_s, u"100"_s, u"150"_s, u"200"_s, u"300"_s, u"500"_s};
    // Each pass starts with the previous gift still chosen, so a list of exactly one code proves
    // that the old highlight went out as well.
    for (int i = 0; i < 6; ++i) {
        choose(i);
        EXPECT_EQ(form->GIFT_SELECTED, codes[i]);
        EXPECT_EQ(highlighted(), QStringList{codes[i]});
    }
    choose(5); // the chosen one again: still chosen
    EXPECT_EQ(highlighted(), QStringList{u"500"_s});

    const struct {
        QString lang;
        QString text;
    } languages[] = {{u"zh-TW"_s, u"請確認您要贈送禮物給主持人，會員帳號會扣500點"_s},
                     {u"zh-CN"_s, u"请确认您要赠送礼物给主持人，会员账号会扣500点"_s},
                     {u"en"_s, u"請確認您要贈送禮物給主持人，會員帳號會扣500點"_s}};
    // The gift of 500 is still chosen from above, hence 500 in each text. The language is read at
    // the tap, not at the opening, and "en" gets the same text as zh-TW.
    for (const auto& l : languages) {
        SCOPED_TRACE(l.lang.toStdString());
        Model::SYS_LANG = l.lang;
        tapOn(form->BTN_NEXT);
        EXPECT_TRUE(Comp::ALERT_GIFT_CONFORM()->isOpen());
        EXPECT_EQ(Comp::ALERT_GIFT_CONFORM()->POP_MSG->text(), l.text);
        Comp::ALERT_GIFT_CONFORM_MSG_CLOSE();
    }
    // Since the bus was cleared before the first tap, this covers the choices and the three
    // confirmations too: none of them sends anything until it is confirmed.
    EXPECT_EQ(bus.keys(), QStringList());
}

TEST_F(GiftForm, ConfirmingSendsTheRequestUnderTheBusyIndicator) {
    A_GIFT_FORM* form = show();
    choose(2);
    form->MEMO->setText(u"第一行\n第二行"_s);
    tapOn(form->BTN_NEXT);
    // Cleared only after the confirmation is open, so the entries below come from the confirm
    // button alone.
    bus.clear();
    tapOn(confirmButton());
    // Index 2 in grid order is the gift of 150. The request holds, in this order, member id,
    // password, host id, price code, message and two empty texts.
    EXPECT_EQ(
        bus.entries(),
        QStringList(
            {u"CON_247=null"_s,
             u"CON_246=[\"70100\", \"***\", \"10001\", \"150\", \"第一行\n第二行\", \"\", \"\"]"_s}));
    EXPECT_TRUE(Comp::ML()->isOpen());
    EXPECT_FALSE(Comp::ALERT_GIFT_CONFORM()->isOpen());
    EXPECT_EQ(Model::getValue(Model::CON_246).at(1).asText(), u"secret-pw"_s);

    // An empty message goes as the empty text; each confirmation is a request of its own.
    form->MEMO->setText(u""_s);
    bus.clear();
    // Raises the key of the confirm button directly, twice. Each one is answered at once by a
    // request, so the keys alternate instead of arriving as two pairs.
    Model::setValue(Model::CON_247, Value::null());
    Model::setValue(Model::CON_247, Value::null());
    EXPECT_EQ(bus.keys(), QStringList({u"CON_247"_s, u"CON_246"_s, u"CON_247"_s, u"CON_246"_s}));
    EXPECT_EQ(Model::getValue(Model::CON_246).at(4).asText(), u""_s);
}

TEST_F(GiftForm, EachOutcomeHasItsNotice) {
    const struct {
        QString key;
        Value reason;
        QString notice;
        QStringList after;
    } cases[] = {
        {Model::ACT_255, u"PASSWORD"_s, u"送禮失敗 : 會員帳號密碼錯誤請重新登入"_s, {}},
        {Model::ACT_255, u"RESEND"_s, u"送禮失敗 : 每3分鐘只能送一次禮物"_s, {}},
        {Model::ACT_255, u"AC"_s, u"送禮失敗 : 點數不足"_s, {}},
        {Model::ACT_255, u"TYPE"_s, u"送禮失敗"_s, {}},
        {Model::ACT_255, Value::null(), u"送禮失敗"_s, {}},
        {Model::ACT_254, Value::null(), u"您贈送禮物已經完成"_s, {u"CON_280=null"_s}},
    };
    A_GIFT_FORM* form = show();
    choose(3);
    form->MEMO->setText(u"加油"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice.toStdString() + " " + c.reason.debugString().toStdString());
        // Closes the notice of the case before, so an open notice further down can only come from
        // this outcome.
        Comp::ALERT1_MSG_CLOSE();
        // Puts up the busy indicator as a sent request would, which lets the check below prove
        // that the outcome takes it down.
        Comp::LOADING_OPEN(form);
        bus.clear();
        Model::setValue(c.key, c.reason);
        EXPECT_FALSE(Comp::ML()->isOpen());
        EXPECT_TRUE(Comp::ALERT1()->isOpen());
        EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), c.notice);
        // The first entry is the outcome raised by the test itself. What follows is the form's
        // reaction: CON_280 after a success, nothing after a refusal.
        EXPECT_EQ(bus.entries().mid(1), c.after);
        // The choice and the message stay for another try.
        EXPECT_EQ(form->GIFT_SELECTED, u"200"_s);
        EXPECT_EQ(form->MEMO->text(), u"加油"_s);
    }
}

TEST_F(GiftForm, EveryOpeningStartsAfresh) {
    A_GIFT_FORM* form = show();
    choose(1);
    form->MEMO->setText(u"hi"_s);
    Model::USER->UP2_AC = 350;
    // Blanked so that the check at the end can only pass if the second opening sets it again.
    Model::currentEVENT = u""_s;
    Model::setValue(Model::CON_245, Value::null());
    EXPECT_EQ(form->GIFT_SELECTED, u""_s);
    EXPECT_EQ(highlighted(), QStringList());
    EXPECT_EQ(form->MEMO->text(), u""_s);
    EXPECT_EQ(form->GIFT_POINT->text(), u"送禮給 : 小雪   目前點數350點"_s);
    EXPECT_EQ(Model::currentEVENT, Model::CON_245);
}

TEST_F(GiftForm, BackLeadsToWhereTheFormWasOpenedFrom) {
    // PUT is looked at before PUT_LEFT: with A_SHOW and FMS_MY the way back is the profile,
    // CON_240, not the favourites' CON_250. PUT_LEFT decides when PUT is empty, and values without
    // a screen of their own, such as FMS_BUSY, lead to CON_104.
    const struct {
        const char* what;
        QString put;
        QString left;
        QString host;
        QString raised;
    } cases[] = {
        {"room, host in the main list", u"FMS_CHAT_FRAM"_s, u""_s, u"10001"_s, u"CON_105"_s},
        {"room, host in the favourites", u"FMS_CHAT_FRAM"_s, u"FMS_LIST"_s, u"10002"_s,
         u"CON_105"_s},
        {"room, host in no list", u"FMS_CHAT_FRAM"_s, u"FMS_LIST"_s, u"99999"_s, u""_s},
        {"profile", u"A_SHOW"_s, u"FMS_MY"_s, u"10001"_s, u"CON_240=null"_s},
        {"all hosts", u""_s, u"FMS_LIST"_s, u"10001"_s, u"CON_104=null"_s},
        {"favourites", u""_s, u"FMS_MY"_s, u"10001"_s, u"CON_250=null"_s},
        {"hosts paid for", u""_s, u"FMS_TRADE"_s, u"10001"_s, u"CON_254=null"_s},
        {"busy hosts", u""_s, u"FMS_BUSY"_s, u"10001"_s, u"CON_104=null"_s},
        {"nothing recorded", u""_s, u""_s, u"10001"_s, u"CON_104=null"_s},
    };
    // Kept in a variable so that the room sent later can be compared with this very object.
    auto favourite = row(u"10002"_s, u"美美"_s);
    Model::FMS_MY_DATA.get()->addItem(favourite);
    A_GIFT_FORM* form = show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model::PUT = c.put;
        Model::PUT_LEFT = c.left;
        Model::PUT_DATA = c.host;
        bus.clear();
        tapOn(form->BTN_MENU);
        // CON_105 carries the room model instead of null, so its key and its value are checked
        // apart. Host 10001 is the first row of the main list, added in SetUp.
        if (c.raised == u"CON_105"_s) {
            ASSERT_EQ(bus.keys(), QStringList{u"CON_105"_s});
            const auto sent = Model::getValue(Model::CON_105).host<model::RoomModel>();
            EXPECT_EQ(sent,
                      c.host == u"10002"_s ? favourite : Model::FMS_LIST_DATA.get()->getItemAt(0));
        } else {
            // An empty `raised` stands for no event at all. It needs an empty list, because a list
            // holding one empty string would never match.
            EXPECT_EQ(bus.entries(), c.raised.isEmpty() ? QStringList() : QStringList{c.raised});
        }
    }
}

} // namespace
} // namespace screen_test
