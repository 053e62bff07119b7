#pragma once

#include "runtime/result.h"

#include <QByteArray>
#include <QList>

// FLV files (Adobe Flash Video File Format Specification 10.1, annex E): a header, then tags of
// audio, video or script data, each followed by its back pointer. Pure: bytes in, tags out.
namespace runtime::flv {

enum TagType : quint8 { Audio = 8, Video = 9, ScriptData = 18 };

struct Tag {
    quint8 type = 0;
    quint32 timestamp = 0; // milliseconds
    QByteArray payload;    // the tag body, as an RTMP message of the same type carries it
    bool operator==(const Tag&) const = default;
};

struct File {
    bool hasAudio = false;
    bool hasVideo = false;
    QList<Tag> tags;
};

// Reads a whole file. A file cut short is refused, and so are encrypted or filtered tags. When a
// file is cut short inside a tag, `beforeTheCut` (if given) receives the tags read up to there,
// as a file still being written can be played up to its last whole tag.
Result<File> read(QByteArrayView bytes, File* beforeTheCut = nullptr);
QByteArray write(const File& file);

} // namespace runtime::flv
