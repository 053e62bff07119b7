#pragma once

#include "runtime/amf/amf_markers.h"
#include "runtime/amf/decode_budget.h"
#include "runtime/amf/reference_table.h"
#include "runtime/byte_reader.h"
#include "runtime/value.h"

#include <QHash>
#include <QVarLengthArray>

// AMF0 values (AMF0 File Format Specification). One reader or writer is one reference table.
// A value behind the AVM+ switch marker is AMF3, read and written with fresh AMF3 tables.
namespace runtime::amf {

class Amf0Reader {
public:
    // Values read spend from `budget`, shared by every reader of one message; without one the
    // reader keeps its own.
    explicit Amf0Reader(ByteReader& in, DecodeBudget* budget = nullptr);

    // Reads one value; on failure the input holds the error and the value is undefined.
    Value read();
    // Reads values up to the end of the input (the arguments of a command or data message); on
    // failure the input holds the error and the list is empty.
    QList<Value> readAll();

private:
    using Slot = ReferenceSlot;

    Value readValue();
    Value readNested();
    Value readMarked();
    QString readUtf8(qsizetype length, const char* what, qint64 more = 0);
    Value readMembers(Value target, qsizetype index, quint32 countHint = 0);
    Value readStrictArray();
    Value reference(quint16 index);
    qsizetype addObject(const Value& value);
    void close(qsizetype index);

    ByteReader& m_in;
    DecodeBudget m_ownBudget;
    DecodeBudget& m_budget;
    int m_depth = 0;
    // Inline room for the containers of a usual message, so that none of them allocates.
    QVarLengthArray<Slot, 16> m_objects;
    // How many members the last object or array read had: the next is likely of its shape.
    qsizetype m_lastMemberCount = 0;
};

class Amf0Writer {
public:
    explicit Amf0Writer(QByteArray& out);

    void write(const Value& value);
    // Writes the value as AMF3 behind the AVM+ switch marker, as calls in AMF3 encoding travel.
    void writeSwitched(const Value& value);
    // A strict array (the form of a call's arguments), each element switched to AMF3 or not.
    void writeStrictArray(const QList<Value>& items, bool switchEach);
    // Begins the next value of a message: nothing written before is referred to from it, while
    // its references go on counting from the message's start, as the message's reader numbers them.
    void startNextValue() { m_objects.clear(); }
    bool failed() const { return !m_error.isNull(); }
    QString error() const { return m_error; }

private:
    void fail(const QString& what);
    void writeShortUtf8(const QString& text);
    void writeDouble(double value);
    void writeMembers(const QList<Member>& members);
    bool writeReference(const void* identity);

    QByteArray& m_out;
    int m_depth = 0;
    QString m_error;
    QHash<const void*, qsizetype> m_objects;
    qsizetype m_objectCount = 0;
};

} // namespace runtime::amf
