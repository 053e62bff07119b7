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

// Every value up to the end of the payload, after the format byte of AMF3 messages.
Result<QList<Value>> readValues(const Message& message) {
    ByteReader in(message.payload);
    skipFormatByte(in, message);
    QList<Value> values = amf::Amf0Reader(in).readAll();
    if (in.failed())
        return Error{in.error()};
    return values;
}

// A message's values go out through one writer, since a reader numbers the references of the
// whole message from its start. No value refers to what another holds, though: such a tie is not
// followed by some servers' readers.
QString appendValue(amf::Amf0Writer& writer, const Value& value, amf::Encoding encoding) {
    writer.startNextValue();
    if (encoding == amf::Encoding::Amf3)
        writer.writeSwitched(value);
    else
        writer.write(value);
    return writer.error();
}

Result<Command> decodeCommand(const Message& message) {
    if (message.type() != MessageType::CommandAmf0 && message.type() != MessageType::CommandAmf3)
        return Error{u"message type "_s + QString::number(message.typeId) + u" is not a command"_s};
    const Result<QList<Value>> read = readValues(message);
    if (!read.ok())
        return Error{read.error()};
    const QList<Value>& values = read.value();
    if (values.size() < 2 || !values[0].isString() || !values[1].isNumber())
        return Error{u"no name and transaction id"_s};
    return Command{values[0].string(), values[1].number(),
                   values.size() > 2 ? values[2] : Value::null(), values.mid(3)};
}

Result<Message> encodeCommand(const Command& command, quint32 streamId, amf::Encoding encoding) {
    QByteArray payload;
    if (encoding == amf::Encoding::Amf3)
        payload.append('\0');
    amf::Amf0Writer writer(payload);
    // Name, transaction id and command object stay AMF0 in both encodings.
    QString error = appendValue(writer, command.name, amf::Encoding::Amf0);
    if (error.isNull())
        error = appendValue(writer, command.transactionId, amf::Encoding::Amf0);
    if (error.isNull())
        error = appendValue(writer, command.commandObject, amf::Encoding::Amf0);
    for (const Value& argument : command.arguments)
        if (error.isNull())
            error = appendValue(writer, argument, encoding);
    if (!error.isNull())
        return Error{error};
    return makeMessage(encoding == amf::Encoding::Amf3 ? MessageType::CommandAmf3
                                                       : MessageType::CommandAmf0,
                       streamId, 0, std::move(payload));
}

Result<DataMessage> decodeData(const Message& message) {
    if (message.type() != MessageType::DataAmf0 && message.type() != MessageType::DataAmf3)
        return Error{u"message type "_s + QString::number(message.typeId) + u" is not data"_s};
    const Result<QList<Value>> read = readValues(message);
    if (!read.ok())
        return Error{read.error()};
    const QList<Value>& values = read.value();
    if (values.isEmpty() || !values[0].isString())
        return Error{u"no name"_s};
    return DataMessage{values[0].string(), values.mid(1)};
}

Result<Message> encodeData(const DataMessage& data, quint32 streamId, quint32 timestamp) {
    QByteArray payload;
    amf::Amf0Writer writer(payload);
    QString error = appendValue(writer, data.name, amf::Encoding::Amf0);
    for (const Value& argument : data.arguments)
        if (error.isNull())
            error = appendValue(writer, argument, amf::Encoding::Amf0);
    if (!error.isNull())
        return Error{error};
    return makeMessage(MessageType::DataAmf0, streamId, timestamp, std::move(payload));
}

} // namespace

Result<Command> readCommand(const Message& message) {
    return decodeCommand(message).withContext(u"RTMP command"_s);
}

Result<Message> writeCommand(const Command& command, quint32 streamId, amf::Encoding encoding) {
    return encodeCommand(command, streamId, encoding)
        .withContext(u"RTMP command "_s + command.name);
}

Result<DataMessage> readData(const Message& message) {
    return decodeData(message).withContext(u"RTMP data"_s);
}

Result<Message> writeData(const DataMessage& data, quint32 streamId, quint32 timestamp) {
    return encodeData(data, streamId, timestamp).withContext(u"RTMP data "_s + data.name);
}

} // namespace runtime::rtmp
