#pragma once

#include "runtime/media/media_frame.h"

#include <QImage>
#include <QList>
#include <QVector>

// Decodes what the devices send with FFmpeg's own decoders, so that the tests judge the
// encoded media by what a player would get out of it.
namespace media_test {

struct DecodedVideo {
    int width = 0;
    int height = 0;
    int pictures = 0;
    // Mean luma of the last picture.
    double meanLuma = 0;
};

// FLV1 tag bodies (the first byte is the FLV video header) in order.
DecodedVideo decodeSpark(const QList<runtime::MediaFrame>& frames);
// Nellymoser 8 kHz tag bodies in order; the samples decoded.
QVector<float> decodeNellymoser(const QList<runtime::MediaFrame>& frames);

} // namespace media_test
