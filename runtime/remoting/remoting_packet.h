#pragma once

#include "runtime/amf/amf_markers.h"
#include "runtime/result.h"
#include "runtime/value.h"

#include <QList>
#include <QString>

// The AMF remoting packet that carries calls and their answers over HTTP: a version, headers,
// then messages, each with a target, a response URI and one AMF0 value as its body (values in
// AMF3 follow the AVM+ switch marker). Pure: bytes in, packets out.
namespace runtime::remoting {

struct Header {
    QString name;
    bool mustUnderstand = false;
    Value value;
};

// A call: target "service.method", response "/n", body the array of arguments.
// An answer: target "/n/onResult" or "/n/onStatus", response "null", body the value.
struct Message {
    QString target;
    QString response;
    Value body;
};

struct Packet {
    quint16 version = 3; // 3 when the values are AMF3, 0 for pure AMF0
    QList<Header> headers;
    QList<Message> messages;
};

// How message bodies are written: a call's arguments go out as an AMF0 strict array whose
// elements are each switched to AMF3; an answer's value is switched to AMF3 as a whole.
enum class BodyForm { Arguments, Value };

Result<Packet> readPacket(QByteArrayView bytes);
// `encoding` chooses AMF3 values behind switch markers or plain AMF0 values; the packet's own
// version is written as it stands (3 for AMF3 senders, 0 for AMF0 ones).
Result<QByteArray> writePacket(const Packet& packet, amf::Encoding encoding, BodyForm form);

} // namespace runtime::remoting
