/*
 * Turns a page view at the bottom of the screen into a rectangle in device pixels.
 */
#include "views/pages/web_page_viewport.h"

#include "ui/core/units.h"

#include <cmath>

namespace views {

QRect webPageViewport(double runtimeDpi, int screenWidth, int screenHeight, double viewHeight) {
    const double scale = runtimeDpi / ui::kApplicationDpi;
    const auto pixels = [](double v) { return int(std::lround(v)); };
    // At 320 dpi the scale is 2: a 360 × 640 screen with a 560 high view gives x 0, y 160, 720 ×
    // 1120.
    return QRect(0, pixels(scale * (screenHeight - viewHeight)), pixels(scale * screenWidth),
                 pixels(scale * viewHeight));
}

} // namespace views
