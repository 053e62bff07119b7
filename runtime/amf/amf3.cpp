/*
 * Decodes AMF3 bytes into Value trees and encodes them back. On the way in, read() charges the
 * budget, takes the marker and hands over to a method for the payload, which calls read() again
 * for nested values. On the way out, write() switches on the kind of the value in the same
 * recursive way. Both sides number strings, objects and traits by order of first appearance, so an
 * entry added too early, too late or not at all would make later references point at the wrong
 * thing. Errors are recorded in the input or in the writer's m_error, so callers test failed()
 * after a step before relying on its result.
 */
#include "runtime/amf/amf3.h"

#include "runtime/amf/amf_externals.h"
#include "runtime/byte_writer.h"

#include <cmath>
#include <cstring>

namespace runtime::amf {

using namespace Qt::StringLiterals;

namespace {

QString emptyText() {
    return u""_s;
}

} // namespace

// --- Reader -------------------------------------------------------------------------------------

Amf3Reader::Amf3Reader(ByteReader& in)
    : m_in(in)
    , m_budget(m_ownBudget)
    , m_depth(0) {}

// The caller's budget is spent instead of m_ownBudget, and the count of levels goes on from
// `depth`, so switching to AMF3 inside a message resets neither limit.
Amf3Reader::Amf3Reader(ByteReader& in, DecodeBudget& budget, int depth)
    : m_in(in)
    , m_budget(budget)
    , m_depth(depth) {}

// U29: 1 to 4 bytes; the first three carry 7 bits each with the high bit as "more", the fourth
// carries 8 bits (AMF3 §1.3.1).
quint32 Amf3Reader::readU29(const char* what) {
    quint32 value = 0;
    for (int i = 0; i < 3; ++i) {
        const quint8 byte = m_in.u8(what);
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return value;
    }
    // The fourth byte is taken whole, with no "more" bit: 7 + 7 + 7 + 8 gives 29 bits. For a short
    // form, 0x82 0x2C gives (2 << 7) | 44 = 300.
    return (value << 8) | m_in.u8(what);
}

// `size` is the count before the new entry is appended, so a table holds at most kMaxReferences
// entries.
bool Amf3Reader::tableHasRoom(qsizetype size, const char* table) {
    if (size < kMaxReferences)
        return true;
    m_in.fail(u"AMF3: too many "_s + QString::fromUtf8(table));
    return false;
}

// U29S: a reference to an earlier string, or an inline UTF-8 string. The empty string is never
// kept in the table.
QString Amf3Reader::readUtf8(const char* what) {
    const quint32 header = readU29(what);
    if (m_in.failed())
        return {};
    // The low bit tells the two forms apart and the rest is an index or a byte length: 0x06 refers
    // to string 3, while 0x07 announces 3 bytes of inline text.
    if (!(header & 1)) {
        const quint32 index = header >> 1;
        if (index >= quint32(m_strings.size())) {
            m_in.fail(u"AMF3: string reference "_s + QString::number(index) + u" unknown"_s);
            return {};
        }
        return m_strings[index];
    }
    const QByteArrayView bytes = m_in.bytes(header >> 1, what);
    if (m_in.failed())
        return {};
    // Returning before the append keeps the numbering in step with writeUtf8, which gives the
    // empty string no index either.
    if (bytes.isEmpty())
        return emptyText();
    const QString text = QString::fromUtf8(bytes);
    if (tableHasRoom(m_strings.size(), "strings"))
        m_strings.append(text);
    return text;
}

// The charge is the decoded length, and it applies to a table reference as much as to inline text,
// so repeating a long string by index still uses up expanded size.
QString Amf3Reader::readCountedUtf8(const char* what) {
    const QString text = readUtf8(what);
    return m_budget.add(m_in, text.size()) ? text : QString();
}

Value Amf3Reader::objectReference(quint32 index) {
    return referencedValue(m_objects, index, m_in, m_budget, u"AMF3: object reference "_s);
}

// Returns the slot's index, or -1 with the input failed and nothing appended. The cost comes on
// top of the one value read() has already taken. The size stored is what has been counted so far:
// complete for a text or byte array, whose length is added beforehand, but provisional for an open
// container until close().
qsizetype Amf3Reader::addObject(const Value& value, bool open) {
    if (!tableHasRoom(m_objects.size(), "objects") ||
        !m_budget.takeValues(m_in, DecodeBudget::kContainerCost))
        return -1;
    m_objects.append({value, m_budget.size(), open});
    return m_objects.size() - 1;
}

// The value at `index` is whole: it may be referred to from now on, at its full size.
void Amf3Reader::close(qsizetype index) {
    closeSlot(m_objects, index, m_budget);
}

Value Amf3Reader::read() {
    DepthGuard guard(m_depth);
    if (m_depth > kMaxDepth) {
        m_in.fail(u"AMF3: values nested deeper than "_s + QString::number(kMaxDepth));
        return {};
    }
    if (!m_budget.takeValues(m_in, 1))
        return {};
    // enter() and leave() must stay paired. The methods below report failure through the input and
    // return normally, so leave() runs on the failure paths too.
    m_budget.enter();
    const Value value = readMarked();
    m_budget.leave(m_in);
    // A value that was only partly read is dropped here, which is why the methods below may return
    // whatever they hold once the input has failed.
    return m_in.failed() ? Value() : value;
}

Value Amf3Reader::readMarked() {
    const quint8 marker = m_in.u8("AMF3 marker");
    if (m_in.failed())
        return {};
    switch (marker) {
    case amf3::Undefined:
        return Value::undefined();
    case amf3::Null:
        return Value::null();
    case amf3::False:
        return false;
    case amf3::True:
        return true;
    case amf3::Integer: {
        qint32 v = qint32(readU29("AMF3 integer"));
        // Bit 28 is the sign: 0x1FFFFFFF - 0x20000000 = -1, and 0x10000000 becomes -268435456,
        // which is kIntegerMin.
        if (v & 0x10000000)
            v -= 0x20000000; // sign-extend the 29-bit value
        return m_in.failed() ? Value() : Value(v);
    }
    case amf3::Double: {
        const double d = m_in.f64("AMF3 double");
        return m_in.failed() ? Value() : Value(d);
    }
    case amf3::String:
        return readString();
    case amf3::XmlDocument:
    case amf3::Xml:
        return readXml();
    case amf3::Date:
        return readDate();
    case amf3::Array:
        return readArray();
    case amf3::Object:
        return readObject();
    case amf3::ByteArray:
        return readByteArray();
    default:
        // The length of an unknown payload cannot be told, so there is no way to skip it and find
        // the next value.
        m_in.fail(u"AMF3: unsupported marker 0x"_s + QString::number(marker, 16));
        return {};
    }
}

Value Amf3Reader::readString() {
    const QString text = readCountedUtf8("AMF3 string");
    return m_in.failed() ? Value() : Value(text);
}

// XML arrives as its text; it shares the object table (AMF3 §3.9, §3.13).
Value Amf3Reader::readXml() {
    const quint32 header = readU29("AMF3 XML");
    if (m_in.failed())
        return {};
    if (!(header & 1))
        return objectReference(header >> 1);
    const QByteArrayView bytes = m_in.bytes(header >> 1, "AMF3 XML");
    if (m_in.failed() || !m_budget.add(m_in, bytes.size()))
        return {};
    const Value text(bytes.isEmpty() ? emptyText() : QString::fromUtf8(bytes));
    // The index is not needed, as the value is already whole and never goes through close(). If
    // the table is full, the input has failed and read() discards the text.
    addObject(text, false);
    return text;
}

Value Amf3Reader::readDate() {
    const quint32 header = readU29("AMF3 date");
    if (m_in.failed())
        return {};
    if (!(header & 1))
        return objectReference(header >> 1);
    const double ms = m_in.f64("AMF3 date");
    if (m_in.failed())
        return {};
    const Value date = Value::date(ms);
    // A date takes a slot although it holds just a number; without it, references to later objects
    // would be off by one.
    addObject(date, false);
    return date;
}

Value Amf3Reader::readByteArray() {
    const quint32 header = readU29("AMF3 byte array");
    if (m_in.failed())
        return {};
    if (!(header & 1))
        return objectReference(header >> 1);
    const QByteArrayView bytes = m_in.bytes(header >> 1, "AMF3 byte array");
    if (m_in.failed() || !m_budget.add(m_in, bytes.size()))
        return {};
    // toByteArray() makes a deep copy, so the value does not depend on the input buffer staying
    // alive.
    const Value value = Value::bytes(bytes.toByteArray());
    addObject(value, false);
    return value;
}

// Array: dense count, then the associative part as name/value pairs up to an empty name, then
// the dense values (AMF3 §3.11).
Value Amf3Reader::readArray() {
    const quint32 header = readU29("AMF3 array");
    if (m_in.failed())
        return {};
    if (!(header & 1))
        return objectReference(header >> 1);
    const Value array = Value::array();
    // The slot is taken before the contents are read, because the outer value is numbered first:
    // an array at index 0 gives its first nested object index 1. It stays open until its last
    // element is in.
    const qsizetype index = addObject(array, true);
    if (index < 0)
        return {};
    ArrayData& data = *array.arrayData();
    // Maps each key to its position in data.named, so a repeated key is found without a scan. The
    // later value replaces the earlier one in place: a=1, b=2, a=3 yields a=3, b=2.
    QHash<QString, qsizetype> named;
    while (!m_in.failed()) {
        const QString key = readCountedUtf8("AMF3 array key");
        if (m_in.failed() || key.isEmpty() || !m_budget.takeValues(m_in, 1))
            break;
        const Value v = read();
        if (auto it = named.constFind(key); it != named.cend()) {
            data.named[*it].second = v;
        } else {
            named.insert(key, data.named.size());
            data.named.append({key, v});
        }
    }
    const quint32 count = header >> 1;
    // Every value takes at least one byte: a count beyond what remains is a lie.
    if (!m_in.require(count, "AMF3 array elements") || !m_budget.hasRoomFor(m_in, count))
        return {};
    // Reserving comes after both checks, so a large count in a short message cannot force a large
    // allocation. hasRoomFor() spends nothing when there is room, since each read() below pays for
    // its own element.
    data.dense.reserve(count);
    for (quint32 i = 0; i < count && !m_in.failed(); ++i)
        data.dense.append(read());
    if (m_in.failed())
        return {};
    close(index);
    return array;
}

// The two low header bits mark the object and its traits as inline; then come the externalizable
// bit, the dynamic bit and the sealed count. So 0x2B means inline, dynamic, with 0x2B >> 4 = 2
// sealed names.
bool Amf3Reader::readTraits(quint32 header, Traits& traits) {
    if (!(header & 2)) {
        const quint32 index = header >> 2;
        if (index >= quint32(m_traits.size())) {
            m_in.fail(u"AMF3: traits reference "_s + QString::number(index) + u" unknown"_s);
            return false;
        }
        // Copied, not referred to: reading the members may append to m_traits and move its
        // entries.
        traits = m_traits[index];
        return true;
    }
    traits.externalizable = header & 4;
    traits.dynamic = !traits.externalizable && (header & 8);
    const quint32 sealedCount = traits.externalizable ? 0 : header >> 4;
    // Neither this name nor the sealed ones are added to the expanded size here. readObject() adds
    // them for each object, so objects that reuse the traits by reference pay as well.
    traits.className = readUtf8("AMF3 class name");
    // Each sealed name takes at least one byte, and a place in the list of names.
    if (!m_in.require(sealedCount, "AMF3 sealed member names") ||
        !m_budget.takeValues(m_in, sealedCount))
        return false;
    for (quint32 i = 0; i < sealedCount && !m_in.failed(); ++i)
        traits.sealed.append(readUtf8("AMF3 sealed member name"));
    if (m_in.failed() || !tableHasRoom(m_traits.size(), "traits"))
        return false;
    // Added only once complete, and before any member value is read, so objects nested in those
    // values can already refer to these traits.
    m_traits.append(traits);
    return true;
}

// Object: traits (inline or by reference), then the sealed values in the order of their names,
// then the dynamic members up to an empty name; an externalizable class writes its own payload
// (AMF3 §3.12).
Value Amf3Reader::readObject() {
    const quint32 header = readU29("AMF3 object");
    if (m_in.failed())
        return {};
    if (!(header & 1))
        return objectReference(header >> 1);
    Traits traits;
    if (!readTraits(header, traits))
        return {};
    if (traits.externalizable && !isKnownExternal(traits.className)) {
        m_in.fail(u"AMF3: unknown externalizable class "_s + traits.className);
        return {};
    }
    const Value object = Value::object(traits.className);
    const qsizetype index = addObject(object, true);
    if (index < 0 || !m_budget.add(m_in, traits.className.size()))
        return {};
    ObjectData& data = *object.objectData();
    if (traits.externalizable) {
        // The payload is read through this same reader, so values inside it share its tables,
        // budget and depth.
        readExternal(*this, traits.className, data);
    } else {
        QHash<QString, qsizetype> seen;
        // The last value of a repeated name wins and keeps the first one's position. Sealed and
        // dynamic members share `seen`, so a dynamic member can replace a sealed one.
        auto setMember = [&](const QString& name, const Value& v) {
            if (auto it = seen.constFind(name); it != seen.cend()) {
                data.members[*it].second = v;
            } else {
                seen.insert(name, data.members.size());
                data.members.append({name, v});
            }
        };
        for (const QString& name : std::as_const(traits.sealed)) {
            if (m_in.failed() || !m_budget.add(m_in, name.size()))
                break;
            setMember(name, read());
        }
        // Only this part ends at an empty name. A sealed member may have an empty name, since the
        // count in the traits fixes how many there are.
        while (traits.dynamic && !m_in.failed()) {
            const QString key = readCountedUtf8("AMF3 member name");
            if (m_in.failed() || key.isEmpty() || !m_budget.takeValues(m_in, 1))
                break;
            setMember(key, read());
        }
    }
    if (m_in.failed())
        return {};
    close(index);
    return object;
}

// --- Writer -------------------------------------------------------------------------------------

Amf3Writer::Amf3Writer(QByteArray& out, int depth)
    : m_out(out)
    , m_depth(depth) {}

// Keeps the first error. Bytes appended before it stay in the output, so a caller must check
// failed() before using them.
void Amf3Writer::fail(const QString& what) {
    if (!failed())
        m_error = what;
}

void Amf3Writer::writeU29(quint32 v) {
    if (v > 0x1FFFFFFF) {
        fail(u"AMF3: "_s + QString::number(v) + u" does not fit in 29 bits"_s);
        return;
    }
    if (v < 0x80) {
        m_out.append(char(v));
    } else if (v < 0x4000) {
        m_out.append(char(((v >> 7) & 0x7F) | 0x80));
        m_out.append(char(v & 0x7F));
    } else if (v < 0x200000) {
        m_out.append(char(((v >> 14) & 0x7F) | 0x80));
        m_out.append(char(((v >> 7) & 0x7F) | 0x80));
        m_out.append(char(v & 0x7F));
    } else {
        // The last byte carries 8 bits, so the shifts are 22, 15 and 8 rather than multiples of 7:
        // 0x200000 becomes 80 C0 80 00.
        m_out.append(char(((v >> 22) & 0x7F) | 0x80));
        m_out.append(char(((v >> 15) & 0x7F) | 0x80));
        m_out.append(char(((v >> 8) & 0x7F) | 0x80));
        m_out.append(char(v & 0xFF));
    }
}

void Amf3Writer::writeUtf8(const QString& text) {
    if (text.isEmpty()) {
        // An inline string of length zero: (0 << 1) | 1.
        m_out.append(char(0x01));
        return;
    }
    if (auto it = m_strings.constFind(text); it != m_strings.cend()) {
        writeU29(quint32(*it) << 1);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // The length counts UTF-8 bytes, not the UTF-16 units of `text`.
    writeU29((quint32(utf8.size()) << 1) | 1);
    m_out.append(utf8);
    // The size before the insertion is the next free index, the one the reader gives this string
    // when it appends it.
    m_strings.insert(text, m_strings.size());
}

void Amf3Writer::writeDouble(double value) {
    // One quiet NaN on the wire, whatever the sign or payload of ours.
    const quint64 bits = std::isnan(value) ? Q_UINT64_C(0x7FF8000000000000) : [&] {
        quint64 b;
        // Copying the bytes is the defined way to get at a double's bit pattern; a pointer cast
        // would break the aliasing rules.
        std::memcpy(&b, &value, sizeof b);
        return b;
    }();
    appendU64(m_out, bits);
}

// Callers write the marker first and stop on true, as the reference completes the value. The table
// keeps bare addresses without owning the payloads, so written values must stay alive while the
// writer is in use.
bool Amf3Writer::writeReference(const void* identity) {
    if (auto it = m_objects.constFind(identity); it != m_objects.cend()) {
        writeU29(quint32(*it) << 1);
        return true;
    }
    // Numbered by m_objectCount and not by the size of the table, because dates use up a number
    // without an entry. Registering before the contents are written gives nested values the later
    // numbers.
    m_objects.insert(identity, m_objectCount++);
    return false;
}

void Amf3Writer::write(const Value& value) {
    DepthGuard guard(m_depth);
    if (failed())
        return;
    if (m_depth > kMaxDepth) {
        fail(u"AMF3: values nested deeper than "_s + QString::number(kMaxDepth));
        return;
    }
    switch (value.kind()) {
    case Value::Kind::Undefined:
        m_out.append(char(amf3::Undefined));
        return;
    case Value::Kind::Null:
        m_out.append(char(amf3::Null));
        return;
    case Value::Kind::Boolean:
        m_out.append(char(value.boolean() ? amf3::True : amf3::False));
        return;
    case Value::Kind::Number: {
        // Whole numbers of the 29-bit range travel as integers, the shorter form peers expect.
        const double n = value.number();
        // NaN fails the first comparison and infinities fail the range. Negative zero goes out as
        // a double, because the integer form would lose its sign.
        if (std::trunc(n) == n && n >= amf3::kIntegerMin && n <= amf3::kIntegerMax &&
            !(n == 0 && std::signbit(n))) {
            m_out.append(char(amf3::Integer));
            // The mask drops the three upper sign bits: -1 becomes 0x1FFFFFFF, which readMarked()
            // extends back to -1.
            writeU29(quint32(qint32(n)) & 0x1FFFFFFF);
        } else {
            m_out.append(char(amf3::Double));
            writeDouble(n);
        }
        return;
    }
    case Value::Kind::String:
        m_out.append(char(amf3::String));
        writeUtf8(value.string());
        return;
    case Value::Kind::Date:
        // Dates take an object-table slot on the reading side; ours are values, never shared.
        m_out.append(char(amf3::Date));
        m_out.append(char(0x01));
        writeDouble(value.dateMs());
        ++m_objectCount;
        return;
    case Value::Kind::ByteArray: {
        m_out.append(char(amf3::ByteArray));
        if (writeReference(value.identity()))
            return;
        const QByteArray& bytes = *value.byteArray();
        writeU29((quint32(bytes.size()) << 1) | 1);
        m_out.append(bytes);
        return;
    }
    case Value::Kind::Array:
        writeArray(value);
        return;
    case Value::Kind::Object:
        writeObject(value);
        return;
    case Value::Kind::Host:
        fail(u"AMF3: a host object cannot be written"_s);
        return;
    }
}

void Amf3Writer::writeArray(const Value& value) {
    m_out.append(char(amf3::Array));
    if (writeReference(value.identity()))
        return;
    const ArrayData& data = *value.arrayData();
    writeU29((quint32(data.dense.size()) << 1) | 1);
    for (const Member& m : data.named) {
        if (m.first.isEmpty())
            continue; // an empty name would end the associative part
        writeUtf8(m.first);
        write(m.second);
    }
    // The terminator is needed even when there are no named members, since the reader looks for
    // keys before the dense values.
    writeUtf8({});
    for (const Value& v : data.dense)
        write(v);
}

void Amf3Writer::writeTraits(char kind, quint32 inlineHeader, const QString& className,
                             const QStringList& sealed) {
    // `kind` is part of the key because the flags differ between kinds even when class and names
    // are equal. The order of names counts too, as values are matched to names by position.
    const QStringList key = QStringList{QString(QLatin1Char(kind)), className} + sealed;
    if (auto it = m_traits.constFind(key); it != m_traits.cend()) {
        // The object bit is set and the traits bit is clear, so index 2 is written as (2 << 2) | 1
        // = 9.
        writeU29((quint32(*it) << 2) | 0x01);
        return;
    }
    m_traits.insert(key, m_traits.size());
    writeU29(inlineHeader);
    writeUtf8(className);
    for (const QString& name : sealed)
        writeUtf8(name);
}

// Anonymous objects are dynamic; typed objects list their members as sealed; externalizable ones
// write their payload.
void Amf3Writer::writeObject(const Value& value) {
    m_out.append(char(amf3::Object));
    if (writeReference(value.identity()))
        return;
    const ObjectData& data = *value.objectData();
    if (data.externalizable) {
        // 0x07 sets the object, traits and externalizable bits; no sealed count goes with it.
        writeTraits('e', 0x07, data.className, {});
        writeExternal(*this, data);
        return;
    }
    if (data.className.isEmpty()) {
        // The empty name would end the dynamic members, so a member of that name is sealed.
        const Value* unnamed = data.find(QString());
        if (unnamed) {
            // The header is 0x1B: inline, dynamic, one sealed name. The value must follow the
            // traits directly, ahead of the dynamic members, and the loop below skips it so that
            // it is not written twice.
            writeTraits('d', (1 << 4) | 0x0B, data.className, {QString()});
            write(*unnamed);
        } else {
            writeTraits('d', 0x0B, data.className, {});
        }
        for (const Member& m : data.members) {
            if (m.first.isEmpty())
                continue;
            writeUtf8(m.first);
            write(m.second);
        }
        writeUtf8({});
        return;
    }
    QStringList names;
    for (const Member& m : data.members)
        names.append(m.first);
    // The count sits above four flag bits of a 29-bit number, which leaves 25 bits, or 33554431
    // members. It is compared in 64 bits, before the cast to quint32 could cut it short.
    if (quint64(names.size()) > (0x1FFFFFFF >> 4)) {
        fail(u"AMF3: too many members"_s);
        return;
    }
    writeTraits('s', (quint32(names.size()) << 4) | 0x03, data.className, names);
    // Values go out in the order in which `names` was built, as the reader pairs them by position.
    for (const Member& m : data.members)
        write(m.second);
}

} // namespace runtime::amf
