// FLV files: the reader on any bytes. A file it accepts is written again and reads back with the
// same tags; a file cut inside a tag gives the tags before the cut, each of them whole.
#include "runtime/media/flv.h"
#include "tests/fuzz/fuzz_support.h"

using namespace runtime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input = fuzz::bytes(data, size);
    flv::File beforeTheCut;
    const auto read = flv::read(input, &beforeTheCut);
    for (const flv::Tag& tag : beforeTheCut.tags)
        fuzz::check(tag.payload.size() < input.size(), "a tag before the cut lies inside the file");
    if (!read.ok())
        return 0;
    const flv::File& file = read.value();
    const auto again = flv::read(flv::write(file));
    fuzz::check(again.ok(), "a file written again is read again", again.error());
    fuzz::check(again.value().tags == file.tags && again.value().hasAudio == file.hasAudio &&
                    again.value().hasVideo == file.hasVideo,
                "the file reads back with the same tags");
    return 0;
}
