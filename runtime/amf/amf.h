#pragma once

#include "runtime/amf/amf_markers.h"
#include "runtime/value.h"

#include <QByteArray>
#include <QString>

// Whole-buffer AMF encoding and decoding of one value. Pure: bytes in, values out.
namespace runtime::amf {

struct DecodeResult {
    Value value;
    QString error; // null when the value was read
    bool ok() const { return error.isNull(); }
};

struct EncodeResult {
    QByteArray bytes;
    QString error; // null when the value was written
    bool ok() const { return error.isNull(); }
};

// Reads exactly one value that fills the buffer; trailing bytes are an error.
DecodeResult decode(QByteArrayView bytes, Encoding encoding);
EncodeResult encode(const Value& value, Encoding encoding);

} // namespace runtime::amf
