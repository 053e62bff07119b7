#pragma once

#include "runtime/amf/amf_markers.h"
#include "runtime/result.h"
#include "runtime/value.h"

#include <QByteArray>

// Whole-buffer AMF encoding and decoding of one value. Pure: bytes in, values out.
namespace runtime::amf {

// Reads exactly one value that fills the buffer; trailing bytes are an error.
Result<Value> decode(QByteArrayView bytes, Encoding encoding);
Result<QByteArray> encode(const Value& value, Encoding encoding);

} // namespace runtime::amf
