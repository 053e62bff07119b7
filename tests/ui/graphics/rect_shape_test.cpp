#include "ui/graphics/paint.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// A box of one colour is painted as an antialiased path, or as a plain fill where that gives the
// same pixels. Whatever the box, its position, the painter's transform or the colour's alpha,
// the pixels are those of the path.
TEST(RectShape, ASolidBoxPaintsThePixelsOfItsAntialiasedPath) {
    struct Case {
        const char* name;
        QRectF box;
        QTransform transform;
        double alpha;
    };
    const Case cases[] = {
        {"whole pixels", QRectF(3, 4, 20, 1), {}, 1},
        {"half pixels", QRectF(3.5, 4.25, 20, 7.5), {}, 1},
        {"translated by whole pixels", QRectF(3, 4, 20, 10), QTransform::fromTranslate(5, 7), 1},
        {"translated by half a pixel", QRectF(3, 4, 20, 10), QTransform::fromTranslate(0.5, 0), 1},
        {"scaled", QRectF(3, 4, 20, 10), QTransform::fromScale(1.5, 1.5), 1},
        {"translucent", QRectF(2, 2, 30, 30), {}, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectShape shape;
        shape.fill = SolidColor{0x3366CC, c.alpha};
        QImage painted(48, 48, QImage::Format_ARGB32_Premultiplied);
        painted.fill(0xFFF0E0D0);
        QImage expected = painted;
        {
            QPainter painter(&painted);
            painter.setTransform(c.transform);
            shape.paint(painter, c.box);
        }
        {
            QPainter painter(&expected);
            painter.setTransform(c.transform);
            painter.setRenderHint(QPainter::Antialiasing, true);
            QPainterPath path;
            path.addRect(c.box);
            painter.fillPath(path, toQColor(0x3366CC, c.alpha));
        }
        EXPECT_TRUE(painted == expected) << "the pictures differ";
    }
}

} // namespace
