#pragma once

#include "runtime/amf/amf_markers.h"
#include "runtime/value.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <ostream>

// The golden AMF vectors (tests/fixtures/amf-vectors.json), loaded once.
namespace testing_support {

struct AmfValueVector {
    QString group; // "amf0", "amf3", "amf3_decode_only"
    QString name;
    runtime::amf::Encoding encoding;
    QByteArray bytes;
    runtime::Value value;
    bool encodes = false; // use "both": our encoder must produce exactly these bytes
};

struct RemotingVector {
    QString name;
    bool request = false;
    QString target;
    QString response;
    QList<runtime::Value> arguments; // requests
    QString result;                  // answers: "onResult" or "onStatus"
    runtime::Value value;            // answers
    QByteArray bytes;
};

struct AmfVectors {
    QList<AmfValueVector> values;
    QList<RemotingVector> remoting;
    QString error; // why loading failed, or null
};

const AmfVectors& amfVectors();

// Test names in gtest output instead of raw bytes.
inline void PrintTo(const AmfValueVector& v, std::ostream* os) {
    *os << v.group.toStdString() << ": " << v.name.toStdString();
}
inline void PrintTo(const RemotingVector& v, std::ostream* os) {
    *os << v.name.toStdString();
}
const AmfValueVector* findAmfVector(const QString& group, const QString& name);

// The fixture's tagged JSON form ({t: "number", v}, {t: "object", class, members}, ...).
runtime::Value fromTagged(const runtime::Value& json);

} // namespace testing_support
