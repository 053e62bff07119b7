// The AMF0/AMF3 codec against the golden vectors, its choices as an encoder, the messaging
// classes it reads, and hostile input.
#include "runtime/amf/amf.h"

#include "tests/support/amf_vectors.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

using namespace Qt::StringLiterals;
using runtime::Value;
using runtime::amf::Encoding;
using testing_support::AmfValueVector;
using testing_support::amfVectors;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

std::string vectorName(const testing::TestParamInfo<AmfValueVector>& info) {
    std::string name = (info.param.group + u'_' + info.param.name).toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + '_' + std::to_string(info.index);
}

// This decode-only vector says its class name is 5 bytes long, but the name "a.B" is 3: read as
// written it swallows the member name and then refers to a string that was never sent.
const QString kBrokenVector = u"typed object with a class name and dynamic members"_s;

// --- Golden vectors ---------------------------------------------------------------------------

class AmfGoldenVector : public testing::TestWithParam<AmfValueVector> {};

TEST_P(AmfGoldenVector, DecodesToItsValueAndEncodesBack) {
    const AmfValueVector& v = GetParam();
    const runtime::Result<Value> decoded = runtime::amf::decode(v.bytes, v.encoding);
    if (v.name == kBrokenVector) {
        EXPECT_FALSE(decoded.ok());
        return;
    }
    ASSERT_TRUE(decoded.ok()) << decoded.error().toStdString();
    EXPECT_TRUE(runtime::deepEquals(decoded.value(), v.value))
        << "decoded " << decoded.value().debugString().toStdString();

    // The decoded value keeps the sharing that the fixture's JSON cannot show (one object
    // written twice is one object, written once and then referenced).
    if (v.encodes) {
        const runtime::Result<QByteArray> same = runtime::amf::encode(decoded.value(), v.encoding);
        ASSERT_TRUE(same.ok()) << same.error().toStdString();
        EXPECT_EQ(same.value().toHex(), v.bytes.toHex());
    }
    const runtime::Result<QByteArray> encoded = runtime::amf::encode(v.value, v.encoding);
    ASSERT_TRUE(encoded.ok()) << encoded.error().toStdString();
    // Whatever form we chose, it reads back as the same value.
    const runtime::Result<Value> again = runtime::amf::decode(encoded.value(), v.encoding);
    ASSERT_TRUE(again.ok()) << again.error().toStdString();
    EXPECT_TRUE(runtime::deepEquals(again.value(), v.value));
}

// AMF is prefix-free: no strict prefix of a value is a whole value, so every truncation must be
// refused, cleanly. Corrupting each byte in turn must never crash or hang either, and whatever
// the corrupted bytes still decode to must survive our own encoder unchanged.
TEST_P(AmfGoldenVector, TruncatedOrCorruptedBytesFailCleanly) {
    const AmfValueVector& v = GetParam();
    if (v.bytes.size() > 4096)
        GTEST_SKIP() << "large vector: its truncations are covered by the length checks";
    for (qsizetype n = 0; n < v.bytes.size(); ++n)
        EXPECT_FALSE(runtime::amf::decode(v.bytes.first(n), v.encoding).ok()) << "prefix " << n;
    for (qsizetype i = 0; i < v.bytes.size(); ++i) {
        for (char corrupt : {char(0xFF), char(0x00), char(0x7F)}) {
            QByteArray bytes = v.bytes;
            bytes[i] = corrupt;
            const auto result = runtime::amf::decode(bytes, v.encoding);
            if (!result.ok())
                continue;
            const auto encoded = runtime::amf::encode(result.value(), v.encoding);
            ASSERT_TRUE(encoded.ok()) << encoded.error().toStdString();
            const auto again = runtime::amf::decode(encoded.value(), v.encoding);
            ASSERT_TRUE(again.ok()) << again.error().toStdString();
            EXPECT_TRUE(runtime::deepEquals(again.value(), result.value()))
                << "byte " << i << " of " << v.name.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vectors, AmfGoldenVector, testing::ValuesIn(amfVectors().values),
                         vectorName);

TEST(AmfGoldenVectors, AllGroupsLoaded) {
    ASSERT_TRUE(amfVectors().error.isNull()) << amfVectors().error.toStdString();
    QStringList groups;
    for (const AmfValueVector& v : amfVectors().values)
        if (!groups.contains(v.group))
            groups << v.group;
    EXPECT_EQ(groups, QStringList({u"amf0"_s, u"amf3"_s, u"amf3_decode_only"_s}));
}

TEST(AmfGoldenVectors, BrokenTypedObjectVectorReadsOnceItsNameLengthIsMended) {
    const AmfValueVector* v = testing_support::findAmfVector(u"amf3_decode_only"_s, kBrokenVector);
    ASSERT_NE(v, nullptr);
    QByteArray mended = v->bytes;
    ASSERT_EQ(mended[2], char(0x0B));
    mended[2] = char(0x07); // inline string of 3 bytes: "a.B"
    const auto decoded = runtime::amf::decode(mended, Encoding::Amf3);
    ASSERT_TRUE(decoded.ok()) << decoded.error().toStdString();
    EXPECT_TRUE(runtime::deepEquals(decoded.value(), v->value));
}

// --- Encoder choices beyond the vectors -------------------------------------------------------

TEST(AmfEncoder, NumbersOutsideTheIntegerFormTravelAsDoubles) {
    struct Case {
        double n;
        const char* amf3;
    };
    const Case cases[] = {
        {-0.0, "058000000000000000"},
        {std::nan("1") * -1, "057ff8000000000000"}, // any NaN: the one quiet NaN
        {2.5, "054004000000000000"},
        {-268435456, "04c0808000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runtime::amf::encode(c.n, Encoding::Amf3).value().toHex(), QByteArray(c.amf3))
            << c.n;
}

TEST(AmfEncoder, SharedValuesAreWrittenOnceThenReferenced) {
    const Value shared = Value::object();
    shared.set(u"k"_s, 1);
    const Value bytes = Value::bytes("\x01\x02");
    const Value list = Value::array({shared, bytes, shared, bytes, Value::date(0), shared});
    // Objects, byte arrays and dates share the AMF3 object table: the date takes slot 3.
    EXPECT_EQ(runtime::amf::encode(list, Encoding::Amf3).value().toHex(),
              QByteArray("090d01"
                         "0a0b01036b040101"
                         "0c050102"
                         "0a02"
                         "0c04"
                         "08010000000000000000"
                         "0a02"));
    // AMF0 references count the array itself as slot 0.
    EXPECT_EQ(runtime::amf::encode(Value::array({shared, shared}), Encoding::Amf0).value().toHex(),
              QByteArray("0800000002"
                         "000130"
                         "03"
                         "00016b"
                         "003ff0000000000000"
                         "000009"
                         "000131"
                         "070001"
                         "000009"));
}

TEST(AmfEncoder, CyclicValuesAreWrittenWithReferencesButNotReadBack) {
    const Value cyclic = Value::array();
    cyclic.append(cyclic);
    const auto encoded = runtime::amf::encode(cyclic, Encoding::Amf3);
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(encoded.value().toHex(), QByteArray("0903010900"));
    // Our values are reference-counted: a cycle would never be freed, so it is refused.
    EXPECT_FALSE(runtime::amf::decode(encoded.value(), Encoding::Amf3).ok());
    cyclic.arrayData()->dense.clear();
}

TEST(AmfEncoder, RefusesWhatItCannotWrite) {
    struct Host : runtime::HostObject {};
    Value unknownExternal = Value::object(u"a.Unknown"_s);
    unknownExternal.objectData()->externalizable = true;
    Value deep = Value::array();
    for (int i = 0; i < 10000; ++i)
        deep = Value::array({deep});
    for (const Value& v : {Value(std::make_shared<Host>()), unknownExternal, deep}) {
        for (Encoding e : {Encoding::Amf0, Encoding::Amf3})
            EXPECT_FALSE(runtime::amf::encode(v, e).ok());
    }
    // Unwind the chain by hand: its recursive destruction is not what this test is about.
    while (deep.isArray() && deep.length() == 1) {
        const Value inner = deep.at(0);
        deep.arrayData()->dense.clear();
        deep = inner;
    }
}

// What the reader accepts, the writer writes back equal: in its own encoding, and from AMF3 into
// AMF0, which carries what its own forms cannot behind the switch marker.
TEST(AmfEncoder, WhatIsReadIsWrittenBackEqual) {
    struct Case {
        const char* name;
        Encoding read;
        const char* hex;
    };
    const Case cases[] = {
        // One class twice: members "b\nc", then "b" and "c". Traits keyed by a joined text
        // would give the second object the first one's.
        {"one class with different member lists", Encoding::Amf3,
         "0905010a13034107620a6304010a23000362036304020403"},
        // An anonymous object whose sealed member has the empty name.
        {"sealed member with the empty name", Encoding::Amf3, "0a1b01010201"},
        // An array with dense elements and the named member "1".
        {"named member that is an index of the dense part", Encoding::Amf0, "110905033101010101"},
        // An array whose only member is named "0".
        {"named member 0 without dense elements", Encoding::Amf0, "110a0b033000090100010101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = runtime::amf::decode(hex(c.hex), c.read);
        ASSERT_TRUE(decoded.ok()) << decoded.error().toStdString();
        for (Encoding written : {Encoding::Amf0, Encoding::Amf3}) {
            if (c.read == Encoding::Amf0 && written == Encoding::Amf3)
                continue; // AMF3 has no form for everything an AMF0 array may hold
            const auto encoded = runtime::amf::encode(decoded.value(), written);
            ASSERT_TRUE(encoded.ok()) << encoded.error().toStdString();
            const auto again = runtime::amf::decode(encoded.value(), written);
            ASSERT_TRUE(again.ok()) << again.error().toStdString();
            EXPECT_TRUE(runtime::deepEquals(again.value(), decoded.value()))
                << decoded.value().debugString().toStdString() << "\nread back as "
                << again.value().debugString().toStdString();
        }
    }
}

// --- Members of AMF0 objects and arrays ----------------------------------------------------------

// An ECMA array (marker 08) or an object (marker 03) whose members carry the given names, each
// with the number of its place in the list.
QByteArray amf0Members(char marker, const QList<QByteArray>& names) {
    QByteArray out(1, marker);
    if (marker == 0x08)
        out += QByteArray(4, '\0'); // the count: a hint only
    double place = 0;
    for (const QByteArray& name : names) {
        out += char(name.size() >> 8);
        out += char(name.size() & 0xFF);
        out += name;
        out += '\0';
        quint64 bits;
        std::memcpy(&bits, &place, sizeof bits);
        for (int shift = 56; shift >= 0; shift -= 8)
            out += char(bits >> shift);
        ++place;
    }
    return out + QByteArray("\x00\x00\x09", 3);
}

// "name=place" for each named member in order, then "[places of the dense elements]".
QString membersText(const Value& v) {
    QStringList parts;
    const QList<runtime::Member>& named =
        v.isArray() ? v.arrayData()->named : v.objectData()->members;
    for (const runtime::Member& m : named)
        parts << m.first + u'=' + QString::number(m.second.number());
    QStringList dense;
    if (v.isArray())
        for (const Value& e : v.arrayData()->dense)
            dense << QString::number(e.number());
    return parts.join(u' ') + u" ["_s + dense.join(u' ') + u']';
}

// Indices from 0 on fill the dense part whatever their order; a repeated name keeps its first
// place and takes the last value; other names, and indices past a gap, stay named, the indices
// after the names in ascending order.
TEST(AmfDecodeMembers, IndicesAndRepeatedNamesLandInTheirPlaces) {
    struct Case {
        const char* name;
        char marker;
        QList<QByteArray> names;
        QString expected;
    };
    QList<QByteArray> many;
    for (int i = 0; i < 20; ++i)
        many << "name" + QByteArray::number(i);
    many << "name3";
    QStringList manyExpected;
    for (int i = 0; i < 20; ++i)
        manyExpected << u"name"_s + QString::number(i) + u'=' + QString::number(i == 3 ? 20 : i);
    // Longer than the names kept for the process.
    const QByteArray kLongName(40, 'n');
    const QString longNameExpected = QString(40, u'n') + u"=2 b=1 []"_s;
    const Case cases[] = {
        {"indices in order", 0x08, {"0", "1", "2"}, u" [0 1 2]"_s},
        {"indices out of order", 0x08, {"2", "0", "1"}, u" [1 2 0]"_s},
        {"an index repeated", 0x08, {"0", "1", "0"}, u" [2 1]"_s},
        {"an index past a gap", 0x08, {"0", "3", "x", "2"}, u"x=2 2=3 3=1 [0]"_s},
        {"a gap filled later", 0x08, {"3", "1", "0", "2"}, u" [2 1 3 0]"_s},
        {"not indices",
         0x08,
         {"01", "-1", "4294967295", "1x"},
         u"01=0 -1=1 4294967295=2 1x=3 []"_s},
        {"a name repeated in an array", 0x08, {"x", "0", "y", "x"}, u"x=3 y=2 [1]"_s},
        {"a name repeated in an object", 0x03, {"a", "b", "a", "0"}, u"a=2 b=1 0=3 []"_s},
        {"names of other bytes that read as one text", 0x03, {"a\xff", "a\xfe"}, u"a\uFFFD=1 []"_s},
        {"a long name repeated", 0x03, {kLongName, "b", kLongName}, longNameExpected},
        {"a name repeated among many", 0x03, many, manyExpected.join(u' ') + u" []"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = runtime::amf::decode(amf0Members(c.marker, c.names), Encoding::Amf0);
        ASSERT_TRUE(decoded.ok()) << decoded.error().toStdString();
        EXPECT_EQ(membersText(decoded.value()), c.expected);
    }
}

// Names and short texts are shared between reads; every read still gives each its own text,
// also once the store of names is full and names collide in the tables.
TEST(AmfDecodeMembers, SharedTextsStayTheirOwn) {
    QList<QByteArray> names;
    for (int i = 0; i < 6000; ++i)
        names << "column_" + QByteArray::number(i * 7919);
    const QByteArray bytes = amf0Members(0x03, names);
    for (int round = 0; round < 2; ++round) {
        const auto decoded = runtime::amf::decode(bytes, Encoding::Amf0);
        ASSERT_TRUE(decoded.ok()) << decoded.error().toStdString();
        const QList<runtime::Member>& members = decoded.value().objectData()->members;
        ASSERT_EQ(members.size(), names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            ASSERT_EQ(members[i].first, QString::fromLatin1(names[i])) << "round " << round;
    }
    // A shared text changed through one value leaves the others as they were.
    const QByteArray twice = hex("0a00000002") + hex("0200026869") + hex("0200026869");
    const auto decoded = runtime::amf::decode(twice, Encoding::Amf0);
    ASSERT_TRUE(decoded.ok());
    QString first = decoded.value().at(0).string();
    first[0] = u'H';
    EXPECT_EQ(decoded.value().at(1).string(), u"hi"_s);
    EXPECT_EQ(runtime::amf::decode(twice, Encoding::Amf0).value().at(0).string(), u"hi"_s);
}

// Room for members is guessed from the container before and the count an array declares; a
// small container after a large one, or under a count that lies, keeps room in proportion to
// what it holds, so a message of many small objects cannot hold far more memory than it says.
TEST(AmfDecodeMembers, SmallContainersKeepRoomInProportion) {
    QList<QByteArray> wide;
    for (int i = 0; i < 300; ++i)
        wide << "c" + QByteArray::number(i);
    QByteArray lyingCount = amf0Members(0x08, {"x"});
    lyingCount.replace(1, 4, QByteArray("\x00\x10\x00\x00", 4));
    const QByteArray bytes = QByteArray("\x0a\x00\x00\x00\x05", 5) + amf0Members(0x03, wide) +
                             amf0Members(0x03, {"a"}) + amf0Members(0x03, {"a", "b"}) + lyingCount +
                             amf0Members(0x03, wide);
    const auto decoded = runtime::amf::decode(bytes, Encoding::Amf0);
    ASSERT_TRUE(decoded.ok()) << decoded.error().toStdString();
    const Value list = decoded.value();
    ASSERT_EQ(list.length(), 5);
    const QList<runtime::Member>* kept[] = {&list.at(1).objectData()->members,
                                            &list.at(2).objectData()->members,
                                            &list.at(3).arrayData()->named};
    for (const QList<runtime::Member>* members : kept) {
        SCOPED_TRACE(members->size());
        EXPECT_LE(members->capacity(), std::max<qsizetype>(2 * members->size(), 4));
    }
    EXPECT_EQ(membersText(list.at(3)), u"x=0 []"_s);
    EXPECT_EQ(list.at(4).objectData()->members.size(), 300);
}

// --- Texts -----------------------------------------------------------------------------------

// A strict array of AMF0 strings of these bytes.
QByteArray amf0Strings(const QList<QByteArray>& texts) {
    QByteArray out("\x0a", 1);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(texts.size() >> shift);
    for (const QByteArray& text : texts) {
        out += '\x02';
        out += char(text.size() >> 8);
        out += char(text.size() & 0xFF);
        out += text;
    }
    return out;
}

// Texts, values and member names alike, read as QString::fromUtf8 reads them whichever way the
// reader keeps them: short (kept for the process), longer (decoded into a block that texts
// share) and long (a buffer of their own). Each ends in a terminator, as QString's data does.
TEST(AmfDecodeTexts, ReadAsFromUtf8ReadsThem) {
    const QList<QByteArray> samples{
        "plain",
        "caf\xc3\xa9",
        "\xe5\xb0\x8f\xe7\xbe\x8e",
        "\xf0\x9f\x98\x80 face",
        "\xef\xbb\xbf"
        "after a byte order mark",
        "a byte order mark \xef\xbb\xbf inside",
        "a bad \xff byte",
        "overlong \xc0\xaf",
        "surrogate \xed\xa0\x80",
        QByteArray("nul \0 inside", 12),
        "cut short \xe5\xb0",
        "\xe5\xb0",
    };
    for (const qsizetype padding : {0, 40, 200}) {
        QList<QByteArray> texts;
        for (const QByteArray& sample : samples) {
            texts << QByteArray(padding, 'x') + sample;
            // A mark at the start only counts there: padding goes after it.
            texts << sample + QByteArray(padding, 'y');
        }
        const auto values = runtime::amf::decode(amf0Strings(texts), Encoding::Amf0);
        const auto names = runtime::amf::decode(amf0Members(0x03, texts), Encoding::Amf0);
        ASSERT_TRUE(values.ok()) << values.error().toStdString();
        ASSERT_TRUE(names.ok()) << names.error().toStdString();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(texts[i].toHex().toStdString());
            const QString expected = QString::fromUtf8(texts[i]);
            const QString value = values.value().at(i).string();
            EXPECT_EQ(value, expected);
            EXPECT_EQ(value.utf16()[value.size()], u'\0');
            // A name read twice in one object keeps its first place, so look it up by place.
            const QList<runtime::Member>& members = names.value().objectData()->members;
            const auto found = std::find_if(members.begin(), members.end(), [&](const auto& m) {
                return m.second.number() == double(i);
            });
            if (found != members.end()) {
                EXPECT_EQ(found->first, expected);
                EXPECT_EQ(found->first.utf16()[found->first.size()], u'\0');
            }
        }
    }
}

// `count` texts longer than the reader keeps, enough to fill more than one block.
QList<QByteArray> blockTexts(char fill, int count) {
    QList<QByteArray> texts;
    for (int i = 0; i < count; ++i)
        texts << QByteArray(40, fill) + QByteArray::number(i);
    return texts;
}

void expectTexts(const Value& list, const QList<QByteArray>& texts) {
    ASSERT_EQ(list.length(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        ASSERT_EQ(list.at(i).string(), QString::fromLatin1(texts[i])) << "text " << i;
}

// Texts that share a block stay as they were read: while later texts are read after them, once
// the texts before them are dropped and their room is used again, when one of them is changed
// or grows, and after the thread that read them has ended.
TEST(AmfDecodeTexts, TextsSharingABlockStayTheirOwn) {
    const auto decode = [](const QList<QByteArray>& texts) {
        const auto decoded = runtime::amf::decode(amf0Strings(texts), Encoding::Amf0);
        EXPECT_TRUE(decoded.ok()) << decoded.error().toStdString();
        return decoded.value();
    };
    {
        const Value first = decode(blockTexts('a', 60));
        const Value second = decode(blockTexts('b', 60));
        expectTexts(first, blockTexts('a', 60));
        expectTexts(second, blockTexts('b', 60));
    }
    const Value third = decode(blockTexts('c', 60));
    expectTexts(third, blockTexts('c', 60));

    QString changed = third.at(0).string();
    changed[0] = u'Z';
    EXPECT_EQ(third.at(0).string(), QString::fromLatin1(blockTexts('c', 1)[0]));

    // The last text of its block left alive, and grown once the reader has gone on to others.
    QString alone = decode(blockTexts('d', 1)).at(0).string();
    const Value later = decode(blockTexts('e', 60));
    alone.append(u"grown"_s);
    EXPECT_EQ(alone, QString::fromLatin1(blockTexts('d', 1)[0]) + u"grown"_s);
    expectTexts(later, blockTexts('e', 60));
    expectTexts(decode(blockTexts('f', 60)), blockTexts('f', 60));

    Value fromThread;
    std::thread([&] { fromThread = decode(blockTexts('g', 60)); }).join();
    expectTexts(fromThread, blockTexts('g', 60));
}

// --- Aliased messaging classes ----------------------------------------------------------------

TEST(AmfMessagingClasses, SmallMessagesReadAsTheirMessageClass) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString className;
        QList<runtime::Member> members;
    };
    const QList<Case> cases{
        {"acknowledge",
         // DSK; flags body|messageId; correlation flags: id; acknowledge flags: none
         hex("0a070744534b"
             "11"
             "06056869"
             "06076d2d31"
             "01"
             "0607632d31"
             "00"),
         u"flex.messaging.messages.AcknowledgeMessage"_s,
         {{u"body"_s, u"hi"_s}, {u"messageId"_s, u"m-1"_s}, {u"correlationId"_s, u"c-1"_s}}},
        {"command with id bytes and an unknown field",
         // DSC; flags destination + next byte; messageIdBytes and reserved bit 3 (dropped);
         // correlation flags: none; command flags: operation 5
         hex("0a0707445343"
             "84"
             "0a"
             "060364"
             "0c21"
             "000102030405060708090a0b0c0d0e0f"
             "0401"
             "00"
             "01"
             "0405"),
         u"flex.messaging.messages.CommandMessage"_s,
         {{u"destination"_s, u"d"_s},
          {u"messageId"_s, u"00010203-0405-0607-0809-0A0B0C0D0E0F"_s},
          {u"operation"_s, 5}}},
        {"typed error message with sealed members",
         hex("0a2349666c65782e6d6573736167696e672e6d657373616765732e4572726f724d657373616765"
             "136661756c74436f6465176661756c74537472696e67"
             "0609626f6f6d"
             "060378"),
         u"flex.messaging.messages.ErrorMessage"_s,
         {{u"faultCode"_s, u"boom"_s}, {u"faultString"_s, u"x"_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = runtime::amf::decode(c.bytes, Encoding::Amf3);
        ASSERT_TRUE(decoded.ok()) << decoded.error().toStdString();
        Value expected = Value::object(c.className);
        for (const runtime::Member& m : c.members)
            expected.set(m.first, m.second);
        EXPECT_TRUE(runtime::deepEquals(decoded.value(), expected))
            << decoded.value().debugString().toStdString();
    }
}

// --- Hostile input ----------------------------------------------------------------------------

// AMF3 arrays nested `levels` deep, each holding the array below it and then a reference to
// it, around the text "x": a few bytes per level that stand for 2^levels copies of the text.
QByteArray sharedNest(int levels) {
    QByteArray out = hex("090501").repeated(levels) + hex("0903010603") + "x";
    for (int level = 1; level <= levels; ++level) {
        const int inner = levels - level + 1; // objects are numbered in the order they start
        out += char(0x09);
        out += inner < 64 ? QByteArray(1, char(inner << 1))
                          : QByteArray{char(0x80 | (inner >> 6)), char((inner << 1) & 0x7F)};
    }
    return out;
}

// The decoder's bounds leave room for what the services really send: a long host list of many
// small fields, and text repeated through references.
TEST(AmfDecodeBounds, LargeHonestAnswersStillDecode) {
    QList<Value> column;
    for (int i = 0; i < 50000; ++i)
        column.append(QString::number(i % 97));
    Value answer = Value::object();
    for (const QString& name : {u"FMS_AID"_s, u"FMS_NAME"_s, u"FMS_R4"_s})
        answer.set(name, Value::array(column));
    for (Encoding e : {Encoding::Amf0, Encoding::Amf3}) {
        const auto encoded = runtime::amf::encode(answer, e);
        ASSERT_TRUE(encoded.ok());
        const auto decoded = runtime::amf::decode(encoded.value(), e);
        ASSERT_TRUE(decoded.ok()) << decoded.error().toStdString();
        EXPECT_EQ(decoded.value()[u"FMS_R4"_s].length(), 50000);
    }
    // A nest of shared arrays that stays within the bound is read, sharing and all.
    const auto nest = runtime::amf::decode(sharedNest(16), Encoding::Amf3);
    ASSERT_TRUE(nest.ok()) << nest.error().toStdString();
    EXPECT_EQ(nest.value().at(0).identity(), nest.value().at(1).identity());
}

struct MalformedCase {
    const char* name;
    Encoding encoding;
    QByteArray bytes;
    const char* errorPart; // a piece of the error text, which names what was wrong
};

QByteArray repeated(const QByteArray& unit, int times, const QByteArray& tail) {
    return unit.repeated(times) + tail;
}

class AmfMalformedInput : public testing::TestWithParam<MalformedCase> {};

TEST_P(AmfMalformedInput, EndsInOneCleanError) {
    const MalformedCase& c = GetParam();
    const auto result = runtime::amf::decode(c.bytes, c.encoding);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error().contains(QString::fromUtf8(c.errorPart)))
        << result.error().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, AmfMalformedInput,
    testing::Values(
        MalformedCase{"empty", Encoding::Amf3, {}, "marker"},
        MalformedCase{"amf0_truncated_string_length", Encoding::Amf0, hex("0200"), "length"},
        MalformedCase{"amf0_string_beyond_buffer", Encoding::Amf0, hex("02ffff6161"),
                      "needs 65535"},
        MalformedCase{"amf0_long_string_beyond_buffer", Encoding::Amf0, hex("0cffffffff41"),
                      "needs 4294967295"},
        MalformedCase{"amf0_strict_array_count_beyond_buffer", Encoding::Amf0, hex("0affffffff05"),
                      "strict array elements"},
        MalformedCase{"amf0_truncated_number", Encoding::Amf0, hex("003ff0"), "number"},
        MalformedCase{"amf0_object_without_end", Encoding::Amf0, hex("030001610101"),
                      "member name"},
        MalformedCase{"amf0_unknown_reference", Encoding::Amf0, hex("070005"), "reference 5"},
        MalformedCase{"amf0_reference_into_itself", Encoding::Amf0, hex("0a00000001070000"),
                      "still being read"},
        MalformedCase{"amf0_reserved_marker", Encoding::Amf0, hex("04"), "marker 0x4"},
        MalformedCase{"amf0_10000_nested_arrays", Encoding::Amf0,
                      repeated(hex("0a00000001"), 10000, hex("05")), "nested deeper"},
        MalformedCase{"amf0_into_amf3_nesting_over_the_limit", Encoding::Amf0,
                      repeated(hex("0a00000001"), 100, hex("11")) +
                          repeated(hex("090301"), 100, hex("01")),
                      "nested deeper"},
        MalformedCase{"amf3_truncated_integer", Encoding::Amf3, hex("04ff"), "integer"},
        MalformedCase{"amf3_string_beyond_buffer", Encoding::Amf3, hex("060b61"), "needs 5"},
        MalformedCase{"amf3_huge_string_length", Encoding::Amf3, hex("06ffffffff"), "needs"},
        MalformedCase{"amf3_array_count_beyond_buffer", Encoding::Amf3, hex("09bfffffff01"),
                      "array elements"},
        MalformedCase{"amf3_sealed_count_beyond_buffer", Encoding::Amf3, hex("0afffffffb01"),
                      "sealed member names"},
        MalformedCase{"amf3_byte_array_beyond_buffer", Encoding::Amf3, hex("0c0901"), "needs 4"},
        MalformedCase{"amf3_unknown_object_reference", Encoding::Amf3, hex("0a02"),
                      "object reference 1"},
        MalformedCase{"amf3_unknown_string_reference", Encoding::Amf3, hex("0604"),
                      "string reference 2"},
        MalformedCase{"amf3_unknown_traits_reference", Encoding::Amf3, hex("0a05"),
                      "traits reference 1"},
        MalformedCase{"amf3_array_containing_itself", Encoding::Amf3, hex("0903010900"),
                      "still being read"},
        MalformedCase{"amf3_unknown_externalizable_class", Encoding::Amf3, hex("0a0707612e4201"),
                      "unknown externalizable class a.B"},
        MalformedCase{"amf3_unsupported_marker", Encoding::Amf3, hex("11"), "marker 0x11"},
        MalformedCase{"amf3_10000_nested_arrays", Encoding::Amf3,
                      repeated(hex("090301"), 10000, hex("01")), "nested deeper"},
        MalformedCase{"amf3_10000_nested_objects", Encoding::Amf3,
                      hex("0a0b01") + repeated(hex("03610a01"), 10000, hex("01")), "nested deeper"},
        MalformedCase{"amf3_truncated_small_message", Encoding::Amf3, hex("0a0707445343ff"),
                      "message flags"},
        MalformedCase{"trailing_bytes", Encoding::Amf3, hex("0101"), "1 bytes after"},
        MalformedCase{"amf3_shared_arrays_expanding_past_the_bound", Encoding::Amf3, sharedNest(40),
                      "expand past"},
        MalformedCase{"amf0_shared_arrays_behind_the_switch", Encoding::Amf0,
                      hex("11") + sharedNest(40), "expand past"},
        MalformedCase{"amf0_16_mib_of_nulls", Encoding::Amf0,
                      hex("0a01000000") + QByteArray(16 << 20, char(0x05)), "values in one"},
        MalformedCase{"amf3_a_million_empty_objects", Encoding::Amf3,
                      hex("0980c08003010a0b0101") + hex("0a0101").repeated(1 << 20),
                      "values in one"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

} // namespace
