#pragma once

#include "ui/core/units.h"

#include <QColor>
#include <QRectF>

#include <variant>
#include <vector>

class QPainter;
class QBrush;

namespace ui {

// One colour stop of a gradient. An unset ratio takes the even spacing of the entries.
struct GradientEntry {
    quint32 color = 0x000000;
    double alpha = 1;
    double ratio = kUnset;
};

struct SolidColor {
    quint32 color = 0x000000;
    double alpha = 1;
};

// A linear gradient across a shape's bounds. Rotation is in degrees, clockwise on screen:
// 0 runs from the left edge (first entry) to the right, 90 from the top edge down, 270 from the
// bottom edge up. A gradient of one entry paints that one colour.
struct LinearGradient {
    double rotation = 0;
    std::vector<GradientEntry> entries;
};

// What fills a shape or a stroke: nothing, a solid colour or a linear gradient.
using Paint = std::variant<std::monostate, SolidColor, LinearGradient>;

struct Stroke {
    Paint paint; // nothing: no stroke
    double weight = 1;
};

// The chrome colouring of skins: every colour channel moves by a fixed amount, limited to
// 0..255, while alpha stays as it was.
struct ColorOffset {
    int red = 0;
    int green = 0;
    int blue = 0;

    // The offset that tints a skin drawn for the neutral chrome 0xCCCCCC to `chromeColor`.
    static ColorOffset fromChrome(quint32 chromeColor);
    quint32 apply(quint32 rgb) const;
    ColorOffset inverse() const { return {-red, -green, -blue}; }
    bool isNull() const { return red == 0 && green == 0 && blue == 0; }
    bool operator==(const ColorOffset&) const = default;
};

QColor toQColor(quint32 rgb, double alpha, const ColorOffset& offset = {});

// The brush of a paint over `box`; a null brush for no paint.
QBrush makeBrush(const Paint& paint, const QRectF& box, const ColorOffset& offset = {});

// Corner radii of a rectangle; per-corner values, when given, win over the uniform radius.
struct CornerRadii {
    double topLeft = kUnset;
    double topRight = kUnset;
    double bottomRight = kUnset;
    double bottomLeft = kUnset;
};

// A rectangle with fill, stroke and rounded corners, as the drawings of screens and skins use
// it. The stroke lies inside the bounds: its path is inset by half its weight, and the fill
// follows the same path, so a 1-unit border fits exactly in the box it is given.
struct RectShape {
    Paint fill;
    Stroke stroke;
    double radiusX = 0;
    double radiusY = kUnset; // unset: radiusX
    CornerRadii corners;

    void paint(QPainter& painter, const QRectF& bounds, const ColorOffset& offset = {}) const;
};

} // namespace ui
