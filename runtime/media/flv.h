#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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

struct ReadResult {
    File file;
    QString error; // null when the whole input was read
    bool ok() const { return error.isNull(); }
};

// Reads a whole file. A file cut short inside its last tag keeps the tags before it and reports
// the error. Encrypted or filtered tags are refused.
ReadResult read(QByteArrayView bytes);
QByteArray write(const File& file);

} // namespace runtime::flv
