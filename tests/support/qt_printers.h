#pragma once

// Readable gtest output for Qt and runtime values.
#include "runtime/media/media_frame.h"
#include "runtime/value.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *os << (i ? ", " : "");
        PrintTo(list.at(i), os);
    }
    *os << '}';
}

namespace runtime {
inline void PrintTo(const Value& v, std::ostream* os) {
    *os << v.debugString().toStdString();
}

// "video 40 ms 1701000000", at most the first 16 bytes of the payload.
inline void PrintTo(const MediaFrame& f, std::ostream* os) {
    *os << (f.kind == MediaFrame::Kind::Audio ? "audio " : "video ") << f.timestamp << " ms "
        << f.payload.left(16).toHex().toStdString() << (f.payload.size() > 16 ? "..." : "");
}
} // namespace runtime
