// The script conversions that every answer field and bus payload goes through.
#include "runtime/value.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using runtime::Value;

using namespace Qt::StringLiterals;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(ValueConversion, CountsAsTrue) {
    const struct {
        Value value;
        bool expected;
    } cases[] = {
        {Value(), false},        {Value(nullptr), false}, {Value(false), false},
        {Value(0), false},       {Value(-0.0), false},    {Value(kNaN), false},
        {Value(""), false},      {Value("0"), true},      {Value("false"), true},
        {Value(0.5), true},      {Value(true), true},     {Value::array(), true},
        {Value::object(), true}, {Value(u" "_s), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.debugString().toStdString());
        EXPECT_EQ(c.value.toBoolean(), c.expected);
    }
}

TEST(ValueConversion, AsTextForRecordFields) {
    const struct {
        Value value;
        QString expected; // a null QString means "no text at all"
    } cases[] = {
        {Value("abc"), u"abc"_s},    {Value(""), u""_s},         {Value(), QString()},
        {Value(nullptr), QString()}, {Value(5), u"5"_s},         {Value(1.5), u"1.5"_s},
        {Value(true), u"true"_s},    {Value(false), u"false"_s}, {Value(-0.0), u"0"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.debugString().toStdString());
        const QString text = c.value.asText();
        EXPECT_EQ(text.isNull(), c.expected.isNull());
        EXPECT_EQ(text, c.expected);
    }
    // Joined into a text, the two absent values keep their script names.
    EXPECT_EQ(Value().toScriptString(), u"undefined"_s);
    EXPECT_EQ(Value(nullptr).toScriptString(), u"null"_s);
    EXPECT_EQ(Value::array({Value(1), Value(), Value("x")}).toScriptString(), u"1,,x"_s);
}

TEST(ValueConversion, AsNumber) {
    const struct {
        Value value;
        double expected;
    } cases[] = {
        {Value(" 12 "), 12},
        {Value(""), 0},
        {Value(" \t\n"), 0},
        {Value("abc"), kNaN},
        {Value("12abc"), kNaN},
        {Value(), kNaN},
        {Value(nullptr), 0},
        {Value(true), 1},
        {Value(false), 0},
        {Value("0x1A"), 26},
        {Value("1e3"), 1000},
        {Value("-2.5E-1"), -0.25},
        {Value("+5"), 5},
        {Value("--5"), kNaN},
        {Value("1."), 1},
        {Value(".5"), 0.5},
        {Value("."), kNaN},
        {Value("1e"), kNaN},
        {Value("-Infinity"), -kInf},
        {Value("inf"), kNaN},
        {Value("nan"), kNaN},
        {Value(u"\u3000 7 \u00a0"_s), 7},
        {Value("1e400"), kInf},
        {Value::array({Value(5)}), 5},
        {Value::array(), 0},
        {Value::object(), kNaN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.debugString().toStdString());
        const double n = c.value.asNumber();
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(n)) << n;
        else
            EXPECT_EQ(n, c.expected);
    }
}

TEST(ValueConversion, NumberToTextIsShortestRoundTrip) {
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {5, "5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {1.23e-18, "1.23e-18"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {-0.0, "0"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {-1.5, "-1.5"},
        {9007199254740992.0, "9007199254740992"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {1500, "1500"},
        {0.5, "0.5"},
        {100, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Value::numberToText(c.number), QString::fromLatin1(c.text));
        if (std::isfinite(c.number)) {
            EXPECT_EQ(Value::textToNumber(Value::numberToText(c.number)), c.number);
        }
    }
}

TEST(ValueConversion, Int32AndUint32Wrap) {
    const struct {
        double number;
        qint32 int32;
        quint32 uint32;
    } cases[] = {
        {4294967296.0 + 5, 5, 5},
        {2147483648.0, INT32_MIN, 2147483648u},
        {-1, -1, 4294967295u},
        {kNaN, 0, 0},
        {kInf, 0, 0},
        {3.9, 3, 3},
        {-3.9, -3, 4294967293u},
        {-4294967297.0, -1, 4294967295u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Value(c.number).toInt32(), c.int32);
        EXPECT_EQ(Value(c.number).toUint32(), c.uint32);
    }
    EXPECT_EQ(Value("0x10").toInt32(), 16);
    EXPECT_EQ(Value().toInt32(), 0);
}

TEST(ValueConversion, LooseEqualityWithAText) {
    const struct {
        Value field;
        const char* text;
        bool equal;
    } cases[] = {
        {Value("abc"), "abc", true},
        {Value("abc"), "ABC", false},
        {Value(0), "", true},
        {Value(5), "5", true},
        {Value(5), "5.0", true},
        {Value(5), " 5 ", true},
        {Value(5), "6", false},
        {Value(true), "1", true},
        {Value(false), "0", true},
        {Value(true), "true", false},
        {Value(), "", false},
        {Value(nullptr), "", false},
        {Value(nullptr), "null", false},
        {Value(kNaN), "NaN", false},
        {Value::array({Value("a"), Value("b")}), "a,b", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.debugString().toStdString() + " == " + c.text);
        EXPECT_EQ(c.field.looseEquals(Value(c.text)), c.equal);
        EXPECT_EQ(Value(c.text).looseEquals(c.field), c.equal);
    }
}

// An array whose elements are two references to the array below it, `levels` deep, around one
// text: a value that stands for 2^levels copies of the text while holding only `levels` arrays.
Value sharedNest(int levels, const Value& leaf) {
    Value nest = Value::array({leaf});
    for (int i = 0; i < levels; ++i)
        nest = Value::array({nest, nest});
    return nest;
}

// The text of an array is bounded however it shares its elements: past the bound every
// conversion that goes through the text sees the empty text, and the work stops there (2^60
// elements would never end).
TEST(ValueConversion, ArraysOfSharedArraysGiveNoTextPastTheBound) {
    const Value small = sharedNest(3, Value("ab"));
    EXPECT_EQ(small.toScriptString(), u"ab,ab,ab,ab,ab,ab,ab,ab"_s);
    EXPECT_EQ(small.boundedScriptString(), small.toScriptString());

    const Value huge = sharedNest(60, Value("1"));
    EXPECT_FALSE(huge.boundedScriptString().has_value());
    EXPECT_EQ(huge.toScriptString(), u""_s);
    EXPECT_FALSE(huge.looseEquals(Value("1")));
    EXPECT_EQ(huge.toUint32(), 0u); // the empty text reads as 0

    // Just inside the bound the whole text comes out; one character more and none does.
    const qsizetype limit = Value::kMaxArrayTextLength;
    EXPECT_EQ(Value::array({QString(limit, u'x')}).toScriptString().size(), limit);
    EXPECT_FALSE(Value::array({QString(limit + 1, u'x')}).boundedScriptString());
    EXPECT_EQ(Value::array({QString(limit, u'x'), Value()}).toScriptString(), u""_s);
}

TEST(ValueConversion, AnArrayInsideItselfAddsNothingAndDeepNestingHasNoText) {
    const Value cyclic = Value::array({Value("a")});
    cyclic.append(cyclic);
    cyclic.append(Value("b"));
    EXPECT_EQ(cyclic.toScriptString(), u"a,,b"_s);
    cyclic.arrayData()->dense.clear(); // break the cycle, or it is never freed

    Value deep = Value::array({Value("x")});
    for (int i = 0; i < Value::kMaxArrayTextDepth - 1; ++i)
        deep = Value::array({deep});
    EXPECT_EQ(deep.toScriptString(), u"x"_s);
    EXPECT_FALSE(Value::array({deep}).boundedScriptString());
}

// A date from outside may hold any number: past the script's time range it reads as an invalid
// date instead of overflowing on its way to a calendar date.
TEST(ValueConversion, DatesPastTheTimeRangeAreInvalid) {
    for (double ms : {1e300, -1e300, 8.64e15 + 1, -8.64e15 - 1, kNaN, kInf})
        EXPECT_EQ(Value::date(ms).toScriptString(), u"Invalid Date"_s) << ms;
    EXPECT_NE(Value::date(8.64e15).toScriptString(), u"Invalid Date"_s);
    EXPECT_NE(Value::date(-8.64e15).toScriptString(), u"Invalid Date"_s);
}

TEST(ValueConversion, NullAndUndefinedStayDistinct) {
    EXPECT_TRUE(Value().isUndefined());
    EXPECT_TRUE(Value(nullptr).isNull());
    EXPECT_TRUE(Value(QString()).isNull());
    EXPECT_TRUE(Value(QStringLiteral("")).isString());
    EXPECT_TRUE(Value().looseEquals(Value(nullptr)));
    EXPECT_FALSE(Value().strictEquals(Value(nullptr)));
    EXPECT_FALSE(Value(nullptr).looseEquals(Value(0)));
    EXPECT_TRUE(Value::object()["missing"].isUndefined());
}

TEST(ValueConversion, StrictEqualityUsesIdentityForSharedKinds) {
    EXPECT_FALSE(Value(kNaN).strictEquals(Value(kNaN)));
    EXPECT_TRUE(Value(0.0).strictEquals(Value(-0.0)));
    EXPECT_FALSE(Value("1").strictEquals(Value(1)));
    const Value a = Value::array({Value(1)});
    const Value sameArray = a;
    EXPECT_TRUE(a.strictEquals(sameArray));
    EXPECT_FALSE(a.strictEquals(Value::array({Value(1)})));
    EXPECT_TRUE(runtime::deepEquals(a, Value::array({Value(1)})));
    // Arrays are shared: a change through one copy shows through the other.
    sameArray.append(Value(2));
    EXPECT_EQ(a.length(), 2);
}

TEST(ValueConversion, Unescape) {
    const struct {
        const char* in;
        QString out;
    } cases[] = {
        {"%u8A2A%u5BA2", u"訪客"_s},
        {"100%", u"100%"_s},
        {"%41%42c", u"ABc"_s},
        {"%zz", u"%zz"_s},
        {"%u12", u"%u12"_s},
        {"%u0041%41", u"AA"_s},
        {"a+b%20c", u"a+b c"_s},
        {"%uD83D%uDE00", u"\U0001F600"_s}, // each escape is one UTF-16 unit
        {"", u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Value::unescape(QString::fromUtf8(c.in)), c.out);
    }
}

} // namespace
