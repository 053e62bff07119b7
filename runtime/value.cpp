/*
 * Implements the tagged union behind Value: its construction and copying, access to members and
 * elements, the script conversions and the comparisons. m_kind tells which payload member is
 * alive; the factories and copyOwned() build that member in place and release() destroys it, so
 * they must agree on each owning kind. Conversions switch on the kind and lean on each other:
 * asNumber() reads arrays and byte arrays through toScriptString(), and looseEquals() reduces
 * objects to text with primitive(). strictEquals() compares containers by identity, while
 * deepEquals() walks their contents.
 */
#include "runtime/value.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QVarLengthArray>

#include <cmath>

namespace runtime {

using namespace Qt::StringLiterals;

// A null pointer passes a null QString on, so the result is the null value rather than undefined.
Value::Value(const char* utf8)
    : Value(utf8 ? QString::fromUtf8(utf8) : QString()) {}

// An empty pointer gives the null value, so a value of kind Host refers to an existing object.
Value::Value(std::shared_ptr<HostObject> host) {
    if (host) {
        new (&m_payload.host) std::shared_ptr<HostObject>(std::move(host));
        m_kind = Kind::Host;
    } else {
        m_kind = Kind::Null;
    }
}

// Expects a payload in which nothing is alive, as in the copy constructor that calls it. The
// placement new does not destroy what was there, so a text or reference already held would leak.
// For containers it takes one more reference and copies no contents.
void Value::copyOwned(const Value& other) {
    switch (other.m_kind) {
    case Kind::String:
        new (&m_payload.text) QString(other.m_payload.text);
        break;
    case Kind::Array:
        new (&m_payload.array) std::shared_ptr<ArrayData>(other.m_payload.array);
        break;
    case Kind::Object:
        new (&m_payload.object) std::shared_ptr<ObjectData>(other.m_payload.object);
        break;
    case Kind::ByteArray:
        new (&m_payload.bytes) std::shared_ptr<QByteArray>(other.m_payload.bytes);
        break;
    case Kind::Host:
        new (&m_payload.host) std::shared_ptr<HostObject>(other.m_payload.host);
        break;
    default:
        break;
    }
    m_kind = other.m_kind;
}

// The union's own destructor is empty, so the live member has to be destroyed by hand according to
// the kind. Ending as Undefined makes the value own nothing, and a second call would destroy
// nothing.
void Value::release() noexcept {
    switch (m_kind) {
    case Kind::String:
        m_payload.text.~QString();
        break;
    case Kind::Array:
        m_payload.array.~shared_ptr();
        break;
    case Kind::Object:
        m_payload.object.~shared_ptr();
        break;
    case Kind::ByteArray:
        m_payload.bytes.~shared_ptr();
        break;
    case Kind::Host:
        m_payload.host.~shared_ptr();
        break;
    default:
        break;
    }
    m_kind = Kind::Undefined;
}

// A default Value owns nothing, so its payload can be built in place without a release; the kind
// is set after the payload exists. The other factories work the same way.
Value Value::array(QList<Value> items) {
    auto data = std::make_shared<ArrayData>();
    data->dense = std::move(items);
    Value v;
    new (&v.m_payload.array) std::shared_ptr<ArrayData>(std::move(data));
    v.m_kind = Kind::Array;
    return v;
}

Value Value::object(const QString& className) {
    auto data = std::make_shared<ObjectData>();
    data->className = className.isNull() ? QString(u""_s) : className;
    Value v;
    new (&v.m_payload.object) std::shared_ptr<ObjectData>(std::move(data));
    v.m_kind = Kind::Object;
    return v;
}

// A date lies in the same payload slot as a number and only the kind tells them apart, so number()
// on a date gives 0. The range is not checked here: NaN or a far too large time is kept and shows
// up as an invalid date in the text.
Value Value::date(double msSinceEpoch) {
    Value v;
    v.m_payload.number = msSinceEpoch;
    v.m_kind = Kind::Date;
    return v;
}

// The bytes go into a new shared buffer, so a later change to the caller's QByteArray does not
// show in the value, while copies of the value share that buffer.
Value Value::bytes(const QByteArray& data) {
    Value v;
    new (&v.m_payload.bytes) std::shared_ptr<QByteArray>(std::make_shared<QByteArray>(data));
    v.m_kind = Kind::ByteArray;
    return v;
}

std::shared_ptr<QByteArray> Value::byteArray() const {
    return isByteArray() ? m_payload.bytes : nullptr;
}

std::shared_ptr<ArrayData> Value::arrayData() const {
    return isArray() ? m_payload.array : nullptr;
}

std::shared_ptr<ObjectData> Value::objectData() const {
    return isObject() ? m_payload.object : nullptr;
}

std::shared_ptr<HostObject> Value::hostObject() const {
    return isHost() ? m_payload.host : nullptr;
}

const void* Value::identity() const {
    switch (kind()) {
    case Kind::Array:
        return m_payload.array.get();
    case Kind::Object:
        return m_payload.object.get();
    case Kind::ByteArray:
        return m_payload.bytes.get();
    case Kind::Host:
        return m_payload.host.get();
    default:
        return nullptr;
    }
}

// --- Members and elements ---------------------------------------------------------------------

const Value* ObjectData::find(const QString& name) const {
    for (const Member& m : members)
        if (m.first == name)
            return &m.second;
    return nullptr;
}

// An existing name is overwritten in place and keeps its position, which preserves insertion order
// and adds no duplicate. The search is linear, so each call costs more as the object grows.
void ObjectData::set(const QString& name, const Value& value) {
    for (Member& m : members) {
        if (m.first == name) {
            m.second = value;
            return;
        }
    }
    members.append({name, value});
}

static const Value* findNamed(const QList<Member>& members, const QString& name) {
    for (const Member& m : members)
        if (m.first == name)
            return &m.second;
    return nullptr;
}

// The result is a copy, but a container in it is still the shared one: calling set() on a returned
// object changes the object stored here. An absent name and a member holding undefined look alike;
// hasMember() tells them apart.
Value Value::operator[](const QString& name) const {
    if (auto obj = objectData()) {
        if (obj->externalizable)
            return obj->external[name];
        const Value* found = obj->find(name);
        return found ? *found : Value();
    }
    if (auto arr = arrayData()) {
        const Value* found = findNamed(arr->named, name);
        return found ? *found : Value();
    }
    return {};
}

bool Value::hasMember(const QString& name) const {
    if (auto obj = objectData())
        return obj->externalizable ? obj->external.hasMember(name) : obj->find(name) != nullptr;
    if (auto arr = arrayData())
        return findNamed(arr->named, name) != nullptr;
    return false;
}

// Const because the handle itself stays as it is; the change goes into the container it refers to.
void Value::set(const QString& name, const Value& value) const {
    if (auto obj = objectData()) {
        obj->set(name, value);
    } else if (auto arr = arrayData()) {
        for (Member& m : arr->named) {
            if (m.first == name) {
                m.second = value;
                return;
            }
        }
        arr->named.append({name, value});
    }
}

Value Value::at(qsizetype index) const {
    auto arr = arrayData();
    if (!arr || index < 0 || index >= arr->dense.size())
        return {};
    return arr->dense.at(index);
}

qsizetype Value::length() const {
    auto arr = arrayData();
    return arr ? arr->dense.size() : 0;
}

void Value::append(const Value& value) const {
    if (auto arr = arrayData())
        arr->dense.append(value);
}

// --- Conversions ------------------------------------------------------------------------------

bool Value::toBoolean() const {
    switch (kind()) {
    case Kind::Undefined:
    case Kind::Null:
        return false;
    case Kind::Boolean:
        return boolean();
    case Kind::Number: {
        const double n = number();
        return !(n == 0 || std::isnan(n));
    }
    // Only the length counts, so the texts "0" and "false" are true.
    case Kind::String:
        return !string().isEmpty();
    default:
        return true; // every object, empty arrays included
    }
}

static QString dateText(double ms) {
    // A time value lies within 8.64e15 ms of 1970 (the script's TimeClip); past it, or NaN, the
    // date is invalid.
    if (!(std::abs(ms) <= 8.64e15))
        return u"Invalid Date"_s;
    // The range check above also keeps this cast defined, since converting NaN or a double beyond
    // qint64 is undefined behaviour. A fraction of a millisecond is cut off.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(qint64(ms)).toLocalTime();
    const int offsetMinutes = t.offsetFromUtc() / 60;
    // The sign is written apart from the digits, so both parts need abs(): an offset of -210
    // minutes gives '-', 210 / 60 = 3 and 210 % 60 = 30, thus "GMT-0330".
    const QString zone =
        QString::asprintf("GMT%c%02d%02d", offsetMinutes < 0 ? '-' : '+',
                          std::abs(offsetMinutes) / 60, std::abs(offsetMinutes) % 60);
    const QLocale c = QLocale::c();
    // The C locale keeps day and month names in English on any system. The year follows the zone,
    // as in "Thu Jan 1 00:00:00 GMT+0000 1970".
    return c.toString(t, u"ddd MMM d HH:mm:ss "_s) + zone + u' ' + QString::number(t.date().year());
}

QString Value::toScriptString() const {
    switch (kind()) {
    case Kind::Undefined:
        return u"undefined"_s;
    case Kind::Null:
        return u"null"_s;
    case Kind::Boolean:
        return boolean() ? u"true"_s : u"false"_s;
    case Kind::Number:
        return numberToText(number());
    case Kind::String:
        return string();
    case Kind::Array:
        // The two functions do not call each other without end: boundedScriptString() comes back
        // here for non-arrays only, and the join does so just for elements that are not arrays.
        return boundedScriptString().value_or(u""_s);
    case Kind::Date:
        return dateText(dateMs());
    case Kind::ByteArray:
        return QString::fromUtf8(*byteArray());
    case Kind::Object:
    case Kind::Host:
        return u"[object Object]"_s;
    }
    return {};
}

namespace {

// What joining one array into a text may still spend: characters of output, elements visited
// (an element may add no character, e.g. an empty text), and the arrays being joined now, which
// both bound the nesting and let an array inside itself add nothing.
struct JoinBudget {
    // Comes to 4 * 1048576 = 4194304 visits. The length limit alone would not bound the work,
    // because the first element of an array adds no comma and nested one-element arrays can cost
    // visits without any output.
    qsizetype steps = 4 * Value::kMaxArrayTextLength;
    QVarLengthArray<const ArrayData*, 16> open;
};

// Appends the text of `array` to `out`; false once a limit is passed.
bool appendArrayText(const ArrayData& array, QString& out, JoinBudget& budget) {
    // Looks only at the arrays on the current path. With a = [1, a, 2] the inner a adds nothing
    // but its comma stays, giving "1,,2"; an array that appears twice side by side is written
    // twice.
    if (budget.open.contains(&array))
        return true;
    // 256 arrays may be open at once; a further one inside them fails the whole join.
    if (budget.open.size() >= Value::kMaxArrayTextDepth)
        return false;
    budget.open.append(&array);
    bool first = true;
    for (const Value& element : array.dense) {
        if (--budget.steps < 0)
            return false;
        if (!first)
            out.append(u',');
        first = false;
        if (element.isArray()) {
            if (!appendArrayText(*element.arrayData(), out, budget))
                return false;
        } else if (!element.isNullOrUndefined()) {
            // Null and undefined elements are skipped here and leave just their comma: [1, null,
            // 2] gives "1,,2", although null on its own gives "null".
            out.append(element.toScriptString());
        }
        // Tested after each element, so a text of exactly 1048576 characters still passes.
        if (out.size() > Value::kMaxArrayTextLength)
            return false;
    }
    // Closes this array so that a sibling may use it again. The failing returns skip this because
    // a failure ends the whole join, and the budget with it.
    budget.open.removeLast();
    return true;
}

} // namespace

std::optional<QString> Value::boundedScriptString() const {
    if (!isArray())
        return toScriptString();
    QString out(u""_s);
    JoinBudget budget;
    if (!appendArrayText(*arrayData(), out, budget))
        return std::nullopt;
    return out;
}

QString Value::asText() const {
    if (isNullOrUndefined())
        return {};
    return toScriptString();
}

// The script's ToPrimitive with no hint: objects turn into their text, which is what loose
// equality and Number() see of them.
Value Value::primitive() const {
    switch (kind()) {
    case Kind::Array:
    case Kind::Object:
    case Kind::Host:
    case Kind::ByteArray:
        return Value(toScriptString());
    // A date becomes its text here, although asNumber() gives its milliseconds. So date(0) is not
    // loosely equal to 0: the text is parsed as a number and gives NaN.
    case Kind::Date:
        return Value(toScriptString());
    default:
        return *this;
    }
}

double Value::asNumber() const {
    switch (kind()) {
    case Kind::Undefined:
        return std::nan("");
    case Kind::Null:
        return 0;
    case Kind::Boolean:
        return boolean() ? 1 : 0;
    case Kind::Number:
        return number();
    case Kind::String:
        return textToNumber(string());
    case Kind::Date:
        return dateMs();
    case Kind::Object:
    case Kind::Host:
        return std::nan("");
    // Arrays and byte arrays are left, and they are parsed from their text: [7] gives 7, [1, 2]
    // gives NaN because of the comma, and the bytes 0x35 0x37 read as "57" give 57.
    default:
        return textToNumber(toScriptString());
    }
}

qint32 Value::toInt32() const {
    return numberToInt32(asNumber());
}

quint32 Value::toUint32() const {
    return quint32(numberToInt32(asNumber()));
}

// Wraps modulo 2^32 as the script does: 4294967301 gives 5 and 3000000000 gives -1294967296.
// fmod() and the addition bring the value into the range of quint32 first, because casting a
// double outside it is undefined; -1 becomes 4294967295 and then -1 again. NaN and the infinities
// give 0.
qint32 Value::numberToInt32(double n) {
    if (!std::isfinite(n))
        return 0;
    double t = std::trunc(n);
    t = std::fmod(t, 4294967296.0);
    if (t < 0)
        t += 4294967296.0;
    return qint32(quint32(t));
}

// Must name the same kinds that primitive() turns into text. If primitive() returned one of them
// unchanged, looseEquals() would call itself with the same operands without end.
static bool isObjectKind(Value::Kind k) {
    return k == Value::Kind::Array || k == Value::Kind::Object || k == Value::Kind::Host ||
           k == Value::Kind::ByteArray || k == Value::Kind::Date;
}

bool Value::strictEquals(const Value& other) const {
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::Undefined:
    case Kind::Null:
        return true;
    case Kind::Boolean:
        return boolean() == other.boolean();
    case Kind::Number:
        return number() == other.number(); // NaN is unequal to itself; 0 equals -0
    case Kind::String:
        return string() == other.string();
    case Kind::Date:
        // Dates are plain values here (nothing shares one), so equal instants are the same date.
        return dateMs() == other.dateMs();
    default:
        // Two separate arrays with the same elements are unequal here; both sides must refer to
        // one container.
        return identity() == other.identity();
    }
}

// Unequal kinds are converted step by step and compared again: a boolean becomes a number, an
// object its text, and a text next to a number is parsed. For true and [1] this goes to 1 and [1],
// then 1 and "1", then 1 == 1. Each step removes a boolean or an object, so the recursion ends.
bool Value::looseEquals(const Value& other) const {
    const Kind a = kind();
    const Kind b = other.kind();
    if (a == b)
        return strictEquals(other);
    if (isNullOrUndefined() && other.isNullOrUndefined())
        return true;
    // Has to come before the numeric steps: asNumber() turns null into 0, yet null is not loosely
    // equal to 0 or false.
    if (isNullOrUndefined() || other.isNullOrUndefined())
        return false;
    if (a == Kind::Number && b == Kind::String)
        return number() == textToNumber(other.string());
    if (a == Kind::String && b == Kind::Number)
        return textToNumber(string()) == other.number();
    if (a == Kind::Boolean)
        return Value(asNumber()).looseEquals(other);
    if (b == Kind::Boolean)
        return looseEquals(Value(other.asNumber()));
    if ((a == Kind::Number || a == Kind::String) && isObjectKind(b))
        return looseEquals(other.primitive());
    if (isObjectKind(a) && (b == Kind::Number || b == Kind::String))
        return primitive().looseEquals(other);
    // Two different object kinds remain, such as an array and a date, and these are not equal.
    return false;
}

QString Value::unescape(const QString& text) {
    // Reads exactly `count` hex digits and sets `out` only on success; it fails when the text ends
    // too early or another character turns up. With at most four digits the code fits a char16_t.
    auto hex = [&](qsizetype from, int count, char16_t& out) {
        if (from + count > text.size())
            return false;
        char16_t code = 0;
        for (int i = 0; i < count; ++i) {
            const char16_t c = text.at(from + i).unicode();
            int digit;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            else
                return false;
            code = char16_t(code * 16 + digit);
        }
        out = code;
        return true;
    };

    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char16_t code;
        if (c == u'%') {
            if (i + 1 < text.size() && text.at(i + 1) == u'u' && hex(i + 2, 4, code)) {
                result.append(QChar(code));
                // Five here and one from the loop skip the six characters of "%u20AC". The
                // two-digit form below skips three in the same way: "%41" gives 4 * 16 + 1 = 65,
                // the letter A.
                i += 5;
                continue;
            }
            if (hex(i + 1, 2, code)) {
                result.append(QChar(code));
                i += 2;
                continue;
            }
        }
        // A '%' without valid digits is kept as it stands and the scan goes on right after it, so
        // "%zz" comes out unchanged.
        result.append(c);
    }
    return result;
}

// --- Diagnostics and structural equality -----------------------------------------------------

QString Value::debugString() const {
    switch (kind()) {
    case Kind::String: {
        QString s = string();
        // Backslashes are doubled first; the other way round, those added before the quotes would
        // be doubled too.
        s.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s);
        return u'"' + s + u'"';
    }
    case Kind::Array: {
        QStringList parts;
        for (const Value& v : arrayData()->dense)
            parts << v.debugString();
        // Named members follow the dense elements in the same brackets, as in [1, k: 2].
        for (const Member& m : arrayData()->named)
            parts << m.first + u": "_s + m.second.debugString();
        return u'[' + parts.join(u", "_s) + u']';
    }
    case Kind::Object: {
        auto obj = objectData();
        const QString prefix = obj->className.isEmpty() ? QString() : obj->className + u' ';
        if (obj->externalizable)
            return prefix + u"(external "_s + obj->external.debugString() + u')';
        QStringList parts;
        for (const Member& m : obj->members)
            parts << m.first + u": "_s + m.second.debugString();
        return prefix + u'{' + parts.join(u", "_s) + u'}';
    }
    case Kind::Date:
        // Shows raw milliseconds instead of the date's text, so the output does not depend on the
        // local time zone.
        return u"Date("_s + numberToText(dateMs()) + u')';
    case Kind::ByteArray:
        return u"Bytes("_s + QString::fromLatin1(byteArray()->toHex()) + u')';
    case Kind::Host:
        return u"[host object]"_s;
    default:
        return toScriptString();
    }
}

namespace {

// Pairs of containers already found equal. A value may share one container at many places (a
// reader's references); each pair is compared once, not once per place it appears.
using EqualPairs = QSet<std::pair<const void*, const void*>>;

bool equalContents(const Value& a, const Value& b, EqualPairs& equal);

bool equalValues(const Value& a, const Value& b, EqualPairs& equal) {
    if (a.kind() != b.kind())
        return false;
    // Other kinds must not reach the identity test below: numbers, texts and dates have a null
    // identity, so any two of one kind would pass as equal.
    if (!a.isArray() && !a.isObject())
        return equalContents(a, b, equal);
    const std::pair<const void*, const void*> pair(a.identity(), b.identity());
    if (pair.first == pair.second || equal.contains(pair))
        return true;
    if (!equalContents(a, b, equal))
        return false;
    // Recorded after the contents proved equal. An unequal pair needs no entry, because the first
    // difference ends the whole comparison.
    equal.insert(pair);
    return true;
}

bool equalContents(const Value& a, const Value& b, EqualPairs& equal) {
    switch (a.kind()) {
    case Value::Kind::Number:
        // Unlike in strictEquals(), NaN matches NaN here, as it does for dates below, so a value
        // holding NaN can equal its decoded copy.
        return a.number() == b.number() || (std::isnan(a.number()) && std::isnan(b.number()));
    case Value::Kind::Date:
        return a.dateMs() == b.dateMs() || (std::isnan(a.dateMs()) && std::isnan(b.dateMs()));
    case Value::Kind::ByteArray:
        return *a.byteArray() == *b.byteArray();
    case Value::Kind::Array: {
        auto x = a.arrayData();
        auto y = b.arrayData();
        if (x->dense.size() != y->dense.size() || x->named.size() != y->named.size())
            return false;
        for (qsizetype i = 0; i < x->dense.size(); ++i)
            if (!equalValues(x->dense[i], y->dense[i], equal))
                return false;
        // Order does not matter for named members: with equal counts and unique names, finding
        // each name of one side in the other is enough.
        for (const Member& m : x->named) {
            const Value* other = findNamed(y->named, m.first);
            if (!other || !equalValues(m.second, *other, equal))
                return false;
        }
        return true;
    }
    case Value::Kind::Object: {
        auto x = a.objectData();
        auto y = b.objectData();
        if (x->className != y->className || x->externalizable != y->externalizable)
            return false;
        // For an externalizable object only the payload is compared; its member list is not looked
        // at.
        if (x->externalizable)
            return equalValues(x->external, y->external, equal);
        if (x->members.size() != y->members.size())
            return false;
        for (const Member& m : x->members) {
            const Value* other = y->find(m.first);
            if (!other || !equalValues(m.second, *other, equal))
                return false;
        }
        return true;
    }
    default:
        // Covers undefined, null, booleans, texts and host objects; a host object equals only
        // itself, whatever it contains.
        return a.strictEquals(b);
    }
}

} // namespace

bool deepEquals(const Value& a, const Value& b) {
    // The set lives for one call, since its entries are bare addresses that mean nothing once a
    // container is changed or freed.
    EqualPairs equal;
    return equalValues(a, b, equal);
}

} // namespace runtime
