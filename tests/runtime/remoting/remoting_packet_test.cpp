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
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.packet.version, 3);
    EXPECT_TRUE(read.packet.headers.isEmpty());
    ASSERT_EQ(read.packet.messages.size(), 1);
    const runtime::remoting::Message& message = read.packet.messages.first();

    Packet packet;
    if (v.request) {
        EXPECT_EQ(message.target, v.target);
        EXPECT_EQ(message.response, v.response);
        EXPECT_TRUE(runtime::deepEquals(message.body, Value::array(v.arguments)))
            << message.body.debugString().toStdString();
        packet.messages.append({v.target, v.response, Value::array(v.arguments)});
        const auto written = writePacket(packet, Encoding::Amf3, BodyForm::Arguments);
        ASSERT_TRUE(written.ok());
        EXPECT_EQ(written.bytes.toHex(), v.bytes.toHex());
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
        EXPECT_EQ(written.bytes.toHex(), v.bytes.toHex());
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

    const auto read = readPacket(written.bytes);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.packet.version, 0);
    ASSERT_EQ(read.packet.headers.size(), 1);
    EXPECT_EQ(read.packet.headers[0].name, u"Credentials"_s);
    EXPECT_TRUE(read.packet.headers[0].mustUnderstand);
    EXPECT_TRUE(runtime::deepEquals(read.packet.headers[0].value, credentials));
    ASSERT_EQ(read.packet.messages.size(), 2);
    EXPECT_EQ(read.packet.messages[1].response, u"/2"_s);
    EXPECT_TRUE(runtime::deepEquals(read.packet.messages[1].body, Value::array({Value::null()})));

    // Some gateways write all ones for "length unknown": the value is read as it comes.
    const QByteArray unknownLength =
        QByteArray::fromHex("000300000001000b2f312f6f6e526573756c7400046e756c6cffffffff11060361");
    const auto answer = readPacket(unknownLength);
    ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
    EXPECT_EQ(answer.packet.messages[0].body.string(), u"a"_s);
}

TEST(RemotingPacket, WhatIsNotAPacketIsRefused) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty body", {}},
        {"html page", "<html><body>Fatal error</body></html>"},
        {"unknown version", QByteArray::fromHex("000200000000")},
        {"truncated header count", QByteArray::fromHex("000300")},
        {"header value beyond the buffer", QByteArray::fromHex("00030001000161000000ff05")},
        {"message body length beyond the buffer",
         QByteArray::fromHex("000300000001000161000000ffffff0005")},
        {"message count promising more", QByteArray::fromHex("00030000000200016100000000000105")},
        {"body value longer than its length",
         QByteArray::fromHex("00030000000100016100000000000102000161")},
        {"malformed AMF3 body", QByteArray::fromHex("0003000000010001610000000000021106")},
    };
    for (const Case& c : cases) {
        const auto read = readPacket(c.bytes);
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_FALSE(read.error.isEmpty()) << c.name;
    }
}

} // namespace
