// The abuse report form on its own: the nine reasons with their codes, one ticked at a time,
// the request and the emptied description, the notices of each answer, the way back after a
// success, and what showing the form again keeps.
#include "views/profile/REPORT_ABUSE_FORM.h"

#include "comps/ALERT1_MSG.h"
#include "comps/MobileLoading.h"
#include "model/RoomModel.h"
#include "ui/controls/button.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/text/label.h"
#include "ui/text/text_area.h"

#include "tests/views/screen_stage.h"

namespace screen_test {
namespace {

using comps::Comp;
using views::REPORT_ABUSE_FORM;

std::shared_ptr<model::RoomModel> row(const QString& aid) {
    auto room = std::make_shared<model::RoomModel>();
    room->AID = aid;
    room->NAME = u"Host "_s + aid;
    return room;
}

void clearLists() {
    for (auto* list : {Model::FMS_LIST_DATA.get().get(), Model::FMS_MY_DATA.get().get(),
                       Model::FMS_TRADE_DATA.get().get()})
        list->removeAll();
}

class ReportForm : public ScreenStage<REPORT_ABUSE_FORM> {
protected:
    void SetUp() override {
        ScreenStage::SetUp();
        clearLists();
        Model::USER->U_ID = u"70100"_s;
        Model::USER->UIDPASSWORD = u"secret-pw"_s;
        Model::USER->LTYPE = u"UU"_s;
        bus.mask(u"secret-pw"_s);
        Model::PUT_DATA = u"10003"_s;
    }
    void TearDown() override {
        Comp::closeEveryDialogExcept(nullptr);
        ScreenStage::TearDown();
        clearLists();
    }
    // The codes whose box is ticked.
    QStringList ticked() const {
        QStringList codes;
        const auto boxes = screen()->checkBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]->source() == screen()->ICON_CHECKBOX_OK)
                codes << QString::number(i + 1);
            else
                EXPECT_EQ(boxes[i]->source(), screen()->ICON_CHECKBOX_NO);
        return codes;
    }
    void tapRow(int fromTop) { tapOn(screen()->reasonRows()[std::size_t(fromTop)]); }
    // Sends and returns the request's reason and description.
    std::pair<QString, QString> send() {
        bus.clear();
        tapOn(screen()->BTN_NEXT);
        const Value request = Model::getValue(Model::CON_128);
        return {request.at(3).asText(), request.at(4).asText()};
    }
};

TEST_F(ReportForm, RowsCarryTheirCodesAndOneIsTickedAtATime) {
    REPORT_ABUSE_FORM* form = show();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->TITLE->text(), u"檢舉"_s);
    EXPECT_EQ(form->TITLE->layoutWidth(), kScreenWidth - 130);
    EXPECT_EQ(ticked(), QStringList());
    const struct {
        QString code;
        QString text;
    } rows[] = {{u"7"_s, u"此帳號令人反感"_s},      {u"8"_s, u"此帳號過於裸露"_s},
                {u"9"_s, u"此帳號內容不當"_s},      {u"1"_s, u"此為詐騙帳號"_s},
                {u"2"_s, u"此為廣告帳號"_s},        {u"3"_s, u"此為援交帳號"_s},
                {u"4"_s, u"她未滿18歲"_s},          {u"5"_s, u"此為不雅發言內容帳號"_s},
                {u"6"_s, u"此為色情視訊內容帳號"_s}};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(rows[i].code.toStdString());
        const auto row = form->reasonRows()[std::size_t(i)];
        EXPECT_EQ(ui::findById<ui::Label>(row, u"TYPE"_s + rows[i].code)->text(), rows[i].text);
        tapRow(i);
        EXPECT_EQ(form->ABUSE, rows[i].code);
        EXPECT_EQ(ticked(), QStringList{rows[i].code});
    }
    tapRow(8); // the ticked one again stays ticked
    EXPECT_EQ(ticked(), QStringList{u"6"_s});
    EXPECT_TRUE(window->grab().save(screenshotPath(u"report_form_alone.png"_s)));
}

TEST_F(ReportForm, SendingCarriesTheChoiceAndEmptiesTheDescription) {
    REPORT_ABUSE_FORM* form = show();
    // Nothing ticked: only the notice, and the description stays.
    form->MEMO->setText(u"騷擾"_s);
    bus.clear();
    tapOn(form->BTN_NEXT);
    EXPECT_EQ(bus.keys(), QStringList());
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"請選擇原因再點選[下一步]"_s);
    EXPECT_EQ(form->MEMO->text(), u"騷擾"_s);
    Comp::ALERT1_MSG_CLOSE();

    tapRow(0);
    tapRow(3);
    EXPECT_EQ(send(), std::make_pair(u"1"_s, u"騷擾"_s));
    EXPECT_EQ(
        bus.entries(),
        QStringList{u"CON_128=[\"70100\", \"***\", \"10003\", \"1\", \"騷擾\", \"\", \"\"]"_s});
    EXPECT_EQ(form->MEMO->text(), u""_s);
    EXPECT_TRUE(Comp::ML()->isOpen());
    EXPECT_EQ(ticked(), QStringList{u"1"_s});
    // Again, once the indicator is gone: an empty description, the same reason.
    Comp::LOADING_CLOSE();
    EXPECT_EQ(send(), std::make_pair(u"1"_s, u""_s));
}

TEST_F(ReportForm, RefusalsKeepTheFormWithItsChoice) {
    const struct {
        Value reason;
        QString notice;
    } cases[] = {
        {u"PASSWORD"_s, u"檢舉不當使用失敗 : 會員帳號密碼錯誤請重新登入"_s},
        {u"RESEND"_s, u"檢舉不當使用失敗 : 每3分鐘只能送一次檢舉不當使用"_s},
        {u"AC"_s, u"檢舉不當使用失敗"_s},
        {Value::null(), u"檢舉不當使用失敗"_s},
    };
    REPORT_ABUSE_FORM* form = show();
    tapRow(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason.debugString().toStdString());
        Comp::LOADING_OPEN(form);
        bus.clear();
        Model::setValue(Model::ACT_128, c.reason);
        EXPECT_EQ(bus.keys(), QStringList{u"ACT_128"_s});
        EXPECT_FALSE(Comp::ML()->isOpen());
        EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), c.notice);
        EXPECT_EQ(ticked(), QStringList{u"3"_s});
    }
}

TEST_F(ReportForm, AnAcceptedReportLeadsBackToWhereItWasStarted) {
    const struct {
        const char* what;
        QString put;
        QString left;
        QString host;
        QString raised;
    } cases[] = {
        {"room, host only in the favourites", u"FMS_CHAT_FRAM"_s, u"FMS_LIST"_s, u"20002"_s,
         u"CON_105"_s},
        {"room, host in the paid list", u"FMS_CHAT_FRAM"_s, u""_s, u"20003"_s, u"CON_105"_s},
        {"room, host in no list", u"FMS_CHAT_FRAM"_s, u"FMS_MY"_s, u"99999"_s, u""_s},
        {"profile, whatever the list", u"A_SHOW"_s, u"FMS_TRADE"_s, u"20001"_s, u"CON_240=null"_s},
        {"favourites", u"FMS_MENU"_s, u"FMS_MY"_s, u"20001"_s, u"CON_250=null"_s},
        {"hosts paid for", u""_s, u"FMS_TRADE"_s, u"20001"_s, u"CON_254=null"_s},
        {"all hosts", u""_s, u"FMS_LIST"_s, u"20001"_s, u"CON_104=null"_s},
        {"nothing recorded", u""_s, u""_s, u"20001"_s, u"CON_104=null"_s},
    };
    Model::FMS_LIST_DATA.get()->addItem(row(u"20001"_s));
    const auto favourite = row(u"20002"_s);
    Model::FMS_MY_DATA.get()->addItem(favourite);
    const auto paid = row(u"20003"_s);
    Model::FMS_TRADE_DATA.get()->addItem(paid);
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Comp::ALERT1_MSG_CLOSE();
        Model::PUT = c.put;
        Model::PUT_LEFT = c.left;
        Model::PUT_DATA = c.host;
        bus.clear();
        Model::setValue(Model::ACT_127, Value::null());
        EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"您檢舉不當使用已經送出,我們會盡快處理."_s);
        if (c.raised == u"CON_105"_s) {
            ASSERT_EQ(bus.keys(), QStringList({u"ACT_127"_s, u"CON_105"_s}));
            EXPECT_EQ(Model::getValue(Model::CON_105).host<model::RoomModel>(),
                      c.host == u"20002"_s ? favourite : paid);
        } else {
            QStringList expected{u"ACT_127=null"_s};
            if (!c.raised.isEmpty())
                expected << c.raised;
            EXPECT_EQ(bus.entries(), expected);
        }
    }
}

TEST_F(ReportForm, ShowingItAgainClearsTheChoiceAndKeepsTheDescription) {
    REPORT_ABUSE_FORM* form = show();
    tapRow(2);
    form->MEMO->setText(u"還沒送出"_s);
    Comp::LOADING_OPEN(form);
    Model::currentEVENT = u""_s;
    Model::setValue(Model::CON_127, Value::null());
    EXPECT_EQ(ticked(), QStringList());
    EXPECT_EQ(form->ABUSE, u""_s);
    EXPECT_EQ(form->MEMO->text(), u"還沒送出"_s);
    EXPECT_FALSE(Comp::ML()->isOpen());
    EXPECT_EQ(Model::currentEVENT, Model::CON_127);
    // Back keeps both until the next showing.
    tapRow(4);
    bus.clear();
    tapOn(form->BTN_MENU);
    EXPECT_EQ(bus.entries(), QStringList{u"CON_280=null"_s});
    EXPECT_EQ(ticked(), QStringList{u"2"_s});
    EXPECT_EQ(form->MEMO->text(), u"還沒送出"_s);
}

TEST_F(ReportForm, EnglishShowsNextAndTheTraditionalTexts) {
    Model::SYS_LANG = u"en"_s;
    REPORT_ABUSE_FORM* form = show();
    EXPECT_EQ(form->BTN_NEXT->label(), u"NEXT"_s);
    EXPECT_EQ(form->TITLE->text(), u"檢舉"_s);
    EXPECT_EQ(form->TYPE7->text(), u"此帳號令人反感"_s);
    EXPECT_EQ(form->MEMO->prompt(), u"請描述檢舉內容"_s);
    // The title follows the form's width.
    window->setWidth(400);
    settle();
    EXPECT_EQ(form->TITLE->layoutWidth(), 400 - 130);
}

} // namespace
} // namespace screen_test
