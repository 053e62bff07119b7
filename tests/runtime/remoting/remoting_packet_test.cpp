// The remoting packet against the golden packets, and packets that are not what they claim.
#include "runtime/remoting/remoting_packet.h"

#include "tests/support/amf_vectors.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::Value;
using runtime::amf::Encoding;
using runtime::remoting::BodyForm;
using runtime::remoting::Packet;
using runtime::remoting::readPacket;
using runtime::remoting::writePacket;
using testing_support::RemotingVector;

namespace {

std::string vectorName(const testing::TestParamInfo<RemotingVector>& info) {
    std::string name = info.param.name.toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class RemotingGoldenPacket : public testing::TestWithParam<RemotingVector> {};

TEST_P(RemotingGoldenPacket, ReadsAndWritesByteForByte) {
    const RemotingVector& v = GetParam();
    const auto read = readPacket(v.bytes);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read.value().version, 3);
    EXPECT_TRUE(read.value().headers.isEmpty());
    ASSERT_EQ(read.value().messages.size(), 1);
    const runtime::remoting::Message& message = read.value().messages.first();

    Packet packet;
    if (v.request) {
        EXPECT_EQ(message.target, v.target);
        EXPECT_EQ(message.response, v.response);
        EXPECT_TRUE(runtime::deepEquals(message.body, Value::array(v.arguments)))
            << message.body.debugString().toStdString();
        packet.messages.append({v.target, v.response, Value::array(v.arguments)});
        const auto written = writePacket(packet, Encoding::Amf3, BodyForm::Arguments);
        ASSERT_TRUE(written.ok());
        EXPECT_EQ(written.value().toHex(), v.bytes.toHex());
    } else {
        EXPECT_EQ(message.target, v.target);
        EXPECT_TRUE(message.target.endsWith(u'/' + v.result));
        EXPECT_EQ(message.response, v.response);
        EXPECT_TRUE(runtime::deepEquals(message.body, v.value))
            << message.body.debugString().toStdString();
        // Answers are written the way they came: AMF3 behind the switch marker, or plain AMF0.
        const qsizetype bodyStart =
            6 + 2 + v.target.toUtf8().size() + 2 + v.response.toUtf8().size() + 4;
        const bool amf3Body = v.bytes.at(bodyStart) == char(0x11);
        packet.messages.append({v.target, v.response, v.value});
        const auto written =
            writePacket(packet, amf3Body ? Encoding::Amf3 : Encoding::Amf0, BodyForm::Value);
        ASSERT_TRUE(written.ok());
        EXPECT_EQ(written.value().toHex(), v.bytes.toHex());
    }
}

INSTANTIATE_TEST_SUITE_P(Vectors, RemotingGoldenPacket,
                         testing::ValuesIn(testing_support::amfVectors().remoting), vectorName);

TEST(RemotingPacket, HeadersAndSeveralMessagesAndUnknownLengths) {
    Packet packet;
    packet.version = 0;
    Value credentials = Value::object();
    credentials.set(u"userid"_s, u"u"_s);
    packet.headers.append({u"Credentials"_s, true, credentials});
    packet.messages.append({u"a.b"_s, u"/1"_s, Value::array({1, u"x"_s})});
    packet.messages.append({u"a.c"_s, u"/2"_s, Value::array({Value::null()})});
    auto written = writePacket(packet, Encoding::Amf0, BodyForm::Arguments);
    ASSERT_TRUE(written.ok());

    const auto read = readPacket(written.value());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read.value().version, 0);
    ASSERT_EQ(read.value().headers.size(), 1);
    EXPECT_EQ(read.value().headers[0].name, u"Credentials"_s);
    EXPECT_TRUE(read.value().headers[0].mustUnderstand);
    EXPECT_TRUE(runtime::deepEquals(read.value().headers[0].value, credentials));
    ASSERT_EQ(read.value().messages.size(), 2);
    EXPECT_EQ(read.value().messages[1].response, u"/2"_s);
    EXPECT_TRUE(runtime::deepEquals(read.value().messages[1].body, Value::array({Value::null()})));

    // Some gateways write all ones for "length unknown": the value is read as it comes.
    const QByteArray unknownLength =
        QByteArray::fromHex("000300000001000b2f312f6f6e526573756c7400046e756c6cffffffff11060361");
    const auto answer = readPacket(unknownLength);
    ASSERT_TRUE(answer.ok()) << answer.error().toStdString();
    EXPECT_EQ(answer.value().messages[0].body.string(), u"a"_s);
}

TEST(RemotingPacket, WhatIsNotAPacketIsRefusedWithAReason) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString reason; // the packet's words, the part that failed, then the innermost reader's
    };
    const Case cases[] = {
        {"empty body", {}, u"remoting packet: version: needs 2 bytes, 0 left (at byte 0)"_s},
        {"html page", "<html><body>Fatal error</body></html>",
         u"remoting packet: unknown version 15464 (at byte 2)"_s},
        {"unknown version", QByteArray::fromHex("000200000000"),
         u"remoting packet: unknown version 2 (at byte 2)"_s},
        {"truncated header count", QByteArray::fromHex("000300"),
         u"remoting packet: header count: needs 2 bytes, 1 left (at byte 2)"_s},
        {"header value beyond the buffer", QByteArray::fromHex("00030001000161000000ff05"),
         u"remoting packet: header 1: value: content: needs 65285 bytes, 0 left (at byte 12)"_s},
        {"message body length beyond the buffer",
         QByteArray::fromHex("000300000001000161000000ffffff0005"),
         u"remoting packet: message 1: body: content: needs 16777215 bytes, 2 left (at byte 15)"_s},
        {"message count promising more", QByteArray::fromHex("00030000000200016100000000000105"),
         u"remoting packet: message 2: target: needs 2 bytes, 0 left (at byte 16)"_s},
        // Offsets inside a body count from the body's first byte.
        {"body value longer than its length",
         QByteArray::fromHex("00030000000100016100000000000102000161"),
         u"remoting packet: message 1: body: AMF0 string length: needs 2 bytes, 0 left (at byte 1)"_s},
        {"malformed AMF3 body", QByteArray::fromHex("0003000000010001610000000000021106"),
         u"remoting packet: message 1: body: AMF3 string: needs 1 bytes, 0 left (at byte 2)"_s},
    };
    for (const Case& c : cases) {
        const auto read = readPacket(c.bytes);
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.error(), c.reason) << c.name;
    }
}

} // namespace
