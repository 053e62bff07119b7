#pragma once

#include <QByteArrayView>
#include <QString>

// The texts that AMF0 messages repeat, decoded once: member names (the fields of a connect or an
// onMetaData, the columns of a host list) and short values (command names, codes, ids and names
// of hosts). The first texts of each kind a process reads are kept for its life in a fixed store,
// and their QStrings refer to that store without reference counting, so a repeat costs neither
// a conversion nor an atomic operation. Once the store is full, a repeat shares the QString of
// the last read of its text. Every table here is small and fixed, so a message of texts never
// seen before costs no more than decoding them.
namespace runtime::amf {

class Amf0TextCache {
public:
    // Texts longer than this are rarely repeated and are decoded each time.
    static constexpr qsizetype kMaxLength = 32;
    // UTF-16 units of each of the process's stores: one of member names, one of texts.
    static constexpr qsizetype kStorage = 16 * 1024;

    // The text of these UTF-8 bytes; never null (no bytes give the empty text). The reference
    // holds until the thread's next call here: readers copy it at once, which saves building
    // and dropping a temporary for every text of a message.
    static const QString& text(QByteArrayView utf8);
    // A member name. Names are few, and the same few come in every message of their kind, so
    // they have a store of their own that other texts cannot fill. The reference holds as
    // text()'s does.
    static const QString& name(QByteArrayView utf8);
};

} // namespace runtime::amf
