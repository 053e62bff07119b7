#pragma once

#include "runtime/value.h"

// The externalizable classes the codec knows: their payload is written by the class itself, so
// an unknown one cannot even be skipped and ends the decode.
namespace runtime::amf {

class Amf3Reader;
class Amf3Writer;

bool isKnownExternal(const QString& className);
// Reads the payload of a known class into `object` (already in the reference table).
// The collection wrappers keep their payload as `external`; the messaging classes come out as
// an ordinary object of their message class with the message's properties as members.
void readExternal(Amf3Reader& in, const QString& className, ObjectData& object);
// Writes the payload of an externalizable object; fails for a class we cannot write.
void writeExternal(Amf3Writer& out, const ObjectData& object);

} // namespace runtime::amf
