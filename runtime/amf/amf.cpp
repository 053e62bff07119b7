#include "runtime/amf/amf.h"

#include "runtime/amf/amf0.h"
#include "runtime/amf/amf3.h"

namespace runtime::amf {

using namespace Qt::StringLiterals;

DecodeResult decode(QByteArrayView bytes, Encoding encoding) {
    ByteReader in(bytes);
    Value value;
    if (encoding == Encoding::Amf0)
        value = Amf0Reader(in).read();
    else
        value = Amf3Reader(in).read();
    if (!in.failed() && !in.atEnd())
        in.fail(QString::number(in.remaining()) + u" bytes after the value"_s);
    if (in.failed())
        return {Value(), in.error()};
    return {value, QString()};
}

EncodeResult encode(const Value& value, Encoding encoding) {
    EncodeResult result;
    if (encoding == Encoding::Amf0) {
        Amf0Writer writer(result.bytes);
        writer.write(value);
        result.error = writer.error();
    } else {
        Amf3Writer writer(result.bytes);
        writer.write(value);
        result.error = writer.error();
    }
    if (!result.ok())
        result.bytes.clear();
    return result;
}

} // namespace runtime::amf
