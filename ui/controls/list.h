#pragma once

#include "ui/controls/scrollable.h"
#include "ui/core/component.h"
#include "ui/layout/scroll_end.h"

#include "runtime/array_collection.h"
#include "runtime/value.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <vector>

namespace ui {

class ItemRenderer;

// A vertical list of the items of a collection, each drawn by an item renderer. Only the rows in
// view have renderers; they are reused while the list scrolls, so a long list costs as many
// renderers as fit its height. Rows are as high as their renderer measures with its item.
//
// Selection: a tap on a row asks "changing" (cancelable) and then selects the row and tells
// "change"; tapping the selected row changes nothing. selectedIndex set in code dispatches
// neither. The collection's changes move the selection with its item; a reset clears it.
//
// Styles: contentBackgroundColor (the list's background), downColor, selectionColor,
// alternatingItemColors (a list of colours by row) for the renderers' backgrounds.
class List : public Component, public Scrollable {
    Q_OBJECT
public:
    using RendererFactory = std::function<ItemRenderer*()>;

    explicit List(QWidget* parent = nullptr);
    ~List() override;

    void setItemRenderer(RendererFactory factory);
    using ItemAccess = std::function<runtime::Value(int index)>;
    // The collection is not owned; the list follows its change signals and reads an item with
    // `itemAt` (records travel as host objects).
    void setDataProvider(runtime::CollectionBase* collection, ItemAccess itemAt);
    template <class T>
    void setDataProvider(runtime::ArrayCollection<T>* collection) {
        setDataProvider(collection, [collection](int index) {
            return runtime::Value(collection->getItemAt(index));
        });
    }
    void clearDataProvider() { setDataProvider(nullptr, {}); }
    runtime::CollectionBase* dataProvider() const { return m_collection; }
    int length() const;
    runtime::Value itemAt(int index) const;

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    runtime::Value selectedItem() const;

    // Positions set in code are kept as given, until the end of the content comes up to them
    // (the list grew or its content shrank; see ScrollEnd); a drag stays within the content.
    double verticalScrollPosition() const { return m_scrollY; }
    void setVerticalScrollPosition(double position);
    double contentHeight() const;

    // The renderers made so far (shown and kept for reuse), and the one showing a row.
    int rendererCount() const { return int(m_renderers.size()); }
    ItemRenderer* rendererForIndex(int index) const;
    // The row's place in the list's coordinates (scroll position applied).
    QRectF rowRect(int index) const;

    // Scrollable
    Component* scrollComponent() override { return this; }
    QPointF scrollPosition() const override { return {0, m_scrollY}; }
    void setScrollPosition(QPointF position) override { setVerticalScrollPosition(position.y()); }
    QPointF maxScrollPosition() const override;
    void dragStarted() override;

protected:
    void measure() override;
    void updateDisplayList(double width, double height) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void collectionChanged();
    void itemsInserted(int index, int count);
    void itemsRemoved(int index, int count);
    void itemsRearranged(const runtime::Rearrangement& change);
    void select(int index);
    void pointerDown(Component* origin);
    void pointerClick(Component* origin);
    void setDownIndex(int index);
    int rowOf(Component* origin) const;
    ItemRenderer* obtainRenderer(int index, QHash<int, ItemRenderer*>& previous,
                                 std::vector<ItemRenderer*>* leaving = nullptr);
    double rowHeight(int index) const;
    void updateOffsets() const;
    int firstRowAt(double y) const;
    void refreshFlags();
    void ensureTypicalSize();

    RendererFactory m_factory;
    QPointer<runtime::CollectionBase> m_collection;
    ItemAccess m_itemAt;
    int m_selectedIndex = -1;
    int m_downIndex = -1;
    double m_scrollY = 0;
    ScrollEnd m_scrollEnd;
    quint64 m_generation = 1;

    std::vector<ItemRenderer*> m_renderers; // every renderer made
    QHash<int, ItemRenderer*> m_shown;      // row -> renderer in view
    std::vector<ItemRenderer*> m_spare;     // renderers out of view, for reuse
    std::vector<double> m_heights;          // measured row heights (unset: not yet)
    double m_typicalHeight = kUnset;
    double m_typicalWidth = 0;
    mutable std::vector<double> m_offsets; // top of each row, and the end
    mutable bool m_offsetsValid = false;
};

} // namespace ui
