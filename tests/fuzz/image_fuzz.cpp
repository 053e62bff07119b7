// Pictures from the photo server: any bytes through the decoder, at their own size and at the
// size host rows show them; what decodes stays within the limits and the size asked for.
#include "tests/fuzz/fuzz_support.h"
#include "ui/media/image_fetch.h"

using ui::ImageFetch;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytes(data, size).toByteArray();
    const auto full = ImageFetch::decode(bytes);
    if (full.ok()) {
        const QSize s = full.image.size();
        fuzz::check(s.width() <= ImageFetch::kMaxSide && s.height() <= ImageFetch::kMaxSide &&
                        qint64(s.width()) * s.height() <= ImageFetch::kMaxPixels,
                    "a decoded picture stays within the limits");
    }
    const QSize shown(100, 100);
    const auto small = ImageFetch::decode(bytes, shown);
    if (small.ok()) {
        const QSize s = small.image.size();
        // Covering the shown size keeps one side at most as long as the shown one.
        fuzz::check(s.width() <= shown.width() || s.height() <= shown.height(),
                    "a picture decoded for its shown size is no larger than needed");
    }
    return 0;
}
