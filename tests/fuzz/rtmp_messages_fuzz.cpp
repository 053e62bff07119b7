// RTMP messages: the first byte is the message type, the rest its payload. Commands and data
// are read, and what is read is written again and reads back equal; control messages,
// user-control events and aggregates are read.
#include "runtime/amf/decode_budget.h"
#include "runtime/rtmp/aggregate.h"
#include "runtime/rtmp/command.h"
#include "runtime/rtmp/control_messages.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>

using namespace runtime::rtmp;

namespace {

// The writers carry an AMF3 array as an AMF0 ECMA array, whose element names count among the
// reader's values and in its expanded size: a message read close to those limits may pass them
// once written again. Any other failure to read it again is a fault.
bool passedTheReadersLimits(const QString& error) {
    using runtime::amf::DecodeBudget;
    return error.contains(DecodeBudget::expansionLimitError()) ||
           error.contains(DecodeBudget::valueLimitError());
}

bool sameValues(const QList<runtime::Value>& a, const QList<runtime::Value>& b) {
    return runtime::deepEquals(runtime::Value::array(a), runtime::Value::array(b));
}

void commandRoundTrip(const Message& message) {
    const auto read = readCommand(message);
    if (!read.ok())
        return;
    const Command& command = read.value();
    // Arguments are written as AMF0, which carries AMF3 values behind the switch marker.
    const auto written = writeCommand(command, message.streamId, runtime::amf::Encoding::Amf0);
    if (command.name.toUtf8().size() > 0xFFFF) {
        return; // read from bytes that are not UTF-8, it may no longer fit a short string
    }
    fuzz::check(written.ok(), "a command read is written again", written.error());
    const auto again = readCommand(written.value());
    if (!again.ok() && passedTheReadersLimits(again.error()))
        return;
    fuzz::check(again.ok(), "the command written is read again", again.error());
    const Command& copy = again.value();
    fuzz::check(copy.name == command.name &&
                    (copy.transactionId == command.transactionId ||
                     (std::isnan(copy.transactionId) && std::isnan(command.transactionId))) &&
                    runtime::deepEquals(copy.commandObject, command.commandObject) &&
                    sameValues(copy.arguments, command.arguments),
                "the command reads back equal", command.name);
}

void dataRoundTrip(const Message& message) {
    const auto read = readData(message);
    if (!read.ok())
        return;
    const DataMessage& data = read.value();
    const auto written = writeData(data, message.streamId, message.timestamp);
    if (data.name.toUtf8().size() > 0xFFFF)
        return;
    fuzz::check(written.ok(), "a data message read is written again", written.error());
    const auto again = readData(written.value());
    if (!again.ok() && passedTheReadersLimits(again.error()))
        return;
    fuzz::check(again.ok() && again.value().name == data.name &&
                    sameValues(again.value().arguments, data.arguments),
                "the data message reads back equal", data.name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const Message message{data[0], 1, 0, fuzz::bytes(data + 1, size - 1).toByteArray()};
    switch (message.type()) {
    case MessageType::CommandAmf0:
    case MessageType::CommandAmf3:
        commandRoundTrip(message);
        break;
    case MessageType::DataAmf0:
    case MessageType::DataAmf3:
        dataRoundTrip(message);
        break;
    case MessageType::Aggregate:
        if (const auto parts = splitAggregate(message); parts.ok())
            for (const Message& part : parts.value())
                fuzz::check(part.payload.size() < message.payload.size(),
                            "an aggregate's part lies inside it");
        break;
    case MessageType::UserControl:
        (void)control::readUserControl(message);
        break;
    case MessageType::SetPeerBandwidth:
        (void)control::readPeerBandwidth(message);
        break;
    default:
        (void)control::readValue(message);
        break;
    }
    return 0;
}
