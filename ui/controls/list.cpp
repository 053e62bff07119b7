/*
 * Shows the rows of a collection that are in view through a pool of reused renderers. Changes of
 * the collection adjust m_heights and the selection and raise m_generation, so that the next
 * layout pass hands the rows their data again. updateDisplayList() turns the scroll position into
 * a range of rows through the running sums in m_offsets, and corrects the heights by what the
 * renderers measure. Pointer events find their row with rowOf() and end in select(), which
 * dispatches the selection events that setSelectedIndex() leaves out.
 */
#include "ui/controls/list.h"

#include "ui/controls/item_renderer.h"
#include "ui/graphics/paint.h"

#include "runtime/array_collection.h"

#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {

List::List(QWidget* parent)
    : Component(parent) {
    installTouchScrolling();
    addEventListener(event::kMouseDown, this, [this](runtime::Event& e) {
        if (auto* m = dynamic_cast<MouseEvent*>(&e))
            pointerDown(m->origin());
    });
    addEventListener(event::kMouseUp, this, [this](runtime::Event&) { setDownIndex(-1); });
    addEventListener(event::kClick, this, [this](runtime::Event& e) {
        if (auto* m = dynamic_cast<MouseEvent*>(&e))
            pointerClick(m->origin());
    });
}

List::~List() = default;

// m_shown and m_spare point to renderers held in m_renderers, so the three are emptied together.
// deleteLater() puts off the destruction to the event loop, so a renderer whose event is still
// being handled lives until that is done.
void List::setItemRenderer(RendererFactory factory) {
    m_factory = std::move(factory);
    for (ItemRenderer* r : m_renderers)
        r->deleteLater();
    m_renderers.clear();
    m_shown.clear();
    m_spare.clear();
    collectionChanged();
}

void List::setDataProvider(runtime::CollectionBase* collection, ItemAccess itemAt) {
    if (collection == m_collection)
        return;
    // Without this, later signals of the former collection would still edit m_heights and the
    // selection, which by then describe the new one.
    if (m_collection)
        disconnect(m_collection, nullptr, this, nullptr);
    m_collection = collection;
    m_itemAt = collection ? std::move(itemAt) : ItemAccess();
    if (collection) {
        connect(collection, &runtime::CollectionBase::itemsInserted, this, &List::itemsInserted);
        connect(collection, &runtime::CollectionBase::itemsRemoved, this, &List::itemsRemoved);
        connect(collection, &runtime::CollectionBase::itemsRearranged, this,
                &List::itemsRearranged);
        connect(collection, &runtime::CollectionBase::itemReplaced, this, [this](int index) {
            if (index >= 0 && std::size_t(index) < m_heights.size())
                m_heights[std::size_t(index)] = kUnset;
            collectionChanged();
        });
        connect(collection, &runtime::CollectionBase::collectionReset, this, [this] {
            m_heights.assign(std::size_t(length()), kUnset);
            m_selectedIndex = -1;
            collectionChanged();
        });
    }
    m_heights.assign(std::size_t(length()), kUnset);
    m_selectedIndex = -1;
    collectionChanged();
}

int List::length() const {
    return m_collection ? m_collection->length() : 0;
}

// selectedItem() relies on the range check: with nothing selected it passes -1 and gets an empty
// value.
runtime::Value List::itemAt(int index) const {
    if (!m_collection || !m_itemAt || index < 0 || index >= m_collection->length())
        return {};
    return m_itemAt(index);
}

// Callers bring m_heights and m_selectedIndex up to date first. The raised generation makes
// obtainRenderer() call setData() even on a renderer that keeps its index, since another item may
// now stand behind that index.
void List::collectionChanged() {
    ++m_generation;
    m_offsetsValid = false;
    invalidateSize();
    invalidateDisplayList();
}

void List::itemsInserted(int index, int count) {
    m_heights.insert(m_heights.begin() +
                         std::clamp<qsizetype>(index, 0, qsizetype(m_heights.size())),
                     std::size_t(count), kUnset);
    // With row 3 selected, inserting 2 items at index 3 moves the selection to 5, while inserting
    // them at index 4 leaves it at 3.
    if (m_selectedIndex >= index)
        m_selectedIndex += count;
    collectionChanged();
}

void List::itemsRemoved(int index, int count) {
    const auto from = std::clamp<qsizetype>(index, 0, qsizetype(m_heights.size()));
    const auto to = std::clamp<qsizetype>(index + count, from, qsizetype(m_heights.size()));
    m_heights.erase(m_heights.begin() + from, m_heights.begin() + to);
    // With row 5 selected, removing 2 items from index 2 moves the selection to 3; removing 2 from
    // index 4 takes the selected item itself and clears the selection.
    if (m_selectedIndex >= index + count)
        m_selectedIndex -= count;
    else if (m_selectedIndex >= index)
        m_selectedIndex = -1;
    collectionChanged();
}

// Measured heights and the selection follow their items; added and replaced rows are measured
// again.
void List::itemsRearranged(const runtime::Rearrangement& change) {
    // Each entry of sources names the former row, or is negative for an added one. Sources 2, -1,
    // 0 with row 0 selected give row 0 the height of former row 2, leave row 1 unset and move the
    // selection to row 2. The result is built apart because the former heights are read until the
    // loop ends.
    std::vector<double> heights(std::size_t(change.sources.size()), kUnset);
    int selected = -1;
    for (qsizetype row = 0; row < change.sources.size(); ++row) {
        const int source = change.sources[row];
        if (source < 0)
            continue;
        if (std::size_t(source) < m_heights.size())
            heights[std::size_t(row)] = m_heights[std::size_t(source)];
        if (source == m_selectedIndex)
            selected = int(row);
    }
    // These are rows of the new order, so their heights are cleared only after the copying above.
    for (const int row : change.replaced) {
        if (row >= 0 && std::size_t(row) < heights.size())
            heights[std::size_t(row)] = kUnset;
    }
    m_heights = std::move(heights);
    m_selectedIndex = selected;
    collectionChanged();
}

void List::setSelectedIndex(int index) {
    if (index < -1 || index >= length())
        index = -1;
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    refreshFlags();
}

runtime::Value List::selectedItem() const {
    return itemAt(m_selectedIndex);
}

void List::select(int index) {
    if (index == m_selectedIndex || index < 0 || index >= length())
        return;
    // Listeners of CHANGING still read the former selectedIndex(). If the dispatch returns false,
    // nothing has been altered and no CHANGE follows.
    auto changing =
        std::make_shared<IndexChangeEvent>(IndexChangeEvent::CHANGING, m_selectedIndex, index);
    if (!dispatchEvent(changing))
        return;
    const int old = m_selectedIndex;
    m_selectedIndex = index;
    refreshFlags();
    dispatchEvent(std::make_shared<IndexChangeEvent>(IndexChangeEvent::CHANGE, old, index));
}

// A press may start deep inside a row, so this climbs the parents up to the direct child of the
// list. A hidden renderer gives -1, because spare ones keep the index of the row they showed last.
int List::rowOf(Component* origin) const {
    for (QWidget* w = origin; w && w != this; w = w->parentWidget()) {
        if (w->parentWidget() == this) {
            auto* r = qobject_cast<ItemRenderer*>(w);
            return r && r->isVisible() ? r->itemIndex() : -1;
        }
    }
    return -1;
}

void List::pointerDown(Component* origin) {
    setDownIndex(rowOf(origin));
}

void List::pointerClick(Component* origin) {
    const int row = rowOf(origin);
    setDownIndex(-1);
    if (row >= 0)
        select(row);
}

void List::dragStarted() {
    setDownIndex(-1);
}

void List::setDownIndex(int index) {
    if (index == m_downIndex)
        return;
    m_downIndex = index;
    refreshFlags();
}

// Only rows in view are updated here; a row that comes into view gets its flags in
// obtainRenderer().
void List::refreshFlags() {
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it) {
        it.value()->setSelected(it.key() == m_selectedIndex);
        it.value()->setDown(it.key() == m_downIndex);
    }
}

void List::setVerticalScrollPosition(double position) {
    // updateDisplayList() calls this in each pass, so an unchanged position must neither request
    // another pass nor dispatch an event.
    if (position == m_scrollY)
        return;
    const double old = m_scrollY;
    m_scrollY = position;
    invalidateDisplayList();
    dispatchEvent(std::make_shared<runtime::PropertyChangeEvent>(u"verticalScrollPosition"_s,
                                                                 QString(), old, position));
}

double List::rowHeight(int index) const {
    const double h = m_heights[std::size_t(index)];
    return isSet(h) ? h : valueOr(m_typicalHeight, 0);
}

// Heights 40, unset and 30 with a typical height of 40 give the offsets 0, 40, 80 and 110. The
// extra last entry is the content height, so m_offsets has an entry even when there are no rows,
// which contentHeight() needs.
void List::updateOffsets() const {
    if (m_offsetsValid)
        return;
    const std::size_t n = m_heights.size();
    m_offsets.resize(n + 1);
    double y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        m_offsets[i] = y;
        y += rowHeight(int(i));
    }
    m_offsets[n] = y;
    m_offsetsValid = true;
}

double List::contentHeight() const {
    updateOffsets();
    return m_offsets.back();
}

// With offsets 0, 40, 80 and the end at 110, y = 39 gives row 0, y = 40 gives row 1 and y = 500
// gives the last row, 2. The end is left out of the search so that it is not taken for a row.
int List::firstRowAt(double y) const {
    updateOffsets();
    // The last row whose top is at or above y.
    auto it = std::upper_bound(m_offsets.begin(), m_offsets.end() - 1, y);
    return std::max(0, int(it - m_offsets.begin()) - 1);
}

QPointF List::maxScrollPosition() const {
    return {0, std::max(0.0, contentHeight() - layoutHeight())};
}

ItemRenderer* List::rendererForIndex(int index) const {
    return m_shown.value(index, nullptr);
}

// Also answers for rows out of view: those above have a negative top, and rows not yet measured
// count with the typical height.
QRectF List::rowRect(int index) const {
    if (index < 0 || index >= int(m_heights.size()))
        return {};
    updateOffsets();
    return QRectF(0, m_offsets[std::size_t(index)] - m_scrollY, layoutWidth(), rowHeight(index));
}

ItemRenderer* List::obtainRenderer(int index, QHash<int, ItemRenderer*>& previous,
                                   std::vector<ItemRenderer*>* leaving) {
    // The renderer that already shows this row comes first, as it may need no new data. Whatever
    // source is used, the renderer is taken out of its pool, so the caller has to put it into
    // m_shown or m_spare.
    ItemRenderer* r = previous.take(index);
    if (!r && leaving && !leaving->empty()) {
        r = leaving->back();
        leaving->pop_back();
    }
    if (!r && !m_spare.empty()) {
        r = m_spare.back();
        m_spare.pop_back();
    }
    if (!r && !previous.isEmpty()) { // a row leaving the view gives its renderer
        auto first = previous.begin();
        r = first.value();
        previous.erase(first);
    }
    if (!r) {
        if (!m_factory)
            return nullptr;
        r = m_factory();
        if (!r)
            return nullptr;
        // rowOf() and ItemRenderer::owner() both depend on the renderer being a direct child of
        // the list.
        r->setParent(this);
        m_renderers.push_back(r);
        if (isInitialized())
            r->initialize();
    }
    // A row that stays in view while scrolling matches on both counts and keeps its content. A new
    // renderer starts at index -1 and generation 0, so it does get its data. The index is set
    // first, so an override of setData() can read it.
    if (r->m_itemIndex != index || r->m_dataGeneration != m_generation) {
        r->setItemIndex(index);
        r->m_dataGeneration = m_generation;
        r->setData(itemAt(index));
    }
    r->setSelected(index == m_selectedIndex);
    r->setDown(index == m_downIndex);
    return r;
}

void List::ensureTypicalSize() {
    if (isSet(m_typicalHeight) || length() == 0 || !m_factory)
        return;
    // The first item measures the rows that have not been shown yet.
    QHash<int, ItemRenderer*> none;
    // With no previous rows to draw on, the renderer comes from m_spare or the factory.
    ItemRenderer* r = obtainRenderer(0, none);
    if (!r)
        return;
    m_typicalHeight = r->preferredHeight();
    m_typicalWidth = r->preferredWidth();
    // Offsets summed before this counted unmeasured rows as 0 high.
    m_offsetsValid = false;
    if (!m_shown.values().contains(r)) {
        r->setVisible(false);
        m_spare.push_back(r);
    }
}

void List::measure() {
    // As wide as a row wants to be and as high as all rows.
    ensureTypicalSize();
    setMeasuredSize(m_typicalWidth, contentHeight());
}

void List::updateDisplayList(double width, double height) {
    const int n = length();
    if (int(m_heights.size()) != n)
        m_heights.assign(std::size_t(n), kUnset);
    // From here on each former renderer has to end up in m_shown or m_spare, or it would be lost
    // for reuse.
    QHash<int, ItemRenderer*> previous = std::exchange(m_shown, {});
    // Renderers of rows that leave the view take the rows that come into it while they are still
    // shown: hiding some and showing others costs more than the new data does.
    std::vector<ItemRenderer*> leaving;
    ensureTypicalSize();
    // This can move m_scrollY, so it has to come before the range of rows is worked out, and after
    // the typical size, which contentHeight() uses.
    setVerticalScrollPosition(
        m_scrollEnd.follow(m_scrollY, std::max(0.0, contentHeight() - height)));
    if (n > 0 && m_factory) {
        const double top = m_scrollY;
        int row = firstRowAt(std::max(0.0, top));
        updateOffsets();
        // With rows 40 high, position 100 and height 100, the range starts at row 2 (top 80) and
        // ends before row 5 (top 200). It rests partly on estimates and only decides which
        // renderers are free to move.
        int end = row;
        while (end < n && m_offsets[std::size_t(end)] < top + height)
            ++end;
        for (auto it = previous.begin(); it != previous.end();) {
            if (it.key() < row || it.key() >= end) {
                leaving.push_back(it.value());
                it = previous.erase(it);
            } else {
                ++it;
            }
        }
        double y = m_offsets[std::size_t(row)];
        bool heightsChanged = false;
        // Goes by measured heights, not by end. If rows 2 to 4 of that example measure 30 each,
        // row 5 starts at 170 and is shown as well.
        for (; row < n && y < top + height; ++row) {
            ItemRenderer* r = obtainRenderer(row, previous, &leaving);
            if (!r)
                break;
            m_shown.insert(row, r);
            const double h = r->preferredHeight();
            if (m_heights[std::size_t(row)] != h) {
                m_heights[std::size_t(row)] = h;
                heightsChanged = true;
            }
            r->setLayoutBoundsSize(width, h);
            // A row with its top at 80 and a scroll position of 100 is placed at -20, partly above
            // the list.
            r->setLayoutBoundsPosition(0, y - top);
            // isHidden() is asked because isVisible() is also false while a parent is hidden.
            if (r->isHidden())
                r->setVisible(true);
            y += h;
        }
        if (heightsChanged) {
            m_offsetsValid = false;
            // Rows measured lower than their estimate brought the end up above the position:
            // another pass follows it.
            if (m_scrollY > std::max(0.0, contentHeight() - height))
                invalidateDisplayList();
        }
    }
    // Left over are rows that the estimate put in view but the measured heights did not reach, or
    // all former rows when the list has become empty.
    for (ItemRenderer* r : std::as_const(previous))
        leaving.push_back(r);
    for (ItemRenderer* r : leaving) {
        r->setVisible(false);
        m_spare.push_back(r);
    }
    update();
}

void List::paintEvent(QPaintEvent*) {
    const auto background = styleColor(u"contentBackgroundColor"_s);
    if (!background)
        return;
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha());
    painter.fillRect(rect(), toQColor(*background, 1));
}

void List::wheelEvent(QWheelEvent* event) {
    if (scrollByWheel(event))
        event->accept();
    else
        event->ignore();
}

} // namespace ui
