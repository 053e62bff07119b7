#pragma once

#include "runtime/amf/amf_markers.h"
#include "runtime/amf/decode_budget.h"
#include "runtime/amf/reference_table.h"
#include "runtime/byte_reader.h"
#include "runtime/value.h"

#include <QHash>
#include <QStringList>

// AMF3 values (AMF3 File Format Specification). One reader or writer is one set of reference
// tables: a new one starts empty, as each value behind an AMF0 switch marker does.
namespace runtime::amf {

class Amf3Reader {
public:
    explicit Amf3Reader(ByteReader& in);
    // Inside an AMF0 reader: its budget, and `depth` the nesting it has already entered.
    Amf3Reader(ByteReader& in, DecodeBudget& budget, int depth);

    // Reads one value; on failure the input holds the error and the value is undefined.
    Value read();
    ByteReader& input() { return m_in; }

private:
    struct Traits {
        QString className;
        QStringList sealed;
        bool dynamic = false;
        bool externalizable = false;
    };

    using Slot = ReferenceSlot;

    Value readMarked();
    quint32 readU29(const char* what);
    QString readUtf8(const char* what);
    // A text that belongs to the value being read (a key, a name): counted in its size.
    QString readCountedUtf8(const char* what);
    Value readString();
    Value readXml();
    Value readDate();
    Value readArray();
    Value readObject();
    Value readByteArray();
    bool readTraits(quint32 header, Traits& traits);
    // Resolves an object-table reference; a reference to a value still being read (a cycle) is
    // refused: our values are reference-counted and must stay acyclic.
    Value objectReference(quint32 index);
    qsizetype addObject(const Value& value, bool open);
    void close(qsizetype index);
    bool tableHasRoom(qsizetype size, const char* table);

    ByteReader& m_in;
    DecodeBudget m_ownBudget;
    DecodeBudget& m_budget;
    int m_depth;
    QStringList m_strings;
    QList<Slot> m_objects;
    QList<Traits> m_traits;
};

class Amf3Writer {
public:
    explicit Amf3Writer(QByteArray& out, int depth = 0);

    void write(const Value& value);
    bool failed() const { return !m_error.isNull(); }
    QString error() const { return m_error; }
    void fail(const QString& what);

private:
    void writeU29(quint32 value);
    void writeUtf8(const QString& text);
    void writeDouble(double value);
    void writeArray(const Value& value);
    void writeObject(const Value& value);
    // Traits are shared by kind (dynamic, sealed or externalizable), class and the list of
    // sealed names: the names are compared as a list, so no name can pass for two.
    void writeTraits(char kind, quint32 inlineHeader, const QString& className,
                     const QStringList& sealed);
    // Writes a reference when the shared payload was written before, else registers it.
    bool writeReference(const void* identity);

    QByteArray& m_out;
    int m_depth;
    QString m_error;
    QHash<QString, qsizetype> m_strings;
    QHash<const void*, qsizetype> m_objects;
    qsizetype m_objectCount = 0;
    QHash<QStringList, qsizetype> m_traits;
};

} // namespace runtime::amf
