#pragma once

#include "runtime/value.h"

#include <QCollator>
#include <QHash>
#include <QList>
#include <QObject>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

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

// The sort fields of many items made comparable once, for a sort of them all: numbers as
// numbers, texts by their place in the collation order (each distinct text collated once), so
// the sort compares plain numbers. Compares exactly as compareSortValues compares the values
// the keys were made of. `values` holds each item's fields one after another, item by item.
class SortKeys {
public:
    SortKeys(const QList<SortField>& fields, const QCollator& collator,
             const std::vector<Value>& values);
    // Compares the items at `a` and `b` (their places in `values`).
    int compare(qsizetype a, qsizetype b) const;

private:
    struct Key {
        double value = 0; // the number, or the text's place in the collation order
        bool absent = false;
        bool nan = false;
    };
    QList<SortField> m_fields;
    std::vector<Key> m_keys;
};

// A field of a plain Value (an object's member), for collections of Values.
inline Value sortFieldValue(const Value& item, const QString& name) {
    return item[name];
}

// What reads one sort field from an item.
template <class T>
using SortFieldReader = std::function<Value(const T&)>;

// The reader of the field `name` of items of type T, resolved once for a sort rather than once
// per comparison: sortFieldReader(static_cast<const T*>(nullptr), name) where a type offers it
// (found by argument-dependent lookup), else a call of sortFieldValue(item, name) per read.
template <class T>
SortFieldReader<T> resolveSortField(const QString& name) {
    if constexpr (requires { sortFieldReader(static_cast<const T*>(nullptr), name); }) {
        return sortFieldReader(static_cast<const T*>(nullptr), name);
    } else {
        return [name](const T& item) { return sortFieldValue(item, name); };
    }
}

// An observable list with an optional persistent sort. Once a sort has been applied by
// refresh(), later insertions and replacements land in sorted position. The fields of an item
// are read with sortFieldValue(item, name), or the reader of resolveSortField, found by
// argument-dependent lookup; the readers are resolved when the sort is applied.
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
        m_readers.clear();
        if (m_applied) {
            for (const SortField& field : m_applied->fields)
                m_readers.push_back(resolveSortField<T>(field.name));
            // Each item's fields are read and made comparable once, not once per comparison.
            const SortKeys keys(m_applied->fields, m_collator,
                                sortValues(m_items.cbegin(), m_items.cend()));
            std::vector<qsizetype> order(std::size_t(m_items.size()));
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(),
                             [&](qsizetype a, qsizetype b) { return keys.compare(a, b) < 0; });
            QList<T> sorted;
            sorted.reserve(m_items.size());
            for (const qsizetype i : order)
                sorted.append(std::move(m_items[i]));
            m_items = std::move(sorted);
        }
        emit collectionReset();
    }

private:
    int compare(const T& a, const T& b) const {
        const QList<SortField>& fields = m_applied->fields;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const SortFieldReader<T>& read = m_readers[std::size_t(i)];
            const int c = compareSortValues(read(a), read(b), fields[i], m_collator);
            if (c != 0)
                return c;
        }
        return 0;
    }

    // The sort fields of the items of [first, last) as SortKeys takes them.
    template <class It>
    std::vector<Value> sortValues(It first, It last) const {
        std::vector<Value> values;
        values.reserve(std::size_t(std::distance(first, last)) * m_readers.size());
        for (; first != last; ++first) {
            for (const SortFieldReader<T>& read : m_readers)
                values.push_back(read(*first));
        }
        return values;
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
    std::vector<SortFieldReader<T>> m_readers; // one per field of m_applied
    QCollator m_collator;
};

} // namespace runtime

#include "runtime/array_collection_merge.h"
