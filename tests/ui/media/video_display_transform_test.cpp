// A VideoDisplay's transform places the displays it holds in the box the matrix makes of their
// own bounds, and turns their pictures inside that box; the holder itself is not moved.
#include "ui/media/video_display.h"

#include <gtest/gtest.h>

namespace {

// A 120 × 90 picture: red on the left half, blue on the right.
QImage halves() {
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 60; ++x)
            picture.setPixelColor(x, y, Qt::red);
    return picture;
}

struct TransformCase {
    const char* name;
    QTransform matrix;
    QRect box;
    // Where the left (red) and right (blue) halves land, in the held display's box.
    QPoint red;
    QPoint blue;
};

TEST(VideoDisplayTransform, PlacesAndTurnsTheHeldDisplays) {
    const TransformCase cases[] = {
        {"identity", QTransform(), QRect(0, 0, 120, 90), {10, 45}, {110, 45}},
        // A quarter turn clockwise, moved back into view: the left half ends on top.
        {"quarter turn", QTransform(0, 1, -1, 0, 90, 0), QRect(0, 0, 90, 120), {45, 10}, {45, 110}},
        // Turned the other way: the left half ends at the bottom.
        {"turned back", QTransform(0, -1, 1, 0, 0, 120), QRect(0, 0, 90, 120), {45, 110}, {45, 10}},
        // Mirrored and turned: left on the bottom, with the tops swapped across.
        {"mirrored", QTransform(0, -1, -1, 0, 90, 120), QRect(0, 0, 90, 120), {45, 110}, {45, 10}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::VideoDisplay holder;
        holder.resize(200, 200);
        auto* held = new ui::VideoDisplay(&holder);
        held->setLayoutBoundsSize(120, 90);
        held->showFrame(halves());
        holder.setTransform(c.matrix);
        EXPECT_EQ(held->geometry(), c.box);
        EXPECT_EQ(holder.geometry().size(), QSize(200, 200));
        const QImage shown = held->grab().toImage();
        EXPECT_EQ(shown.size(), c.box.size());
        EXPECT_EQ(shown.pixelColor(c.red), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(c.blue), QColor(Qt::blue));
        // A size given later is placed by the same matrix.
        held->setLayoutBoundsSize(60, 45);
        EXPECT_EQ(held->geometry(), c.matrix.mapRect(QRectF(0, 0, 60, 45)).toRect());
    }
}

TEST(VideoDisplayTransform, MirroringFlipsThePictureAcrossTheBox) {
    // Mirrored without a turn (a = −1) and moved back: red lands on the right.
    ui::VideoDisplay holder;
    holder.resize(120, 90);
    auto* held = new ui::VideoDisplay(&holder);
    held->setLayoutBoundsSize(120, 90);
    held->showFrame(halves());
    holder.setTransform(QTransform(-1, 0, 0, 1, 120, 0));
    const QImage shown = held->grab().toImage();
    EXPECT_EQ(shown.pixelColor(110, 45), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(10, 45), QColor(Qt::blue));
}

} // namespace
