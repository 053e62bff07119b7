#pragma once

// The batch changes of ArrayCollection, kept apart from its one-by-one operations.
#include "runtime/array_collection.h"
#include "runtime/key_index.h"

namespace runtime {

template <class T>
template <class KeyOf, class Accept>
void ArrayCollection<T>::mergeItems(const QList<T>& incoming, KeyOf keyOf, Accept accept) {
    if (incoming.isEmpty())
        return;
    if (m_applied)
        mergeSorted(incoming, keyOf, accept);
    else
        mergeInPlace(incoming, keyOf, accept);
}

template <class T>
void ArrayCollection<T>::removeItemsAt(const QList<int>& indexes) {
    if (indexes.isEmpty())
        return;
    Rearrangement change;
    QList<T> kept;
    kept.reserve(m_items.size() - indexes.size());
    change.sources.reserve(m_items.size() - indexes.size());
    qsizetype next = 0;
    for (int i = 0; i < length(); ++i) {
        if (next < indexes.size() && indexes[next] == i) {
            ++next;
            continue;
        }
        kept.append(std::move(m_items[i]));
        change.sources.append(i);
    }
    m_items = std::move(kept);
    emit itemsRearranged(change);
}

template <class T>
template <class KeyOf, class Accept>
void ArrayCollection<T>::mergeOneByOne(const QList<T>& incoming, KeyOf keyOf, Accept accept) {
    for (const T& item : incoming) {
        const auto key = keyOf(item);
        int found = -1;
        for (int i = 0; i < length() && found < 0; ++i) {
            if (keyOf(m_items[i]) == key)
                found = i;
        }
        if (found >= 0)
            setItemAt(item, found);
        else if (accept(item))
            addItem(item);
    }
}

template <class T>
template <class KeyOf, class Accept>
void ArrayCollection<T>::mergeInPlace(const QList<T>& incoming, KeyOf keyOf, Accept accept) {
    using Key = std::decay_t<decltype(keyOf(std::declval<const T&>()))>;
    const int before = length();
    // Without a sort an item keeps its row when replaced, so the first row of each key stays
    // the first however many items the batch replaces.
    KeyIndex<Key> firstRow(before + incoming.size());
    for (int i = 0; i < before; ++i)
        firstRow.insert(keyOf(m_items[i]), i);
    std::vector<bool> replaced(std::size_t(before), false);
    bool changed = false;
    for (const T& item : incoming) {
        Key key = keyOf(item);
        if (const qsizetype* found = firstRow.find(key)) {
            m_items[*found] = item;
            if (*found < before)
                replaced[std::size_t(*found)] = true;
            changed = true;
        } else if (accept(item)) {
            firstRow.insert(std::move(key), length());
            m_items.append(item);
            changed = true;
        }
    }
    if (!changed)
        return;
    Rearrangement change;
    change.sources.reserve(length());
    for (int i = 0; i < length(); ++i) {
        change.sources.append(i < before ? i : -1);
        if (i < before && replaced[std::size_t(i)])
            change.replaced.append(i);
    }
    emit itemsRearranged(change);
}

template <class T>
template <class KeyOf, class Accept>
void ArrayCollection<T>::mergeSorted(const QList<T>& incoming, KeyOf keyOf, Accept accept) {
    using Key = std::decay_t<decltype(keyOf(std::declval<const T&>()))>;
    const int before = length();
    KeyIndex<Key> heldRow(before);
    for (int i = 0; i < before; ++i) {
        // Two held items with one key: which one is first moves with every re-placed item,
        // so such a list takes the items one by one.
        if (!heldRow.insert(keyOf(m_items[i]), i))
            return mergeOneByOne(incoming, keyOf, accept);
    }

    // Each item placed by the batch, with the turn of its last arrival: one by one, a replaced
    // item leaves its row and the new one goes after the items that sort equal to it, so among
    // equals the items kept come first and the placed ones follow in the order they arrived.
    struct Placed {
        T item;
        qsizetype arrival;
    };
    std::vector<Placed> placed;
    KeyIndex<Key> placedAt(incoming.size());
    std::vector<bool> removed(std::size_t(before), false);
    for (qsizetype arrival = 0; arrival < incoming.size(); ++arrival) {
        const T& item = incoming[arrival];
        Key key = keyOf(item);
        if (const qsizetype* again = placedAt.find(key)) {
            placed[std::size_t(*again)] = {item, arrival};
            continue;
        }
        if (const qsizetype* held = heldRow.find(key))
            removed[std::size_t(*held)] = true;
        else if (!accept(item))
            continue;
        placedAt.insert(std::move(key), qsizetype(placed.size()));
        placed.push_back({item, arrival});
    }
    if (placed.empty())
        return;
    // The fields of the held and the placed items are read and made comparable once each, for
    // the sort and the merge: the held items first, then the placed ones.
    std::vector<Value> values = sortValues(m_items.cbegin(), m_items.cend());
    for (const Placed& p : placed) {
        for (const SortFieldReader<T>& read : m_readers)
            values.push_back(read(p.item));
    }
    const SortKeys keys(m_applied->fields, m_collator, values);
    values = {};
    const auto placedKey = [before](qsizetype p) { return before + p; };
    std::vector<qsizetype> order(placed.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = keys.compare(placedKey(a), placedKey(b));
        return c < 0 || (c == 0 && placed[std::size_t(a)].arrival < placed[std::size_t(b)].arrival);
    });

    Rearrangement change;
    QList<T> merged;
    merged.reserve(before + qsizetype(placed.size()));
    change.sources.reserve(merged.capacity());
    int held = 0;
    std::size_t next = 0;
    const auto skipRemoved = [&] {
        while (held < before && removed[std::size_t(held)])
            ++held;
    };
    skipRemoved();
    while (held < before || next < order.size()) {
        const bool takeHeld = held < before && (next == order.size() ||
                                                keys.compare(placedKey(order[next]), held) >= 0);
        if (takeHeld) {
            merged.append(std::move(m_items[held]));
            change.sources.append(held);
            ++held;
            skipRemoved();
        } else {
            merged.append(std::move(placed[std::size_t(order[next])].item));
            change.sources.append(-1);
            ++next;
        }
    }
    m_items = std::move(merged);
    emit itemsRearranged(change);
}

} // namespace runtime
