#pragma once

#include "model/Model.h"
#include "runtime/event_dispatcher.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace runtime {
class Timer;
} // namespace runtime

namespace ui {
class Component;
class DeferredChild;
class List;
class View;
} // namespace ui

namespace views {

// The content both host list screens (the host list screen and the room's callout list) give
// their view: a gapless column of the tab row, its underline and the list, and four view states
// that each show one of the model's host lists in it. The free and busy lists' states add the tab
// row over its underline at the top; every state binds the list to its model collection, and the
// states follow the model when it replaces one of its four collections.
class HostListStates {
public:
    // The screen's names of the states of the free, busy, favourites and paid lists.
    struct Names {
        QString free;
        QString busy;
        QString favourites;
        QString paid;
    };

    // Lays `view` out, declares the states on it and enters the free list's state. `makeTabRow`
    // builds the tab row the first time a state shows it.
    HostListStates(ui::View* view, const Names& names, std::function<ui::Component*()> makeTabRow);
    ~HostListStates();
    HostListStates(const HostListStates&) = delete;
    HostListStates& operator=(const HostListStates&) = delete;

    // A list in the look both screens give theirs: the space the column leaves, host rows and
    // their colours.
    static ui::List* makeList(const QString& id);
    // The list the states fill from now on; it shows at once the rows of the state entered.
    void attachList(ui::List* list);
    // A tapped row shows as selected for a moment; then the list clears its selection.
    void clearSelectionLater();

private:
    void declareStates(const Names& names);
    // The list shown, as the current view state's bound data source.
    void showRows(const std::shared_ptr<model::RoomList>& rows);

    ui::View* m_view;
    ui::List* m_list = nullptr;
    std::shared_ptr<ui::DeferredChild> m_tabRow;
    std::shared_ptr<ui::DeferredChild> m_tabUnderline;
    std::shared_ptr<model::RoomList> m_rowsShown;
    runtime::EventDispatcher::ListenerId m_modelListener = 0;
    std::vector<std::unique_ptr<runtime::Timer>> m_selectionTimers;
};

} // namespace views
