// AMF0 values: the reader on any bytes, then the round trip of what it accepts.
#include "tests/fuzz/amf_round_trip.h"

using runtime::amf::Encoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto decoded = runtime::amf::decode(fuzz::bytes(data, size), Encoding::Amf0);
    if (!decoded.ok())
        return 0;
    fuzz::checkTextBounds(decoded.value());
    fuzz::checkRoundTrip(decoded.value(), Encoding::Amf0);
    return 0;
}
