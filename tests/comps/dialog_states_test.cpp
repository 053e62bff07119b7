// View states of the menus and the chooser (which buttons, in which rows and order, made only
// when a state needs them and reused), and the roads where a dialog's own action re-enters the
// pop-up manager: a listener that closes or reopens the dialog being tapped, and a menu that
// hands over to the sign-in notice.
#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_FMS_LIST_MSG.h"
#include "comps/ALERT_FMS_MSG.h"
#include "comps/ALERT_OPTION_MSG.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

#include "tests/comps/dialog_stage.h"

using namespace Qt::StringLiterals;
using comps::Comp;
using model::Model;
using namespace dialog_test;

namespace {

QStringList labels(ui::Group* row) {
    QStringList out;
    for (ui::Component* c : row->elements()) {
        if (auto* b = qobject_cast<ui::Button*>(c))
            out << b->label();
    }
    return out;
}

// The rows of a button column, each as its labels.
QList<QStringList> rowsOf(ui::Component* dialog) {
    auto* area = ui::findById<ui::Group>(dialog, u"buttonArea"_s);
    QList<QStringList> rows;
    if (!area)
        return rows;
    auto* column = qobject_cast<ui::Group*>(area->elementAt(1));
    for (ui::Component* c : column->elements()) {
        if (auto* row = qobject_cast<ui::Group*>(c))
            rows << labels(row);
    }
    return rows;
}

using DialogStates = DialogStage;

TEST_F(DialogStates, HostMenuRowsFollowEditionAndFavourite) {
    const struct {
        QString edition;
        bool favourite;
        QList<QStringList> rows;
    } cases[] = {
        {u"ZOVANTE"_s, false, {{u"視訊聊天"_s, u"詳細資料"_s}, {u"加入最愛"_s, u"贈送禮物"_s}, {}}},
        {u"ZOVANTE"_s, true, {{u"視訊聊天"_s, u"詳細資料"_s}, {u"移除最愛"_s, u"贈送禮物"_s}, {}}},
        {u"BRISOLA"_s,
         false,
         {{u"視訊聊天"_s, u"詳細資料"_s},
          {u"加入最愛"_s, u"贈送禮物"_s},
          {u"留言給女友"_s, u"檢舉不當使用"_s}}},
        {u"BRISOLA"_s,
         true,
         {{u"視訊聊天"_s, u"詳細資料"_s},
          {u"移除最愛"_s, u"贈送禮物"_s},
          {u"留言給女友"_s, u"檢舉不當使用"_s}}},
        {u"ZOVANTE"_s, false, {{u"視訊聊天"_s, u"詳細資料"_s}, {u"加入最愛"_s, u"贈送禮物"_s}, {}}},
    };
    Model::PUT_DATA = u"10001"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition.toStdString() + (c.favourite ? " favourite" : ""));
        Model::APP->VERSION = c.edition;
        Model::FMS_MY_DATA->removeAll();
        if (c.favourite)
            Model::FMS_MY_DATA->addItem(host(u"10001"_s, u"小雪"_s));
        Comp::ALERT4_MSG_OPEN(owner(), u"請選擇您要的操作!"_s);
        settle();
        EXPECT_EQ(rowsOf(Comp::ALERT4()), c.rows);
        Comp::ALERT4_MSG_CLOSE();
    }
}

TEST_F(DialogStates, StateButtonsAreMadeWhenAStateFirstNeedsThemAndReused) {
    // A fresh menu, opened as the pop-up manager opens it: the state asked for at construction
    // is replaced at once and never makes its buttons.
    comps::ALERT4_MSG menu;
    menu.setWidth(kScreenWidth);
    menu.setHeight(kScreenHeight);
    menu.open(owner());
    menu.showState(u"MY0"_s);
    settle();
    EXPECT_TRUE(ui::findById(&menu, u"_ALERT4_MSG_Button3"_s));
    for (const char* id : {"_ALERT4_MSG_Button4", "_ALERT4_MSG_Button6", "_ALERT4_MSG_Button7"})
        EXPECT_FALSE(ui::findById(&menu, QString::fromLatin1(id))) << id;
    auto* add = ui::findById(&menu, u"_ALERT4_MSG_Button3"_s);

    menu.showState(u"MY1"_s);
    settle();
    auto* remove = ui::findById(&menu, u"_ALERT4_MSG_Button4"_s);
    ASSERT_TRUE(remove);
    EXPECT_FALSE(add->isVisible());
    EXPECT_EQ(ui::findById<ui::Group>(&menu, u"_ALERT4_MSG_HGroup5"_s)->elementIndex(add), -1);

    menu.showState(u"MY0"_s);
    settle();
    EXPECT_EQ(ui::findById(&menu, u"_ALERT4_MSG_Button3"_s), add);
    EXPECT_EQ(ui::findById<ui::Group>(&menu, u"_ALERT4_MSG_HGroup5"_s)->elementIndex(add), 0);
    EXPECT_EQ(menu.findChildren<ui::Button*>(u"_ALERT4_MSG_Button3"_s).size(), 1);
    EXPECT_FALSE(ui::findById(&menu, u"_ALERT4_MSG_Button6"_s));

    // A name the menu does not know shows the base rows and breaks nothing.
    menu.showState(u"FMS_LIST"_s);
    settle();
    EXPECT_EQ(menu.currentState(), QString());
    EXPECT_EQ(rowsOf(&menu),
              (QList<QStringList>{{u"視訊聊天"_s, u"詳細資料"_s}, {u"贈送禮物"_s}, {}}));
    menu.close();
}

TEST_F(DialogStates, RoomMenuRowsFollowEditionAndFavourite) {
    const struct {
        QString edition;
        bool favourite;
        QList<QStringList> rows;
    } cases[] = {
        {u"ZOVANTE"_s, false, {{u"加入最愛"_s, u"贈送禮物"_s}, {u"購買點數"_s}}},
        {u"ZOVANTE"_s, true, {{u"移除最愛"_s, u"贈送禮物"_s}, {u"購買點數"_s}}},
        {u"BRISOLA"_s, false, {{u"加入最愛"_s, u"贈送禮物"_s}, {u"購買點數"_s, u"檢舉不當使用"_s}}},
        {u"BRISOLA"_s, true, {{u"移除最愛"_s, u"贈送禮物"_s}, {u"購買點數"_s, u"檢舉不當使用"_s}}},
    };
    Model::PUT_DATA = u"10001"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition.toStdString() + (c.favourite ? " favourite" : ""));
        Model::APP->VERSION = c.edition;
        Model::FMS_MY_DATA->removeAll();
        if (c.favourite)
            Model::FMS_MY_DATA->addItem(host(u"10001"_s, u"小雪"_s));
        Comp::ALERT_OPTION_MSG_OPEN(owner());
        settle();
        EXPECT_EQ(rowsOf(Comp::ALERT_OPTION()), c.rows);
        Comp::ALERT_OPTION_MSG_CLOSE();
    }
    // A lone "購買點數" takes the left half of its row.
    Model::APP->VERSION = u"ZOVANTE"_s;
    Comp::ALERT_OPTION_MSG_OPEN(owner());
    settle();
    auto* row = part<ui::Group>(Comp::ALERT_OPTION(), u"_ALERT_OPTION_MSG_HGroup4"_s);
    auto* buy = part<ui::Button>(Comp::ALERT_OPTION(), u"_ALERT_OPTION_MSG_Button4"_s);
    EXPECT_EQ(buy->layoutBounds().x(), 0);
    EXPECT_NEAR(buy->layoutWidth(), row->layoutWidth() / 2, 1);
    // The title bar row is the screen less 20 wide, and sets the panel's width.
    EXPECT_EQ(part(Comp::ALERT_OPTION(), u"_ALERT_OPTION_MSG_HGroup1"_s)->layoutWidth(), 300);
    EXPECT_EQ(part(Comp::ALERT_OPTION(), u"panel"_s)->geometry().x(), 10);
}

TEST_F(DialogStates, ChooserSwapsItsPairOfButtonsAndReusesThem) {
    // A fresh chooser, opened as the pop-up manager opens it.
    comps::ALERT_FMS_LIST_MSG chooser;
    chooser.setWidth(kScreenWidth);
    chooser.setHeight(kScreenHeight);
    chooser.open(owner());
    chooser.showState(u"FMS_LIST"_s);
    settle();
    auto* buttons = part<ui::Group>(&chooser, u"_ALERT_FMS_LIST_MSG_VGroup2"_s);
    EXPECT_EQ(labels(buttons), (QStringList{u"我的最愛"_s, u"已消費主持人"_s}));
    EXPECT_EQ(chooser.FMS_LIST_BTN, nullptr);
    ui::Button* favourites = chooser.FMS_MY_BTN;

    chooser.showState(u"FMS_TRADE"_s);
    settle();
    EXPECT_EQ(labels(buttons), (QStringList{u"主持人列表"_s, u"我的最愛"_s}));
    EXPECT_EQ(chooser.FMS_MY_BTN, favourites);
    EXPECT_EQ(buttons->elementIndex(chooser.FMS_TRADE_BTN), -1);
    EXPECT_EQ(chooser.findChildren<ui::Button*>(u"FMS_MY_BTN"_s).size(), 1);
    // The panel is the title bar's width: the screen less 20.
    EXPECT_EQ(part(&chooser, u"_ALERT_FMS_LIST_MSG_Group2"_s)->layoutWidth(), 300);
    EXPECT_EQ(part(&chooser, u"panel"_s)->geometry().x(), 10);
    chooser.close();
}

TEST_F(DialogStates, LeavingTheRoomMayCloseTheOtherHostNoticeDuringItsOwnClick) {
    // The chat room closes the notice while it leaves its room.
    QObject room;
    int leaves = 0;
    Model::getModel()->addEventListener(Model::FMS_CHAT_REMOVING_EVENT, &room,
                                        [&leaves](runtime::Event&) {
                                            ++leaves;
                                            Comp::ALERT_FMS_MSG_CLOSE();
                                        });
    Model::PUT_LEFT = u"FMS_MY"_s;
    Comp::ALERT_FMS_MSG_OPEN(owner(), u"主持人不在線上"_s);
    BusRecorder bus;
    int closes = 0;
    Comp::ALERT_FMS()->addEventListener(ui::PopUpEvent::CLOSE, &room,
                                        [&closes](runtime::Event&) { ++closes; });
    tapOn(Comp::ALERT_FMS(), u"_ALERT_FMS_MSG_Button1"_s);
    EXPECT_EQ(bus.keys(), (QStringList{Model::FMS_CHAT_REMOVING_EVENT, Model::CON_250}));
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Comp::ALERT_FMS()->isOpen());
}

TEST_F(DialogStates, PlainNoticeEventReachesEveryListenerOfItsNameAndMayReopenIt) {
    QObject forms;
    QStringList log;
    // The sign-in, registration and recovery forms listen on the one notice.
    Comp::ALERT1()->addEventListener(u"NICKNAME_ERR"_s, &forms, [&log](runtime::Event&) {
        log << u"sign-in NICKNAME_ERR"_s;
        Comp::ALERT1_MSG_OPEN(nullptr, u"請輸入密碼"_s, u"PASSWORD_ERR"_s);
    });
    Comp::ALERT1()->addEventListener(
        u"NICKNAME_ERR"_s, &forms, [&log](runtime::Event&) { log << u"recovery NICKNAME_ERR"_s; });
    Comp::ALERT1()->addEventListener(u"PASSWORD_ERR"_s, &forms,
                                     [&log](runtime::Event&) { log << u"sign-in PASSWORD_ERR"_s; });
    Model::getModel()->addEventListener(Model::CON_241, &forms,
                                        [&log](runtime::Event&) { log << u"CON_241"_s; });

    Model::currentState = u"A_SHOW"_s;
    Comp::ALERT1_MSG_OPEN(owner(), u"請輸入帳號"_s, u"NICKNAME_ERR"_s);
    tapOn(Comp::ALERT1(), u"_ALERT1_MSG_Button1"_s);
    // The tapped name only, to every listener of it, then CON_241, then the close.
    EXPECT_EQ(log,
              (QStringList{u"sign-in NICKNAME_ERR"_s, u"recovery NICKNAME_ERR"_s, u"CON_241"_s}));
    EXPECT_FALSE(Comp::ALERT1()->isOpen());
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"請輸入密碼"_s);
    EXPECT_EQ(Comp::ALERT1()->EVENT, u"PASSWORD_ERR"_s);

    // No event name, or one nobody listens for: nothing but the close.
    for (const QString& event : {QString(), u""_s, u"TEL_ERR"_s}) {
        log.clear();
        Model::currentState = u"FMS_LIST"_s;
        Comp::ALERT1_MSG_OPEN(owner(), u"x"_s, event);
        tapOn(Comp::ALERT1(), u"titleRow"_s);
        EXPECT_TRUE(log.isEmpty()) << log.join(u", "_s).toStdString();
        EXPECT_FALSE(Comp::ALERT1()->isOpen());
    }
}

TEST_F(DialogStates, GuestRefusedInTheHostMenuGetsTheSignInNoticeOnTop) {
    Model::PUT_LEFT = u"FMS_LIST"_s;
    Model::PUT_DATA = u"10001"_s;
    Model::USER->LTYPE = u"U"_s;
    Model::FMS_LIST_DATA->addItem(host(u"10001"_s, u"小雪"_s));
    Comp::ALERT4_MSG_OPEN(owner(), u"請選擇您要的操作!"_s);
    BusRecorder bus;
    tapOn(Comp::ALERT4(), u"_ALERT4_MSG_Button5"_s);
    EXPECT_TRUE(bus.keys().isEmpty());
    EXPECT_FALSE(Comp::ALERT4()->isOpen());
    auto* notice = Comp::ALERT2();
    ASSERT_TRUE(notice->isOpen());
    EXPECT_EQ(notice->owner(), Comp::ALERT4());
    EXPECT_EQ(notice->POP_MSG->text(), u"請先登入會員才能使用 [送禮]"_s);
    // It is the one under a finger in the middle of the screen.
    QWidget* hit = window->childAt(160, 240);
    while (hit && hit->parentWidget() != window.get())
        hit = hit->parentWidget();
    EXPECT_EQ(hit, notice);
    // Its cancel goes back by the list the host was chosen from.
    tapOn(notice, u"BTN_CLOSE"_s);
    EXPECT_EQ(bus.keys(), QStringList{Model::CON_260});
    EXPECT_FALSE(notice->isOpen());
}

TEST_F(DialogStates, SignInFromTheNoticeLeavesTheRoomAndResetsItsRecordFirst) {
    QObject room;
    QStringList log;
    Model::FMS->AID = u"10001"_s;
    Model::getModel()->addEventListener(
        Model::FMS_CHAT_REMOVING_EVENT, &room,
        [&log](runtime::Event&) { log << u"leave, room "_s + Model::FMS->AID; });
    Model::getModel()->addEventListener(Model::CON_131, &room, [&log](runtime::Event&) {
        log << u"sign-in screen, room "_s + Model::FMS->AID;
        log << (Comp::ALERT2()->isOpen() ? u"notice open"_s : u"notice closed"_s);
    });
    Comp::ALERT2_MSG_OPEN(owner(), u"請先登入會員才能使用[我的最愛]"_s);
    tapOn(Comp::ALERT2(), u"_ALERT2_MSG_Button1"_s);
    EXPECT_EQ(log,
              (QStringList{u"leave, room 10001"_s, u"sign-in screen, room "_s, u"notice open"_s}));
    EXPECT_FALSE(Comp::ALERT2()->isOpen());
}

} // namespace
