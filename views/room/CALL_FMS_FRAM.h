#pragma once

#include "model/LANGModel.h"
#include "model/Model.h"
#include "ui/mobile/view.h"
#include "views/lists/host_list_states.h"

namespace runtime {
class Event;
} // namespace runtime

namespace ui {
class HGroup;
class IndexChangeEvent;
class Label;
class List;
class Rect;
} // namespace ui

namespace views {

// The host list inside the chat room's host-list callout: a near twin of the host list screen
// without action bar, sort bar or reload control. The callout's three buttons set its view
// state ("CALL_LIST", "CALL_MY", "CALL_TRADE") and raise the list command, on which the screen
// asks for the list itself; the tab row of the free list switches to the busy hosts
// ("CALL_BUSY") without a request. Every list result re-sorts the list last commanded (STAT) by
// the sort state the model keeps; the screen never changes that state. A tap on a host leaves
// the room shown and enters that host's room.
class CALL_FMS_FRAM : public ui::View {
    Q_OBJECT
public:
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;
    static const model::LANGModel AS_005;
    static const model::LANGModel AS_006;
    static const model::LANGModel AS_007;
    // The empty busy-list notice: the same text in every language.
    static const QString kEmptyListText;

    CALL_FMS_FRAM();
    ~CALL_FMS_FRAM() override;

    // --- Components -----------------------------------------------------------------------------
    // The tab row and its parts exist from the first state that shows them ("CALL_LIST", the
    // state at creation) on.
    ui::HGroup* TOP_BTN = nullptr;
    ui::Label* FMS_FREE = nullptr;
    ui::Label* FMS_BUSY = nullptr;
    // The two divider lines of the tab row; their ids name their solid fills.
    ui::Rect* TOP_LINE1 = nullptr;
    ui::Rect* TOP_LINE2 = nullptr;
    ui::List* FMS_CALL = nullptr;

    // The list the sorts work on; "FMS_MY" at creation names none of the four.
    QString STAT = QStringLiteral("FMS_MY");

    // What the navigator's removal of the screen undoes. The callout never takes the screen
    // away, so nothing in the client runs it.
    void removing();

protected:
    void createChildren() override;

private:
    void init();
    void Handler_ALT(runtime::Event& e);
    void Handler_CON(runtime::Event& e);
    void Handler_FMS_LIST_ALL(runtime::Event& e);
    void Handler_FMS_MY_ALL(runtime::Event& e);
    void Handler_FMS_TRADE_ALL(runtime::Event& e);
    void Handler_FMS_BUSY_ALL(runtime::Event& e);
    void SORT();
    void SORT_PAY5_REFRESH();
    void SORT_R4_REFRESH();
    void SORT_NAME_REFRESH();
    void SORT_AID_REFRESH();
    void selectionChangingHandler(ui::IndexChangeEvent& e);
    void BTN_FMS_FREE();
    void BTN_FMS_BUSY();

    ui::HGroup* makeTabRow();
    void onCreationComplete(runtime::Event& e);
    void freeLook();
    void refreshSort(const QString& key);
    void networkNotice();

    HostListStates m_lists;
};

} // namespace views
