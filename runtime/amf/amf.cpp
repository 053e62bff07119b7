#include "runtime/amf/amf.h"

#include "runtime/amf/amf0.h"
#include "runtime/amf/amf3.h"

namespace runtime::amf {

using namespace Qt::StringLiterals;

Result<Value> decode(QByteArrayView bytes, Encoding encoding) {
    ByteReader in(bytes);
    Value value;
    if (encoding == Encoding::Amf0)
        value = Amf0Reader(in).read();
    else
        value = Amf3Reader(in).read();
    if (!in.failed() && !in.atEnd())
        in.fail(QString::number(in.remaining()) + u" bytes after the value"_s);
    if (in.failed())
        return Error{in.error()};
    return value;
}

Result<QByteArray> encode(const Value& value, Encoding encoding) {
    QByteArray bytes;
    QString error;
    if (encoding == Encoding::Amf0) {
        Amf0Writer writer(bytes);
        writer.write(value);
        error = writer.error();
    } else {
        Amf3Writer writer(bytes);
        writer.write(value);
        error = writer.error();
    }
    if (!error.isNull())
        return Error{error};
    return bytes;
}

} // namespace runtime::amf
