#pragma once

// What the AMF0 and AMF3 readers share: the entries of their tables of objects read so far, and
// the look-up of a reference to one; and, with the writers, the count of nested values.
#include "runtime/amf/decode_budget.h"
#include "runtime/byte_reader.h"
#include "runtime/value.h"

#include <QString>

namespace runtime::amf {

// An entry of a reader's object table: a value still open is being read and cannot be referred
// to (our values are reference-counted and must stay acyclic).
struct ReferenceSlot {
    Value value;
    qint64 expandedSize = 0;
    bool open = true;
};

// The value entry `index` of `table` holds, counted at its full size. A reference to no entry,
// or to a value still being read, fails `in`; `what` opens the message ("AMF0: reference ").
template <class Slots>
Value referencedValue(const Slots& table, quint32 index, ByteReader& in, DecodeBudget& budget,
                      const QString& what) {
    if (index >= quint32(table.size())) {
        in.fail(what + QString::number(index) + QStringLiteral(" unknown"));
        return {};
    }
    const ReferenceSlot& slot = table[index];
    if (slot.open) {
        in.fail(what + QString::number(index) + QStringLiteral(" to a value still being read"));
        return {};
    }
    if (!budget.add(in, slot.expandedSize - 1))
        return {};
    return slot.value;
}

// The entry at `index` is whole: it may be referred to from now on, at its full size.
template <class Slots>
void closeSlot(Slots& table, qsizetype index, const DecodeBudget& budget) {
    table[index].open = false;
    table[index].expandedSize = budget.size();
}

// Keeps the nesting count of one reader or writer for the duration of one value.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d)
        : depth(++d) {}
    ~DepthGuard() { --depth; }
};

} // namespace runtime::amf
