// The RTMP chunk layer alone: golden bytes both ways for every header type, the decoder's
// reading rules where peers rely on them, and a table of malformed chunk streams that must end
// in one clean error (or a wait for more bytes), never in a crash or unbounded memory.
#include "runtime/rtmp/chunk_decoder.h"
#include "runtime/rtmp/chunk_encoder.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using runtime::rtmp::ChunkDecoder;
using runtime::rtmp::ChunkEncoder;
using runtime::rtmp::Message;

namespace runtime::rtmp {
void PrintTo(const Message& m, std::ostream* os) {
    *os << "{type " << int(m.typeId) << ", stream " << m.streamId << ", ts " << m.timestamp << ", "
        << m.payload.toHex(' ').left(48).toStdString() << "}";
}
} // namespace runtime::rtmp

namespace {

std::string testName(const char* text) {
    std::string name = text;
    for (char& ch : name)
        if (!isalnum(uchar(ch)))
            ch = '_';
    return name;
}

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

QByteArray filled(int size, char byte) {
    return QByteArray(size, byte);
}

Message message(quint8 type, quint32 streamId, quint32 timestamp, const QByteArray& payload) {
    return Message{type, streamId, timestamp, payload};
}

struct Sent {
    quint32 csid;
    Message message;
};

// Decodes everything; `error` gets the decoder's error, if any.
QList<Message> decodeAll(const QByteArray& bytes, QString* error = nullptr, int step = 0,
                         ChunkDecoder::Limits limits = {}) {
    ChunkDecoder decoder(limits);
    QList<Message> out;
    const int chunk = step > 0 ? step : int(qMax<qsizetype>(bytes.size(), 1));
    for (qsizetype pos = 0; pos < bytes.size(); pos += chunk) {
        decoder.append(
            QByteArrayView(bytes).sliced(pos, qMin<qsizetype>(chunk, bytes.size() - pos)));
        Message m;
        for (;;) {
            const auto result = decoder.next(m);
            if (result == ChunkDecoder::Result::Message) {
                out.append(m);
                continue;
            }
            if (result == ChunkDecoder::Result::Error) {
                if (error)
                    *error = decoder.error();
                return out;
            }
            break;
        }
    }
    return out;
}

// --- Golden bytes, both ways ----------------------------------------------------------------

struct GoldenCase {
    const char* name;
    quint32 chunkSize;
    QList<Sent> sent;
    QByteArray bytes;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

class ChunkGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(ChunkGolden, EncodesToTheGoldenBytes) {
    const GoldenCase& c = GetParam();
    ChunkEncoder encoder;
    encoder.setChunkSize(c.chunkSize);
    QByteArray out;
    for (const Sent& s : c.sent)
        encoder.encode(s.csid, s.message, out);
    EXPECT_EQ(out.toHex(' '), c.bytes.toHex(' '));
}

TEST_P(ChunkGolden, DecodesTheGoldenBytesWholeAndByteByByte) {
    const GoldenCase& c = GetParam();
    QList<Message> expected;
    for (const Sent& s : c.sent)
        expected.append(s.message);
    // A decoder only learns larger chunks from a Set Chunk Size message.
    QByteArray input = c.bytes;
    if (c.chunkSize != 128) {
        const QByteArray size =
            QByteArray::fromHex(QByteArray::number(c.chunkSize, 16).rightJustified(8, '0'));
        input.prepend(hex("02 000000 000004 01 00000000") + size);
        expected.prepend(message(1, 0, 0, size));
    }
    for (int step : {0, 1, 7}) {
        QString error;
        EXPECT_EQ(decodeAll(input, &error, step), expected) << "step " << step;
        EXPECT_TRUE(error.isNull()) << error.toStdString();
    }
}

const QByteArray k200 = filled(200, 0x11);
const QByteArray k130 = filled(130, 0x22);

INSTANTIATE_TEST_SUITE_P(
    Headers, ChunkGolden,
    testing::Values(
        GoldenCase{"type 0 header for a first message",
                   128,
                   {{3, message(20, 0, 0, hex("0102030405"))}},
                   hex("03 000000 000005 14 00000000 0102030405")},
        GoldenCase{"type 0, then type 2 for a new step, then type 3 for the same step",
                   128,
                   {{6, message(8, 1, 1000, hex("aa"))},
                    {6, message(8, 1, 1023, hex("bb"))},
                    {6, message(8, 1, 1046, hex("cc"))}},
                   hex("06 0003e8 000001 08 01000000 aa  86 000017 bb  c6 cc")},
        GoldenCase{"type 1 when the length changes",
                   128,
                   {{6, message(8, 1, 0, hex("aa"))}, {6, message(8, 1, 10, hex("bbbb"))}},
                   hex("06 000000 000001 08 01000000 aa  46 00000a 000002 08 bbbb")},
        GoldenCase{"type 0 again when the timestamp goes back or the stream changes",
                   128,
                   {{6, message(8, 1, 100, hex("aa"))},
                    {6, message(8, 1, 50, hex("bb"))},
                    {6, message(8, 2, 60, hex("cc"))}},
                   hex("06 000064 000001 08 01000000 aa  06 000032 000001 08 01000000 bb"
                       "  06 00003c 000001 08 02000000 cc")},
        GoldenCase{"a message cut into 128-byte chunks",
                   128,
                   {{3, message(20, 0, 0, k200)}},
                   hex("03 000000 0000c8 14 00000000") + k200.left(128) + hex("c3") +
                       k200.mid(128)},
        GoldenCase{"extended timestamp, repeated on the continuation chunk",
                   128,
                   {{7, message(9, 1, 0x01000000, k130)}},
                   hex("07 ffffff 000082 09 01000000 01000000") + k130.left(128) +
                       hex("c7 01000000") + k130.mid(128)},
        GoldenCase{
            "two- and three-byte chunk stream ids",
            128,
            {{64, message(20, 0, 0, hex("ee"))}, {65599, message(20, 0, 0, hex("ff"))}},
            hex("00 00 000000 000001 14 00000000 ee  01 ff ff 000000 000001 14 00000000 ff")},
        GoldenCase{"a larger chunk size carries the message whole",
                   4096,
                   {{3, message(20, 0, 0, k200)}},
                   hex("03 000000 0000c8 14 00000000") + k200}),
    [](const auto& info) { return testName(info.param.name); });

// --- Reading rules ----------------------------------------------------------------------------

TEST(ChunkDecoding, ReadingRulesPeersRelyOn) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<Message> expected;
    };
    const QByteArray k300 = filled(300, 0x33);
    const Case cases[] = {
        // Type 3 beginning a message repeats the last timestamp field; after a type 0 header
        // that field is the absolute timestamp, as other implementations read it too.
        {"type 3 after type 0 adds the first timestamp again",
         hex("06 000064 000001 08 01000000 aa  c6 bb"),
         {message(8, 1, 100, hex("aa")), message(8, 1, 200, hex("bb"))}},
        {"type 1 as a stream's first header means message stream 0",
         hex("43 000005 000001 14 ab"),
         {message(20, 0, 5, hex("ab"))}},
        {"Set Chunk Size changes how the next chunks are read",
         hex("02 000000 000004 01 00000000 00000100  03 000000 0000c8 14 00000000") + k200,
         {message(1, 0, 0, hex("00000100")), message(20, 0, 0, k200)}},
        {"a chunk size beyond any message reads each message as one chunk",
         hex("02 000000 000004 01 00000000 7fffffff  03 000000 00012c 14 00000000") + k300,
         {message(1, 0, 0, hex("7fffffff")), message(20, 0, 0, k300)}},
        {"Abort drops the message in progress on that chunk stream",
         hex("03 000000 0000c8 14 00000000") + k200.left(128) +
             hex("02 000000 000004 02 00000000 00000003  03 000000 000001 14 00000000 ff"),
         {message(2, 0, 0, hex("00000003")), message(20, 0, 0, hex("ff"))}},
        {"Abort of a chunk stream that has nothing in progress changes nothing",
         hex("02 000000 000004 02 00000000 00000009  03 000000 000001 14 00000000 ff"),
         {message(2, 0, 0, hex("00000009")), message(20, 0, 0, hex("ff"))}},
        {"a message of length 0",
         hex("03 000000 000000 14 00000000  03 000000 000001 14 00000000 01"),
         {message(20, 0, 0, {}), message(20, 0, 0, hex("01"))}},
        {"one-byte chunks of two chunk streams interleaved",
         hex("02 000000 000004 01 00000000 00000001"
             "  03 000000 000003 14 00000000 aa  c3 bb  06 000000 000002 08 01000000 11  c6 22"
             "  c3 cc"),
         {message(1, 0, 0, hex("00000001")), message(8, 1, 0, hex("1122")),
          message(20, 0, 0, hex("aabbcc"))}},
        {"interleaved chunk streams finish in the order their last chunks arrive",
         hex("03 000000 0000c8 14 00000000") + k200.left(128) +
             hex("06 000000 000001 08 01000000 aa  c3") + k200.mid(128),
         {message(8, 1, 0, hex("aa")), message(20, 0, 0, k200)}},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(decodeAll(c.bytes, &error), c.expected) << c.name;
        EXPECT_TRUE(error.isNull()) << c.name << ": " << error.toStdString();
    }
}

TEST(ChunkDecoding, WaitsForTheRestOfAnIncompleteChunk) {
    ChunkDecoder decoder;
    Message m;
    decoder.append(hex("03 0000"));
    EXPECT_EQ(decoder.next(m), ChunkDecoder::Result::NeedMore);
    decoder.append(hex("00 000005 14 00000000 0102"));
    EXPECT_EQ(decoder.next(m), ChunkDecoder::Result::NeedMore);
    EXPECT_EQ(decoder.pendingBytes(), 2);
    decoder.append(hex("030405"));
    ASSERT_EQ(decoder.next(m), ChunkDecoder::Result::Message);
    EXPECT_EQ(m.payload, hex("0102030405"));
    EXPECT_EQ(decoder.pendingBytes(), 0);
    EXPECT_EQ(decoder.next(m), ChunkDecoder::Result::NeedMore);
}

// --- Malformed chunk streams ------------------------------------------------------------------

struct MalformedCase {
    const char* name;
    QByteArray bytes;
    const char* error; // part of the expected error text
    int messagesBefore = 0;
    qsizetype pendingLimit = 64 * 1024 * 1024;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class MalformedChunks : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedChunks, EndInOneCleanError) {
    const MalformedCase& c = GetParam();
    for (int step : {0, 1}) {
        QString error;
        const QList<Message> messages =
            decodeAll(c.bytes, &error, step, ChunkDecoder::Limits{c.pendingLimit});
        EXPECT_EQ(messages.size(), c.messagesBefore) << "step " << step;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.error)))
            << "step " << step << ": " << error.toStdString();
    }
    // A failed decoder stays failed and holds nothing.
    ChunkDecoder decoder(ChunkDecoder::Limits{c.pendingLimit});
    decoder.append(c.bytes);
    Message m;
    while (decoder.next(m) == ChunkDecoder::Result::Message) {
    }
    decoder.append(hex("03 000000 000001 14 00000000 ff"));
    EXPECT_EQ(decoder.next(m), ChunkDecoder::Result::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedChunks,
    testing::Values(
        MalformedCase{"type 3 on a chunk stream never begun", hex("c5 aa"), "never had"},
        MalformedCase{"type 2 on a chunk stream never begun", hex("85 000001 aa"), "never had"},
        MalformedCase{"chunk size 0", hex("02 000000 000004 01 00000000 00000000"), "chunk size 0"},
        MalformedCase{"chunk size with the top bit set",
                      hex("02 000000 000004 01 00000000 80000000"), "not allowed"},
        MalformedCase{"Set Chunk Size too short to hold a size",
                      hex("02 000000 000002 01 00000000 0001"), "chunk size"},
        MalformedCase{"Abort too short to name a chunk stream",
                      hex("02 000000 000001 02 00000000 03"), "chunk stream id"},
        MalformedCase{"a new message header before the last message ended",
                      hex("03 000000 0000c8 14 00000000") + filled(128, 0x11) +
                          hex("03 000000 000001 14 00000000 ff"),
                      "before the last one ended"},
        MalformedCase{"more unfinished message bytes than the bound",
                      hex("03 000000 0000c8 14 00000000") + filled(128, 0x11), "unfinished", 0,
                      100},
        MalformedCase{"a message longer than its header: the rest reads as a bad header",
                      hex("03 000000 000002 14 00000000 0102 fd fe ff"), "never had", 1}),
    [](const auto& info) { return testName(info.param.name); });

} // namespace
