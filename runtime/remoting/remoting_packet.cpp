#include "runtime/remoting/remoting_packet.h"

#include "runtime/amf/amf0.h"
#include "runtime/byte_reader.h"
#include "runtime/byte_writer.h"

namespace runtime::remoting {

using namespace Qt::StringLiterals;

namespace {

// A length of all ones means "unknown": the value is read from the stream as it comes.
constexpr quint32 kUnknownLength = 0xFFFFFFFF;

QString readShortUtf8(ByteReader& in, const char* what) {
    const QByteArrayView bytes = in.bytes(in.u16(what), what);
    return in.failed() ? QString() : (bytes.isEmpty() ? u""_s : QString::fromUtf8(bytes));
}

// One header or body value, each with its own AMF0 reference table; all of them spend from the
// packet's one budget. A value of known length is read from its own bytes: the byte offsets in
// its errors count from where the value starts.
Result<Value> readLengthPrefixedValue(ByteReader& in, amf::DecodeBudget& budget) {
    const quint32 length = in.u32("length");
    if (length == kUnknownLength) {
        const Value value = amf::Amf0Reader(in, &budget).read();
        if (in.failed())
            return Error{in.error()};
        return value;
    }
    ByteReader inner(in.bytes(length, "content"));
    if (in.failed())
        return Error{in.error()};
    const Value value = amf::Amf0Reader(inner, &budget).read();
    if (inner.failed())
        return Error{inner.error()};
    return value;
}

Result<Header> readHeader(ByteReader& in, amf::DecodeBudget& budget) {
    Header header;
    header.name = readShortUtf8(in, "name");
    header.mustUnderstand = in.u8("flag") != 0;
    if (in.failed())
        return Error{in.error()};
    Result<Value> value = readLengthPrefixedValue(in, budget).withContext(u"value"_s);
    if (!value.ok())
        return Error{value.error()};
    header.value = std::move(value).value();
    return header;
}

Result<Message> readMessage(ByteReader& in, amf::DecodeBudget& budget) {
    Message message;
    message.target = readShortUtf8(in, "target");
    message.response = readShortUtf8(in, "response");
    if (in.failed())
        return Error{in.error()};
    Result<Value> body = readLengthPrefixedValue(in, budget).withContext(u"body"_s);
    if (!body.ok())
        return Error{body.error()};
    message.body = std::move(body).value();
    return message;
}

// Errors name the header or message that failed, counting from 1.
Result<Packet> decodePacket(QByteArrayView bytes) {
    ByteReader in(bytes);
    amf::DecodeBudget budget;
    Packet packet;
    packet.version = in.u16("version");
    if (!in.failed() && packet.version != 0 && packet.version != 3)
        in.fail(u"unknown version "_s + QString::number(packet.version));
    const quint16 headerCount = in.u16("header count"); // 0 once the reader has failed
    for (quint16 i = 0; i < headerCount; ++i) {
        Result<Header> header =
            readHeader(in, budget).withContext(u"header "_s + QString::number(i + 1));
        if (!header.ok())
            return Error{header.error()};
        packet.headers.append(std::move(header).value());
    }
    const quint16 messageCount = in.u16("message count");
    for (quint16 i = 0; i < messageCount; ++i) {
        Result<Message> message =
            readMessage(in, budget).withContext(u"message "_s + QString::number(i + 1));
        if (!message.ok())
            return Error{message.error()};
        packet.messages.append(std::move(message).value());
    }
    if (in.failed())
        return Error{in.error()};
    return packet;
}

// The text of why `text` cannot be written, or a null text once it is.
QString appendShortUtf8(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > 0xFFFF)
        return u"name longer than 65535 bytes"_s;
    appendU16(out, quint16(utf8.size()));
    out.append(utf8);
    return {};
}

// Writes a length-prefixed value; each gets its own reference tables. Returns the writer's error.
QString appendValue(QByteArray& out, const Value& value, amf::Encoding encoding, BodyForm form) {
    QByteArray bytes;
    amf::Amf0Writer writer(bytes);
    if (form == BodyForm::Arguments) {
        writer.writeStrictArray(value.isArray() ? value.arrayData()->dense : QList<Value>(),
                                encoding == amf::Encoding::Amf3);
    } else if (encoding == amf::Encoding::Amf3) {
        writer.writeSwitched(value);
    } else {
        writer.write(value);
    }
    if (writer.failed())
        return writer.error();
    appendU32(out, quint32(bytes.size()));
    out.append(bytes);
    return {};
}

Result<QByteArray> encodePacket(const Packet& packet, amf::Encoding encoding, BodyForm form) {
    if (packet.headers.size() > 0xFFFF || packet.messages.size() > 0xFFFF)
        return Error{u"too many headers or messages"_s};
    QByteArray out;
    appendU16(out, packet.version);
    appendU16(out, quint16(packet.headers.size()));
    for (const Header& header : packet.headers) {
        QString error = appendShortUtf8(out, header.name);
        out.append(char(header.mustUnderstand ? 1 : 0));
        if (error.isNull())
            error = appendValue(out, header.value, encoding, BodyForm::Value);
        if (!error.isNull())
            return Error{error};
    }
    appendU16(out, quint16(packet.messages.size()));
    for (const Message& message : packet.messages) {
        QString error = appendShortUtf8(out, message.target);
        if (error.isNull())
            error = appendShortUtf8(out, message.response);
        if (error.isNull())
            error = appendValue(out, message.body, encoding, form);
        if (!error.isNull())
            return Error{error};
    }
    return out;
}

} // namespace

Result<Packet> readPacket(QByteArrayView bytes) {
    return decodePacket(bytes).withContext(u"remoting packet"_s);
}

Result<QByteArray> writePacket(const Packet& packet, amf::Encoding encoding, BodyForm form) {
    return encodePacket(packet, encoding, form).withContext(u"remoting packet"_s);
}

} // namespace runtime::remoting
