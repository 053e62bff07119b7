#pragma once

#include "runtime/amf/amf_markers.h"
#include "runtime/result.h"
#include "runtime/rtmp/rtmp_message.h"
#include "runtime/value.h"

#include <QList>
#include <QString>

// Command and data messages (RTMP Specification 1.0, §7.1.1, §7.1.2, §7.2): AMF values in and
// out of message payloads. Pure. The framing (chunks) is the chunk layer's business.
namespace runtime::rtmp {

// The command names of the protocol, defined once.
namespace command {
inline const QString kConnect = QStringLiteral("connect");
inline const QString kResult = QStringLiteral("_result");
inline const QString kError = QStringLiteral("_error");
inline const QString kCreateStream = QStringLiteral("createStream");
inline const QString kPlay = QStringLiteral("play");
inline const QString kPublish = QStringLiteral("publish");
inline const QString kCloseStream = QStringLiteral("closeStream");
inline const QString kDeleteStream = QStringLiteral("deleteStream");
inline const QString kOnStatus = QStringLiteral("onStatus");
// Data messages.
inline const QString kOnMetaData = QStringLiteral("onMetaData");
inline const QString kSetDataFrame = QStringLiteral("@setDataFrame");
} // namespace command

// name, transaction id, command object, then the arguments. A transaction id of 0 asks for no
// answer; the command object is null for every command but connect and its answers.
struct Command {
    QString name;
    double transactionId = 0;
    Value commandObject = Value::null();
    QList<Value> arguments;
};

// A data message: a name ("onMetaData", "@setDataFrame", ...) and its values.
struct DataMessage {
    QString name;
    QList<Value> arguments;
};

// Reads an AMF0 command (type 20) or an AMF3 command (type 17: a format byte 0, then AMF0 values
// that may switch to AMF3).
Result<Command> readCommand(const Message& message);
// Writes a type 20 message; with Encoding::Amf3 a type 17 message whose arguments travel as
// AMF3 behind the switch marker.
Result<Message> writeCommand(const Command& command, quint32 streamId,
                             amf::Encoding encoding = amf::Encoding::Amf0);

// Reads a data message of type 18 (or 15 with its format byte).
Result<DataMessage> readData(const Message& message);
Result<Message> writeData(const DataMessage& data, quint32 streamId, quint32 timestamp = 0);

} // namespace runtime::rtmp
