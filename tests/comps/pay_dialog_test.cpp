// The pay prompts and the confirmations together: the price sentence a pay choice builds, the
// hand-over from prompt to confirmation, the automatic-payment mark, and the chat room's own
// closing of confirmations when its connection breaks.
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY2_MSG.h"
#include "comps/ALERT_PAY3_CONFORM_MSG.h"
#include "comps/ALERT_PAY3_MSG.h"
#include "comps/ALERT_PAY_MSG.h"
#include "ui/text/label.h"

#include "tests/comps/dialog_stage.h"

using namespace Qt::StringLiterals;
using comps::Comp;
using model::Model;
using namespace dialog_test;

namespace {

using PayDialogs = DialogStage;

TEST_F(PayDialogs, PayChoiceQuotesThePricePerMinuteInItsShortestForm) {
    const struct {
        double price;
        QString text;
    } prices[] = {{0, u"0"_s}, {30, u"30"_s}, {2.5, u"2.5"_s}, {1e21, u"1e+21"_s}, {0.1, u"0.1"_s}};
    for (const auto& p : prices) {
        SCOPED_TRACE(p.text.toStdString());
        Model::FMS->PAY6 = p.price;
        Model::FMS->PAY7 = p.price * 2;
        Comp::ALERT_PAY2_MSG_OPEN(owner(), u"您必需付費 一對多 才可以發言"_s);
        tapOn(Comp::ALERT_PAY2(), u"_ALERT_PAY2_MSG_Button1"_s);
        EXPECT_EQ(Comp::ALERT_PAY2_CONFORM()->POP_MSG->text(),
                  u"和主持人[一對多視訊]每分鐘"_s + p.text + u"點"_s);
        Comp::ALERT_PAY3_MSG_OPEN(owner(), u"您必需付費 一對一 才可以發言"_s);
        tapOn(Comp::ALERT_PAY3(), u"_ALERT_PAY3_MSG_Button1"_s);
        EXPECT_EQ(Comp::ALERT_PAY3_CONFORM()->POP_MSG->text(),
                  u"和主持人[一對一視訊]每分鐘"_s + runtime::Value::numberToText(p.price * 2) +
                      u"點"_s);
        closeEveryDialog();
    }
}

TEST_F(PayDialogs, PayingHandsOverToOneConfirmationWhoseCancelKeepsTheMark) {
    Model::FMS->PAY6 = 30;
    Comp::ALERT_PAY2_MSG_OPEN(owner(), u"您必需付費 一對多 才可以發言"_s);
    auto* prompt = Comp::ALERT_PAY2();
    tapOn(prompt, u"_ALERT_PAY2_MSG_Button1"_s);
    EXPECT_EQ(Model::PAY_AUTO, u"1"_s);
    EXPECT_FALSE(prompt->isOpen());
    auto* confirmation = Comp::ALERT_PAY2_CONFORM();
    ASSERT_TRUE(confirmation->isOpen());
    EXPECT_EQ(confirmation->owner(), prompt);
    EXPECT_EQ(window->findChildren<comps::ALERT_PAY2_CONFORM_MSG*>().size(), 1);

    BusRecorder bus;
    tapOn(confirmation, u"_ALERT_PAY2_CONFORM_MSG_Button2"_s);
    EXPECT_EQ(bus.keys(), QStringList{Model::CON_218});
    EXPECT_EQ(Model::PAY_AUTO, u"1"_s);
    EXPECT_FALSE(confirmation->isOpen());
}

TEST_F(PayDialogs, TheMarkIsSetBeforeTheRoomHearsAndLaterLeavesItAlone) {
    QObject room;
    QString markSeen;
    Model::getModel()->addEventListener(
        Model::NET_112, &room, [&markSeen](runtime::Event&) { markSeen = Model::PAY_AUTO; });
    Comp::ALERT_PAY_MSG_OPEN(owner(), u"主持人[一對多]忙線中"_s);
    tapOn(Comp::ALERT_PAY(), u"_ALERT_PAY_MSG_Button1"_s);
    EXPECT_EQ(markSeen, u"1"_s);

    // "等一下再決定" and "選擇其他主持人" leave the mark as they find it.
    for (const char* button : {"_ALERT_PAY_MSG_Button3", "_ALERT_PAY_MSG_Button2"}) {
        Model::PAY_AUTO = u"0"_s;
        Comp::ALERT_PAY_MSG_OPEN(owner(), u"您的點數不足無法[一對多]請購買點數"_s);
        tapOn(Comp::ALERT_PAY(), QString::fromLatin1(button));
        EXPECT_EQ(Model::PAY_AUTO, u"0"_s) << button;
        EXPECT_FALSE(Comp::ALERT_PAY()->isOpen());
    }
}

TEST_F(PayDialogs, BothConfirmationsMayBeOpenAndEachClosesOnItsOwn) {
    Comp::ALERT_PAY2_CONFORM_MSG_OPEN(owner(), u"和主持人[一對多]每分鐘30點"_s);
    Comp::ALERT_PAY3_CONFORM_MSG_OPEN(owner(), u"和主持人[一對一]每分鐘60點"_s);
    BusRecorder bus;
    tapOn(Comp::ALERT_PAY3_CONFORM(), u"_ALERT_PAY3_CONFORM_MSG_Button1"_s);
    EXPECT_TRUE(Comp::ALERT_PAY2_CONFORM()->isOpen());
    EXPECT_FALSE(Comp::ALERT_PAY3_CONFORM()->isOpen());
    tapOn(Comp::ALERT_PAY2_CONFORM(), u"_ALERT_PAY2_CONFORM_MSG_Button1"_s);
    EXPECT_EQ(bus.keys(), (QStringList{Model::CON_207, Model::CON_205}));
    EXPECT_FALSE(Comp::ALERT_PAY2_CONFORM()->isOpen());
}

TEST_F(PayDialogs, ChatRoomClosesOpenConfirmationsWithoutACommand) {
    Comp::ALERT_PAY3_CONFORM_MSG_OPEN(owner(), u"和主持人[一對一]每分鐘60點"_s);
    BusRecorder bus;
    // As the chat room does when its connection closes: only what is open.
    for (ui::SkinnablePopUpContainer* c :
         {static_cast<ui::SkinnablePopUpContainer*>(Comp::ALERT_PAY2_CONFORM()),
          static_cast<ui::SkinnablePopUpContainer*>(Comp::ALERT_PAY3_CONFORM())}) {
        if (c && c->isOpen())
            c->close(false);
    }
    EXPECT_FALSE(Comp::ALERT_PAY3_CONFORM()->isOpen());
    EXPECT_TRUE(bus.keys().isEmpty());
}

TEST_F(PayDialogs, ReopeningAPromptReplacesItsMessageAndPromptsStandApart) {
    Comp::ALERT_PAY_MSG_OPEN(owner(), u"主持人[一對多]忙線中"_s);
    Comp::ALERT_PAY3_MSG_OPEN(owner(), u"您必須付費[一對一]才可以上傳自己的[視訊]"_s);
    Comp::ALERT_PAY3_MSG_OPEN(owner(), u"您必須付費[一對一]才可以上傳自己的[聲音]"_s);
    settle();
    EXPECT_EQ(Comp::ALERT_PAY3()->POP_MSG->text(), u"您必須付費[一對一]才可以上傳自己的[聲音]"_s);
    EXPECT_EQ(window->findChildren<comps::ALERT_PAY3_MSG*>().size(), 1);
    tapOn(Comp::ALERT_PAY3(), u"_ALERT_PAY3_MSG_Button3"_s);
    EXPECT_FALSE(Comp::ALERT_PAY3()->isOpen());
    EXPECT_TRUE(Comp::ALERT_PAY()->isOpen());
    EXPECT_EQ(Comp::ALERT_PAY()->POP_MSG->text(), u"主持人[一對多]忙線中"_s);
}

} // namespace
