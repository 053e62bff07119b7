/*
 * Converts between the bytes of an FLV file and its list of tags, in both directions. Reading
 * leans on the reader's failure state: the fields of a header or tag are read in a row and checked
 * once afterwards, before their values are used.
 */
#include "runtime/media/flv.h"

#include "runtime/byte_reader.h"
#include "runtime/byte_writer.h"

namespace runtime::flv {

using namespace Qt::StringLiterals;

namespace {

constexpr quint8 kAudioFlag = 0x04;
constexpr quint8 kVideoFlag = 0x01;
constexpr quint8 kFilterFlag = 0x20;

Result<File> readFile(QByteArrayView bytes, File* beforeTheCut) {
    File file;
    ByteReader in(bytes);
    const QByteArrayView signature = in.bytes(3, "signature");
    const quint8 version = in.u8("version");
    const quint8 flags = in.u8("flags");
    const quint32 headerSize = in.u32("header size");
    if (in.failed())
        return Error{in.error()};
    // The lower bound of 9 also keeps the unsigned subtraction below from wrapping round.
    if (signature != "FLV" || version != 1 || headerSize < 9)
        return Error{u"not an FLV file"_s};
    file.hasAudio = flags & kAudioFlag;
    file.hasVideo = flags & kVideoFlag;
    in.bytes(headerSize - 9, "header");
    in.u32("first back pointer");

    while (!in.failed() && !in.atEnd()) {
        const quint8 type = in.u8("tag type");
        const quint32 size = in.u24("tag size");
        const quint32 low = in.u24("tag timestamp");
        const quint32 high = in.u8("tag timestamp");
        in.u24("tag stream id");
        const QByteArrayView body = in.bytes(size, "tag body");
        in.u32("back pointer");
        // A tag counts as whole only with its back pointer; one that lacks it is not in the tags
        // handed to beforeTheCut.
        if (in.failed()) {
            if (beforeTheCut)
                *beforeTheCut = file;
            break;
        }
        if (type & kFilterFlag)
            return Error{u"filtered (encrypted) tags are not supported"_s};
        // The top eight bits of the time follow the lower 24: low 0x000010 with high 0x01 is
        // 0x01000010, or 16777232 ms.
        file.tags.append(Tag{type, (high << 24) | low, body.toByteArray()});
    }
    if (in.failed())
        return Error{in.error()};
    return file;
}

} // namespace

Result<File> read(QByteArrayView bytes, File* beforeTheCut) {
    return readFile(bytes, beforeTheCut).withContext(u"FLV"_s);
}

QByteArray write(const File& file) {
    QByteArray out("FLV\x01", 4);
    out.append(char((file.hasAudio ? kAudioFlag : 0) | (file.hasVideo ? kVideoFlag : 0)));
    // The header's own size, then a back pointer of 0, as no tag precedes the first.
    appendU32(out, 9);
    appendU32(out, 0);
    for (const Tag& tag : file.tags) {
        out.append(char(tag.type));
        appendU24(out, quint32(tag.payload.size()));
        appendU24(out, tag.timestamp & 0xFFFFFF);
        out.append(char(tag.timestamp >> 24));
        appendU24(out, 0);
        out.append(tag.payload);
        // The back pointer counts the 11 bytes of tag header too: a payload of 5 bytes gives 16.
        appendU32(out, quint32(11 + tag.payload.size()));
    }
    return out;
}

} // namespace runtime::flv
