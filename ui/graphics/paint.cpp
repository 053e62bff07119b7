/*
 * Turns fill, gradient and stroke descriptions into Qt brushes and paths and draws rectangles with
 * them. RectShape::paint() first shrinks the bounds to make room for the stroke, then either fills
 * the rectangle directly or builds one path that serves both fill and stroke. Colours reach Qt
 * through toQColor(), which shifts the channels by the ColorOffset before it sets the alpha.
 */
#include "ui/graphics/paint.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

// A chrome colour with this value in each channel gives an offset of zero and leaves colours as
// they are.
constexpr int kNeutralChannel = 0xCC;

int clampChannel(int v) {
    return std::clamp(v, 0, 255);
}

QBrush gradientBrush(const LinearGradient& g, const QRectF& box, const ColorOffset& offset) {
    if (g.entries.empty())
        return QBrush();
    // A single entry is a flat colour; handling it here also keeps the divisor n - 1 below from
    // being zero.
    if (g.entries.size() == 1) {
        const GradientEntry& e = g.entries.front();
        return QBrush(toQColor(e.color, e.alpha, offset));
    }
    // The gradient's axis passes through the centre of the box at the given angle and spans
    // the box's extent along that axis.
    const double radians = g.rotation * std::numbers::pi / 180.0;
    const double dx = std::cos(radians), dy = std::sin(radians);
    // For a 100x40 box, rotation 0 gives a length of 100, rotation 90 gives 40, and 45 about 99,
    // so the end colours fall at the box's edges or corners.
    const double length = std::abs(box.width() * dx) + std::abs(box.height() * dy);
    const QPointF centre = box.center();
    const QPointF half(dx * length / 2, dy * length / 2);
    QLinearGradient gradient(centre - half, centre + half);
    const std::size_t n = g.entries.size();
    double last = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const GradientEntry& e = g.entries[i];
        // Entries without a ratio are spaced by their index: three of them land on 0, 0.5 and 1.
        double ratio = isSet(e.ratio) ? e.ratio : double(i) / double(n - 1);
        // A ratio cannot fall behind the one before it: 0.4 after 0.6 becomes 0.6.
        ratio = std::clamp(ratio, last, 1.0);
        last = ratio;
        gradient.setColorAt(ratio, toQColor(e.color, e.alpha, offset));
    }
    return QBrush(gradient);
}

double cornerOr(double corner, double uniform) {
    return isSet(corner) ? corner : uniform;
}

QPainterPath roundedPath(const QRectF& r, const RectShape& shape) {
    QPainterPath path;
    const double rx = valueOr(shape.radiusX, 0);
    const double ry = valueOr(shape.radiusY, rx);
    const CornerRadii& c = shape.corners;
    // One corner that is set is enough to choose the per-corner path; the unset ones then take
    // radiusX, and radiusY is not used.
    const bool perCorner =
        isSet(c.topLeft) || isSet(c.topRight) || isSet(c.bottomRight) || isSet(c.bottomLeft);
    // Half the shorter side keeps neighbouring arcs from overlapping: in a 100x40 box a corner of
    // 30 becomes 20.
    const double limit = std::min(r.width(), r.height()) / 2;
    if (!perCorner) {
        const double x = std::clamp(rx, 0.0, r.width() / 2);
        const double y = std::clamp(ry, 0.0, r.height() / 2);
        if (x <= 0 || y <= 0)
            path.addRect(r);
        else
            path.addRoundedRect(r, x, y);
        return path;
    }
    auto radius = [&](double corner) { return std::clamp(cornerOr(corner, rx), 0.0, limit); };
    const double tl = radius(c.topLeft), tr = radius(c.topRight);
    const double br = radius(c.bottomRight), bl = radius(c.bottomLeft);
    // Runs clockwise from the top edge. Each arc is a quarter of a circle whose square lies in its
    // corner; with radius 0 the line before it already ends at the corner point.
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// Whether `r` covers whole device pixels: then an antialiased fill of it is a plain fill.
bool onPixelGrid(const QPainter& painter, const QRectF& r) {
    const QTransform& t = painter.deviceTransform();
    // Under scaling or rotation the translated rectangle below would not be the device rectangle,
    // so such painters are turned down.
    if (t.type() > QTransform::TxTranslate)
        return false;
    const auto whole = [](double v) { return v == std::floor(v); };
    const QRectF d = r.translated(t.dx(), t.dy());
    return whole(d.left()) && whole(d.top()) && whole(d.right()) && whole(d.bottom());
}

bool isPlainRect(const RectShape& shape) {
    const bool perCorner = isSet(shape.corners.topLeft) || isSet(shape.corners.topRight) ||
                           isSet(shape.corners.bottomRight) || isSet(shape.corners.bottomLeft);
    const double rx = valueOr(shape.radiusX, 0);
    // Must agree with roundedPath() on when corners are square, or the direct fill would lose
    // rounded corners. A zero radius on either axis is enough.
    return !perCorner && (rx <= 0 || valueOr(shape.radiusY, rx) <= 0);
}

} // namespace

ColorOffset ColorOffset::fromChrome(quint32 chromeColor) {
    // The differences are signed: chrome 0xBBCCDD gives -17, 0 and 17.
    return {int((chromeColor >> 16) & 0xFF) - kNeutralChannel,
            int((chromeColor >> 8) & 0xFF) - kNeutralChannel,
            int(chromeColor & 0xFF) - kNeutralChannel};
}

quint32 ColorOffset::apply(quint32 rgb) const {
    // Without the clamp, a sum above 255 or below 0 would spill into the other channels when they
    // are packed together.
    const int r = clampChannel(int((rgb >> 16) & 0xFF) + red);
    const int g = clampChannel(int((rgb >> 8) & 0xFF) + green);
    const int b = clampChannel(int(rgb & 0xFF) + blue);
    return quint32(r << 16 | g << 8 | b);
}

QColor toQColor(quint32 rgb, double alpha, const ColorOffset& offset) {
    QColor c = QColor::fromRgb(offset.apply(rgb & 0xFFFFFF));
    // An alpha that is not set means opaque.
    c.setAlphaF(float(std::clamp(valueOr(alpha, 1), 0.0, 1.0)));
    return c;
}

QBrush makeBrush(const Paint& paint, const QRectF& box, const ColorOffset& offset) {
    if (const auto* solid = std::get_if<SolidColor>(&paint))
        return QBrush(toQColor(solid->color, solid->alpha, offset));
    if (const auto* gradient = std::get_if<LinearGradient>(&paint))
        return gradientBrush(*gradient, box, offset);
    return QBrush();
}

void RectShape::paint(QPainter& painter, const QRectF& bounds, const ColorOffset& offset) const {
    const bool stroked = !std::holds_alternative<std::monostate>(stroke.paint) && stroke.weight > 0;
    // A pen draws half its weight on each side of the path. With weight 4 in a box 100 wide, the
    // path runs from 2 to 98 and the stroke's outer edge meets the bounds.
    const double inset = stroked ? stroke.weight / 2 : 0;
    const QRectF r = bounds.adjusted(inset, inset, -inset, -inset);
    // Bounds narrower or lower than the stroke weight leave a negative size, and nothing is drawn.
    if (r.width() < 0 || r.height() < 0)
        return;
    // Dividers and boxes of list rows: the same pixels as the path below, without building and
    // rasterising a path for each.
    if (!stroked && std::holds_alternative<SolidColor>(fill) && isPlainRect(*this) &&
        onPixelGrid(painter, r)) {
        painter.fillRect(r, makeBrush(fill, r, offset));
        return;
    }
    const QPainterPath path = roundedPath(r, *this);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The fill comes first so that the inner half of the stroke lies over it.
    if (!std::holds_alternative<std::monostate>(fill))
        painter.fillPath(path, makeBrush(fill, r, offset));
    if (stroked) {
        QPen pen(makeBrush(stroke.paint, r, offset), stroke.weight, Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
        pen.setMiterLimit(3);
        painter.strokePath(path, pen);
    }
    painter.restore();
}

} // namespace ui
