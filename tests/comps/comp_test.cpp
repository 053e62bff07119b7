// The pop-up manager: one instance of each dialog, sized once like the screen, opened over the
// caller and filled after opening; the host action menu's photo, title and state; the room
// option menu's and the list chooser's states; the update record; closing from outside.
#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_FMS_LIST_MSG.h"
#include "comps/ALERT_FMS_MSG.h"
#include "comps/ALERT_GIFT_CONFORM_MSG.h"
#include "comps/ALERT_HTML_MSG.h"
#include "comps/ALERT_OPTION_MSG.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY2_MSG.h"
#include "comps/ALERT_PAY3_CONFORM_MSG.h"
#include "comps/ALERT_PAY3_MSG.h"
#include "comps/ALERT_PAY_MSG.h"
#include "comps/ALERT_RECONNECT_MSG.h"
#include "comps/ALERT_UPDATE_MSG.h"
#include "comps/MobileLoading.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/text/label.h"

#include "tests/comps/dialog_stage.h"

using namespace Qt::StringLiterals;
using comps::Comp;
using model::Model;
using namespace dialog_test;

namespace {

// Goes through the manager's getters, so the list holds its own instances and two calls can be
// compared pointer by pointer. Comp::MA() is left out because it stays null, and the loops here
// call methods on each entry.
QList<ui::SkinnablePopUpContainer*> everyDialog() {
    return {Comp::ALERT_HTML(),
            Comp::ALERT1(),
            Comp::ALERT2(),
            Comp::ALERT4(),
            Comp::ALERT_PAY(),
            Comp::ALERT_PAY2(),
            Comp::ALERT_PAY3(),
            Comp::ALERT_FMS(),
            Comp::ALERT_GIFT_CONFORM(),
            Comp::ALERT_PAY2_CONFORM(),
            Comp::ALERT_PAY3_CONFORM(),
            Comp::ALERT_UPDATE(),
            Comp::ALERT_OPTION(),
            Comp::ALERT_FMS_LIST(),
            Comp::ALERT_RECONNECT(),
            Comp::ML()};
}

// The labels of the buttons in `row`, left to right.
QStringList labels(ui::Group* row) {
    QStringList out;
    // Looks at the direct elements only and skips what is not a button. Visibility is not asked,
    // so a button that a state merely hid would still be listed.
    for (ui::Component* c : row->elements()) {
        if (auto* b = qobject_cast<ui::Button*>(c))
            out << b->label();
    }
    return out;
}

using CompTest = DialogStage;

TEST_F(CompTest, MakesSixteenDialogsOnceAndLeavesTheTitledPopUpUnmade) {
    const auto dialogs = everyDialog();
    // A set drops repeated pointers: two getters sharing one dialog would give 15 here.
    EXPECT_EQ(QSet<ui::SkinnablePopUpContainer*>(dialogs.begin(), dialogs.end()).size(), 16);
    EXPECT_EQ(Comp::MA(), nullptr);
    // Asked again, the getters must give the same pointers in the same order; one that made a new
    // dialog per call would fail.
    EXPECT_EQ(everyDialog(), dialogs);
    for (auto* d : dialogs)
        EXPECT_FALSE(d->isOpen()) << d->id().toStdString();
}

TEST_F(CompTest, EveryDialogCoversTheScreenItWasSizedTo) {
    // One frame dialog and the busy indicator are really opened, since geometry() needs a laid out
    // dialog. The loop over all sixteen further down can only look at the explicit sizes, as the
    // others have not been opened.
    Comp::LOADING_OPEN(owner());
    Comp::ALERT_FMS_MSG_OPEN(owner(), u"主持人不在線上"_s);
    settle();
    for (ui::Component* d :
         {static_cast<ui::Component*>(Comp::ML()), static_cast<ui::Component*>(Comp::ALERT_FMS())})
        EXPECT_EQ(d->geometry(), QRect(0, 0, 320, 480)) << d->id().toStdString();
    for (auto* d : everyDialog()) {
        EXPECT_EQ(d->explicitWidth(), kScreenWidth) << d->id().toStdString();
        EXPECT_EQ(d->explicitHeight(), kScreenHeight) << d->id().toStdString();
    }
}

TEST_F(CompTest, OpenShowsOverTheCallerWithoutBelongingToIt) {
    auto* screen = new ui::Group;
    window->addElement(screen);
    Comp::ALERT1_MSG_OPEN(screen, u"網路連線異常!"_s, QString());
    settle();
    auto* dialog = Comp::ALERT1();
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->owner(), screen);
    EXPECT_FALSE(dialog->isModal());
    // The window is the parent and the caller only the owner. Qt deletes children with their
    // parent, so a dialog parented to the caller would die with it.
    EXPECT_EQ(dialog->parentWidget(), window.get());
    // The caller goes; the notice stays.
    window->removeElement(screen);
    // From here `screen` dangles, while `dialog` must still be valid: the checks below read its
    // state and its message.
    delete screen;
    settle();
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->POP_MSG->text(), u"網路連線異常!"_s);
}

TEST_F(CompTest, SecondOpeningKeepsOneDialogWithTheNewerTextAndEvent) {
    // The two openings follow each other with no settle() between them, so the second one finds
    // the dialog already open.
    Comp::ALERT1_MSG_OPEN(owner(), u"first"_s, u"NICKNAME_ERR"_s);
    Comp::ALERT1_MSG_OPEN(owner(), u"second"_s, u"PASSWORD_ERR"_s);
    settle();
    EXPECT_TRUE(Comp::ALERT1()->isOpen());
    EXPECT_EQ(Comp::ALERT1()->POP_MSG->text(), u"second"_s);
    EXPECT_EQ(Comp::ALERT1()->EVENT, u"PASSWORD_ERR"_s);
    // Counts the dialogs of this class lying directly in the window; a second instance made by the
    // second opening would give 2.
    const auto visible = window->findChildren<comps::ALERT1_MSG*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(visible.size(), 1);
}

TEST_F(CompTest, ClosingAllWhenNoneIsOpenChangesNothingAndClosingRaisesNothing) {
    // Made before the first close, so the check at the end covers both rounds of closing as well
    // as the three openings between them.
    BusRecorder bus;
    closeEveryDialog();
    for (auto* d : everyDialog())
        EXPECT_FALSE(d->isOpen());

    // Two dialogs that the closes below must reach, and the reconnect dialog, which they must not.
    Comp::ALERT_PAY2_CONFORM_MSG_OPEN(owner(), u"x"_s);
    Comp::ALERT_OPTION_MSG_OPEN(owner());
    Comp::ALERT_RECONNECT_MSG_OPEN(owner(), u"重新連線~返回上一頁!"_s, u"ACT_278"_s);
    settle();
    // The disconnection screen's close-all leaves the reconnect dialog.
    Comp::LOADING_CLOSE();
    // Only two of the dialogs closed in this run are open; the remaining calls meet closed ones
    // and must do nothing. ALERT_RECONNECT has no call here, which is why it is still open
    // afterwards.
    Comp::ALERT_FMS_LIST_MSG_CLOSE();
    Comp::ALERT_FMS_MSG_CLOSE();
    Comp::ALERT_GIFT_CONFORM_MSG_CLOSE();
    Comp::ALERT_OPTION_MSG_CLOSE();
    Comp::ALERT_PAY_MSG_CLOSE();
    Comp::ALERT_PAY2_MSG_CLOSE();
    Comp::ALERT_PAY2_CONFORM_MSG_CLOSE();
    Comp::ALERT_PAY3_MSG_CLOSE();
    Comp::ALERT_PAY3_CONFORM_MSG_CLOSE();
    Comp::ALERT_UPDATE_MSG_CLOSE();
    Comp::ALERT1_MSG_CLOSE();
    Comp::ALERT2_MSG_CLOSE();
    Comp::ALERT4_MSG_CLOSE();
    EXPECT_FALSE(Comp::ALERT_PAY2_CONFORM()->isOpen());
    EXPECT_FALSE(Comp::ALERT_OPTION()->isOpen());
    EXPECT_TRUE(Comp::ALERT_RECONNECT()->isOpen());
    EXPECT_TRUE(bus.keys().isEmpty());
}

TEST_F(CompTest, HostMenuShowsThePhotoNameAndPrompt) {
    Model::APP->A_PH_URL = u"http://127.0.0.1:9/photos"_s;
    // PUT_DATA carries the id of the chosen host. Set it before opening: the opening call builds
    // the photo address from it and looks up the name by it.
    Model::PUT_DATA = u"123"_s;
    Model::FMS_LIST_DATA->addItem(host(u"123"_s, u"小雪"_s));
    Comp::ALERT4_MSG_OPEN(owner(), u"請選擇您要的操作!"_s, u"FMS_LIST"_s);
    auto* menu = Comp::ALERT4();
    // Read before settle(), because the opening call itself fills these three. The address is
    // A_PH_URL, then /A_PH/, the id 123 and the file name.
    EXPECT_EQ(menu->A_PH->sourceUrl(), u"http://127.0.0.1:9/photos/A_PH/123/1-200x200.jpg"_s);
    EXPECT_EQ(menu->TITLE->text(), u"小雪"_s);
    EXPECT_EQ(menu->POP_MSG->text(), u"請選擇您要的操作!"_s);
    settle();
    EXPECT_EQ(menu->A_PH->layoutWidth(), 100);
    EXPECT_EQ(menu->A_PH->layoutHeight(), 100);
}

TEST_F(CompTest, HostIdIsOnePathSegmentOfThePhotoAddress) {
    Model::APP->A_PH_URL = u"http://127.0.0.1:9/photos"_s;
    // The slash becomes %2F, the question mark %3F, the equals sign %3D and the hash %23, while
    // the dots stay. Left as they are, the slash would begin another path segment, the question
    // mark a query and the hash a fragment.
    Model::PUT_DATA = u"../1?x=#y"_s;
    Comp::ALERT4_MSG_OPEN(owner(), u"請選擇您要的操作!"_s);
    EXPECT_EQ(Comp::ALERT4()->A_PH->sourceUrl(),
              u"http://127.0.0.1:9/photos/A_PH/..%2F1%3Fx%3D%23y/1-200x200.jpg"_s);
}

TEST_F(CompTest, HostNoListNamesClearsTheTitleAndStillSetsTheRest) {
    Model::PUT_DATA = u"10001"_s;
    // The first host has a name, so the title holds text that the second opening has to clear.
    Model::FMS_LIST_DATA->addItem(host(u"10001"_s, u"小雪"_s));
    Comp::ALERT4_MSG_OPEN(owner(), u"first"_s);
    settle();
    ASSERT_EQ(Comp::ALERT4()->TITLE->text(), u"小雪"_s);

    // Another host that is only in the favourites list, with an empty name.
    Model::PUT_DATA = u"10002"_s;
    // A favourites row with an empty name gives no title and does not count as a favourite, hence
    // MY0 rather than MY1 below.
    Model::FMS_MY_DATA->addItem(host(u"10002"_s, u""_s));
    Comp::ALERT4_MSG_OPEN(owner(), u"second"_s);
    settle();
    auto* menu = Comp::ALERT4();
    EXPECT_EQ(menu->TITLE->text(), u""_s);
    // Only the end is compared, since this test sets no A_PH_URL of its own.
    EXPECT_TRUE(menu->A_PH->sourceUrl().endsWith(u"/A_PH/10002/1-200x200.jpg"_s));
    EXPECT_EQ(menu->currentState(), u"MY0"_s);
    EXPECT_EQ(menu->POP_MSG->text(), u"second"_s);
}

// One row of the state table: edition and favourite go in, the expected states of the two menus
// come out.
struct StateCase {
    QString edition;
    // The host's row in the favourites list: none, named, or with an empty name.
    enum { None, Named, Unnamed } favourite;
    // Expected state of ALERT4, the menu opened on a host.
    QString hostMenuState;
    // Expected state of ALERT_OPTION, opened from the same edition and favourites.
    QString roomMenuState;
};

TEST_F(CompTest, MenusTakeTheirStateFromEditionAndFavouriteAtEveryOpening) {
    // The ending 0 or 1 tells whether the host is a named favourite; the prefix depends on the
    // edition and differs between the menus. BRISOLA with a named favourite gives ABUSE_MY1 for
    // the host menu and plain MY1 for the room menu, while ZOVANTE gives MY1 and ZOVANTE_MY1. An
    // empty edition counts as ZOVANTE.
    const StateCase cases[] = {
        {u"ZOVANTE"_s, StateCase::None, u"MY0"_s, u"ZOVANTE_MY0"_s},
        {u"ZOVANTE"_s, StateCase::Named, u"MY1"_s, u"ZOVANTE_MY1"_s},
        {u"ZOVANTE"_s, StateCase::Unnamed, u"MY0"_s, u"ZOVANTE_MY0"_s},
        {u"BRISOLA"_s, StateCase::None, u"ABUSE_MY0"_s, u"MY0"_s},
        {u"BRISOLA"_s, StateCase::Named, u"ABUSE_MY1"_s, u"MY1"_s},
        {u""_s, StateCase::Named, u"MY1"_s, u"ZOVANTE_MY1"_s},
    };
    // The same host in every row, so a change of state can come only from the edition and the
    // favourites list.
    Model::PUT_DATA = u"10001"_s;
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.edition.toStdString() + " " + std::to_string(c.favourite));
        Model::APP->VERSION = c.edition;
        // Without this the named row of an earlier case would still be found, and the None and
        // Unnamed cases would give the wrong state.
        Model::FMS_MY_DATA->removeAll();
        if (c.favourite != StateCase::None)
            Model::FMS_MY_DATA->addItem(
                host(u"10001"_s, c.favourite == StateCase::Named ? u"小雪"_s : u""_s));
        // Opened again while open: the state is chosen anew all the same.
        Comp::ALERT4_MSG_OPEN(owner(), u"請選擇您要的操作!"_s);
        Comp::ALERT_OPTION_MSG_OPEN(owner());
        settle();
        EXPECT_EQ(Comp::ALERT4()->currentState(), c.hostMenuState);
        EXPECT_EQ(Comp::ALERT_OPTION()->currentState(), c.roomMenuState);
    }
}

TEST_F(CompTest, ChooserTakesTheStateItIsGivenAndAnUnknownOneShowsNoList) {
    // Each known state offers two of the three lists and leaves one out: FMS_MY lacks the
    // favourites button. The unknown and empty states stand between known ones, so the chooser
    // must also find its way back from showing no button.
    const struct {
        QString state;
        QStringList buttons;
    } cases[] = {
        {u"FMS_BUSY"_s, {u"我的最愛"_s, u"已消費主持人"_s}},
        {u"FMS_MY"_s, {u"主持人列表"_s, u"已消費主持人"_s}},
        {u"A_SHOW"_s, {}},
        {u""_s, {}},
        {u"FMS_TRADE"_s, {u"主持人列表"_s, u"我的最愛"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state.toStdString());
        Comp::ALERT_FMS_LIST_MSG_OPEN(owner(), c.state);
        settle();
        auto* chooser = Comp::ALERT_FMS_LIST();
        EXPECT_TRUE(chooser->isOpen());
        // An empty button list marks a state the chooser does not know; such a name is not kept,
        // and currentState() becomes empty.
        EXPECT_EQ(chooser->currentState(), c.buttons.isEmpty() ? QString() : c.state);
        EXPECT_EQ(labels(part<ui::Group>(chooser, u"_ALERT_FMS_LIST_MSG_VGroup2"_s)), c.buttons);
    }
    // With no list button, the title bar still closes it.
    tapOn(Comp::ALERT_FMS_LIST(), u"BTN_CLOSE"_s);
    EXPECT_FALSE(Comp::ALERT_FMS_LIST()->isOpen());
}

TEST_F(CompTest, UpdateDialogTakesNotesAndAddressOfTheLatestRecord) {
    runtime::Value first = runtime::Value::object();
    first.set(u"APK_MEMO"_s, u"修正錯誤"_s);
    first.set(u"APK_URL"_s, u"https://example.com/app-1"_s);
    runtime::Value second = runtime::Value::object();
    second.set(u"APK_MEMO"_s, u"新功能"_s);
    second.set(u"APK_URL"_s, u"https://example.com/app-2"_s);
    // The first record is replaced before anything is tapped; neither its notes nor its address
    // may survive the second opening.
    Comp::ALERT_UPDATE_MSG_OPEN(owner(), first);
    Comp::ALERT_UPDATE_MSG_OPEN(owner(), second);
    auto* update = Comp::ALERT_UPDATE();
    EXPECT_EQ(update->POP_MSG->text(), u"新功能"_s);
    EXPECT_EQ(update->URL, u"https://example.com/app-2"_s);
    tapOn(update, u"_ALERT_UPDATE_MSG_Button1"_s);
    // Comparing the whole list shows that one tap opens one address, and that it is the second
    // record's.
    EXPECT_EQ(browsed, QStringList{u"https://example.com/app-2"_s});
    EXPECT_FALSE(update->isOpen());
}

TEST_F(CompTest, UpdateDialogOpensOnlyAnAbsoluteWebAddress) {
    // Each record lacks a usable address in its own way: no value at all, an object without
    // fields, or an APK_URL that is not an absolute web address.
    const struct {
        const char* name;
        runtime::Value record;
        QString message;
    } cases[] = {
        {"no record", runtime::Value(), u""_s},
        {"no fields", runtime::Value::object(), u""_s},
        {"file address",
         [] {
             runtime::Value r = runtime::Value::object();
             r.set(u"APK_MEMO"_s, u"notes"_s);
             r.set(u"APK_URL"_s, u"file:///etc/passwd"_s);
             return r;
         }(),
         u"notes"_s},
        {"relative address",
         [] {
             // APK_MEMO is left unset here, directly after a row that had notes, so the empty
             // message expected shows that the old text was cleared.
             runtime::Value r = runtime::Value::object();
             r.set(u"APK_URL"_s, u"/APK/APP/update.phtml"_s);
             return r;
         }(),
         u""_s},
        {"script",
         [] {
             runtime::Value r = runtime::Value::object();
             r.set(u"APK_URL"_s, u"javascript:alert(1)"_s);
             return r;
         }(),
         u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same dialog is reopened for each row, so what an earlier record left behind would
        // show up in the next one.
        Comp::ALERT_UPDATE_MSG_OPEN(owner(), c.record);
        settle();
        EXPECT_EQ(Comp::ALERT_UPDATE()->POP_MSG->text(), c.message);
        tapOn(Comp::ALERT_UPDATE(), u"_ALERT_UPDATE_MSG_Button1"_s);
        // The button closes the dialog even when its address is refused.
        EXPECT_FALSE(Comp::ALERT_UPDATE()->isOpen());
    }
    // Checked once after the loop, as `browsed` gathers the addresses of all the rows; the failure
    // text lists what got through.
    EXPECT_TRUE(browsed.isEmpty()) << browsed.join(u' ').toStdString();
}

TEST_F(CompTest, OpeningWithoutAStageStillFillsTheDialog) {
    // No window at all: nothing to lie on, but the text is kept for the next opening.
    window.reset();
    // The owner is null too, so the call has nothing from which to reach a window and must still
    // set the message.
    Comp::ALERT_FMS_MSG_OPEN(nullptr, u"伺服器連線失敗!請重登入.."_s);
    EXPECT_EQ(Comp::ALERT_FMS()->POP_MSG->text(), u"伺服器連線失敗!請重登入.."_s);
}

} // namespace
