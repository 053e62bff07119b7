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

// One header or body value, each with its own AMF0 reference table.
Value readLengthPrefixedValue(ByteReader& in, const char* what) {
    const quint32 length = in.u32(what);
    if (in.failed())
        return {};
    if (length == kUnknownLength)
        return amf::Amf0Reader(in).read();
    const QByteArrayView bytes = in.bytes(length, what);
    if (in.failed())
        return {};
    ByteReader inner(bytes);
    const Value value = amf::Amf0Reader(inner).read();
    if (inner.failed())
        in.fail(QString::fromUtf8(what) + u": "_s + inner.error());
    return value;
}

bool appendShortUtf8(QByteArray& out, const QString& text, QString& error) {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > 0xFFFF) {
        error = u"remoting: name longer than 65535 bytes"_s;
        return false;
    }
    appendU16(out, quint16(utf8.size()));
    out.append(utf8);
    return true;
}

// Writes a length-prefixed value; each gets its own reference tables.
bool appendValue(QByteArray& out, const Value& value, amf::Encoding encoding, BodyForm form,
                 QString& error) {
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
    if (writer.failed()) {
        error = writer.error();
        return false;
    }
    appendU32(out, quint32(bytes.size()));
    out.append(bytes);
    return true;
}

} // namespace

PacketResult readPacket(QByteArrayView bytes) {
    ByteReader in(bytes);
    PacketResult result;
    Packet& packet = result.packet;
    packet.version = in.u16("packet version");
    if (!in.failed() && packet.version != 0 && packet.version != 3)
        in.fail(u"remoting: unknown packet version "_s + QString::number(packet.version));
    const quint16 headerCount = in.u16("header count");
    for (quint16 i = 0; i < headerCount && !in.failed(); ++i) {
        Header header;
        header.name = readShortUtf8(in, "header name");
        header.mustUnderstand = in.u8("header flag") != 0;
        header.value = readLengthPrefixedValue(in, "header value");
        packet.headers.append(header);
    }
    const quint16 messageCount = in.u16("message count");
    for (quint16 i = 0; i < messageCount && !in.failed(); ++i) {
        Message message;
        message.target = readShortUtf8(in, "message target");
        message.response = readShortUtf8(in, "message response");
        message.body = readLengthPrefixedValue(in, "message body");
        packet.messages.append(message);
    }
    if (in.failed())
        return {{}, in.error()};
    return result;
}

amf::EncodeResult writePacket(const Packet& packet, amf::Encoding encoding, BodyForm form) {
    amf::EncodeResult result;
    QByteArray& out = result.bytes;
    appendU16(out, packet.version);
    appendU16(out, quint16(packet.headers.size()));
    bool ok = packet.headers.size() <= 0xFFFF && packet.messages.size() <= 0xFFFF;
    for (const Header& header : packet.headers) {
        ok = ok && appendShortUtf8(out, header.name, result.error);
        out.append(char(header.mustUnderstand ? 1 : 0));
        ok = ok && appendValue(out, header.value, encoding, BodyForm::Value, result.error);
    }
    appendU16(out, quint16(packet.messages.size()));
    for (const Message& message : packet.messages) {
        ok = ok && appendShortUtf8(out, message.target, result.error) &&
             appendShortUtf8(out, message.response, result.error) &&
             appendValue(out, message.body, encoding, form, result.error);
    }
    if (!ok) {
        if (result.error.isNull())
            result.error = u"remoting: too many headers or messages"_s;
        out.clear();
    }
    return result;
}

} // namespace runtime::remoting
