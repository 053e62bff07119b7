/*
 * Turns a shadow's angle and distance, blurs, colour and alpha into the settings of one Qt effect,
 * which the caller owns.
 */
#include "ui/core/drop_shadow.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

std::unique_ptr<QGraphicsEffect> createDropShadowEffect(const DropShadow& shadow) {
    auto effect = std::make_unique<QGraphicsDropShadowEffect>();
    const double radians = shadow.angle * std::numbers::pi / 180.0;
    // Qt's y axis points down, so distance 4 at angle 90 gives about (0, 4).
    effect->setOffset(shadow.distance * std::cos(radians), shadow.distance * std::sin(radians));
    effect->setBlurRadius(std::max(shadow.blurX, shadow.blurY));
    QColor color = QColor::fromRgb(shadow.color & 0xFFFFFF);
    color.setAlphaF(float(std::clamp(shadow.alpha, 0.0, 1.0)));
    effect->setColor(color);
    return effect;
}

} // namespace ui
