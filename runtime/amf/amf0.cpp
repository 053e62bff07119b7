#include "runtime/amf/amf0.h"

#include "runtime/amf/amf0_text_cache.h"
#include "runtime/amf/amf3.h"
#include "runtime/byte_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>

namespace runtime::amf {

using namespace Qt::StringLiterals;

namespace {

// "0", "1", ... "4294967294": the names under which an ECMA array carries its dense elements.
bool arrayIndex(QByteArrayView name, quint32& index) {
    if (name.isEmpty() || name.size() > 10 || (name.size() > 1 && name[0] == '0'))
        return false;
    quint64 v = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + quint64(c - '0');
    }
    if (v >= 0xFFFFFFFFull)
        return false;
    index = quint32(v);
    return true;
}

bool arrayIndex(const QString& key, quint32& index) {
    if (key.size() > 10)
        return false;
    char digits[10];
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (key[i].unicode() > 0x7F)
            return false;
        digits[i] = char(key[i].unicode());
    }
    return arrayIndex(QByteArrayView(digits, key.size()), index);
}

// Up to this many members an object finds a repeated name by looking through them; past it, by
// a hash of their names.
constexpr qsizetype kNamesSearchedInOrder = 16;

// Room for the members of the first object of a message, before any has shown their number.
constexpr qsizetype kFirstMembersReserved = 16;

// Whether AMF0 carries these names: each is written with a 16-bit length.
bool namesFitAmf0(const QList<Member>& members) {
    for (const Member& m : members)
        if (m.first.size() > 0xFFFF / 3 && m.first.toUtf8().size() > 0xFFFF)
            return false;
    return true;
}

// Whether an ECMA array reads back as this array: its dense part travels under "0", "1", ...,
// so a named member whose name is an index up to the dense length would be read as an element.
bool arrayFitsAmf0(const ArrayData& data) {
    for (const Member& m : data.named) {
        quint32 index = 0;
        if (arrayIndex(m.first, index) && index <= quint32(data.dense.size()))
            return false;
    }
    return namesFitAmf0(data.named);
}

bool objectFitsAmf0(const ObjectData& data) {
    return data.className.toUtf8().size() <= 0xFFFF && namesFitAmf0(data.members);
}

} // namespace

// --- Reader -------------------------------------------------------------------------------------

Amf0Reader::Amf0Reader(ByteReader& in, DecodeBudget* budget)
    : m_in(in)
    , m_budget(budget ? *budget : m_ownBudget) {}

// Texts count towards the expanded size of the value they belong to, with `more` for the value
// itself when it has no level of its own; a null text on failure.
[[gnu::always_inline]] inline QString Amf0Reader::readUtf8(qsizetype length, const char* what,
                                                           qint64 more) {
    const QByteArrayView bytes = m_in.bytes(length, what);
    if (m_in.failed())
        return {};
    QString text = Amf0TextCache::text(bytes);
    if (!m_budget.add(m_in, text.size() + more))
        return {};
    return text;
}

qsizetype Amf0Reader::addObject(const Value& value) {
    if (m_objects.size() >= kMaxReferences) {
        m_in.fail(u"AMF0: too many objects"_s);
        return -1;
    }
    if (!m_budget.takeValues(m_in, DecodeBudget::kContainerCost))
        return -1;
    m_objects.append({value});
    return m_objects.size() - 1;
}

// The container at `index` is whole: it may be referred to from now on, at its full size.
void Amf0Reader::close(qsizetype index) {
    closeSlot(m_objects, index, m_budget);
}

Value Amf0Reader::reference(quint16 index) {
    return referencedValue(m_objects, index, m_in, m_budget, u"AMF0: reference "_s);
}

// Inline in the reader's loops: most values are scalars and texts, read without a call.
[[gnu::always_inline]] inline Value Amf0Reader::readValue() {
    if (m_depth >= kMaxDepth) {
        m_in.fail(u"AMF0: values nested deeper than "_s + QString::number(kMaxDepth));
        return {};
    }
    if (!m_budget.takeValues(m_in, 1))
        return {};
    // A value with nothing inside is read here, and adds its size (1 and its text) straight to
    // the value around it: the same sum and the same bound as a level of its own, for less work.
    switch (m_in.peek()) {
    case amf0::Number: {
        m_in.u8();
        const double n = m_in.f64("AMF0 number");
        return m_in.failed() || !m_budget.add(m_in, 1) ? Value() : Value(n);
    }
    case amf0::Boolean: {
        m_in.u8();
        const quint8 b = m_in.u8("AMF0 boolean");
        return m_in.failed() || !m_budget.add(m_in, 1) ? Value() : Value(b != 0);
    }
    case amf0::String: {
        m_in.u8();
        QString text = readUtf8(m_in.u16("AMF0 string length"), "AMF0 string", 1);
        return text.isNull() ? Value() : Value(std::move(text));
    }
    case amf0::Null:
        m_in.u8();
        return m_budget.add(m_in, 1) ? Value::null() : Value();
    case amf0::Undefined:
        m_in.u8();
        m_budget.add(m_in, 1);
        return Value::undefined();
    default:
        return readNested();
    }
}

Value Amf0Reader::readNested() {
    DepthGuard guard(m_depth);
    m_budget.enter();
    // Built where the caller takes it: the only value returned here.
    Value value = readMarked();
    m_budget.leave(m_in);
    if (m_in.failed())
        value = Value();
    return value;
}

Value Amf0Reader::read() {
    return readValue();
}

QList<Value> Amf0Reader::readAll() {
    // Messages carry a handful of values: read into room at hand, then moved into a list of
    // their number at once.
    QVarLengthArray<Value, 8> values;
    while (!m_in.atEnd() && !m_in.failed()) {
        Value v = readValue();
        if (m_in.failed())
            return {};
        values.append(std::move(v));
    }
    return QList<Value>(std::make_move_iterator(values.begin()),
                        std::make_move_iterator(values.end()));
}

// The values readValue() leaves to a level of their own: containers, long texts, references.
Value Amf0Reader::readMarked() {
    const quint8 marker = m_in.u8("AMF0 marker");
    if (m_in.failed())
        return {};
    switch (marker) {
    case amf0::LongString:
    case amf0::XmlDocument:
        return readUtf8(m_in.u32("AMF0 long string length"), "AMF0 long string");
    case amf0::Unsupported:
        return Value::undefined();
    case amf0::Reference:
        return reference(m_in.u16("AMF0 reference"));
    case amf0::Object: {
        Value object = Value::object();
        const qsizetype index = addObject(object);
        return readMembers(std::move(object), index);
    }
    case amf0::TypedObject: {
        const QString className = readUtf8(m_in.u16("AMF0 class name length"), "class name");
        if (className.isNull())
            return {};
        Value object = Value::object(className);
        const qsizetype index = addObject(object);
        return readMembers(std::move(object), index);
    }
    case amf0::EcmaArray: {
        // A hint only: the members end with the end marker.
        const quint32 count = m_in.u32("AMF0 array count");
        Value array = Value::array();
        const qsizetype index = addObject(array);
        return readMembers(std::move(array), index, count);
    }
    case amf0::StrictArray:
        return readStrictArray();
    case amf0::Date: {
        const double ms = m_in.f64("AMF0 date");
        m_in.s16("AMF0 time zone"); // reserved, always 0
        return m_in.failed() ? Value() : Value::date(ms);
    }
    case amf0::AvmPlus: {
        Amf3Reader amf3(m_in, m_budget, m_depth);
        return amf3.read();
    }
    default:
        m_in.fail(u"AMF0: unsupported marker 0x"_s + QString::number(marker, 16));
        return {};
    }
}

// Members of an object or ECMA array: name/value pairs up to an empty name followed by the end
// marker. A repeated name keeps its first place and takes the last value. In an array the names
// "0", "1", ... from 0 on fill the dense part; any other name, including an index past a gap,
// stays a named member, and indices past a gap follow the names in ascending order.
Value Amf0Reader::readMembers(Value target, qsizetype index, quint32 countHint) {
    if (index < 0)
        return {};
    // The reference table holds the container too, so a plain pointer stays valid.
    ArrayData* const array = target.arrayPointer();
    // The members go straight into the list the container keeps, sized once for as many as
    // the last container of this message had (rows of a list answer share their shape), or as
    // many as the hint or the remaining bytes allow (a member takes at least four bytes).
    QList<Member> members;
    const auto reserveMembers = [&] {
        qsizetype expected = m_lastMemberCount > 0 ? m_lastMemberCount : kFirstMembersReserved;
        if (array && countHint > quint32(array->dense.size()))
            expected = std::max(expected, qsizetype(countHint) - array->dense.size());
        members.reserve(std::min({expected, m_in.remaining() / 4 + 1, qsizetype(4096)}));
    };
    QHash<QString, qsizetype> byName; // once there are many names
    // One bit of 256 for each name read, picked by the hash of its text: a name whose bit is
    // still clear is new without a search.
    quint64 namesSeen[4] = {};
    const auto place = [&](const QString& name, uint bit) -> qsizetype {
        if (byName.isEmpty()) {
            if (!(namesSeen[bit >> 6] >> (bit & 63) & 1))
                return -1;
            if (members.size() <= kNamesSearchedInOrder) {
                for (qsizetype i = 0; i < members.size(); ++i)
                    if (members[i].first == name)
                        return i;
                return -1;
            }
            for (qsizetype i = 0; i < members.size(); ++i)
                byName.insert(members[i].first, i);
        }
        return byName.value(name, -1);
    };
    std::map<quint32, Value> afterGap;
    while (!m_in.failed()) {
        const quint16 length = m_in.u16("AMF0 member name length");
        const QByteArrayView name = m_in.bytes(length, "member name");
        if (m_in.failed())
            break;
        // An index is counted as the text it would be, without being made into one.
        quint32 i = 0;
        const bool isIndex = array && arrayIndex(name, i);
        Amf0TextCache::Name named = isIndex ? Amf0TextCache::Name() : Amf0TextCache::name(name);
        QString& key = named.text;
        m_budget.add(m_in, isIndex ? name.size() : key.size());
        if (m_in.failed() || !m_budget.takeValues(m_in, 1))
            break;
        if (name.isEmpty() && m_in.peek() == amf0::ObjectEnd) {
            m_in.u8();
            break;
        }
        Value v = readValue();
        if (m_in.failed())
            break;
        if (isIndex) {
            QList<Value>& dense = array->dense;
            if (i < dense.size()) {
                dense[i] = std::move(v);
            } else if (i == dense.size()) {
                // Room for the elements once the first comes (many arrays hold none): each
                // takes at least four bytes, and the count is only believed so far.
                if (dense.capacity() == 0)
                    dense.reserve(std::min(
                        {qsizetype(countHint), m_in.remaining() / 4 + 1, qsizetype(4096)}));
                dense.append(std::move(v));
                for (auto it = afterGap.begin();
                     it != afterGap.end() && it->first == quint32(dense.size());
                     it = afterGap.erase(it))
                    dense.append(std::move(it->second));
            } else {
                afterGap.insert_or_assign(i, std::move(v));
            }
            continue;
        }
        const uint bit = named.hash & 255u;
        if (const qsizetype at = place(key, bit); at >= 0) {
            members[at].second = std::move(v);
        } else {
            namesSeen[bit >> 6] |= quint64(1) << (bit & 63);
            if (!byName.isEmpty())
                byName.insert(key, members.size());
            if (members.capacity() == 0)
                reserveMembers();
            members.emplace_back(std::move(key), std::move(v));
        }
    }
    if (m_in.failed())
        return {};
    m_lastMemberCount = members.size();
    // A guess far above what came is given back: what a container keeps stays in proportion to
    // its bytes, however the containers before it or its count misled the guess.
    if (members.capacity() > std::max(2 * members.size(), qsizetype(4)))
        members.squeeze();
    if (array) {
        for (auto& [i, v] : afterGap)
            members.append(Member(QString::number(i), std::move(v)));
        array->named = std::move(members);
    } else {
        target.objectPointer()->members = std::move(members);
    }
    close(index);
    return target;
}

Value Amf0Reader::readStrictArray() {
    const quint32 count = m_in.u32("AMF0 strict array count");
    // Every value takes at least one byte: a count beyond what remains is a lie.
    if (!m_in.require(count, "AMF0 strict array elements") || !m_budget.hasRoomFor(m_in, count))
        return {};
    const Value array = Value::array();
    const qsizetype index = addObject(array);
    if (index < 0)
        return {};
    auto& dense = array.arrayPointer()->dense;
    dense.reserve(count);
    for (quint32 i = 0; i < count && !m_in.failed(); ++i)
        dense.append(readValue());
    if (m_in.failed())
        return {};
    close(index);
    return array;
}

// --- Writer -------------------------------------------------------------------------------------

Amf0Writer::Amf0Writer(QByteArray& out)
    : m_out(out) {}

void Amf0Writer::fail(const QString& what) {
    if (!failed())
        m_error = what;
}

void Amf0Writer::writeShortUtf8(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > 0xFFFF) {
        fail(u"AMF0: name longer than 65535 bytes"_s);
        return;
    }
    appendU16(m_out, quint16(utf8.size()));
    m_out.append(utf8);
}

void Amf0Writer::writeDouble(double value) {
    quint64 bits = Q_UINT64_C(0x7FF8000000000000); // one quiet NaN on the wire
    if (!std::isnan(value))
        std::memcpy(&bits, &value, sizeof bits);
    appendU64(m_out, bits);
}

void Amf0Writer::writeMembers(const QList<Member>& members) {
    // An empty name is written too: only an empty name followed by the end marker ends the
    // members, and no value starts with that marker.
    for (const Member& m : members) {
        writeShortUtf8(m.first);
        write(m.second);
    }
    m_out.append("\x00\x00", 2);
    m_out.append(char(amf0::ObjectEnd));
}

bool Amf0Writer::writeReference(const void* identity) {
    if (auto it = m_objects.constFind(identity); it != m_objects.cend() && *it <= 0xFFFF) {
        m_out.append(char(amf0::Reference));
        appendU16(m_out, quint16(*it));
        return true;
    }
    // Past the 16-bit reference range a value is written again and takes a new slot.
    m_objects.insert(identity, m_objectCount++);
    return false;
}

void Amf0Writer::writeSwitched(const Value& value) {
    m_out.append(char(amf0::AvmPlus));
    Amf3Writer amf3(m_out, m_depth);
    amf3.write(value);
    if (amf3.failed())
        fail(amf3.error());
}

void Amf0Writer::writeStrictArray(const QList<Value>& items, bool switchEach) {
    m_out.append(char(amf0::StrictArray));
    ++m_objectCount; // the array takes a reference slot on the reading side
    appendU32(m_out, quint32(items.size()));
    for (const Value& item : items) {
        if (switchEach)
            writeSwitched(item);
        else
            write(item);
    }
}

void Amf0Writer::write(const Value& value) {
    DepthGuard guard(m_depth);
    if (failed())
        return;
    if (m_depth > kMaxDepth) {
        fail(u"AMF0: values nested deeper than "_s + QString::number(kMaxDepth));
        return;
    }
    switch (value.kind()) {
    case Value::Kind::Undefined:
        m_out.append(char(amf0::Undefined));
        return;
    case Value::Kind::Null:
        m_out.append(char(amf0::Null));
        return;
    case Value::Kind::Boolean:
        m_out.append(char(amf0::Boolean));
        m_out.append(char(value.boolean() ? 1 : 0));
        return;
    case Value::Kind::Number:
        m_out.append(char(amf0::Number));
        writeDouble(value.number());
        return;
    case Value::Kind::String: {
        const QByteArray utf8 = value.string().toUtf8();
        if (utf8.size() <= 0xFFFF) {
            m_out.append(char(amf0::String));
            appendU16(m_out, quint16(utf8.size()));
        } else {
            m_out.append(char(amf0::LongString));
            appendU32(m_out, quint32(utf8.size()));
        }
        m_out.append(utf8);
        return;
    }
    case Value::Kind::Date:
        m_out.append(char(amf0::Date));
        writeDouble(value.dateMs());
        m_out.append("\x00\x00", 2); // time zone: reserved
        return;
    case Value::Kind::ByteArray:
        writeSwitched(value); // AMF0 has no byte array type
        return;
    case Value::Kind::Array: {
        // Arrays go out as ECMA arrays: the dense part under "0", "1", ..., then the names. One
        // that form cannot carry goes out as AMF3, which AMF0 readers take behind the switch.
        const ArrayData& data = *value.arrayData();
        if (!arrayFitsAmf0(data)) {
            writeSwitched(value);
            return;
        }
        if (writeReference(value.identity()))
            return;
        m_out.append(char(amf0::EcmaArray));
        appendU32(m_out, quint32(data.dense.size()));
        for (qsizetype i = 0; i < data.dense.size(); ++i) {
            writeShortUtf8(QString::number(i));
            write(data.dense[i]);
        }
        writeMembers(data.named);
        return;
    }
    case Value::Kind::Object: {
        const ObjectData& data = *value.objectData();
        if (data.externalizable || !objectFitsAmf0(data)) {
            writeSwitched(value); // only AMF3 carries externalizable classes and long names
            return;
        }
        if (writeReference(value.identity()))
            return;
        if (data.className.isEmpty()) {
            m_out.append(char(amf0::Object));
        } else {
            m_out.append(char(amf0::TypedObject));
            writeShortUtf8(data.className);
        }
        writeMembers(data.members);
        return;
    }
    case Value::Kind::Host:
        fail(u"AMF0: a host object cannot be written"_s);
        return;
    }
}

} // namespace runtime::amf
