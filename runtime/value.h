#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace runtime {

// Base of every C++ object a Value can refer to (records, events, collections). Only identity
// matters to the script rules: two references are equal when they name the same object.
class HostObject {
public:
    virtual ~HostObject() = default;
};

class Value;
struct ArrayData;
struct ObjectData;

// The dynamic value carried by every loosely typed road of the client: bus payloads, AMF values,
// web-service answers and server call arguments. Arrays, objects, byte arrays and host objects are
// shared: copying a Value copies the reference, so a change made through one copy shows in all.
// Conversions follow the ECMAScript rules and live here only.
class Value {
public:
    enum class Kind {
        Undefined,
        Null,
        Boolean,
        Number,
        String,
        Array,
        Object,
        Date,
        ByteArray,
        Host
    };

    struct DateTime {
        double ms = 0; // milliseconds since 1970-01-01 UTC
    };

    Value() = default; // undefined
    Value(std::nullptr_t)
        : m_kind(Kind::Null) {}
    Value(bool b)
        : m_kind(Kind::Boolean) {
        m_payload.boolean = b;
    }
    Value(double n)
        : m_kind(Kind::Number) {
        m_payload.number = n;
    }
    Value(int n)
        : Value(double(n)) {}
    Value(unsigned n)
        : Value(double(n)) {}
    Value(qint64 n)
        : Value(double(n)) {}
    // A null QString becomes the null value: the runtime had no separate "null text". Inline
    // and built in place: decoders make a value of every text they read.
    Value(const QString& s)
        : m_kind(s.isNull() ? Kind::Null : Kind::String) {
        if (m_kind == Kind::String)
            new (&m_payload.text) QString(s);
    }
    Value(QString&& s)
        : m_kind(s.isNull() ? Kind::Null : Kind::String) {
        if (m_kind == Kind::String)
            new (&m_payload.text) QString(std::move(s));
    }
    Value(const char* utf8);
    Value(std::shared_ptr<HostObject> host);
    template <class T>
    requires std::is_base_of_v<HostObject, T> Value(std::shared_ptr<T> host)
        : Value(std::shared_ptr<HostObject>(std::move(host))) {}
    // No silent pointer-to-bool conversions.
    template <class T>
    Value(T*) = delete;

    // Moving a value moves its bytes and leaves the source undefined: every payload (QString,
    // std::shared_ptr, plain numbers) keeps no pointer into itself, so its bytes may change
    // place, as Qt's containers move them too. Values are moved for every element and member a
    // decoder reads, so a move is a plain copy, with no dispatch on the kind.
    Value(Value&& other) noexcept { relocateFrom(other); }
    Value(const Value& other) {
        if (other.owns())
            copyOwned(other);
        else
            copyBytes(other);
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            // What this held goes last: it may own `other`.
            const Value old(std::move(*this));
            relocateFrom(other);
        }
        return *this;
    }
    Value& operator=(const Value& other) {
        Value copy(other);
        return *this = std::move(copy);
    }
    ~Value() {
        if (owns())
            release();
    }

    static Value undefined() { return {}; }
    static Value null() { return Value(nullptr); }
    static Value array(QList<Value> items = {});
    static Value object(const QString& className = {});
    static Value date(double msSinceEpoch);
    static Value bytes(const QByteArray& data);

    Kind kind() const { return m_kind; }
    bool isUndefined() const { return kind() == Kind::Undefined; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNullOrUndefined() const { return isUndefined() || isNull(); }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isByteArray() const { return kind() == Kind::ByteArray; }
    bool isHost() const { return kind() == Kind::Host; }

    // --- Script conversions -------------------------------------------------------------------
    // Counts as true: false for undefined, null, false, 0, NaN and the empty text.
    bool toBoolean() const;
    // Coercion into a text field: undefined and null give the null QString (no text at all);
    // everything else gives its script text ("5", "true", ...).
    QString asText() const;
    // The script's String(x), used where a value is joined into a text: "null", "undefined".
    // An array whose text would pass kMaxArrayTextLength gives the empty text (see
    // boundedScriptString()); an array met again inside itself adds nothing, as the script's
    // join does.
    QString toScriptString() const;
    // toScriptString(), or nothing for an array whose text would pass kMaxArrayTextLength or
    // whose arrays nest deeper than kMaxArrayTextDepth. Shared elements count at every place
    // they appear, so a few bytes of nested shared arrays cannot stand for an enormous text; a
    // field from outside that gives nothing here is malformed.
    std::optional<QString> boundedScriptString() const;
    static constexpr qsizetype kMaxArrayTextLength = 1 << 20;
    static constexpr int kMaxArrayTextDepth = 256;
    // The script's Number(x): undefined gives NaN, null 0, texts are trimmed and parsed.
    double asNumber() const;
    qint32 toInt32() const;
    quint32 toUint32() const;
    // Abstract (==) and strict (===) equality of the script.
    bool looseEquals(const Value& other) const;
    bool strictEquals(const Value& other) const;

    // --- Raw access ---------------------------------------------------------------------------
    bool boolean() const { return isBoolean() && m_payload.boolean; }
    double number() const { return isNumber() ? m_payload.number : 0.0; }
    QString string() const { return isString() ? m_payload.text : QString(); }
    double dateMs() const { return isDate() ? m_payload.number : 0.0; }
    std::shared_ptr<QByteArray> byteArray() const;
    std::shared_ptr<ArrayData> arrayData() const;
    std::shared_ptr<ObjectData> objectData() const;
    std::shared_ptr<HostObject> hostObject() const;
    // The same containers without taking a reference, for code that holds this value meanwhile
    // (decoders filling a container they hold): no atomic operation.
    ArrayData* arrayPointer() const { return isArray() ? m_payload.array.get() : nullptr; }
    ObjectData* objectPointer() const { return isObject() ? m_payload.object.get() : nullptr; }
    template <class T>
    std::shared_ptr<T> host() const {
        return std::dynamic_pointer_cast<T>(hostObject());
    }

    // Member of an object (or named member of an array); undefined when absent.
    Value operator[](const QString& name) const;
    Value operator[](const char* name) const { return (*this)[QString::fromUtf8(name)]; }
    bool hasMember(const QString& name) const;
    // Sets a member of an object or a named member of an array; ignored on other kinds.
    void set(const QString& name, const Value& value) const;
    // Dense element of an array; undefined when out of range or not an array.
    Value at(qsizetype index) const;
    qsizetype length() const; // dense length of an array, 0 otherwise
    void append(const Value& value) const;

    // Identity of the shared payload (arrays, objects, byte arrays, host objects); null otherwise.
    const void* identity() const;

    // --- Texts and numbers, shared by the conversions above --------------------------------------
    // ECMAScript Number::toString: shortest round-trip digits, "1e+21", "NaN", "-Infinity".
    static QString numberToText(double n);
    // ECMAScript ToNumber on a text: trims white space, "" gives 0, decimal, hex ("0x1F") and
    // Infinity forms; anything else NaN.
    static double textToNumber(const QString& text);
    static qint32 numberToInt32(double n);
    // Percent-unescaping: %XX and %uXXXX each stand for one UTF-16 code unit.
    static QString unescape(const QString& text);

    // A readable rendering for diagnostics and test output.
    QString debugString() const;

private:
    // One payload per kind: the flag for booleans, milliseconds for dates, the shared containers
    // for arrays, objects, byte arrays and host objects.
    union Payload {
        Payload() {}
        ~Payload() {}
        bool boolean;
        double number;
        QString text;
        std::shared_ptr<ArrayData> array;
        std::shared_ptr<ObjectData> object;
        std::shared_ptr<QByteArray> bytes;
        std::shared_ptr<HostObject> host;
    };

    // Whether the payload holds a text or a shared container, which copies and ends by its kind.
    bool owns() const {
        constexpr unsigned kOwning = 1u << unsigned(Kind::String) | 1u << unsigned(Kind::Array) |
                                     1u << unsigned(Kind::Object) |
                                     1u << unsigned(Kind::ByteArray) | 1u << unsigned(Kind::Host);
        return (1u << unsigned(m_kind)) & kOwning;
    }
    void copyBytes(const Value& other) noexcept {
        std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(Value));
    }
    void relocateFrom(Value& other) noexcept {
        copyBytes(other);
        other.m_kind = Kind::Undefined;
    }
    void copyOwned(const Value& other);
    void release() noexcept;
    Value primitive() const;

    Payload m_payload;
    Kind m_kind = Kind::Undefined;
};

} // namespace runtime

// Every payload a Value holds (QString, std::shared_ptr, plain numbers) may be moved in memory as
// bytes, so Qt's containers grow and shift lists of values and members without moving them one
// by one.
Q_DECLARE_TYPEINFO(runtime::Value, Q_RELOCATABLE_TYPE);

namespace runtime {

using Member = std::pair<QString, Value>;

// A script array: dense elements plus named members (AMF's associative part).
struct ArrayData {
    QList<Value> dense;
    QList<Member> named;
};

// A script object: class name ("" for anonymous), members in insertion order, or the payload of
// an externalizable class.
struct ObjectData {
    QString className;
    QList<Member> members;
    bool externalizable = false;
    Value external;

    const Value* find(const QString& name) const;
    void set(const QString& name, const Value& value);
};

// Structural equality for tests and codecs: same kinds, same contents, recursively. Each pair
// of shared containers is compared once, however often the values share them.
bool deepEquals(const Value& a, const Value& b);

} // namespace runtime
