#pragma once

#include <QByteArrayView>
#include <QString>

// The texts that AMF0 messages repeat, decoded once per thread: member names (the fields of a
// connect or an onMetaData, the columns of a host list) and short values (command names, codes,
// ids of hosts seen in the last answer). A repeat shares the QString of the first read instead
// of allocating and converting its own; the table is small and fixed, so a message of texts
// never seen before costs no more than decoding them.
namespace runtime::amf {

class Amf0TextCache {
public:
    // Texts longer than this are rarely repeated and are decoded each time.
    static constexpr qsizetype kMaxLength = 32;

    // The text of these UTF-8 bytes; never null (no bytes give the empty text).
    static QString text(QByteArrayView utf8);
};

} // namespace runtime::amf
