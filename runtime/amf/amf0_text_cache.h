#pragma once

#include <QByteArrayView>
#include <QString>

// The texts that AMF0 messages read: member names (the fields of a connect or an onMetaData, the
// columns of a host list) and text values (command names, codes, ids and names of hosts).
// - The first short texts of each kind a process reads are kept for its life in a fixed store,
//   and their QStrings refer to that store without reference counting, so a repeat costs
//   neither a conversion nor an atomic operation.
// - Any other text is decoded into the thread's current block, a plain QString buffer that the
//   texts share as slices (each ends in its own terminator, as every QString does): one
//   allocation for many texts instead of one each. A block is used again from its start once
//   no text of it lives on, and a text kept holds at most one block (kBlockUnits) alive.
// Every table here is small and fixed, so a message of texts never seen before costs no more
// than decoding them.
namespace runtime::amf {

class Amf0TextCache {
public:
    // Texts longer than this are rarely repeated and are not kept.
    static constexpr qsizetype kMaxLength = 32;
    // UTF-16 units of each of the process's stores: one of member names, one of texts.
    static constexpr qsizetype kStorage = 16 * 1024;
    // UTF-16 units of a block, and the longest text (in UTF-8 bytes) decoded into one; a longer
    // text has a buffer of its own.
    static constexpr qsizetype kBlockUnits = 1024;
    static constexpr qsizetype kMaxBlockText = 128;

    // The text of these UTF-8 bytes, as QString::fromUtf8 gives it; never null (no bytes give
    // the empty text).
    static QString text(QByteArrayView utf8);
    // A member name, with a hash of its text (equal texts hash alike, whatever their bytes) for
    // finding names repeated in one object. Names are few, and the same few come in every
    // message of their kind, so they have a store of their own that other texts cannot fill,
    // and keep their hash with them.
    struct Name {
        QString text;
        uint hash = 0;
    };
    static Name name(QByteArrayView utf8);
};

} // namespace runtime::amf
