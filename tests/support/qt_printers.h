#pragma once

// Readable gtest output for Qt and runtime values.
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
} // namespace runtime
