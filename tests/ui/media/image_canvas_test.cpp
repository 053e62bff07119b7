// Pictures whose decoder builds more than the size their reader declares: a GIF's logical screen
// around a small frame, the PNG or bitmap an icon file holds beyond what its directory says. The
// picture a decoder would build is held to the limits before anything is decoded, also when it
// would be scaled down to the size shown; such files within the limits still decode.
#include "ui/media/image_fetch.h"

#include "tests/support/qt_printers.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QRect>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

void appendLittleEndian16(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// One frame, `frame`, on a logical screen of `screen`, without colour tables; its data draws one
// pixel, the rest is background. 29 bytes.
QByteArray gif(QSize screen, QRect frame) {
    QByteArray out("GIF89a");
    appendLittleEndian16(out, screen.width());
    appendLittleEndian16(out, screen.height());
    out.append("\x00\x00\x00", 3); // no global colour table, background, aspect
    out.append(',');
    for (int value : {frame.x(), frame.y(), frame.width(), frame.height()})
        appendLittleEndian16(out, value);
    out.append('\x00');                    // no local colour table
    out.append("\x02\x02\x44\x01\x00", 5); // codes of 3 bits: clear, colour 0, end
    out.append(';');
    return out;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QByteArray blankPng(int side) {
    QImage image(side, side, QImage::Format_Mono);
    image.fill(0);
    return encoded(image, "png");
}

// An icon file of one entry that says `entrySide` on a side (0 stands for 256) and holds
// `picture`.
QByteArray icon(int entrySide, const QByteArray& picture) {
    QByteArray out("\x00\x00\x01\x00\x01\x00", 6);
    QByteArray entry(16, '\0');
    entry[0] = char(entrySide);
    entry[1] = char(entrySide);
    qToLittleEndian<quint16>(1, entry.data() + 4);  // planes
    qToLittleEndian<quint16>(32, entry.data() + 6); // bits a pixel
    qToLittleEndian<quint32>(quint32(picture.size()), entry.data() + 8);
    qToLittleEndian<quint32>(quint32(out.size() + entry.size()), entry.data() + 12);
    return out + entry + picture;
}

// The header of a one-bit bitmap of `side` × `side` (its height counts the mask's rows too) and
// its two colours; the rows are left out.
QByteArray bitmapHeader(int side) {
    QByteArray header(40, '\0');
    qToLittleEndian<quint32>(40, header.data());
    qToLittleEndian<qint32>(side, header.data() + 4);
    qToLittleEndian<qint32>(2 * side, header.data() + 8);
    qToLittleEndian<quint16>(1, header.data() + 12);
    qToLittleEndian<quint16>(1, header.data() + 14);
    return header + QByteArray("\x00\x00\x00\x00\xff\xff\xff\x00", 8);
}

TEST(ImageFetch, APictureLargerThanItsReaderDeclaresIsRefusedBeforeItIsDecoded) {
    const QSize tallScreen(3585, 9217);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a 1 x 1 frame on a 3585 x 9217 screen", gif(tallScreen, {0, 0, 1, 1})},
        {"a 200 x 200 frame on that screen", gif(tallScreen, {0, 0, 200, 200})},
        {"a 1 x 1 frame on a screen 9000 wide", gif({9000, 1}, {0, 0, 1, 1})},
        {"an icon of 256 on a side holding a PNG of 4200", icon(0, blankPng(4200))},
        {"an icon of 256 on a side holding a bitmap of 4200", icon(0, bitmapHeader(4200))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImageFetch::decode(c.bytes).message, u"Picture too large"_s);
        // Declared larger than shown, the picture would be decoded whole and then scaled down.
        EXPECT_EQ(ImageFetch::decode(c.bytes, QSize(100, 100)).message, u"Picture too large"_s);
    }
    // The 29 bytes of the first cost 126 MiB decoded. Were the decoders allowed less than that,
    // a decode would fail on its own with the reader's error: the refusal comes before it.
    const int allowed = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(64);
    EXPECT_EQ(ImageFetch::decode(cases[0].bytes).message, u"Picture too large"_s);
    QImageReader::setAllocationLimit(allowed);
}

TEST(ImageFetch, GifsAndIconsWithinTheLimitsDecodeAtTheSizeTheirDecoderBuilds) {
    QImage picture(37, 23, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const struct {
        const char* what;
        QByteArray bytes;
        QSize decoded;
    } cases[] = {
        {"a one-pixel GIF", gif({1, 1}, {0, 0, 1, 1}), {1, 1}},
        {"a frame inside its screen", gif({40, 30}, {5, 5, 10, 10}), {40, 30}},
        {"no screen: the frame's far edges", gif({0, 0}, {2, 3, 10, 10}), {12, 13}},
        {"a frame beyond its screen", gif({40, 30}, {35, 25, 10, 10}), {40, 30}},
        {"a 4096 x 4096 screen", gif({4096, 4096}, {0, 0, 1, 1}), {4096, 4096}},
        {"an icon", encoded(picture, "ico"), {37, 23}},
        {"an icon holding a PNG", icon(16, blankPng(64)), {64, 64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageFetchResult result = ImageFetch::decode(c.bytes);
        EXPECT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(result.image.size(), c.decoded);
    }
}

TEST(ImageFetch, APictureShownSmallerIsScaledFromTheSizeItsDecoderBuilds) {
    // The frame is no larger than shown; the screen it is drawn on is.
    const QSize shown(100, 100);
    const struct {
        const char* what;
        QByteArray bytes;
        QSize decoded;
    } cases[] = {
        {"a 1 x 1 frame on a 2305 x 2305 screen", gif({2305, 2305}, {0, 0, 1, 1}), {100, 100}},
        {"a 10 x 10 frame on a 400 x 200 screen", gif({400, 200}, {0, 0, 10, 10}), {200, 100}},
        {"an icon of 16 holding a PNG of 400", icon(16, blankPng(400)), {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageFetchResult result = ImageFetch::decode(c.bytes, shown);
        EXPECT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(result.image.size(), c.decoded);
    }
}

} // namespace
