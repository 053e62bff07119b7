#pragma once

#include <QtGlobal>

// Type markers and limits of the AMF0 and AMF3 formats, defined once for the readers and writers
// (AMF0 File Format Specification §2.1, AMF3 File Format Specification §3.1).
namespace runtime::amf {

enum class Encoding { Amf0 = 0, Amf3 = 3 };

namespace amf0 {
enum Marker : quint8 {
    Number = 0x00,
    Boolean = 0x01,
    String = 0x02,
    Object = 0x03,
    MovieClip = 0x04, // reserved, never sent
    Null = 0x05,
    Undefined = 0x06,
    Reference = 0x07,
    EcmaArray = 0x08,
    ObjectEnd = 0x09,
    StrictArray = 0x0A,
    Date = 0x0B,
    LongString = 0x0C,
    Unsupported = 0x0D,
    RecordSet = 0x0E, // reserved, never sent
    XmlDocument = 0x0F,
    TypedObject = 0x10,
    AvmPlus = 0x11, // the value that follows is AMF3
};
} // namespace amf0

namespace amf3 {
enum Marker : quint8 {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    XmlDocument = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0A,
    Xml = 0x0B,
    ByteArray = 0x0C,
};
// The range of the AMF3 integer type (29-bit two's complement).
inline constexpr qint32 kIntegerMin = -(1 << 28);
inline constexpr qint32 kIntegerMax = (1 << 28) - 1;
} // namespace amf3

// Bounds every reader and writer keeps. Real answers nest a handful of levels; anything deeper
// is hostile or broken, and recursion that deep would endanger the stack.
inline constexpr int kMaxDepth = 128;
// Entries of one reference table (objects, strings or traits). Each entry costs at least one
// input byte, so this only matters for very large inputs.
inline constexpr qsizetype kMaxReferences = 1 << 20;

} // namespace runtime::amf
