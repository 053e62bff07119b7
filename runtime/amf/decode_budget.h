#pragma once

#include "runtime/byte_reader.h"

#include <QVarLengthArray>

// What the values of one message (a remoting packet, an RTMP command) may decode to, kept across
// every reader of that message. References let a few bytes stand for a value that appears again
// and again, and every value costs memory far beyond its bytes, so the readers spend from here:
// - values: every value read, references included (each takes a slot in its container), every
//   member name, and kContainerCost more for each array, object or other value of the
//   reference tables (each holds an allocation of its own), up to kMaxValues;
// - expanded size: each value at every place it appears, plus the length of its texts and
//   member names, up to kMaxExpandedSize. A walk over the decoded value (its text, a comparison,
//   a copy into records) does at most that much work, however the value is shared.
namespace runtime::amf {

class DecodeBudget {
public:
    // So weighed, 1 Mi values keep a 16 MiB message of the costliest values (empty objects,
    // members, short texts) well under 256 MiB.
    static constexpr qint64 kMaxValues = 1 << 20;
    static constexpr qint64 kContainerCost = 3;
    static constexpr qint64 kMaxExpandedSize = 64LL << 20;

    DecodeBudget() = default;

    // What a reader fails with once a limit is passed; the byte offset follows.
    static QString valueLimitError() {
        return QStringLiteral("AMF: more than %1 values in one message").arg(kMaxValues);
    }
    static QString expansionLimitError() {
        return QStringLiteral("AMF: values expand past %1").arg(kMaxExpandedSize);
    }

    // Spends `count` values; fails `in` past the limit.
    bool takeValues(ByteReader& in, qint64 count) {
        if (count > kMaxValues - m_values) {
            in.fail(valueLimitError());
            return false;
        }
        m_values += count;
        return true;
    }
    // Fails `in`, spending nothing, when `count` more values would pass the limit: checked before
    // room is made for a container's elements.
    bool hasRoomFor(ByteReader& in, qint64 count) {
        if (count <= kMaxValues - m_values)
            return true;
        return takeValues(in, count);
    }

    // One value being read: its expanded size is 1, what add() adds, and the sizes of the values
    // read inside it, which leave() hands on to the value around it.
    void enter() {
        m_outer.append(m_current);
        m_current = 1;
    }
    // Adds to the size of the value being read (its text, a member name, a referenced value's
    // size); fails `in` once that size passes the limit.
    bool add(ByteReader& in, qint64 size) {
        m_current += size;
        return check(in, m_current);
    }
    // The expanded size of the value being read, so far.
    qint64 size() const { return m_current; }
    // Ends the value being read and adds its size to the value around it.
    void leave(ByteReader& in) {
        m_current += m_outer.last();
        m_outer.removeLast();
        check(in, m_current);
    }

private:
    bool check(ByteReader& in, qint64 size) {
        if (size <= kMaxExpandedSize)
            return true;
        in.fail(expansionLimitError());
        return false;
    }

    qint64 m_values = 0;
    // The expanded size of the innermost value being read (at first, the whole message), apart
    // from the stack of the values around it, which add() and check() need not reach through.
    qint64 m_current = 0;
    // The expanded sizes of the values around it, outermost first; inline room for the depth of
    // a usual message, so that reading one allocates nothing here.
    QVarLengthArray<qint64, 32> m_outer;
};

} // namespace runtime::amf
