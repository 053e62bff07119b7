// The menu screen on its own: the guest and member lists with their texts, icons and order, by
// platform and edition; built whole once and later only the user's rows (the guest row kept in
// place, the member rows replaced); the member's reload request and its refresh; row taps with
// the return values set first and the selection cleared on the clock; the help row, the version
// label and the host-list button.
#include "views/pages/FMS_MENU.h"

#include "comps/HMENU.h"
#include "model/FMS_SOUND.h"
#include "model/MENUModel.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/text/label.h"

#include "tests/views/screen_stage.h"

namespace screen_test {
namespace {

using model::MENUModel;
using views::FMS_MENU;

// A row as "ID|TYPE|SORT|TITLE|ICON|DESC|EVENT"; a null DESC reads "<null>".
QString describe(const MENUModel& row) {
    return QStringList{row.ID,    row.TYPE, row.SORT,
                       row.TITLE, row.ICON, row.DESC.isNull() ? u"<null>"_s : row.DESC,
                       row.EVENT}
        .join(u'|');
}

QStringList describe(const model::MenuList& list) {
    QStringList rows;
    for (const auto& row : list.items())
        rows << describe(*row);
    return rows;
}

QStringList ids(const model::MenuList& list) {
    QStringList result;
    for (const auto& row : list.items())
        result << row->ID;
    return result;
}

model::MenuList& guestList() {
    return *Model::MAIN_MENU_USER_DATA.get();
}
model::MenuList& memberList() {
    return *Model::MAIN_MENU_MEMBER_DATA.get();
}

std::shared_ptr<MENUModel> rowWithId(model::MenuList& list, const QString& id) {
    for (const auto& row : list.items()) {
        if (row->ID == id)
            return row;
    }
    return nullptr;
}

const QStringList kGuestRows = {
    u"USER|1|100|訪客4200|assets/menu/ICON_MAN.png|點數:0點|"_s,
    u"HOST_LIST|2|300|主持人列表|||"_s,
    u"FREE_CAM|4|301|目前在線主持人|assets/menu/icon_freecam.png|<null>|CON_104"_s,
    u"OTHER|2|500|其他|||"_s,
    u"REG|3|501|註冊帳號|assets/menu/icon_reg.png||CON_135"_s,
    u"LOGIN|3|502|登入帳號|assets/menu/icon_login.png||CON_131"_s,
    u"INFO|3|505|使用說明|assets/menu/icon_info.png||CON_258"_s,
};

// The member rows other than the user's and the account's, as every build leaves them.
const QStringList kMemberMiddle = {
    u"MEMBER|2|200|會員|||"_s,
    u"HOST_LIST|2|300|主持人列表|||"_s,
    u"FREE_CAM|4|301|目前在線主持人|assets/menu/icon_freecam.png|<null>|CON_104"_s,
    u"A_MY|3|401|我的最愛主持人|assets/menu/icon_fav.png||CON_250"_s,
    u"A_TRADE|3|402|已消費主持人|assets/menu/icon_rechost.png||CON_254"_s,
    u"OTHER|2|500|更多|||"_s,
    u"BUYW|3|502|購買點數(網站)|assets/menu/icon_buy.png||CON_229"_s,
    u"INFO|3|511|使用說明|assets/menu/icon_info.png||CON_258"_s,
    u"LOGIN|3|513|登出帳號|assets/menu/icon_logout.png||CON_101"_s,
};

QStringList memberRows(const QString& user, const QString& account) {
    QStringList rows = kMemberMiddle;
    rows.insert(0, user);
    rows.insert(2, account);
    return rows;
}

class MenuScreen : public ScreenStage<FMS_MENU> {
protected:
    void signInAs(const QString& userId, const QString& name, const QString& sex, double points) {
        Model::USER->U_ID = userId;
        Model::USER->NAME = name;
        Model::USER->SEX = sex;
        Model::USER->UP2_AC = points;
        Model::USER->LTYPE = u"UU"_s;
        Model::USER->NICKNAME = u"member01"_s;
        Model::USER->UIDPASSWORD = u"secret-pw"_s;
        bus.mask(u"secret-pw"_s);
    }
    // Taps the list's row `index`.
    void tapRow(int index) {
        ui::List* list = screen()->MAIN_MENU;
        list->validateNow();
        tapOn(list, list->rowRect(index).center().toPoint());
    }
    QStringList raised(const std::function<void()>& act) {
        bus.clear();
        act();
        return bus.entries();
    }
};

TEST_F(MenuScreen, AGuestSeesTheGuestListAndTheMemberListIsBuiltBehindIt) {
    // A guest not yet named is named by the menu, with its number (0.00042 of 10000000).
    Model::USER->NAME = u""_s;
    clock.setRandomValues({0.00042});
    FMS_MENU* menu = show();
    EXPECT_EQ(Model::USER->NAME, u"訪客4200"_s);
    ASSERT_TRUE(menu);
    EXPECT_EQ(describe(guestList()), kGuestRows);
    EXPECT_EQ(menu->MAIN_MENU->dataProvider(), &guestList());
    EXPECT_EQ(menu->MAIN_MENU->length(), 7);
    // First-build texts: no name, no points, no member id yet.
    EXPECT_EQ(describe(memberList()),
              memberRows(u"USER|1|100||assets/menu/ICON_MAN.png|剩餘點數:0點|CON_230"_s,
                         u"ACCOUNT|4|202|帳號資料|assets/menu/icon_account.png|編號|CON_150"_s));
    for (const auto& row : guestList().items() + memberList().items()) {
        EXPECT_TRUE(row->DATA.isNull()) << row->ID.toStdString();
        EXPECT_EQ(row->MEMO, u""_s);
    }
    EXPECT_EQ(bus.keys(), QStringList()); // a guest asks for nothing
    EXPECT_EQ(Model::LAST_ACTION, qint64(1.7e9));

    EXPECT_EQ(menu->TITLE1->text(), u"主目錄"_s);
    EXPECT_EQ(menu->TITLE1->layoutWidth(), kScreenWidth - 150);
    EXPECT_EQ(menu->TITLE2->text(), u"v0.0.53"_s);
    EXPECT_EQ(menu->TITLE2->layoutWidth(), 90);
    // Every row is drawn by the menu row renderer.
    auto* first = qobject_cast<comps::HMENU*>(menu->MAIN_MENU->rendererForIndex(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(ui::findById<ui::Label>(first->HG, u"title"_s)->text(), u"訪客4200"_s);
    EXPECT_TRUE(window->grab().save(screenshotPath(u"menu_guest.png"_s)));
}

TEST_F(MenuScreen, TheHeaderFollowsTheScreensWidth) {
    FMS_MENU* menu = show(400, 600);
    EXPECT_EQ(menu->TITLE1->layoutWidth(), 250);
    window->setWidth(360);
    settle();
    EXPECT_EQ(menu->TITLE1->layoutWidth(), 210);
}

TEST_F(MenuScreen, RowsByPlatformAndEdition) {
    struct Case {
        QString os;
        QString edition;
        QStringList guest;
        QStringList member;
    };
    const QStringList guest = {u"USER"_s, u"HOST_LIST"_s, u"FREE_CAM"_s, u"OTHER"_s,
                               u"REG"_s,  u"LOGIN"_s,     u"INFO"_s};
    const QStringList member = {u"USER"_s,     u"MEMBER"_s, u"ACCOUNT"_s, u"HOST_LIST"_s,
                                u"FREE_CAM"_s, u"A_MY"_s,   u"A_TRADE"_s, u"OTHER"_s,
                                u"BUYW"_s,     u"INFO"_s,   u"LOGIN"_s};
    const auto with = [](QStringList list, int at, const QString& id) {
        list.insert(at, id);
        return list;
    };
    const Case cases[] = {
        {u"ios"_s, u"ZOVANTE"_s, guest, member},
        {u"ios"_s, u"TIRANEX"_s, guest, member},
        {u"ios"_s, u"BRISOLA"_s, guest, with(member, 10, u"CONTACTUS"_s)},
        {u"android"_s, u"ZOVANTE"_s, with(guest, 6, u"EXIT"_s), with(member, 11, u"EXIT"_s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.os + u" "_s + c.edition).toStdString());
        guestList().removeAll();
        memberList().removeAll();
        Model::APP->OS = c.os;
        Model::APP->VERSION = c.edition;
        show();
        EXPECT_EQ(ids(guestList()), c.guest);
        EXPECT_EQ(ids(memberList()), c.member);
        if (c.member.contains(u"CONTACTUS"_s)) {
            EXPECT_EQ(describe(*rowWithId(memberList(), u"CONTACTUS"_s)),
                      u"CONTACTUS|3|512|客服中心|assets/menu/icon_service.png||CON_140"_s);
        }
    }
    EXPECT_EQ(describe(*rowWithId(guestList(), u"EXIT"_s)),
              u"EXIT|3|504|離開|assets/menu/icon_exit.png||CON_102"_s);
    EXPECT_EQ(describe(*rowWithId(memberList(), u"EXIT"_s)),
              u"EXIT|3|514|離開|assets/menu/icon_exit.png||CON_102"_s);
    Model::SYS_LANG = u"en"_s;
    memberList().removeAll();
    show();
    EXPECT_EQ(rowWithId(memberList(), u"EXIT"_s)->TITLE, u"Exit"_s);
    EXPECT_EQ(rowWithId(memberList(), u"MEMBER"_s)->TITLE, u"會員"_s); // the fallback
}

TEST_F(MenuScreen, AMemberSeesTheMemberListAndAsksForItsData) {
    signInAs(u"70100"_s, u"小美"_s, u"0"_s, 12.5);
    Model::PUT = u"A_SHOW"_s;
    Model::PUT_DATA = u"10001"_s;
    FMS_MENU* menu = show();
    EXPECT_EQ(bus.entries(), QStringList{u"CON_120=[\"member01\", \"***\"]"_s});
    EXPECT_EQ(Model::getValue(Model::CON_120).at(1).asText(), u"secret-pw"_s);
    EXPECT_EQ(Model::PUT, u"FMS_MENU"_s);
    EXPECT_EQ(Model::PUT_DATA, u""_s);
    EXPECT_EQ(menu->MAIN_MENU->dataProvider(), &memberList());
    EXPECT_EQ(
        describe(memberList()),
        memberRows(u"USER|1|100|小美|assets/menu/ICON_WOMAN.png|剩餘點數:12.5點|CON_230"_s,
                   u"ACCOUNT|4|202|帳號資料|assets/menu/icon_account.png|編號 LV70100|CON_150"_s));
    EXPECT_TRUE(window->grab().save(screenshotPath(u"menu_member.png"_s)));

    // Any sex but "0", the empty one included, has the man's icon; points in the shortest form.
    for (const QString& sex : {u"1"_s, u""_s}) {
        Model::USER->SEX = sex;
        Model::USER->UP2_AC = 120;
        Model::setValue(Model::CON_130, Value::null());
        EXPECT_EQ(describe(*memberList().getItemAt(0)),
                  u"USER|1|100|小美|assets/menu/ICON_MAN.png|剩餘點數:120點|CON_230"_s);
    }

    // A member without a display name keeps none: only a guest is given one.
    Model::USER->NAME = u""_s;
    Model::setValue(Model::CON_130, Value::null());
    EXPECT_EQ(Model::USER->NAME, u""_s);
}

TEST_F(MenuScreen, LaterBuildsChangeOnlyTheUsersRows) {
    FMS_MENU* menu = show();
    const auto guestUser = guestList().getItemAt(0);
    const QList<std::shared_ptr<MENUModel>> guestRows = guestList().items();
    const QList<std::shared_ptr<MENUModel>> memberRowsBefore = memberList().items();

    // The guest's row takes the new name in place, and its row shows it at once.
    Model::USER->NAME = u"訪客123"_s;
    Model::setValue(Model::CON_130, Value::null());
    EXPECT_EQ(Model::currentEVENT, u"CON_130"_s);
    EXPECT_EQ(guestList().items(), guestRows);
    EXPECT_EQ(guestUser->TITLE, u"訪客123"_s);
    settle();
    EXPECT_EQ(ui::findById<ui::Label>(menu->MAIN_MENU->rendererForIndex(0), u"title"_s)->text(),
              u"訪客123"_s);

    // A member: the user and account rows are new objects, every other row stays.
    signInAs(u"70100"_s, u"小美"_s, u"1"_s, 500);
    Model::setValue(Model::CON_130, Value::null());
    EXPECT_EQ(menu->MAIN_MENU->dataProvider(), &memberList());
    const QList<std::shared_ptr<MENUModel>> memberRowsAfter = memberList().items();
    ASSERT_EQ(memberRowsAfter.size(), 11);
    for (int i = 0; i < 11; ++i) {
        const bool replaced = i == 0 || i == 2;
        EXPECT_EQ(memberRowsAfter[i] != memberRowsBefore[i], replaced) << i;
    }
    EXPECT_EQ(memberList().getItemAt(2)->DESC, u"編號 LV70100"_s);

    // The member data was reloaded: the rows again, with the reload's texts.
    Model::USER->UP2_AC = 450;
    Model::setValue(Model::ACT_110, Value::null());
    EXPECT_EQ(memberList().getItemAt(0)->DESC, u"剩餘點數:450點"_s);
    EXPECT_EQ(memberList().getItemAt(2)->DESC, u"編號 LV70100"_s);
    EXPECT_EQ(ids(memberList()).size(), 11);

    // Signed out: the guest list is shown as it was, the member list keeps its rows.
    Model::USER->U_ID = u""_s;
    Model::USER->NAME = u""_s;
    clock.setRandomValues({0.5});
    bus.clear();
    Model::setValue(Model::CON_101, Value::null());
    EXPECT_EQ(bus.keys(), QStringList{Model::CON_101});
    EXPECT_EQ(menu->MAIN_MENU->dataProvider(), &guestList());
    EXPECT_EQ(guestList().items(), guestRows);
    EXPECT_EQ(guestUser->TITLE, u"訪客5000000"_s) << "a guest left without a name is named";
    EXPECT_EQ(Model::USER->NAME, u"訪客5000000"_s);
    EXPECT_EQ(memberList().getItemAt(0)->TITLE, u"小美"_s);
    // A reload that lands now refreshes the member list behind the guest list.
    Model::USER->UP2_AC = 90;
    Model::setValue(Model::ACT_110, Value::null());
    EXPECT_EQ(memberList().getItemAt(0)->DESC, u"剩餘點數:90點"_s);
    EXPECT_EQ(menu->MAIN_MENU->dataProvider(), &guestList());

    // Once the screen is taken out, reloads leave the rows alone.
    menu->removing();
    Model::USER->UP2_AC = 1;
    Model::setValue(Model::ACT_110, Value::null());
    EXPECT_EQ(memberList().getItemAt(0)->DESC, u"剩餘點數:90點"_s);
}

TEST_F(MenuScreen, ARowTapRaisesItsCommandAfterSettingWhereToReturn) {
    FMS_MENU* menu = show();
    QString putWhenRaised = u"(not raised)"_s;
    QString putDataWhenRaised;
    QObject probe;
    Model::getModel()->addEventListener(Model::CON_135, &probe, [&](runtime::Event&) {
        putWhenRaised = Model::PUT;
        putDataWhenRaised = Model::PUT_DATA;
    });
    Model::PUT = u"FMS_LIST"_s;
    Model::PUT_DATA = u"10001"_s;
    const int clicks = model::FMS_SOUND::clickStartCount();
    clock.advance(500); // the build's own deselect timer has run out

    EXPECT_EQ(raised([&] { tapRow(4); }), QStringList{u"CON_135=null"_s}); // "REG"
    EXPECT_EQ(putWhenRaised, u"FMS_MENU"_s);
    EXPECT_EQ(putDataWhenRaised, u""_s);
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks + 1);
    EXPECT_EQ(menu->MAIN_MENU->selectedIndex(), 4);
    clock.advance(1499);
    EXPECT_EQ(menu->MAIN_MENU->selectedIndex(), 4);
    clock.advance(1);
    EXPECT_EQ(menu->MAIN_MENU->selectedIndex(), -1);

    // Section captions and the guest's own row do nothing and stay selected.
    for (int row : {0, 3}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(raised([&] { tapRow(row); }), QStringList());
        clock.advance(2000);
        EXPECT_EQ(menu->MAIN_MENU->selectedIndex(), row);
    }
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks + 1);
    // ... until the next build, which clears the selection at once and again 500 ms later.
    Model::setValue(Model::CON_130, Value::null());
    EXPECT_EQ(menu->MAIN_MENU->selectedIndex(), -1);
    menu->MAIN_MENU->setSelectedIndex(2);
    clock.advance(500);
    EXPECT_EQ(menu->MAIN_MENU->selectedIndex(), -1);

    EXPECT_EQ(raised([&] { tapRow(2); }), QStringList{u"CON_104=null"_s});
    EXPECT_EQ(raised([&] { tapRow(5); }), QStringList{u"CON_131=null"_s});
}

TEST_F(MenuScreen, AMembersRowsRaiseTheirCommands) {
    signInAs(u"70100"_s, u"小美"_s, u"0"_s, 500);
    show();
    const QStringList expected[] = {
        {u"CON_230=null"_s}, {}, {u"CON_150=null"_s}, {}, {u"CON_104=null"_s}, {u"CON_250=null"_s},
        {u"CON_254=null"_s}, {}, {u"CON_229=null"_s}};
    for (int row = 0; row < int(std::size(expected)); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(raised([&] { tapRow(row); }), expected[row]);
    }
}

TEST_F(MenuScreen, TheHelpRowShowsTheHelpPageAndRebuilds) {
    Model::APP->DOC_URL = u"http://127.0.0.1:9/APK/APP/app.phtml?FID=1"_s;
    for (const auto& [lang, title] :
         {std::pair{u"zh-TW"_s, u"使用說明"_s}, std::pair{u"zh-CN"_s, u"使用说明"_s},
          std::pair{u"en"_s, u"使用說明"_s}}) {
        SCOPED_TRACE(lang.toStdString());
        Model::SYS_LANG = lang;
        FMS_MENU* menu = show();
        EXPECT_EQ(raised([&] { tapRow(6); }),
                  QStringList({u"CON_258=null"_s,
                               u"CON_271=[\"http://127.0.0.1:9/APK/APP/app.phtml?FID=1\", \""_s +
                                   title + u"\"]"_s}));
        // Rebuilt behind the page while the tap was asked about; the tap's selection follows
        // and is cleared 1500 ms later.
        EXPECT_EQ(menu->MAIN_MENU->selectedIndex(), 6);
        clock.advance(1500);
        EXPECT_EQ(menu->MAIN_MENU->selectedIndex(), -1);
    }
}

TEST_F(MenuScreen, TheHeaderAsksForAVersionCheckAndTheHostList) {
    FMS_MENU* menu = show();
    EXPECT_EQ(raised([&] { tapOn(menu->TITLE2); }), QStringList{u"CON_261=2"_s});
    auto* hostList = ui::findById<ui::Button>(menu->actionContent(), u"hostListButton"_s);
    const int clicks = model::FMS_SOUND::clickStartCount();
    EXPECT_EQ(raised([&] { tapOn(hostList); }), QStringList{u"CON_104=null"_s});
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks + 1);
    for (const QString& edition : {u"BRISOLA"_s, u"TIRANEX"_s}) {
        Model::APP->VERSION = edition;
        EXPECT_EQ(raised([&] { tapOn(menu->TITLE2); }), QStringList());
    }
}

} // namespace
} // namespace screen_test
