#include "runtime/rtmp/command.h"

#include "runtime/amf/amf0.h"
#include "runtime/byte_reader.h"

namespace runtime::rtmp {

using namespace Qt::StringLiterals;

namespace {

// Skips the format byte that AMF3 command and data messages begin with. Senders put 0 there
// and the values that follow start in AMF0.
bool skipFormatByte(ByteReader& in, const Message& message) {
    if (message.type() != MessageType::CommandAmf3 && message.type() != MessageType::DataAmf3)
        return true;
    if (in.peek() == 0)
        in.u8();
    return !in.failed();
}

// Reads values until the payload ends; on failure `error` says why and nothing is returned.
QList<Value> readValues(ByteReader& in, amf::Amf0Reader& reader, QString& error) {
    QList<Value> values;
    while (!in.atEnd()) {
        Value v = reader.read();
        if (in.failed()) {
            error = in.error();
            return {};
        }
        values.append(std::move(v));
    }
    return values;
}

// Values are written one writer each: a reference from one argument into another would tie them
// together in a way that some servers' readers do not follow.
QString appendValue(QByteArray& out, const Value& value, amf::Encoding encoding) {
    amf::Amf0Writer writer(out);
    if (encoding == amf::Encoding::Amf3)
        writer.writeSwitched(value);
    else
        writer.write(value);
    return writer.error();
}

} // namespace

CommandResult readCommand(const Message& message) {
    CommandResult result;
    if (message.type() != MessageType::CommandAmf0 && message.type() != MessageType::CommandAmf3) {
        result.error =
            u"RTMP: message type "_s + QString::number(message.typeId) + u" is not a command"_s;
        return result;
    }
    ByteReader in(message.payload);
    skipFormatByte(in, message);
    amf::Amf0Reader reader(in);
    QString error;
    QList<Value> values = readValues(in, reader, error);
    if (!error.isNull()) {
        result.error = u"RTMP command: "_s + error;
        return result;
    }
    if (values.size() < 2 || !values[0].isString() || !values[1].isNumber()) {
        result.error = u"RTMP command: no name and transaction id"_s;
        return result;
    }
    result.command.name = values[0].string();
    result.command.transactionId = values[1].number();
    result.command.commandObject = values.size() > 2 ? values[2] : Value::null();
    result.command.arguments = values.mid(3);
    return result;
}

MessageResult writeCommand(const Command& command, quint32 streamId, amf::Encoding encoding) {
    MessageResult result;
    QByteArray& out = result.message.payload;
    if (encoding == amf::Encoding::Amf3)
        out.append('\0');
    // Name, transaction id and command object stay AMF0 in both encodings.
    QString error = appendValue(out, command.name, amf::Encoding::Amf0);
    if (error.isNull())
        error = appendValue(out, command.transactionId, amf::Encoding::Amf0);
    if (error.isNull())
        error = appendValue(out, command.commandObject, amf::Encoding::Amf0);
    for (const Value& argument : command.arguments)
        if (error.isNull())
            error = appendValue(out, argument, encoding);
    if (!error.isNull()) {
        result.error = u"RTMP command "_s + command.name + u": "_s + error;
        return result;
    }
    result.message.typeId = quint8(encoding == amf::Encoding::Amf3 ? MessageType::CommandAmf3
                                                                   : MessageType::CommandAmf0);
    result.message.streamId = streamId;
    return result;
}

DataResult readData(const Message& message) {
    DataResult result;
    if (message.type() != MessageType::DataAmf0 && message.type() != MessageType::DataAmf3) {
        result.error =
            u"RTMP: message type "_s + QString::number(message.typeId) + u" is not data"_s;
        return result;
    }
    ByteReader in(message.payload);
    skipFormatByte(in, message);
    amf::Amf0Reader reader(in);
    QString error;
    QList<Value> values = readValues(in, reader, error);
    if (!error.isNull()) {
        result.error = u"RTMP data: "_s + error;
        return result;
    }
    if (values.isEmpty() || !values[0].isString()) {
        result.error = u"RTMP data: no name"_s;
        return result;
    }
    result.data.name = values[0].string();
    result.data.arguments = values.mid(1);
    return result;
}

MessageResult writeData(const DataMessage& data, quint32 streamId, quint32 timestamp) {
    MessageResult result;
    QString error = appendValue(result.message.payload, data.name, amf::Encoding::Amf0);
    for (const Value& argument : data.arguments)
        if (error.isNull())
            error = appendValue(result.message.payload, argument, amf::Encoding::Amf0);
    if (!error.isNull()) {
        result.error = u"RTMP data "_s + data.name + u": "_s + error;
        return result;
    }
    result.message.typeId = quint8(MessageType::DataAmf0);
    result.message.streamId = streamId;
    result.message.timestamp = timestamp;
    return result;
}

} // namespace runtime::rtmp
