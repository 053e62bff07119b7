#include "views/lists/host_list_states.h"

#include "comps/HListItemRenderer.h"
#include "model/RoomModel.h"
#include "runtime/timer.h"
#include "ui/controls/list.h"
#include "ui/graphics/rect.h"
#include "ui/mobile/view.h"
#include "views/lists/host_list_tabs.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace views {

namespace {

constexpr double kSelectionShownMs = 1500;

} // namespace

HostListStates::HostListStates(ui::View* view, const Names& names,
                               std::function<ui::Component*()> makeTabRow)
    : m_view(view) {
    auto layout = std::make_unique<ui::VerticalLayout>();
    layout->setGap(0);
    view->setContentLayout(std::move(layout));

    m_tabRow = std::make_shared<ui::DeferredChild>(std::move(makeTabRow));
    m_tabUnderline = std::make_shared<ui::DeferredChild>([] { return makeTabUnderline(); });
    declareStates(names);
    view->setCurrentState(names.free);

    static const QStringList lists = {u"FMS_LIST_DATA"_s, u"FMS_BUSY_DATA"_s, u"FMS_MY_DATA"_s,
                                      u"FMS_TRADE_DATA"_s};
    m_modelListener = Model::staticEventDispatcher()->addEventListener(
        runtime::PropertyChangeEvent::PROPERTY_CHANGE, view, [view](runtime::Event& e) {
            const auto* change = dynamic_cast<const runtime::PropertyChangeEvent*>(&e);
            if (change && lists.contains(change->property()))
                view->states().refresh();
        });
}

HostListStates::~HostListStates() {
    Model::staticEventDispatcher()->removeEventListener(
        runtime::PropertyChangeEvent::PROPERTY_CHANGE, m_modelListener);
}

// The tab row goes in over its underline: both at the first place, the underline first.
void HostListStates::declareStates(const Names& names) {
    struct ListState {
        QString name;
        bool tabs;
        const runtime::Bindable<std::shared_ptr<model::RoomList>>* rows;
    };
    const ListState lists[] = {{names.free, true, &Model::FMS_LIST_DATA},
                               {names.busy, true, &Model::FMS_BUSY_DATA},
                               {names.favourites, false, &Model::FMS_MY_DATA},
                               {names.paid, false, &Model::FMS_TRADE_DATA}};
    for (const ListState& list : lists) {
        ui::State state(list.name);
        if (list.tabs) {
            state.add(
                std::make_unique<ui::AddChild>(m_tabUnderline, m_view, ui::Position::first()));
            state.add(std::make_unique<ui::AddChild>(m_tabRow, m_view, ui::Position::first()));
        }
        const auto* rows = list.rows;
        state.add(std::make_unique<ui::SetProperty<std::shared_ptr<model::RoomList>>>(
            [this] { return m_rowsShown; },
            [this](const std::shared_ptr<model::RoomList>& shown) { showRows(shown); },
            [rows] { return rows->get(); }));
        m_view->addState(std::move(state));
    }
}

ui::List* HostListStates::makeList(const QString& id) {
    auto* list = new ui::List;
    list->setId(id);
    list->setPercentWidth(100);
    // The list takes the height that the rest of the column leaves.
    list->setPercentHeight(100);
    list->setItemRenderer([] { return new comps::HListItemRenderer; });
    list->setStyle(u"downColor"_s, 0x7DA2EE);
    list->setStyle(u"selectionColor"_s, 0x70B2EE);
    list->setStyle(u"alternatingItemColors"_s, QVariantList{0xFFFFFF});
    return list;
}

void HostListStates::attachList(ui::List* list) {
    m_list = list;
    if (m_rowsShown)
        showRows(m_rowsShown);
}

void HostListStates::showRows(const std::shared_ptr<model::RoomList>& rows) {
    m_rowsShown = rows;
    if (!m_list)
        return;
    if (rows)
        m_list->setDataProvider(rows.get());
    else
        m_list->clearDataProvider();
}

void HostListStates::clearSelectionLater() {
    std::erase_if(m_selectionTimers, [](const auto& timer) { return !timer->running(); });
    auto timer = std::make_unique<runtime::Timer>(kSelectionShownMs, 1);
    timer->addEventListener(runtime::TimerEvent::TIMER, m_view,
                            [this](runtime::Event&) { m_list->setSelectedIndex(-1); });
    timer->start();
    m_selectionTimers.push_back(std::move(timer));
}

} // namespace views
