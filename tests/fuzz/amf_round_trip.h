#pragma once

// The codec's promise, checked on whatever the fuzzer makes: a value the reader accepts is
// written back, in the encoding asked for, as bytes that read back as an equal value.
#include "runtime/amf/amf.h"
#include "runtime/amf/decode_budget.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

inline void checkRoundTrip(const runtime::Value& value, runtime::amf::Encoding encoding) {
    const auto written = runtime::amf::encode(value, encoding);
    check(written.ok(), "a value read is written again", written.error());
    const auto again = runtime::amf::decode(written.value(), encoding);
    // A value costs what its encoding spells out: AMF0 names each element of a dense AMF3 array,
    // and a name counts at every place a shared value appears. So a value just within a limit of
    // the budget as read may pass it as written, and the reader then refuses it as it refuses
    // any message past its limits.
    using runtime::amf::DecodeBudget;
    if (!again.ok() && (again.error().startsWith(DecodeBudget::expansionLimitError()) ||
                        again.error().startsWith(DecodeBudget::valueLimitError())))
        return;
    check(again.ok(), "what the writer wrote is read again",
          [&] { return again.error() + QStringLiteral("\n") + shown(value); });
    check(runtime::deepEquals(again.value(), value), "the value read back is equal",
          [&] { return shown(value) + QStringLiteral("\nread back as\n") + shown(again.value()); });
}

// The text conversions of a decoded value stay within their bounds, whatever it shares.
inline void checkTextBounds(const runtime::Value& value) {
    const auto text = value.boundedScriptString();
    check(!text || text->size() <= runtime::Value::kMaxArrayTextLength,
          "an array's text stays within its bound");
    if (!text)
        check(value.toScriptString().isEmpty(), "an array past the bound reads as no text");
}

} // namespace fuzz
