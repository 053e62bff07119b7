#pragma once

#include "runtime/value.h"

#include <QString>

namespace testing_support {

// Parses JSON text into a runtime::Value, keeping the order of object members (which golden
// encodings depend on): objects become anonymous objects, arrays dense arrays, null the null
// value. Returns undefined and sets `error` on malformed text.
runtime::Value parseJson(const QString& text, QString* error = nullptr);

} // namespace testing_support
