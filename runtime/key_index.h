#pragma once

// Rows found by key for a batch change of a list: an insert-only table kept in a few flat
// arrays (slots, hashes, keys, rows). A hash table that allocates per group of buckets makes a
// batch of thousands of items wait on the allocator, which a heap full of freshly freed rows
// makes slow; these arrays are sized once for the batch and grow by doubling.
#include <QHashFunctions>
#include <QtGlobal>

#include <cstdint>
#include <utility>
#include <vector>

namespace runtime {

template <class Key>
class KeyIndex {
public:
    // Room for `expected` keys before the table grows.
    explicit KeyIndex(qsizetype expected = 0) {
        m_keys.reserve(std::size_t(qMax<qsizetype>(expected, 0)));
        m_rows.reserve(m_keys.capacity());
        m_hashes.reserve(m_keys.capacity());
        rebuild(slotsFor(std::size_t(qMax<qsizetype>(expected, 0))));
    }

    // The row stored under `key`, or null.
    const qsizetype* find(const Key& key) const {
        const std::uint32_t entry = m_slots[slotOf(key, hashOf(key))];
        return entry ? &m_rows[entry - 1] : nullptr;
    }

    // Stores `row` under `key` unless the key is held already; true if it was stored.
    bool insert(Key key, qsizetype row) {
        const std::size_t hash = hashOf(key);
        std::size_t slot = slotOf(key, hash);
        if (m_slots[slot])
            return false;
        if (slotsFor(m_keys.size() + 1) > m_slots.size()) {
            rebuild(m_slots.size() * 2);
            slot = slotOf(key, hash);
        }
        m_keys.push_back(std::move(key));
        m_rows.push_back(row);
        m_hashes.push_back(hash);
        m_slots[slot] = std::uint32_t(m_keys.size());
        return true;
    }

private:
    // At most half the slots are taken, so a probe ends soon at an empty slot.
    static std::size_t slotsFor(std::size_t keys) {
        std::size_t size = 16;
        while (size < keys * 2)
            size *= 2;
        return size;
    }

    std::size_t hashOf(const Key& key) const { return qHash(key, m_seed); }

    // The slot holding `key`, or the empty slot where it goes (linear probing).
    std::size_t slotOf(const Key& key, std::size_t hash) const {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t entry = m_slots[slot];
            if (!entry || (m_hashes[entry - 1] == hash && m_keys[entry - 1] == key))
                return slot;
        }
    }

    void rebuild(std::size_t size) {
        m_slots.assign(size, 0);
        const std::size_t mask = size - 1;
        for (std::size_t entry = 0; entry < m_keys.size(); ++entry) {
            std::size_t slot = m_hashes[entry] & mask;
            while (m_slots[slot])
                slot = (slot + 1) & mask;
            m_slots[slot] = std::uint32_t(entry + 1);
        }
    }

    // The process's hash seed, as Qt's own tables use it: keys that come from a peer cannot be
    // chosen to collide.
    std::size_t m_seed = QHashSeed::globalSeed();
    std::vector<std::uint32_t> m_slots; // entry + 1; 0 for an empty slot
    std::vector<std::size_t> m_hashes;
    std::vector<Key> m_keys;
    std::vector<qsizetype> m_rows;
};

} // namespace runtime
