#pragma once

#include "runtime/value.h"

#include <QCollator>
#include <QHash>
#include <QList>
#include <QObject>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace runtime {

// One key of a collection's sort: the field's name, its direction, and whether it compares as
// numbers or as locale-aware text.
struct SortField {
    QString name;
    bool descending = false;
    bool numeric = false;
};

struct Sort {
    QList<SortField> fields;
};

// Many changes told at once. For each row after the change, `sources` holds the row it was
// before (-1 for an item added); `replaced` lists the rows (after the change) whose item was
// replaced where it stood. A row that is nobody's source was removed.
struct Rearrangement {
    QList<int> sources;
    QList<int> replaced;
};

// The non-template half of ArrayCollection: change notifications that list views follow.
class CollectionBase : public QObject, public HostObject {
    Q_OBJECT
public:
    virtual int length() const = 0;

signals:
    void itemsInserted(int index, int count);
    void itemsRemoved(int index, int count);
    void itemReplaced(int index);
    // A batch of insertions, removals and replacements (mergeItems, removeItemsAt).
    void itemsRearranged(const runtime::Rearrangement& change);
    // The whole order changed (a sort was applied) or the collection was emptied.
    void collectionReset();
};

// Compares two field values the way a sort field asks: numbers (NaN last) or text by the
// collator; null and undefined go after everything else.
int compareSortValues(const Value& a, const Value& b, const SortField& field,
                      const QCollator& collator);

// A field of a plain Value (an object's member), for collections of Values.
inline Value sortFieldValue(const Value& item, const QString& name) {
    return item[name];
}

// An observable list with an optional persistent sort. Once a sort has been applied by
// refresh(), later insertions and replacements land in sorted position. The fields of an item
// are read with sortFieldValue(item, name), found by argument-dependent lookup.
template <class T>
class ArrayCollection : public CollectionBase {
public:
    ArrayCollection() = default;
    explicit ArrayCollection(QList<T> items)
        : m_items(std::move(items)) {}

    int length() const override { return int(m_items.size()); }
    const T& getItemAt(int index) const { return m_items.at(index); }
    const QList<T>& items() const { return m_items; }

    int getItemIndex(const T& item) const { return int(m_items.indexOf(item)); }

    void addItem(const T& item) { addItemAt(item, length()); }

    void addItemAt(const T& item, int index) {
        const int at = m_applied ? sortedPosition(item) : std::clamp(index, 0, length());
        m_items.insert(at, item);
        emit itemsInserted(at, 1);
    }

    T removeItemAt(int index) {
        T removed = m_items.takeAt(index);
        emit itemsRemoved(index, 1);
        return removed;
    }

    // Replaces the item at `index`; returns the one replaced. Under a sort the new item moves
    // to its sorted place.
    T setItemAt(const T& item, int index) {
        if (!m_applied) {
            T old = std::exchange(m_items[index], item);
            emit itemReplaced(index);
            return old;
        }
        T old = removeItemAt(index);
        addItem(item);
        return old;
    }

    // Merges `incoming` in its order as if each item went through setItemAt or addItem: an item
    // whose key (keyOf) is held already replaces the first item with that key; one whose key is
    // not held is added when `accept` takes it. The order and the items kept are those of the
    // one-by-one changes; the cost is one pass with a table of keys (plus one sort of the items
    // placed under a sort), and observers get one itemsRearranged. The key type needs qHash.
    template <class KeyOf, class Accept>
    void mergeItems(const QList<T>& incoming, KeyOf keyOf, Accept accept);

    // Removes the items at `indexes` (ascending, distinct) with one itemsRearranged.
    void removeItemsAt(const QList<int>& indexes);

    void removeAll() {
        m_items.clear();
        emit collectionReset();
    }

    const std::optional<Sort>& sort() const { return m_sort; }
    // Takes effect at the next refresh().
    void setSort(std::optional<Sort> sort) { m_sort = std::move(sort); }

    // Applies the current sort to the whole list (stable) and keeps it for later changes.
    void refresh() {
        m_applied = m_sort;
        if (m_applied) {
            std::stable_sort(m_items.begin(), m_items.end(),
                             [this](const T& a, const T& b) { return compare(a, b) < 0; });
        }
        emit collectionReset();
    }

private:
    int compare(const T& a, const T& b) const {
        for (const SortField& field : m_applied->fields) {
            const int c = compareSortValues(sortFieldValue(a, field.name),
                                            sortFieldValue(b, field.name), field, m_collator);
            if (c != 0)
                return c;
        }
        return 0;
    }

    int sortedPosition(const T& item) const {
        auto it = std::upper_bound(m_items.begin(), m_items.end(), item,
                                   [this](const T& a, const T& b) { return compare(a, b) < 0; });
        return int(it - m_items.begin());
    }

    template <class KeyOf, class Accept>
    void mergeOneByOne(const QList<T>& incoming, KeyOf keyOf, Accept accept);
    template <class KeyOf, class Accept>
    void mergeInPlace(const QList<T>& incoming, KeyOf keyOf, Accept accept);
    template <class KeyOf, class Accept>
    void mergeSorted(const QList<T>& incoming, KeyOf keyOf, Accept accept);

    QList<T> m_items;
    std::optional<Sort> m_sort;
    std::optional<Sort> m_applied;
    QCollator m_collator;
};

} // namespace runtime

#include "runtime/array_collection_merge.h"
