#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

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
        : m_data(Null{}) {}
    Value(bool b)
        : m_data(b) {}
    Value(double n)
        : m_data(n) {}
    Value(int n)
        : m_data(double(n)) {}
    Value(unsigned n)
        : m_data(double(n)) {}
    Value(qint64 n)
        : m_data(double(n)) {}
    // A null QString becomes the null value: the runtime had no separate "null text". Inline
    // and built in place: decoders make a value of every text they read.
    Value(const QString& s)
        : m_data(s.isNull() ? Data(std::in_place_type<Null>)
                            : Data(std::in_place_type<QString>, s)) {}
    Value(QString&& s)
        : m_data(s.isNull() ? Data(std::in_place_type<Null>)
                            : Data(std::in_place_type<QString>, std::move(s))) {}
    Value(const char* utf8);
    Value(std::shared_ptr<HostObject> host);
    template <class T>
    requires std::is_base_of_v<HostObject, T> Value(std::shared_ptr<T> host)
        : Value(std::shared_ptr<HostObject>(std::move(host))) {}
    // No silent pointer-to-bool conversions.
    template <class T>
    Value(T*) = delete;

    static Value undefined() { return {}; }
    static Value null() { return Value(nullptr); }
    static Value array(QList<Value> items = {});
    static Value object(const QString& className = {});
    static Value date(double msSinceEpoch);
    static Value bytes(const QByteArray& data);

    Kind kind() const { return Kind(m_data.index()); }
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
    bool boolean() const { return isBoolean() && std::get<bool>(m_data); }
    double number() const { return isNumber() ? std::get<double>(m_data) : 0.0; }
    QString string() const { return isString() ? std::get<QString>(m_data) : QString(); }
    double dateMs() const { return isDate() ? std::get<DateTime>(m_data).ms : 0.0; }
    std::shared_ptr<QByteArray> byteArray() const;
    std::shared_ptr<ArrayData> arrayData() const;
    std::shared_ptr<ObjectData> objectData() const;
    std::shared_ptr<HostObject> hostObject() const;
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
    struct Null {};
    using Data = std::variant<std::monostate, Null, bool, double, QString,
                              std::shared_ptr<ArrayData>, std::shared_ptr<ObjectData>, DateTime,
                              std::shared_ptr<QByteArray>, std::shared_ptr<HostObject>>;
    Value primitive() const;
    Data m_data;
};

} // namespace runtime

// Every alternative a Value holds (QString, std::shared_ptr, plain numbers) may be moved in
// memory as bytes, so Qt's containers grow and shift lists of values and members without
// moving them one by one.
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
