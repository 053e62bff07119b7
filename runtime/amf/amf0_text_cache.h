#pragma once

#include <QByteArrayView>
#include <QString>

// The texts that AMF0 messages repeat, decoded once: member names (the fields of a connect or an
// onMetaData, the columns of a host list) and short values (command names, codes, ids of hosts
// seen in the last answer). A repeat shares the QString of the first read instead of allocating
// and converting its own. Every table here is small and fixed, so a message of texts never seen
// before costs no more than decoding them.
namespace runtime::amf {

class Amf0TextCache {
public:
    // Texts longer than this are rarely repeated and are decoded each time.
    static constexpr qsizetype kMaxLength = 32;
    // UTF-16 units of the process's store of member names.
    static constexpr qsizetype kNameStorage = 16 * 1024;

    // The text of these UTF-8 bytes, shared per thread; never null (no bytes give the empty
    // text). The reference holds until the thread's next call here: readers copy it at once
    // (a copy of a shared text is one increment), which saves building and dropping a
    // temporary for every text of a message.
    static const QString& text(QByteArrayView utf8);
    // A member name. Names are few, and the same few come in every message of their kind, so
    // each is kept for the life of the process in a fixed store, and its QStrings refer to that
    // store without reference counting (copies cost no atomic operation). Once the store is
    // full, names are shared as text() shares texts. The reference holds as text()'s does.
    static const QString& name(QByteArrayView utf8);
};

} // namespace runtime::amf
