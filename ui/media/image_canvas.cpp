#include "ui/media/image_canvas.h"

#include <QtEndian>

#include <algorithm>
#include <limits>
#include <optional>

namespace ui {

namespace {

template <class T>
std::optional<T> littleEndianAt(const QByteArray& bytes, qint64 at) {
    if (at < 0 || at + qint64(sizeof(T)) > bytes.size())
        return std::nullopt;
    return qFromLittleEndian<T>(bytes.constData() + at);
}

std::optional<quint32> bigEndian32At(const QByteArray& bytes, qint64 at) {
    if (at < 0 || at + 4 > bytes.size())
        return std::nullopt;
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

int clampedSide(qint64 side) {
    return int(std::clamp<qint64>(side, 0, std::numeric_limits<int>::max()));
}

// The decoder draws every frame on a picture of the logical screen (header bytes 6 to 9); a side
// given as 0 is taken from the first frame's far edge, which the declared size then is.
QSize gifCanvas(const QByteArray& bytes, QSize declared) {
    const auto width = littleEndianAt<quint16>(bytes, 6);
    const auto height = littleEndianAt<quint16>(bytes, 8);
    if (!width || !height)
        return {};
    return {*width ? int(*width) : declared.width(), *height ? int(*height) : declared.height()};
}

// The directory's first entry (the one read) gives 1 to 256 on a side, but the picture is the
// one it points to: a PNG as large as its header says, or a bitmap whose header's width, and
// half its height (the mask's rows follow the colours'), stand for the entry's 0 (256).
QSize icoCanvas(const QByteArray& bytes) {
    constexpr qint64 kEntry = 6;
    const auto entryWidth = littleEndianAt<quint8>(bytes, kEntry);
    const auto entryHeight = littleEndianAt<quint8>(bytes, kEntry + 1);
    const auto offset = littleEndianAt<quint32>(bytes, kEntry + 12);
    if (!entryWidth || !entryHeight || !offset)
        return {};
    static const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.mid(*offset, kPngSignature.size()) == kPngSignature) {
        // The header chunk comes first: its length and name, then the width and height.
        const auto width = bigEndian32At(bytes, qint64(*offset) + 16);
        const auto height = bigEndian32At(bytes, qint64(*offset) + 20);
        if (!width || !height)
            return {};
        return {clampedSide(*width), clampedSide(*height)};
    }
    const auto bitmapWidth = littleEndianAt<qint32>(bytes, qint64(*offset) + 4);
    const auto bitmapHeight = littleEndianAt<qint32>(bytes, qint64(*offset) + 8);
    if (!bitmapWidth || !bitmapHeight)
        return {};
    return {*entryWidth ? int(*entryWidth) : clampedSide(*bitmapWidth),
            *entryHeight ? int(*entryHeight) : clampedSide(*bitmapHeight / 2)};
}

} // namespace

QSize decodedCanvasSize(const QByteArray& bytes, const QByteArray& format, QSize declared) {
    if (format == "gif")
        return gifCanvas(bytes, declared);
    if (format == "ico" || format == "cur")
        return icoCanvas(bytes);
    return declared;
}

} // namespace ui
