#pragma once

#include "model/LANGModel.h"
#include "model/Model.h"
#include "ui/mobile/view.h"
#include "views/lists/host_list_states.h"

#include <memory>

namespace runtime {
class Event;
class Timer;
} // namespace runtime

namespace ui {
class ActionBar;
class BusyIndicator;
class Button;
class Group;
class HGroup;
class ImageSource;
class IndexChangeEvent;
class Label;
class List;
class Rect;
} // namespace ui

namespace views {

// The host list screen: one of the four host lists of the model at a time, chosen by its view
// state ("FMS_LIST" the free hosts, "FMS_BUSY" the busy ones, "FMS_MY" the favourites,
// "FMS_TRADE" the hosts already paid for), which the home view sets on a list command. Above
// the free and busy lists a tab row switches between those two; below every list a sort bar
// sorts it by number, status, name or channel and opens the list chooser; the action bar holds
// the menu button, the title and the reload button.
//
// The screen never asks the web services itself: it raises the list's reload key, which the
// home view answers. It reloads the list shown every two minutes while one of the free, paid
// or favourites lists is shown; the first tick anywhere else ends that for good. A tap on a
// host opens the host action menu for it. Its implementation is spread by concern: layout here
// (the list states it shares with the callout list are HostListStates), the list commands,
// reloads and results, the sorting, and the taps.
class FMS_FRAM : public ui::View {
    Q_OBJECT
public:
    // --- Texts ----------------------------------------------------------------------------------
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;
    static const model::LANGModel AS_005;
    static const model::LANGModel AS_006;
    static const model::LANGModel AS_007;
    static const model::LANGModel AS_008;
    static const model::LANGModel AS_009;
    static const model::LANGModel AS_010;
    static const model::LANGModel AS_011;
    static const model::LANGModel AS_012;
    static const model::LANGModel AS_013;
    static const model::LANGModel AS_014;
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_002;
    static const model::LANGModel MXML_003;
    static const model::LANGModel MXML_004;
    static const model::LANGModel MXML_005;
    static const model::LANGModel MXML_006;
    // The empty-list notice: the same text in every language.
    static const QString kEmptyListText;

    FMS_FRAM();
    ~FMS_FRAM() override;

    // --- Components -----------------------------------------------------------------------------
    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::BusyIndicator* UPDATE_BUSY = nullptr;
    ui::Group* BTN_UPDATE = nullptr;
    // The tab row and its parts exist from the first state that shows them ("FMS_LIST", the
    // state at creation) on.
    ui::HGroup* TOP_BTN = nullptr;
    ui::Label* FMS_FREE = nullptr;
    ui::Label* FMS_BUSY = nullptr;
    // The two divider lines of the tab row; their ids name their solid fills.
    ui::Rect* TOP_LINE1 = nullptr;
    ui::Rect* TOP_LINE2 = nullptr;
    ui::List* FMS_LIST = nullptr;
    ui::ActionBar* A_BAR = nullptr;
    ui::Button* BTN_FAV = nullptr;
    ui::Button* BTN_AID = nullptr;
    ui::Button* BTN_R4 = nullptr;
    ui::Button* BTN_NAME = nullptr;
    ui::Button* BTN_PAY5 = nullptr;

    // --- State ----------------------------------------------------------------------------------
    quint32 RTIME_TMP = 120000;
    std::unique_ptr<runtime::Timer> CID_RECONNECT;
    bool UPDATE_B = false;
    QString STAT = QStringLiteral("FMS_LIST");

    // --- Operations -----------------------------------------------------------------------------
    void init();
    // What the navigator's removal of the screen undoes. No navigator of the client ever takes
    // this screen away, so nothing in the client runs it.
    void removing();
    void Handler_CON(runtime::Event& e);
    void LIST_UPDATE();
    void RELOAD();
    void Handler_FMS_LIST_ALL(runtime::Event& e);
    void Handler_FMS_MY_ALL(runtime::Event& e);
    void Handler_FMS_TRADE_ALL(runtime::Event& e);
    void Handler_FMS_BUSY_ALL(runtime::Event& e);
    void SORT();
    void SORT_PAY5();
    void SORT_R4();
    void SORT_NAME();
    void SORT_AID();
    void SORT_PAY5_REFRESH();
    void SORT_R4_REFRESH();
    void SORT_NAME_REFRESH();
    void SORT_AID_REFRESH();
    void RESET_SORT_PIC();
    void selectionChangingHandler(ui::IndexChangeEvent& e);
    void SORT_FAV();
    void BTN_FMS_FREE();
    void BTN_FMS_BUSY();
    void CANCEL_UPDATE();
    // The debug hook: does nothing.
    void DEV(const QString& message);

protected:
    void createChildren() override;

private:
    void buildActionBarContent();
    ui::Component* makeTabRow();
    ui::Button* makeSortButton(const QString& id, const model::LANGModel& label,
                               const ui::ImageSource& icon, void (FMS_FRAM::*sort)());
    void onCreationComplete(runtime::Event& e);
    // Each sort-bar button is a fifth of the screen's width (not the view's), truncated.
    void sizeSortButtons();
    void onReloadTick(runtime::Event& e);
    void onMenu();
    void onTabFree();
    void onTabBusy();
    void onReloadButton();
    void showReloading();
    void showResting();
    // The success and failure roads shared by the busy, favourites and paid lists.
    void listLoaded(const model::RoomList& rows);
    void listFailed();
    // A sort-bar press: the key becomes the list's sort key and its flag flips.
    void pressSort(const QString& key);
    void refreshSort(const QString& key, ui::Button* button, const ui::ImageSource& chosen);

    HostListStates m_lists;
};

} // namespace views
