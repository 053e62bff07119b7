// The pure codecs around the chunk layer: protocol control and user control messages, command
// and data messages, the plain handshake, aggregates and FLV files.
#include "runtime/media/flv.h"
#include "runtime/rtmp/aggregate.h"
#include "runtime/rtmp/command.h"
#include "runtime/rtmp/control_messages.h"
#include "runtime/rtmp/handshake.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::Value;
using runtime::rtmp::Command;
using runtime::rtmp::Message;
using runtime::rtmp::MessageType;
namespace control = runtime::rtmp::control;
namespace flv = runtime::flv;
namespace handshake = runtime::rtmp::handshake;
namespace rtmp = runtime::rtmp;

namespace {

// Checks the codecs in both directions: a message is built and its payload compared with
// hand-written bytes, or bytes are read and the fields compared, and often one step's output feeds
// the next. Readers that can refuse their input are also given short, damaged or wrongly typed
// bytes, and several of those tests compare the exact error text and byte position. The tests
// share no mutable state, so they can run in any order. Expected bytes go through hex(), where
// fromHex skips the spaces, so these only group the fields.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

TEST(ControlMessages, BuildTheSpecifiedPayloads) {
    struct Case {
        Message message;
        MessageType type;
        QByteArray payload;
    };
    // Numbers go out in network byte order: 2500000 is 0x002625a0 and 1234 is 0x000004d2. The
    // bandwidth message adds one byte for the limit, and a user control message starts with a
    // two-byte event.
    const Case cases[] = {
        {control::setChunkSize(4096), MessageType::SetChunkSize, hex("00001000")},
        {control::abort(3), MessageType::Abort, hex("00000003")},
        {control::acknowledgement(0x12345678), MessageType::Acknowledgement, hex("12345678")},
        {control::windowAcknowledgementSize(2500000), MessageType::WindowAcknowledgementSize,
         hex("002625a0")},
        {control::setPeerBandwidth(2500000, control::BandwidthLimit::Dynamic),
         MessageType::SetPeerBandwidth, hex("002625a0 02")},
        {control::userControl(control::UserControlEvent::PingRequest, 1234),
         MessageType::UserControl, hex("0006 000004d2")},
        {control::setBufferLength(1, 100), MessageType::UserControl, hex("0003 00000001 00000064")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.message.type(), c.type);
        // Control messages travel on message stream 0. Even setBufferLength(1, 100) does, because
        // the stream it speaks of is the 1 inside its payload.
        EXPECT_EQ(c.message.streamId, 0u);
        // Both sides are compared as spaced hex so that a failure prints readable bytes.
        EXPECT_EQ(c.message.payload.toHex(' '), c.payload.toHex(' '));
    }
}

TEST(ControlMessages, ReadBackOrRefuseShortPayloads) {
    EXPECT_EQ(control::readValue(control::setChunkSize(4096)), 4096u);
    const auto bandwidth =
        control::readPeerBandwidth(control::setPeerBandwidth(5000, control::BandwidthLimit::Soft));
    ASSERT_TRUE(bandwidth);
    EXPECT_EQ(bandwidth->size, 5000u);
    // The limit is read back as the raw number from the wire, where Soft is 1, and the event below
    // is likewise a plain 3.
    EXPECT_EQ(bandwidth->limit, 1);
    const auto buffer = control::readUserControl(control::setBufferLength(7, 300));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->event, 3);
    EXPECT_EQ(buffer->value, 7u);
    EXPECT_EQ(buffer->bufferLength, 300u);

    // Each of these payloads stops before its last field is complete: two of four value bytes, a
    // bandwidth without its limit byte, and an event with half its value.
    const Message shortValue = rtmp::makeMessage(MessageType::SetChunkSize, 0, 0, hex("0010"));
    const Message shortBandwidth =
        rtmp::makeMessage(MessageType::SetPeerBandwidth, 0, 0, hex("00001000"));
    const Message shortEvent = rtmp::makeMessage(MessageType::UserControl, 0, 0, hex("0006 0000"));
    // Six bytes are the full length of a ping request, but event 3 carries a buffer length after
    // the stream id and so needs ten. The length check has to depend on the event.
    const Message shortBuffer =
        rtmp::makeMessage(MessageType::UserControl, 0, 0, hex("0003 00000001"));
    EXPECT_FALSE(control::readValue(shortValue));
    EXPECT_FALSE(control::readPeerBandwidth(shortBandwidth));
    EXPECT_FALSE(control::readUserControl(shortEvent));
    EXPECT_FALSE(control::readUserControl(shortBuffer));
}

// "_result", 1, null, {code: "x"}
const char* const kResultBytes =
    "02 0007 5f726573756c74  00 3ff0000000000000  05  03 0004 636f6465 02 0001 78 000009";

// The bytes are written by hand, so a mistake that the writer and the reader share cannot cancel
// out here as it could in a round trip. In order they hold a string marker with length 7, a number
// marker with the double 1, a null, and an object closed by 000009.
TEST(Commands, ReadTheGoldenAnswer) {
    const auto read =
        rtmp::readCommand(rtmp::makeMessage(MessageType::CommandAmf0, 0, 0, hex(kResultBytes)));
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read.value().name, u"_result"_s);
    EXPECT_EQ(read.value().transactionId, 1);
    EXPECT_TRUE(read.value().commandObject.isNull());
    // This has to be an ASSERT, since the next line indexes the list.
    ASSERT_EQ(read.value().arguments.size(), 1);
    EXPECT_EQ(read.value().arguments[0][u"code"_s].string(), u"x"_s);

    // The same values as an AMF3 command: a format byte 0 in front.
    const auto amf3 = rtmp::readCommand(
        rtmp::makeMessage(MessageType::CommandAmf3, 0, 0, hex("00") + hex(kResultBytes)));
    ASSERT_TRUE(amf3.ok());
    EXPECT_EQ(amf3.value().arguments[0][u"code"_s].string(), u"x"_s);
}

// The arguments cover values that are easily lost on the way: text outside ASCII, an empty string,
// a null next to a default-constructed Value, a fraction and a nested array.
TEST(Commands, WriteThenReadKeepsEveryArgumentInBothEncodings) {
    Value object = Value::object();
    object.set(u"app"_s, u"FCS_CHAT3/5208396"_s);
    const QList<Value> arguments{u"訪客123"_s, u""_s, Value::null(),
                                 Value(),      5.5,   Value::array({1, u"b"_s})};
    const Command sent{u"connect"_s, 1, object, arguments};
    for (auto encoding : {runtime::amf::Encoding::Amf0, runtime::amf::Encoding::Amf3}) {
        const auto written = rtmp::writeCommand(sent, 3, encoding);
        ASSERT_TRUE(written.ok()) << written.error().toStdString();
        EXPECT_EQ(written.value().streamId, 3u);
        // The encoding shows only in the message type. readCommand is given no encoding, so a
        // wrong type here would make it misread the payload.
        EXPECT_EQ(written.value().type(), encoding == runtime::amf::Encoding::Amf0
                                              ? MessageType::CommandAmf0
                                              : MessageType::CommandAmf3);
        const auto read = rtmp::readCommand(written.value());
        ASSERT_TRUE(read.ok()) << read.error().toStdString();
        EXPECT_EQ(read.value().name, sent.name);
        EXPECT_EQ(read.value().transactionId, 1);
        EXPECT_TRUE(runtime::deepEquals(read.value().commandObject, object));
        // Wrapping both lists in array values lets one deepEquals compare the number of arguments,
        // their order and their contents.
        EXPECT_TRUE(
            runtime::deepEquals(Value::array(read.value().arguments), Value::array(arguments)));
    }
}

// A reader numbers a message's references from its start: a container shared inside a later
// argument is referred to past the containers of the arguments before it.
TEST(Commands, ASharedContainerInALaterArgumentReadsBackShared) {
    // Counted from 0 in the order they open, the command object is container 0, the outer array 1
    // and this one 2, so its second appearance refers to 2. Counting afresh at the argument would
    // give 1, which is the outer array itself.
    const Value shared = Value::array({u"row"_s, 7});
    Value object = Value::object();
    object.set(u"app"_s, u"room"_s);
    const QList<Value> arguments{Value::array({shared, shared})};
    const auto written =
        rtmp::writeCommand({u"hosts"_s, 2, object, arguments}, 3, runtime::amf::Encoding::Amf0);
    ASSERT_TRUE(written.ok()) << written.error().toStdString();
    const auto read = rtmp::readCommand(written.value());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    ASSERT_EQ(read.value().arguments.size(), 1);
    const Value pair = read.value().arguments[0];
    EXPECT_TRUE(runtime::deepEquals(pair, arguments[0])) << pair.debugString().toStdString();
    // deepEquals would also accept two equal copies. Only the identities show that both places
    // hold one container.
    EXPECT_EQ(pair.at(0).identity(), pair.at(1).identity());
    EXPECT_TRUE(runtime::deepEquals(read.value().commandObject, object));
}

TEST(Commands, BrokenPayloadsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        MessageType type;
        QByteArray payload;
        QString reason; // the command layer's words once, then the innermost reader's
    };
    // The positions in the texts count the bytes already consumed. In the first case the marker
    // and the length take 3 bytes, 0x0010 asks for 16 and only 5f 72 remain. In the unknown marker
    // case the name takes 4 bytes and the number 9, so the marker 0e is byte 13 and the reader
    // stands at 14 after it.
    const Case cases[] = {
        {"string longer than the payload", MessageType::CommandAmf0, hex("02 0010 5f72"),
         u"RTMP command: AMF0 string: needs 16 bytes, 2 left (at byte 3)"_s},
        {"no transaction id", MessageType::CommandAmf0, hex("02 0001 61"),
         u"RTMP command: no name and transaction id"_s},
        {"transaction id that is not a number", MessageType::CommandAmf0,
         hex("02 0001 61 02 0001 62"), u"RTMP command: no name and transaction id"_s},
        {"unknown AMF0 marker", MessageType::CommandAmf0, hex("02 0001 61 00 3ff0000000000000 0e"),
         u"RTMP command: AMF0: unsupported marker 0xe (at byte 14)"_s},
        {"empty", MessageType::CommandAmf0, {}, u"RTMP command: no name and transaction id"_s},
        {"not a command at all", MessageType::Audio, hex("02 0001 61 00 3ff0000000000000"),
         u"RTMP command: message type 8 is not a command"_s},
    };
    // The checks are EXPECTs and carry the case's name, so one failing row does not hide the rows
    // after it.
    for (const Case& c : cases) {
        const auto read = rtmp::readCommand(rtmp::makeMessage(c.type, 0, 0, c.payload));
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.error(), c.reason) << c.name;
    }
}

TEST(DataMessages, MetadataAsPublishersSendIt) {
    // An array that has a named key and no numbered elements. The key must survive the trip, as
    // the check on width shows.
    Value meta = Value::array();
    meta.set(u"width"_s, 320);
    const auto written = rtmp::writeData({u"@setDataFrame"_s, {u"onMetaData"_s, meta}}, 1, 0);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.value().type(), MessageType::DataAmf0);
    const auto read = rtmp::readData(written.value());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().name, u"@setDataFrame"_s);
    // value(i) gives a default Value when the list is too short, so a missing argument fails the
    // comparison instead of stopping the process.
    EXPECT_EQ(read.value().arguments.value(0).string(), u"onMetaData"_s);
    EXPECT_EQ(read.value().arguments.value(1)[u"width"_s].number(), 320);

    // The payload is a well-formed number, but a data message has to begin with its name as a
    // string.
    EXPECT_FALSE(
        rtmp::readData(rtmp::makeMessage(MessageType::DataAmf0, 1, 0, hex("00 0000000000000000")))
            .ok());
}

TEST(Handshake, PlainHelloAndItsEcho) {
    const QByteArray hello = handshake::hello(0x01020304, hex("abcd"));
    // One version byte and a block of 1536: four bytes of time, four zero bytes and 1528 bytes of
    // filler.
    ASSERT_EQ(hello.size(), 1537);
    EXPECT_EQ(hello.left(11).toHex(' '), hex("03 01020304 00000000 abcd").toHex(' '));
    // The given filler is only two bytes long, so the rest is padded with zeros: 1537 - 11 = 1526.
    EXPECT_EQ(hello.mid(11), QByteArray(1526, '\0'));

    const auto reply = handshake::answer(hello, 77);
    ASSERT_TRUE(reply.ok());
    // The answer has no version byte. It echoes the peer's time and filler and puts its own time,
    // 77 or 0x4d, where the hello had zeros.
    ASSERT_EQ(reply.value().size(), 1536);
    EXPECT_EQ(reply.value().left(10).toHex(' '), hex("01020304 0000004d abcd").toHex(' '));

    // Only the version byte differs from the accepted hello, so the refusal can come from nothing
    // else.
    QByteArray encrypted = hello;
    encrypted[0] = 6;
    EXPECT_FALSE(handshake::answer(encrypted, 0).ok());
    EXPECT_FALSE(handshake::answer(hello.left(100), 0).ok());
}

TEST(Aggregates, SplitIntoMessagesOnTheAggregatesClock) {
    // video at 1000 with 2 bytes, audio at 1020 with 1 byte, each with its back pointer
    const QByteArray payload = hex("09 000002 0003e8 00 000000 1722 0000000d"
                                   "08 000001 0003fc 00 000000 af 0000000c");
    // The first part's time is the base: 0x3e8 is 1000 and maps to the aggregate's 5000, so the
    // audio at 0x3fc, 1020, comes out at 5020. A back pointer counts the 11 header bytes and the
    // body, 13 for the video and 12 for the audio.
    const Message aggregate = rtmp::makeMessage(MessageType::Aggregate, 3, 5000, payload);
    const auto split = rtmp::splitAggregate(aggregate);
    ASSERT_TRUE(split.ok()) << split.error().toStdString();
    ASSERT_EQ(split.value().size(), 2);
    EXPECT_EQ(split.value()[0], rtmp::makeMessage(MessageType::Video, 3, 5000, hex("1722")));
    EXPECT_EQ(split.value()[1], rtmp::makeMessage(MessageType::Audio, 3, 5020, hex("af")));

    // The payload is 17 + 16 = 33 bytes, and 30 are left after the cut. The last back pointer
    // starts at 17 + 12 = 29, so one of its four bytes remains.
    const auto truncated = rtmp::splitAggregate(
        rtmp::makeMessage(MessageType::Aggregate, 3, 0, payload.left(payload.size() - 3)));
    ASSERT_FALSE(truncated.ok());
    EXPECT_EQ(truncated.error(),
              u"RTMP aggregate: back pointer: needs 4 bytes, 1 left (at byte 29)"_s);
}

TEST(FlvFiles, RoundTripAndDamagedFiles) {
    flv::File file;
    file.hasAudio = true;
    file.hasVideo = true;
    // The audio time needs more than 24 bits. FLV keeps the low three bytes first and the top byte
    // after them, so 0x01000005 tests that the two are joined again.
    file.tags = {{flv::ScriptData, 0, hex("02000a 6f6e4d65746144617461 05")},
                 {flv::Video, 0, hex("12 0001")},
                 {flv::Audio, 0x01000005, hex("6a 00")}};
    const QByteArray bytes = flv::write(file);
    // The signature and version 1, the flags 05 for audio (4) and video (1), a header size of 9,
    // and the zero back pointer that comes before the first tag.
    EXPECT_EQ(bytes.left(13).toHex(' '), hex("464c5601 05 00000009 00000000").toHex(' '));
    const auto read = flv::read(bytes);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_TRUE(read.value().hasAudio && read.value().hasVideo);
    EXPECT_EQ(read.value().tags, file.tags);

    // Cut inside the last tag's back pointer: the file is refused, the text says where, and the
    // tags before the cut are kept.
    flv::File beforeTheCut;
    const auto cut = flv::read(bytes.left(bytes.size() - 2), &beforeTheCut);
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(cut.error(),
              u"FLV: back pointer: needs 4 bytes, 2 left (at byte %1)"_s.arg(bytes.size() - 4));
    // The audio tag's body is complete, but a tag counts only once its back pointer has been read,
    // so two of the three are kept.
    EXPECT_EQ(beforeTheCut.tags, file.tags.mid(0, 2));

    EXPECT_FALSE(flv::read("GIF89a").ok());
    // Byte 13 is the first tag's type, after the 9-byte header and the 4-byte back pointer. The
    // bit 0x20 marks a filtered tag, which the reader refuses although the type below it is known.
    QByteArray filtered = bytes;
    filtered[13] = char(0x20 | flv::ScriptData);
    EXPECT_FALSE(flv::read(filtered).ok());
}

} // namespace
