#pragma once

// What the fuzz targets share: a Qt application for the targets that need one, running the
// event loop until it has nothing left to do, and a check whose failure is a finding.
#include "runtime/value.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace fuzz {

// Starts the offscreen application once (a QGuiApplication, so that pictures and fonts work).
void startApplication();

// Runs posted events and timers that are due until nothing more happens, at most `rounds` times.
void settle(int rounds = 64);

inline QByteArrayView bytes(const uint8_t* data, size_t size) {
    return QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A broken property: reported with the input by libFuzzer, which then stops.
[[noreturn]] inline void fail(const char* what, const QString& details = {}) {
    std::fprintf(stderr, "property broken: %s\n%s\n", what, qPrintable(details));
    std::abort();
}

inline void check(bool holds, const char* what, const QString& details = {}) {
    if (!holds)
        fail(what, details);
}

// As above, with details made only once the property is broken: rendering a value that shares
// its parts costs time at every place a part appears, far too much for every input.
template <typename MakeDetails>
requires std::is_invocable_r_v<QString, MakeDetails>
inline void check(bool holds, const char* what, MakeDetails&& details) {
    if (!holds)
        fail(what, details());
}

// The debug rendering of a value for a report, cut short: a broken property prints it.
inline QString shown(const runtime::Value& value) {
    return value.debugString().left(2000);
}

} // namespace fuzz
